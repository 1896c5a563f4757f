/*
 * Converts the line list's cell texts into numbers and amounts, and database values into cell
 * texts; CellAmount builds on CellNumber, so a blank cell becomes a zero amount.
 */
#include "documents/CellText.h"

#include "core/NumberFormat.h"
#include "core/NumberText.h"

double CellNumber(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0.0;
    bool error = false;
    return ToNumber(text, &error);
}

Amount CellAmount(const QString& text) {
    // An amount outside the range was written as "#" and must stay invalid, not read as 0.
    if (text.trimmed() == QLatin1String("#"))
        return Amount::invalid();
    return Amount::fromDouble(CellNumber(text));
}

QString StoredValueText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::Double)
        return QuantityText(value.toDouble());
    return value.toString();
}

Amount StoredAmount(const QVariant& value) {
    // A null field gives a default Amount; any other value is taken as a whole count of ticks.
    return value.isNull() ? Amount() : Amount::fromTicks(value.toLongLong());
}
