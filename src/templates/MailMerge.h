#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "platform/RichTextPrinter.h"

class QSqlQuery;
class QPrinter;
class QTextDocument;

// A mail merge: one copy of a template per address of a list, each filled with the address
// and printed on its own.

// What one address gives the letter (the stored fields of Adressen).
struct MailMergeAddress {
    QString KundenNr;
    QString Firma;
    QString VornameName;  // "Vorname Name", the last name alone without a first name
    QString Strasse;
    QString PLZOrt;  // "PLZ Ort", the town alone without a postal code
    QString Land;
    std::array<QString, 4> Benutzerdefiniert;
    QString Anrede;
    QString Strasse2;
    QString Briefanrede;
    QString Konditionen;
};

// The fields of Adressen a letter takes, for the list's query of all its rows: every field of
// an address comes from its own row (address numbers need not be unique).
QStringList MailMergeAddressFields();
// The address of the row `row` stands on, read with MailMergeAddressFields().
MailMergeAddress MailMergeAddressFromRow(const QSqlQuery& row);

// The page margins of a letter: left 850, top 567, right 567, bottom 1120 twips (the bottom
// margin of documents, so a footer stays 10 mm inside the sheet).
RichTextMargins MailMergeMargins();

// Fills a fresh copy of the template with an address: three passes of the address fields of
// both address sets, the postcode and town set bold and underlined, the country, the letter
// salutation, the user-defined fields and the payment terms, each placeholder in the spelling
// of the interface language only; the document date takes today's date. Other placeholders
// stay as written. An address line left empty goes, as in documents.
void FillMailMergeLetter(QTextDocument& letter, const MailMergeAddress& address);

// Where the letters go.
class MailMergeOutput {
public:
    virtual ~MailMergeOutput() = default;
    // Prints one letter; false with the reason when it failed.
    virtual bool printLetter(const QTextDocument& letter, QString* error) = 0;
    // After the last letter; false with the reason when the output could not be completed
    // (then no letter counts as printed).
    virtual bool finish(QString* error) = 0;
};

// Each letter its own print job on a printer.
class PrinterMailMergeOutput : public MailMergeOutput {
public:
    explicit PrinterMailMergeOutput(QPrinter& printer);
    bool printLetter(const QTextDocument& letter, QString* error) override;
    bool finish(QString*) override { return true; }

private:
    QPrinter& printer_;
};

// All letters in one PDF file, each on new sheets; the file is written when the run ends.
class PdfMailMergeOutput : public MailMergeOutput {
public:
    explicit PdfMailMergeOutput(const QString& path) : book_(path) {}
    bool printLetter(const QTextDocument& letter, QString* error) override;
    bool finish(QString* error) override { return book_.finish(error); }

private:
    RichTextPdfBook book_;
};

struct MailMergeOutcome {
    int addresses = 0;  // in the list
    int printed = 0;    // letters printed
    int failed = 0;     // addresses whose letter could not be printed
    bool cancelled = false;
    QString firstError;  // the reason of the first failure
};

// Before each address: (addresses done, all addresses); returning false cancels the run.
using MailMergeProgress = std::function<bool(int done, int total)>;

// Prints the template for every address in order. The template is read once and copied per
// address. A failed letter is counted and the run goes on with the next address; when the
// output cannot be completed, every letter counts as failed. Cancelling stops before the next
// address; what was printed stays printed, and a PDF holds the letters printed until then.
MailMergeOutcome RunMailMerge(const QTextDocument& templateDocument,
                              const QList<MailMergeAddress>& addresses, MailMergeOutput& output,
                              const MailMergeProgress& progress = {});
