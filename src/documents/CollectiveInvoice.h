#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/Amount.h"
#include "documents/DocumentFill.h"
#include "store/Database.h"

// The collective invoice: every delivery note to one delivery address whose delivery date
// lies in a period (both ends included) becomes one new document for the entry form, one
// line per item with the quantities and delivered amounts added up, in the order the items
// first occur (delivery notes by delivery date and number, their lines as stored). Nothing is
// saved and the delivery notes stay as they are.

struct CollectedItem {
    QString ArtNr;  // compared exactly, letter case included
    double quantity = 0;
    Amount delivered;  // the sum of the lines' BetragMitMwSt
};

// The items delivered to `deliveryKundenNr` from `from` to `to`; `deliveryNotes` is set to the
// number of delivery notes found (a note without lines counts but adds nothing). Delivery notes
// stored with their type name instead of the code count too.
QList<CollectedItem> CollectDeliveredItems(Database& clientDb, const QString& deliveryKundenNr,
                                           const QDate& from, const QDate& to,
                                           int* deliveryNotes = nullptr);

struct CollectiveInvoiceRequest {
    QString invoiceKundenNr;
    QString deliveryKundenNr;
    QDate from;
    QDate to;
    QString templateName;
};

enum class CollectiveInvoiceResult {
    Ready,
    NoDeliveryNotes,  // text 3263 with the delivery addressee
    MissingAddress,   // an address chosen was deleted since; `missing` names it
    MissingItems,     // delivered items deleted since; `missing` names them
};

struct CollectiveInvoiceOutcome {
    CollectiveInvoiceResult result = CollectiveInvoiceResult::Ready;
    DocumentFill fill;
    QStringList missing;
};

// The document for the entry form: the invoice address with its values, the delivery address,
// delivery date = end of the period, the remark (text 3270 and the period, dates in the user's
// format), and one line per collected item priced for the invoice address (price level, sales
// area, the address's discount on every line). An item without a price takes the net unit
// price that gives back what was delivered. The lines are provisional: the entry form
// recomputes each one as it takes it.
CollectiveInvoiceOutcome BuildCollectiveInvoice(Database& clientDb,
                                                const CollectiveInvoiceRequest& request);
