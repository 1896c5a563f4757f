#pragma once

#include <QString>
#include <optional>

#include "core/Amount.h"
#include "store/Database.h"

// Receiving stock at a purchase price: the stock grows by the quantity received and the
// weighted average purchase price (EPmix) takes the received units in at their price.

struct StockReceiptResult {
    double stock = 0;         // the new stock on hand
    Amount averageCost;       // the new EPmix
    Amount currentCost;       // the new EPaktuell: the unit price received at
    QString currentCostText;  // the unit price as typed (the item window takes it over)
};

// The receipt of `quantityText` units at `unitPriceText` into a stock of `stockText` whose
// average cost is `averageCostText` (all texts as the item window shows them, read by the
// rule of typed numbers, ParseTypedNumber; an empty text counts as 0). When the new stock is 0 the
// average cannot be formed and stays as it was. An item that keeps stock must be given a price:
// without one the user is told (3403) and nothing is returned.
std::optional<StockReceiptResult> ComputeStockReceipt(const QString& stockText,
                                                      const QString& averageCostText,
                                                      const QString& quantityText,
                                                      const QString& unitPriceText,
                                                      bool itemKeepsStock);

// The same receipt applied to the stored item `artikelNr` in one transaction: stock,
// EPmix, EPaktuell and the stock need. False when the item is missing, the price is missing
// (told as above) or the database refuses the change; then nothing is changed.
bool ReceiveStock(Database& clientDb, const QString& artikelNr, const QString& quantityText,
                  const QString& unitPriceText);
