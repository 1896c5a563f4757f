#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "documents/DocumentFill.h"
#include "store/Database.h"

// The purchase order the inventory report starts for one vendor: the lines of the vendor's
// items that need restocking and the vendor's address for the order's header, handed to the
// entry form as a DocumentFill.

// Which of the vendor's items are ordered (options 3338 and 3339).
enum class StockOrderChoice {
    AtOrBelowMinimum,  // "wo Lagerbestand <= Mindestbestand"
    NeedAboveZero,     // "wo Bedarf > 0"
};

// The vendor's values for the order's invoice address. `address` is filled always; the
// other texts are empty where the vendor has none, and an empty text leaves the entry
// form's value as it is.
struct StockOrderHeader : DocumentFillAddress {
    bool vendorFound = false;
};

struct StockOrder {
    StockOrderHeader header;
    // Rows of LineColumn::Count texts, in the order of the item numbers. The amounts are
    // provisional: the entry form recomputes a row (CalcSteuer) when the user moves to it.
    QList<QStringList> lines;
};

// Each chosen item of vendor `vendorNumber` is ordered up to its target stock (target less
// stock on hand) at its current purchase price less the vendor's discount. An item whose
// stock already reaches its target is left out: an order line for nothing or for a negative
// quantity is of no use to the vendor.
StockOrder BuildStockOrder(Database& clientDb, const QString& vendorNumber,
                           StockOrderChoice choice);

// The order as the entry form takes it, in template `templateName`.
DocumentFill DocumentFillForOrder(const StockOrder& order, const QString& templateName);

// The vendor's header values alone.
StockOrderHeader StockOrderHeaderFor(Database& clientDb, const QString& vendorNumber);
