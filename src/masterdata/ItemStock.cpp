#include "masterdata/ItemStock.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "core/ProgramState.h"

namespace {

double numberOrZero(const QString& text) {
    bool error = false;
    const double value = ToNumber(text, &error);
    return error ? 0.0 : value;
}

}  // namespace

double StockNeed(double target, double stock) {
    return target - stock;
}

double ShownStockNeed(double target, double stock) {
    return std::max(0.0, StockNeed(target, stock));
}

bool StockRowHighlighted(double stock, double minimum, double target) {
    return target > 0 && stock <= minimum;
}

QString StockNeedText(const QString& stockText, const QString& targetText) {
    return StockNumberText(StockNeed(numberOrZero(targetText), numberOrZero(stockText)));
}

QString StockNumberText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Fifteen significant digits hide the noise of a difference such as 0.3 - 0.1.
    QString text = QString::number(
        value, 'f', std::max(0, 14 - int(std::log10(std::max(1.0, std::fabs(value))))));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    const QString decimal = state().locale.decimalSeparator;
    if (!decimal.isEmpty() && decimal != QLatin1String("."))
        text.replace(QLatin1Char('.'), decimal.at(0));
    return text;
}

bool ItemKeepsStock(const QString& lagerVerbuchung) {
    const QString flag = lagerVerbuchung.trimmed();
    return flag == QLatin1String("-1") || flag == QLatin1String("1");
}

bool ClientKeepsStock() {
    return state().LagerBuchhaltung > 0;
}
