#include "documents/CellText.h"

#include "core/NumberText.h"
#include "core/ProgramState.h"

QChar CellDecimalSeparator() {
    const QString separator = state().locale.decimalSeparator;
    return separator.isEmpty() ? QChar('.') : separator.front();
}

QChar CellThousandsSeparator() {
    const QString separator = state().locale.thousandsSeparator;
    return separator.isEmpty() ? QChar() : separator.front();
}

QString AmountCellText(Amount value) {
    QString text = value.exactText();  // four places with a point
    while (text.endsWith('0') && text.size() - text.indexOf('.') > 3)
        text.chop(1);
    text.replace('.', CellDecimalSeparator());
    return text;
}

QString NumberCellText(double value) {
    QString text = QString::number(value, 'g', 15);
    if (text.contains('e') || text.contains('E'))
        text = QString::number(value, 'f', 10);
    text.replace('.', CellDecimalSeparator());
    return text;
}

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
        return NumberCellText(value.toDouble());
    return value.toString();
}

Amount StoredAmount(const QVariant& value) {
    return value.isNull() ? Amount() : Amount::fromTicks(value.toLongLong());
}
