#include "platform/LocaleValues.h"

#include <limits>

#include "platform/CallingCodes.h"

namespace {

// Position of the first `preferred` letter, else of the first `alternative`; a missing part
// sorts after every present one so that an incomplete format still yields one of the orders.
int partPosition(const QString& format, QChar preferred, QChar alternative) {
    int position = format.indexOf(preferred);
    if (position < 0)
        position = format.indexOf(alternative);
    return position < 0 ? std::numeric_limits<int>::max() : position;
}

}  // namespace

QString DateOrderOf(const QString& shortDateFormat) {
    const int day = partPosition(shortDateFormat, 'd', 'D');
    const int month = partPosition(shortDateFormat, 'M', 'm');
    const int year = partPosition(shortDateFormat, 'y', 'Y');
    if (year < month)
        return QStringLiteral("YMD");
    return day < month ? QStringLiteral("DMY") : QStringLiteral("MDY");
}

QString DateSeparatorOf(const QString& shortDateFormat) {
    static const QString dateLetters = QStringLiteral("dDMmyY");
    for (const QChar c : shortDateFormat) {
        if (!dateLetters.contains(c))
            return QString(c);
    }
    return {};
}

LocaleSnapshot ReadLocaleValues(const QLocale& locale) {
    LocaleSnapshot values;
    const int callingCode = CallingCode(locale.territory());
    if (callingCode > 0)
        values.countryCode = QString::number(callingCode).left(2);
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    values.dateOrder = DateOrderOf(shortDate);
    values.dateSeparator = DateSeparatorOf(shortDate);
    values.decimalSeparator = locale.decimalPoint().left(1);
    values.thousandsSeparator = locale.groupSeparator().left(1);
    // Only the U.S. customary system counts as non-metric: British users print on A4 paper
    // like the rest of Europe.
    values.measurementSystem = locale.measurementSystem() == QLocale::ImperialUSSystem
                                   ? QStringLiteral("1")
                                   : QStringLiteral("0");
    return values;
}

bool IsNeutralLocale(const QLocale& locale) {
    return locale.language() == QLocale::C;
}

LocaleSnapshot ProgramLocaleValues(const QLocale& system, QLocale::Territory dataTerritory) {
    if (!IsNeutralLocale(system) || dataTerritory == QLocale::AnyTerritory)
        return ReadLocaleValues(system);
    LocaleSnapshot values = ReadLocaleValues(QLocale(QLocale::AnyLanguage, dataTerritory));
    // The typographic apostrophe of the Swiss locale data cannot be typed on a keyboard; the
    // user's own locale may choose it, a stand-in should not.
    if (values.thousandsSeparator == QString(QChar(0x2019)))
        values.thousandsSeparator = QStringLiteral("'");
    return values;
}
