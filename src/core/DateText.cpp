/*
 * Writes and reads dates in the user's order, taking the separator and the order code from the
 * locale snapshot in the program state unless one is passed in. TodayText pads day and month to
 * two digits and the year to four; DateForQuery splits typed text at the separator and reorders
 * the parts into month/day/year. Month names come from a fixed locale chosen by state().Sprache: 1
 * picks English, any other value German.
 */
#include "core/DateText.h"
#include "core/ScaleTexts.h"

#include <QLocale>

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString TodayText() {
    return TodayText(QDate::currentDate(), state().locale);
}

QString TodayText(const QDate& date, const LocaleSnapshot& locale) {
    const QString& sep = locale.dateSeparator;
    const QString day = twoDigits(date.day());
    const QString month = twoDigits(date.month());
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    // Any order code other than MDY and YMD falls through to day first.
    if (locale.dateOrder == QLatin1String("MDY"))
        return month + sep + day + sep + year;
    if (locale.dateOrder == QLatin1String("YMD"))
        return year + sep + month + sep + day;
    return day + sep + month + sep + year;
}

QString DateForQuery(const QString& text) {
    return DateForQuery(text, state().locale);
}

QString DateForQuery(const QString& text, const LocaleSnapshot& locale) {
    const QString& order = locale.dateOrder;
    if (order != QLatin1String("DMY") && order != QLatin1String("MDY") &&
        order != QLatin1String("YMD"))
        return QStringLiteral("//");

    // Everything after the second separator belongs to the last part, as typed.
    const QString& sep = locale.dateSeparator;
    QString parts[3];
    // Without a separator the whole text is the first part and the other two stay empty.
    if (sep.isEmpty()) {
        parts[0] = text;
    } else {
        parts[0] = text.section(sep, 0, 0);
        parts[1] = text.section(sep, 1, 1);
        // Taking sections 2 to -1 keeps any further separators inside the last part, as typed.
        parts[2] = text.section(sep, 2, -1);
    }
    // The order names each part's place in the typed text.
    const QString& day = parts[order.indexOf(QLatin1Char('D'))];
    const QString& month = parts[order.indexOf(QLatin1Char('M'))];
    const QString& year = parts[order.indexOf(QLatin1Char('Y'))];
    return month + QLatin1Char('/') + day + QLatin1Char('/') + year;
}

QString MonthName(int month) {
    const QLocale language(state().Sprache == 1 ? QLocale::English : QLocale::German);
    return language.monthName(month, QLocale::ShortFormat);
}

QString MonthText(const QDate& month) {
    return MonthName(month.month()) + QLatin1Char(' ') + QString::number(month.year());
}
