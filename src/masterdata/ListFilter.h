#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

#include "core/ProgramState.h"

class Database;

// The filter of the lists (addresses, items, and later documents, mail merge and posting):
// up to four rows "column operator value" with parentheses and AND/OR connectors, turned into
// an SQL condition whose values are all bound. "beginnt mit" matches a prefix, "enthält" a
// substring, "=" and "<>" whole texts; letter case never matters. DATE rows compare dates,
// NUMBER rows numbers.

// Date: a date kept as text in the program's date format (the addresses' entry and change
// dates), compared through datekey(). IsoDate: a date stored as ISO text (documents), compared
// as the column itself with a bound ISO value, so an index on the column serves the filter.
enum class FilterType { Text, Date, Number, IsoDate };

enum class FilterOperator {
    None,
    BeginsWith,
    Contains,
    Equal,
    NotEqual,
    Greater,
    GreaterEqual,
    Less,
    LessEqual
};

// One column the filter can choose: a grid column (or an extra entry such as the memo field).
struct FilterColumn {
    QString field;        // the table's field
    int headerText;       // text number of the caption
    FilterType type;      // the row type the column gives
    bool amount = false;  // stored as ten-thousandths; compared in the currency unit
};

struct FilterRow {
    int column = -1;  // index into the list's filter columns, -1 for none
    FilterOperator op = FilterOperator::None;
    QString value;
    bool leftParen = false;
    bool rightParen = false;
    FilterType type = FilterType::Text;
};

enum class FilterConnector { None, And, Or };

constexpr int kFilterRows = 4;

struct FilterState {
    std::array<FilterRow, kFilterRows> rows;
    std::array<FilterConnector, kFilterRows - 1> connectors{};
    // How many rows take part: row 1 and each row below a set connector.
    int usedRows() const;
    // Row 1 has a column, an operator and a value: the filter can be applied.
    bool canApply() const;
};

// The operators a row of this type offers, in the order shown.
QList<FilterOperator> OperatorsFor(FilterType type);
// The operator as shown ("beginnt mit" from the text table, or its sign).
QString OperatorText(FilterOperator op);

// An SQL condition with its bound values.
struct FilterCondition {
    QString where;  // "" when no row takes part
    QVariantList values;
    QString sortField;  // row 1's field; empty when that is the memo-like extra entry
};

struct FilterBuildResult {
    bool ok = false;
    FilterCondition condition;
    QString error;  // the message for a value the column cannot take
    int errorRow = -1;
};

// Builds the condition of the rows in use. `sortable` tells per column whether the list is
// sorted by row 1's column (the address list's memo entry is not). A DATE value is read in the
// program's date format (day, month and year in `locale`'s order), a NUMBER value with ToNumber's
// locale rules; a value the column cannot take gives ok = false and a message text.
FilterBuildResult BuildFilter(const FilterState& state, const QList<FilterColumn>& columns,
                              const LocaleSnapshot& locale, const QList<bool>& sortable = {});

// A date text in the program's date format as a date; invalid when it is none. Any
// non-digits separate the three numbers, so that stored texts of older formats still read.
QDate ParseDateText(const QString& text, const LocaleSnapshot& locale);
// Whether the text is a date written strictly in the user's short-date format: day, month and
// year in the locale's order, separated by the locale's separator, day and month of one or two
// digits, the year of two or four ("1.2.26" and "01.02.2026" in Switzerland, not "01/02/2026").
bool IsDateInUserFormat(const QString& text, const LocaleSnapshot& locale);

// The SQL function datekey(text) that reads a date stored as text in the program's date
// format ("31.12.2003") and gives it as ISO text ("2003-12-31") or NULL; registered on a
// list's connection so that DATE rows compare dates, not texts.
bool RegisterDateKey(Database& db);

// What a list keeps of its filter until the program ends (parentheses are not kept).
struct FilterMemory {
    FilterState state;
    bool inForce = false;
    FilterCondition condition;
    QString sortField;
};

// The memory of one list ("Adressen", "Artikel", ...), alive until the program ends.
FilterMemory& FilterMemoryOf(const QString& listKind);
