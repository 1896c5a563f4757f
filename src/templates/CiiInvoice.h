#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "clients/ClientRow.h"
#include "core/Amount.h"
#include "documents/DocumentHeader.h"
#include "store/Database.h"

// Electronic invoices: a stored invoice or credit note in the EN 16931 model, written as
// UN/CEFACT Cross Industry Invoice (CII) XML.

enum class EInvoiceProfile {
    En16931,    // the European norm itself (also the profile of the hybrid PDF)
    XRechnung,  // the German public buyers' rules: buyer reference, contacts, addresses
};

// A line as the electronic invoice states it. The design computes with gross prices; the net
// figures are the line's amount less its VAT, each rounded to cents, so that the VAT
// breakdown adds up to the document's VAT groups to the cent.
struct EInvoiceLine {
    QString itemNumber;
    QString name;
    QString description;
    double quantity = 0;
    QString unitCode;  // UN/ECE Rec 20
    Amount netPrice;   // unit price after discount, without VAT
    Amount netAmount;  // line amount without VAT
    Amount vatAmount;
    Amount rate;  // percent
};

struct EInvoice {
    ClientRow seller;
    DocumentHeader header;
    QList<EInvoiceLine> lines;
    QString buyerEmail;
    bool creditNote = false;
};

// The UN/ECE Rec 20 code of a unit: the code kept with the unit in the units table, else the
// code of a common unit name ("Stk" H87, "Std" HUR, "kg" KGM ...), else C62 ("one").
QString UnitCodeFor(const QString& unit, const QHash<QString, QString>& unitTable);

// What reading a stored document for its electronic invoice gave: the text number of what
// stands in the way (0 when nothing does) and the invoice.
struct EInvoiceOutcome {
    int textNumber = 0;
    QString detail;  // the document number or the database's reason
    EInvoice invoice;
    bool ok() const { return textNumber == 0; }
};

// Reads stored document `number` with its lines and the unit codes of the units table. Only
// invoices and credit notes have electronic invoices; the seller needs a VAT number; an
// XRechnung needs the buyer reference (the document's "Ihr Zeichen").
EInvoiceOutcome ReadEInvoice(Database& clientDb, const ClientRow& seller, int number,
                             EInvoiceProfile profile);

// The CII XML of the invoice, UTF-8.
QByteArray CiiXml(const EInvoice& invoice, EInvoiceProfile profile);

// Writes the CII XML of stored document `number` to `path` (replaced only when written
// completely). The outcome names what stood in the way; 458 with the reason when the file
// could not be written.
EInvoiceOutcome WriteCiiFile(Database& clientDb, const ClientRow& seller, int number,
                             const QString& path, EInvoiceProfile profile);
