#pragma once

#include <QString>

// Stock figures of an item. The stored names mislead: Reserviert holds the minimum stock,
// Verkauft the target stock and BonusProzent the stock need.

// The stock need kept in BonusProzent: target less stock on hand; negative when there is more
// on hand than the target.
double StockNeed(double target, double stock);
// The need as lists show it: nothing is needed when there is more than the target.
double ShownStockNeed(double target, double stock);
// Whether a list marks the item's stock, minimum and need: only items that have a target at
// all, and whose stock has fallen to the minimum or below.
bool StockRowHighlighted(double stock, double minimum, double target);

// The need from the texts of the stock and the target fields, written as a quantity
// (QuantityText); a text that is no number counts as 0.
QString StockNeedText(const QString& stockText, const QString& targetText);

// Whether an item's own stock flag (LagerVerbuchung) says stock is kept: -1, and 1 as
// imported data writes it.
bool ItemKeepsStock(const QString& lagerVerbuchung);
// Whether the current client keeps stock at all.
bool ClientKeepsStock();
