/*
 * Turns amounts, quantities and rates into text in a locale's form. Amounts use Amount's own
 * grouped or plain text with the locale's separators. Quantities and exact amounts are first
 * written with a point, then localized, so they are never grouped.
 */
#include "core/NumberFormat.h"
#include "core/ScaleTexts.h"

#include <algorithm>
#include <cmath>

namespace {

// A text written with a point, in the locale's decimal separator.
QString localized(QString text, const LocaleSnapshot& locale) {
    const QChar decimal = DecimalSeparator(locale);
    if (decimal != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimal);
    return text;
}

}  // namespace

QChar DecimalSeparator(const LocaleSnapshot& locale) {
    return locale.decimalSeparator.isEmpty() ? QLatin1Char('.') : locale.decimalSeparator.at(0);
}

QChar ThousandsSeparator(const LocaleSnapshot& locale) {
    return locale.thousandsSeparator.isEmpty() ? QChar() : locale.thousandsSeparator.at(0);
}

const LocaleSnapshot& PointLocale() {
    static const LocaleSnapshot point = [] {
        LocaleSnapshot locale;
        locale.decimalSeparator = QStringLiteral(".");
        return locale;
    }();
    return point;
}

QString AmountText(Amount value, Grouping grouping, const LocaleSnapshot& locale) {
    return grouping == Grouping::Thousands
               ? value.display(DecimalSeparator(locale), ThousandsSeparator(locale))
               : value.plain(DecimalSeparator(locale));
}

QString WholeAmountText(Amount value, const LocaleSnapshot& locale) {
    if (!value.isValid())
        return AmountText(value, Grouping::Thousands, locale);
    QString text =
        AmountText(Amount::fromDouble(std::round(value.toDouble())), Grouping::Thousands, locale);
    // 1234.56 rounds to 1235, shows as "1'235.00" with Swiss separators, and "1'235" remains. A
    // small negative value can round to "-0", which shows as "0".
    text.chop(3);  // the decimal separator and the two zeros
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString ExactAmountText(Amount value, const LocaleSnapshot& locale) {
    QString text = value.exactText();  // four places with a point, or "#"
    // Zeros go while more than two places remain: "21.5000" becomes "21.50", and "21.5119" stays.
    // "#" has none to drop.
    while (text.endsWith(QLatin1Char('0')) && text.size() - text.indexOf(QLatin1Char('.')) > 3)
        text.chop(1);
    return localized(text, locale);
}

QString QuantityText(double value, const LocaleSnapshot& locale) {
    if (!std::isfinite(value))
        return QStringLiteral("#");
    // About fifteen significant digits: 1234.5 has log10 3, so it gets 11 places. Values below 1
    // get fourteen, and values of 1e15 or more get none.
    const int places = std::max(0, 14 - int(std::log10(std::max(1.0, std::fabs(value)))));
    QString text = QString::number(value, 'f', places);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return localized(text, locale);
}

QString RateText(double rate, const LocaleSnapshot& locale) {
    return QuantityText(rate, locale);
}

QString PercentText(double rate, const LocaleSnapshot& locale) {
    return AmountText(Amount::fromDouble(rate), Grouping::None, locale) + QLatin1Char('%');
}

QString SignBlank(const QString& number) {
    return number.startsWith(QLatin1Char('-')) ? number : QLatin1Char(' ') + number;
}
