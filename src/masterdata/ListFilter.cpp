/*
 * Turns up to four filter rows into an SQL WHERE text with bound values, and reads typed dates for
 * filters and for the datekey SQL function. BuildFilter walks the rows that usedRows counts and
 * checks each row's column and operator. It then turns the value into a bound parameter according
 * to the row's type, wraps it in the row's parentheses, puts the AND/OR connector before every row
 * after the first, and refuses unbalanced parentheses. ParseDateText serves BuildFilter,
 * IsDateInUserFormat and the function that RegisterDateKey installs, so filter values and stored
 * texts are read by one rule.
 */
#include "masterdata/ListFilter.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "core/Amount.h"
#include "core/NumberText.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/Database.h"
#include "store/SqlNames.h"

namespace {

QString sqlOperator(FilterOperator op) {
    switch (op) {
        case FilterOperator::Equal:
            return QStringLiteral("=");
        case FilterOperator::NotEqual:
            return QStringLiteral("<>");
        case FilterOperator::Greater:
            return QStringLiteral(">");
        case FilterOperator::GreaterEqual:
            return QStringLiteral(">=");
        case FilterOperator::Less:
            return QStringLiteral("<");
        case FilterOperator::LessEqual:
            return QStringLiteral("<=");
        default:
            return {};
    }
}

// "%", "_" and the escape character itself stand for themselves in a typed value.
QString escapeLike(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    // For example, "a_b" becomes "a\_b" and "50%" becomes "50\%".
    for (const QChar c : value) {
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Parts of a typed date: the numbers between any separators.
QList<int> dateParts(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QList<int> parts;
    auto it = digits.globalMatch(text);
    while (it.hasNext())
        parts << it.next().captured().toInt();
    return parts;
}

// Two-digit years fall between 1980 and 2079: 79 gives 2079 and 80 gives 1980. Years of three or
// more digits are taken as written.
int fullYear(int year, int digits) {
    if (digits > 2)
        return year;
    return year < 80 ? 2000 + year : 1900 + year;
}

}  // namespace

int FilterState::usedRows() const {
    // Rows are counted while the connector above the next row is set, and the first unset
    // connector ends the count. For example, connectors And, None, Or give 2 rows, and the Or is
    // ignored.
    int used = 1;
    while (used < kFilterRows && connectors[used - 1] != FilterConnector::None)
        ++used;
    return used;
}

bool FilterState::canApply() const {
    // Only row 1 is checked here; BuildFilter checks the other rows in use and reports the row at
    // fault.
    const FilterRow& first = rows[0];
    return first.column >= 0 && first.op != FilterOperator::None && !first.value.isEmpty();
}

QList<FilterOperator> OperatorsFor(FilterType type) {
    using O = FilterOperator;
    switch (type) {
        case FilterType::Text:
            return {O::BeginsWith, O::Contains, O::Equal, O::NotEqual};
        case FilterType::Date:
        case FilterType::IsoDate:
            return {O::Equal, O::NotEqual, O::Greater, O::GreaterEqual, O::Less, O::LessEqual};
        case FilterType::Number:
            return {O::Equal, O::NotEqual, O::Greater, O::Less, O::GreaterEqual, O::LessEqual};
    }
    return {};
}

QString OperatorText(FilterOperator op) {
    if (op == FilterOperator::BeginsWith)
        return GetText(Text::Begins);
    if (op == FilterOperator::Contains)
        return GetText(Text::Contains);
    return sqlOperator(op);
}

QDate ParseDateText(const QString& text, const LocaleSnapshot& locale) {
    const QString trimmed = text.trimmed();
    static const QRegularExpression numbers(QStringLiteral("\\d+"));
    QList<QString> raw;
    auto it = numbers.globalMatch(trimmed);
    while (it.hasNext())
        raw << it.next().captured();
    // Exactly three groups of digits are needed, so "1.2" and "1.2.2026 10:30" both give an
    // invalid date.
    if (raw.size() != 3)
        return {};
    // The digit texts are kept beside the numbers because the year's digit count decides the
    // century: "05" gives 2005, while "0005" gives the year 5.
    const QList<int> parts = dateParts(trimmed);
    int day = 0, month = 0, year = 0, yearDigits = 0;
    // An empty order counts as day, month, year, and any order other than MDY or YMD is read as
    // DMY.
    const QString order = locale.dateOrder.isEmpty() ? QStringLiteral("DMY") : locale.dateOrder;
    if (order == "MDY") {
        month = parts[0], day = parts[1], year = parts[2], yearDigits = int(raw[2].size());
    } else if (order == "YMD") {
        year = parts[0], month = parts[1], day = parts[2], yearDigits = int(raw[0].size());
    } else {
        day = parts[0], month = parts[1], year = parts[2], yearDigits = int(raw[2].size());
    }
    // QDate rejects impossible days and months, so "31.2.26" gives an invalid date instead of
    // rolling over into March.
    return QDate(fullYear(year, yearDigits), month, day);
}

bool IsDateInUserFormat(const QString& text, const LocaleSnapshot& locale) {
    // Unlike ParseDateText, this splits only at the locale's separator, so "01/02/2026" fails
    // where the separator is a point.
    const QString separator =
        locale.dateSeparator.isEmpty() ? QStringLiteral(".") : locale.dateSeparator;
    const QStringList parts = text.trimmed().split(separator);
    if (parts.size() != 3)
        return false;
    const QString order = locale.dateOrder.size() == 3 ? locale.dateOrder : QStringLiteral("DMY");
    for (qsizetype i = 0; i < 3; ++i) {
        const QString& part = parts[i];
        const bool year = order[i] == QLatin1Char('Y');
        const bool length =
            year ? part.size() == 2 || part.size() == 4 : part.size() == 1 || part.size() == 2;
        if (!length ||
            !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
    }
    // "31.02.26" passes the digit and length checks, and the parse then rejects a day the month
    // does not have.
    return ParseDateText(text, locale).isValid();
}

bool RegisterDateKey(Database& db) {
    // The lambda reads state().locale on every call, and a text that is no valid date gives an
    // empty string.
    return db.registerDateKey(state().locale.dateOrder, [](const QString& text) {
        const QDate date = ParseDateText(text, state().locale);
        return date.isValid() ? date.toString(Qt::ISODate) : QString();
    });
}

FilterBuildResult BuildFilter(const FilterState& filter, const QList<FilterColumn>& columns,
                              const LocaleSnapshot& locale, const QList<bool>& sortable) {
    FilterBuildResult result;
    QStringList parts;
    const int used = filter.usedRows();
    for (int r = 0; r < used; ++r) {
        const FilterRow& row = filter.rows[r];
        // A row in use that lacks a valid column or operator stops the build, and errorRow names
        // that row for the window.
        if (row.column < 0 || row.column >= columns.size() || row.op == FilterOperator::None) {
            result.error = GetText(Text::FilterList);
            result.errorRow = r;
            return result;
        }
        const FilterColumn& column = columns.at(row.column);
        const QString field = SqlName(column.field);
        // A value of exactly one blank counts as empty.
        const QString value = row.value == QStringLiteral(" ") ? QString() : row.value;
        QString condition;
        switch (row.type) {
            case FilterType::Text:
                // BeginsWith and Contains escape the value and add wildcards, while "=" and "<>"
                // compare whole texts with the UNOCASE collation, so letter case does not matter.
                if (row.op == FilterOperator::BeginsWith) {
                    condition = SqlLike(field);
                    result.condition.values << escapeLike(value) + '%';
                } else if (row.op == FilterOperator::Contains) {
                    condition = SqlLike(field);
                    result.condition.values << '%' + escapeLike(value) + '%';
                } else {
                    condition =
                        field + ' ' + sqlOperator(row.op) + QStringLiteral(" ? COLLATE UNOCASE");
                    result.condition.values << value;
                }
                break;
            case FilterType::Date:
            case FilterType::IsoDate: {
                // Both date types read the value in the user's format and bind the same ISO text;
                // only the compared side differs, with datekey() on a text column and the column
                // itself for ISO dates.
                const QDate date = ParseDateText(value, locale);
                if (!date.isValid()) {
                    result.error = GetText(Text::DateInvalid) + ' ' + value;
                    result.errorRow = r;
                    return result;
                }
                const QString compared = row.type == FilterType::IsoDate
                                             ? field
                                             : QStringLiteral("datekey(%1)").arg(field);
                condition = compared + ' ' + sqlOperator(row.op) + QStringLiteral(" ?");
                result.condition.values << date.toString(Qt::ISODate);
                break;
            }
            case FilterType::Number: {
                bool error = false;
                // If ToNumber refuses the text, the C locale's reading with a decimal point is
                // tried, so "12.5" is accepted in any locale.
                double number = ToNumber(value.trimmed(), locale, &error);
                if (error) {
                    // A number written with a point is understood in every locale.
                    bool ok = false;
                    number = QLocale::c().toDouble(value.trimmed(), &ok);
                    error = !ok;
                }
                if (error) {
                    result.error = GetText(Text::PleaseEnterNumberColumn) + ' ' + value;
                    result.errorRow = r;
                    return result;
                }
                condition = field + ' ' + sqlOperator(row.op) + QStringLiteral(" ?");
                // Amount columns hold ten-thousandths, so the typed value in currency units is
                // turned into Amount ticks and compared in the stored unit.
                if (column.amount)
                    result.condition.values << qlonglong(Amount::fromDouble(number).ticks());
                else
                    result.condition.values << number;
                break;
            }
        }
        // The parentheses wrap only this row's condition and the connector is added outside them,
        // so rows "(a" AND "b)" read as (a AND b).
        if (row.leftParen)
            condition.prepend('(');
        if (row.rightParen)
            condition.append(')');
        // For r below usedRows the connector above the row is always set, so it joins the row to
        // those before it as OR or AND.
        if (r > 0)
            parts << (filter.connectors[r - 1] == FilterConnector::Or ? QStringLiteral("OR")
                                                                      : QStringLiteral("AND"));
        parts << condition;
    }
    // Unbalanced parentheses would only give the database engine's error.
    int depth = 0;
    // The loop stops as soon as the depth falls below zero, so a ")" before its "(" stays an error
    // even when a later "(" would balance the count.
    for (int r = 0; r < used && depth >= 0; ++r) {
        depth += filter.rows[r].leftParen ? 1 : 0;
        depth -= filter.rows[r].rightParen ? 1 : 0;
    }
    if (depth != 0) {
        result.error = GetText(Text::ParenthesesFilterDoNotMatch);
        return result;
    }
    result.condition.where = parts.join(' ');
    const FilterRow& first = filter.rows[0];
    // An empty sortable list sorts by any column, and an index beyond the list counts as sortable.
    // Row 1's column was checked above, so columns.at stays in range.
    const bool sorted = sortable.isEmpty() || sortable.value(first.column, true);
    if (sorted)
        result.condition.sortField = columns.at(first.column).field;
    result.ok = true;
    return result;
}

FilterMemory& FilterMemoryOf(const QString& listKind) {
    // The static table lives until the program ends, and operator[] creates an empty memory the
    // first time a list kind is asked for.
    static QHash<QString, FilterMemory> memories;
    return memories[listKind];
}
