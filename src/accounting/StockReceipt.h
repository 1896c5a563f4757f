#pragma once

#include <QString>
#include <optional>

#include "core/Amount.h"
#include "core/UserMessage.h"
#include "store/Database.h"

// Receiving stock at a purchase price: the stock grows by the quantity received and the
// weighted average purchase price (EPmix) takes the received units in at their price.

struct StockReceiptResult {
    double stock = 0;         // the new stock on hand
    Amount averageCost;       // the new EPmix
    Amount currentCost;       // the new EPaktuell: the unit price received at
    QString currentCostText;  // the unit price as typed (the item window takes it over)
};

struct StockReceiptOutcome {
    enum class Status {
        Received,      // `receipt` holds the new figures
        PriceMissing,  // an item that keeps stock was given no price: `message` says so
        Failed,        // the item is missing or the database refused the change
    };
    Status status = Status::Failed;
    std::optional<StockReceiptResult> receipt;
    UserMessage message;  // PriceMissing: text 3403, title 11

    bool ok() const { return status == Status::Received; }
};

// The receipt of `quantityText` units at `unitPriceText` into a stock of `stockText` whose
// average cost is `averageCostText` (all texts as the item window shows them, read by the
// rule of typed numbers, ParseTypedNumber; an empty text counts as 0). When the new stock is 0 the
// average cannot be formed and stays as it was. An item that keeps stock must be given a price:
// without one the receipt is refused (PriceMissing).
StockReceiptOutcome ComputeStockReceipt(const QString& stockText, const QString& averageCostText,
                                        const QString& quantityText, const QString& unitPriceText,
                                        bool itemKeepsStock);

// The same receipt applied to the stored item `artikelNr` in one transaction: stock,
// EPmix, EPaktuell and the stock need. Unless Received (the price missing as above, the item
// missing or the change refused by the database) nothing is changed.
StockReceiptOutcome ReceiveStock(Database& clientDb, const QString& artikelNr,
                                 const QString& quantityText, const QString& unitPriceText);
