#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "documents/DocumentHeader.h"
#include "masterdata/AddressTakeOver.h"
#include "store/Database.h"

// A stored document read back for the entry form, either to be changed or as the model of a
// new document (a clone).
enum class StoredDocumentUse {
    Edit,   // the stored document itself: its number; its lines show the stock it gives back
    Clone,  // a new document: no number, no payment-slip reference, no status
};

struct StoredDocument {
    DocumentHeader header;
    // The line list's rows, the stored amounts as they are; the item columns (stock flag,
    // stock, minimum) from the item as it is now, nothing for an item that no longer exists.
    QList<QStringList> lines;
    // From the addresses as they are now: the invoice address's letter salutation, e-mail,
    // price level and sales area, and the delivery address's letter salutation.
    QString Briefanrede;
    QString eMail;
    QString VPcode;
    QString ABCKunde;
    QString BriefanredeL;
    QString PositionenRabatt;  // the invoice address's discount for lines added now
};

// The invoice (or, with `delivery`, the delivery) address block of a stored header, as the
// entry form's address frames show it.
DocumentAddressBlock StoredAddressBlock(const DocumentHeader& header, bool delivery,
                                        const QString& letterSalutation);

// Reads document `number` with its lines in stored order. For Edit the stock shown for each
// line's item has the document's own effect given back (StockGivenBackForEditing), so the stock
// warnings count its quantities as available; nothing is written. Nothing when the document is
// not there or cannot be read.
std::optional<StoredDocument> LoadStoredDocument(Database& clientDb, int number,
                                                 StoredDocumentUse use);
