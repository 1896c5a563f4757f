#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "documents/StoredDocument.h"
#include "masterdata/AddressTakeOver.h"

// What a window outside the entry form hands it to begin a document with (the inventory
// report's purchase orders; the document list and the collective invoice fill it the same
// way). The entry form takes it through its one entry point, which asks before it discards a
// document the user is entering, begins a new document and recomputes every line.

// The invoice address and the address's values that go with it. Empty texts leave the entry
// form's defaults as they are.
struct DocumentFillAddress {
    DocumentAddressBlock address;  // also the document's address number (KundenNr)
    std::array<QString, 4> Benutzerdefiniert;
    QString eMail;
    QString DebiKto;
    QString VPcode;
    QString Konditionen;
    QString ABCKunde;          // the document's sales area (kept empty when empty)
    QString PositionenRabatt;  // the discount of items added later
};

struct DocumentFill {
    QString templateName;
    DocumentFillAddress invoiceAddress;
    // The delivery block, the delivery date (as typed) and the remark; the entry form's own
    // defaults stay where these are not given.
    std::optional<DocumentAddressBlock> deliveryAddress;
    QString LiefDat;
    QString Bemerkung;
    // Rows of LineColumn::Count texts. Their amounts may be provisional: the entry form
    // recomputes each row (CalcSteuer) as it takes it.
    QList<QStringList> lines;

    // A stored document from the document list instead of the fields above: its header, both
    // addresses and its lines are taken as stored (the lines are not recomputed until they are
    // changed). For Edit the form changes the stored document under its number; for Clone it
    // begins a new document with the next number.
    std::optional<StoredDocument> stored;
    StoredDocumentUse storedUse = StoredDocumentUse::Clone;
};
