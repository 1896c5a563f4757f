/*
 * Works out an item's stock need and list highlighting from its target, stock and minimum figures,
 * and reads the item's and the client's stock flags.
 */
#include "masterdata/ItemStock.h"

#include <algorithm>

#include "core/NumberFormat.h"
#include "core/NumberText.h"
#include "core/ProgramState.h"

namespace {

double numberOrZero(const QString& text) {
    return ParseTypedNumber(text).value_or(0.0);
}

}  // namespace

double StockNeed(double target, double stock) {
    return target - stock;
}

double ShownStockNeed(double target, double stock) {
    return std::max(0.0, StockNeed(target, stock));
}

// For example, with target 10, minimum 3 and stock 3 the row is marked; with target 0 it is never
// marked, whatever the stock.
bool StockRowHighlighted(double stock, double minimum, double target) {
    return target > 0 && stock <= minimum;
}

QString StockNeedText(const QString& stockText, const QString& targetText) {
    return QuantityText(StockNeed(numberOrZero(targetText), numberOrZero(stockText)));
}

bool ItemKeepsStock(const QString& lagerVerbuchung) {
    const QString flag = lagerVerbuchung.trimmed();
    return flag == QLatin1String("-1") || flag == QLatin1String("1");
}

bool ClientKeepsStock() {
    return state().LagerBuchhaltung > 0;
}
