/*
 * Checks that filter rows (column, operator, value, type, parentheses and connectors) turn into
 * conditions and list queries that select the expected rows, and that the filter frame and list
 * window behave around them. The `Addresses` fixture sets a Swiss locale in the program state and
 * fills the client's address table with five rows; `selectedKeys` then runs `BuildFilter` and
 * `BuildListQuery` the way a list does and reads back the keys. The first tests call those
 * builders directly. Later tests drive the `FilterFrame` combo boxes, and `TestList` windows,
 * which bring back the filter that was in force when a list of the same kind was last closed.
 */
#include <QtTest>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ListDefinition.h"
#include "masterdata/ListFilter.h"
#include "masterdata/ui/FilterFrame.h"
#include "masterdata/ui/ListWindow.h"
#include "store/Database.h"
#include "store/SchemaSetup.h"
#include "store/SqlNames.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace {

// A small address list: number, company, town, entry date, and the memo as extra entry.
ListDefinition addressDefinition(const QString& kind) {
    ListDefinition d;
    d.kind = kind;
    d.table = "Adressen";
    d.keyField = "KundenNr";
    // The filter column index used by `row()` counts through these columns and then the extra
    // ones: 0 is the number, 1 the company, 2 the town, 3 the entry date and 4 the memo.
    d.columns = {{"KundenNr", 1083, FilterType::Text},
                 {"Firma", 1087, FilterType::Text},
                 {"Ort", 1117, FilterType::Text},
                 {"Bearbeitung", 1128, FilterType::Date}};
    // The memo can be filtered as column 4 but is not sortable: a first row on it leaves the
    // condition's sort field empty (see memoInRowOneIsNotSorted).
    d.extraFilterColumns = {{"Memo", 1106, FilterType::Text}};
    d.titleText = 1082;
    d.layoutFile = "Kunden.grd";
    return d;
}

// The `true` on the price column marks it as an amount, so typed values are compared in the
// currency unit while the stored value is in ten-thousandths; stock stays a plain number.
QList<FilterColumn> itemColumns() {
    return {{"ArtikelNr", 1146, FilterType::Text},
            {"VP1", 1190, FilterType::Number, true},
            {"Lagerbestand", 1188, FilterType::Number}};
}

// With day-month-year dates split by '.', '.' as the decimal point and an apostrophe for
// thousands, "1'000.5" reads as 1000.5 and "31.12.03" as a date in 2003.
LocaleSnapshot swissLocale() {
    LocaleSnapshot l;
    l.countryCode = "41";
    l.dateOrder = "DMY";
    l.dateSeparator = ".";
    l.decimalSeparator = ".";
    l.thousandsSeparator = "'";
    l.measurementSystem = "0";
    return l;
}

// The row's own type decides how the value is parsed; it need not match the column's type (a Date
// row on a text column is still checked as a date).
FilterRow row(int column, FilterOperator op, const QString& value,
              FilterType type = FilterType::Text) {
    FilterRow r;
    r.column = column;
    r.op = op;
    r.value = value;
    r.type = type;
    return r;
}

// The key of every row a list definition selects with `filter` (none: every row), in the
// list's order; "error: <text>" when the filter is refused.
QStringList selectedKeys(Database& db, const ListDefinition& d, const FilterState& filter) {
    // A state that cannot apply is treated as no filter at all: its build result is ignored and
    // the list is sorted by the key field.
    const bool filtered = filter.canApply();
    const FilterBuildResult built =
        BuildFilter(filter, d.filterColumns(), state().locale, d.filterSortable());
    if (filtered && !built.ok)
        return {"error: " + built.error};
    // With a filter the rows follow the first row's column; if that column is not sortable the
    // sort field is empty.
    const ListQuery q = BuildListQuery(d, filtered ? &built.condition : nullptr,
                                       filtered ? built.condition.sortField : d.keyField);
    QStringList found;
    QSqlQuery query = db.query(q.sql, q.values);
    // Column 0 of the list query is the definition's first column, which here is always the key.
    while (query.next())
        found << query.value(0).toString();
    return found;
}

// Client database with a few addresses.
struct Addresses : SampleInstallation {
    Database& db = client;
    Addresses() {
        // Set before any filter is built, since `selectedKeys` reads the locale from the program
        // state rather than taking it as an argument.
        state().locale = swissLocale();
        RegisterDateKey(db);
        db.exec("DELETE FROM Adressen");
        // The rows mix letter case, umlauts, an apostrophe, a literal '%' and dates around a year
        // end, so case folding, literal matching and date comparison each change which keys come
        // back.
        const char* rows[][5] = {{"1", "Meier & Co", "Zürich", "30.12.2003", "Stammkunde"},
                                 {"2", "Hans Meier AG", "Zug", "05.01.2004", "50% Rabatt"},
                                 {"3", "Huber", "Zürich", "01.06.2002", ""},
                                 {"4", "L'Atelier", "Genève", "31.12.2003", "it's"},
                                 {"5", "meierhof", "Basel", "15.03.2001", "Zü"}};
        // `fromUtf8` keeps the umlauts and accents of the literals intact.
        for (const auto& r : rows)
            db.exec(
                "INSERT INTO Adressen (KundenNr, Firma, Ort, Bearbeitung, Memo) VALUES (?, ?, ?, "
                "?, ?)",
                {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                 QString::fromUtf8(r[3]), QString::fromUtf8(r[4])});
    }
    QStringList numbers(const FilterState& s) {
        return selectedKeys(db, addressDefinition("test"), s);
    }
};

// A list window over the address definition. Reopening it with the same kind brings back the
// filter that was in force when it closed.
class TestList : public ListWindow {
public:
    // `finishOpening` runs from the derived constructor, so the window is fully built before the
    // test touches it.
    explicit TestList(const QString& kind) : ListWindow(addressDefinition(kind)) {
        finishOpening();
    }
};

}  // namespace

class TestListFilter : public QObject {
    Q_OBJECT
private slots:
    void conditionOfTheAddressExample();
    void filterSelects_data();
    void filterSelects();
    void numberRowsCompareAmounts();
    void valuesTheColumnCannotTake_data();
    void valuesTheColumnCannotTake();
    void memoInRowOneIsNotSorted();
    void isoDatesAndBaseCondition_data();
    void isoDatesAndBaseCondition();
    void frameTypesOperatorsAndRows();
    void listTitleMemoryAndSorting();
    void lockDisablesTheList();
    void refusedFilterIsNotRemembered();
};

// Company contains "Meier" and town begins with "z": the Zürich and the Zug company, sorted by
// the first row's column, whatever the letter case of umlauts and words.
void TestListFilter::conditionOfTheAddressExample() {
    // "meier" is contained in the company of rows 1, 2 and 5, and of those only Zürich (1) and Zug
    // (2) begin with "z". Sorting by company puts "Hans Meier AG" before "Meier & Co", which gives
    // 2, 1.
    Addresses a;
    FilterState s;
    s.rows[0] = row(1, FilterOperator::Contains, "meier");
    s.rows[1] = row(2, FilterOperator::BeginsWith, "z");
    s.connectors[0] = FilterConnector::And;
    QCOMPARE(a.numbers(s), QStringList({"2", "1"}));
    // "ZÜ" matches Zürich but not Zug, so an upper-case umlaut still folds to the stored
    // lower-case one.
    s.rows[1].value = "ZÜ";
    QCOMPARE(a.numbers(s), QStringList({"1"}));
    const ListDefinition d = addressDefinition("x");
    // The sort field comes from the first row's column (company), not from the key.
    QCOMPARE(
        BuildFilter(s, d.filterColumns(), swissLocale(), d.filterSortable()).condition.sortField,
        QString("Firma"));
}

void TestListFilter::filterSelects_data() {
    QTest::addColumn<FilterState>("filter");
    QTest::addColumn<QStringList>("numbers");
    FilterState s;
    s.rows[0] = row(1, FilterOperator::Contains, "Meier");
    s.rows[1] = row(2, FilterOperator::BeginsWith, "Zü");
    s.connectors[0] = FilterConnector::And;
    // Company contains Meier (1, 2, 5) AND town begins with "Zü" leaves only row 1.
    QTest::newRow("contains and begins with, sorted by company") << s << QStringList({"1"});
    // An empty connector after row 0 ends the filter there. The company match alone gives 1, 2 and
    // 5, sorted by company as 2, 1, 5.
    s.connectors[0] = FilterConnector::None;
    QTest::newRow("rows below an empty connector are not used")
        << s << QStringList({"2", "1", "5"});
    FilterState p;
    p.rows[0] = row(2, FilterOperator::Equal, "zug");
    p.rows[0].leftParen = true;
    p.rows[1] = row(2, FilterOperator::Equal, "BASEL");
    p.rows[1].rightParen = true;
    p.rows[2] = row(1, FilterOperator::BeginsWith, "h");
    // (town = zug OR town = BASEL) AND company begins with "h": Zug's "Hans Meier AG" qualifies,
    // Basel's "meierhof" does not.
    p.connectors = {FilterConnector::Or, FilterConnector::And, FilterConnector::None};
    QTest::newRow("parentheses and OR") << p << QStringList({"2"});
    // One opening parenthesis with no closing one is refused, and the refusal's text is the
    // message for unmatched parentheses.
    FilterState unbalanced = p;
    unbalanced.rows[1].rightParen = false;
    QTest::newRow("unbalanced parentheses")
        << unbalanced << QStringList({"error: " + GetText(Text::ParenthesesFilterDoNotMatch)});
    FilterState a;
    // The apostrophe is matched as a character, so "L'A" finds "L'Atelier".
    a.rows[0] = row(1, FilterOperator::BeginsWith, "L'A");
    QTest::newRow("apostrophe") << a << QStringList({"4"});
    FilterState pc;
    // '%' is matched as a character, not as a wildcard: only "50% Rabatt" contains it.
    pc.rows[0] = row(4, FilterOperator::Contains, "50%");
    QTest::newRow("percent sign is literal") << pc << QStringList({"2"});
    FilterState u;
    // As a wildcard '_' would match every non-empty memo. Matched literally it finds nothing.
    u.rows[0] = row(4, FilterOperator::Contains, "_");
    QTest::newRow("underscore is literal") << u << QStringList();
    FilterState ne;
    // Both Zürich rows drop out despite the case difference. Rows 5, 4 and 2 remain, sorted by
    // town: Basel, Genève, Zug.
    ne.rows[0] = row(2, FilterOperator::NotEqual, "ZÜRICH");
    QTest::newRow("not equal ignores case") << ne << QStringList({"5", "4", "2"});
    FilterState d;
    // The spaces are trimmed. Compared as text, "05.01.2004" would sort before "31.12.2003";
    // compared as dates only 2001, 2002 and 30.12.2003 are earlier, sorted by date as 5, 3, 1.
    d.rows[0] = row(3, FilterOperator::Less, " 31.12.2003 ", FilterType::Date);
    QTest::newRow("dates compare as dates") << d << QStringList({"5", "3", "1"});
    FilterState d2;
    // "03" is read as 2003. On or after 31.12.2003 gives row 4 and row 2 (5 January 2004), in date
    // order.
    d2.rows[0] = row(3, FilterOperator::GreaterEqual, "31.12.03", FilterType::Date);
    QTest::newRow("two-digit year") << d2 << QStringList({"4", "2"});
}

void TestListFilter::filterSelects() {
    QFETCH(FilterState, filter);
    QFETCH(QStringList, numbers);
    Addresses a;
    QCOMPARE(a.numbers(filter), numbers);
}

// A price row compares amounts in the currency unit (stored as ten-thousandths), a stock row
// plain numbers, both typed with the user's separators.
void TestListFilter::numberRowsCompareAmounts() {
    // Price above 100 means above 1000000 ten-thousandths, which keeps B (100.05), C (250) and E
    // (10000). Stock at most 1000.5 then drops C (1000.6). Sorted by price this gives B, E.
    Addresses a;
    QVERIFY(a.db.exec("DELETE FROM Artikel"));
    const struct {
        const char* number;
        qlonglong price;  // ten-thousandths
        double stock;
    } items[] = {{"A", 1000000, 5},
                 {"B", 1000500, 1000.5},
                 {"C", 2500000, 1000.6},
                 {"D", 999900, 0},
                 {"E", 100000000, -3}};
    for (const auto& item : items)
        QVERIFY(a.db.exec("INSERT INTO Artikel (ArtikelNr, VP1, Lagerbestand) VALUES (?, ?, ?)",
                          {item.number, item.price, item.stock}));
    ListDefinition d;
    d.kind = "number-test";
    d.table = "Artikel";
    d.keyField = "ArtikelNr";
    d.columns = {{"ArtikelNr", 1146, FilterType::Text},
                 {"VP1", 1190, FilterType::Number, true},
                 {"Lagerbestand", 1188, FilterType::Number}};
    FilterState s;
    s.rows[0] = row(1, FilterOperator::Greater, "100", FilterType::Number);
    s.rows[1] = row(2, FilterOperator::LessEqual, "1'000.5", FilterType::Number);
    s.connectors[0] = FilterConnector::And;
    QCOMPARE(selectedKeys(a.db, d, s), QStringList({"B", "E"}));
}

void TestListFilter::valuesTheColumnCannotTake_data() {
    QTest::addColumn<FilterRow>("filterRow");
    QTest::addColumn<int>("text");
    // The expected number is the text id whose text the refusal must start with.
    QTest::newRow("text in a number column")
        << row(1, FilterOperator::Equal, "zehn", FilterType::Number) << 128;
    QTest::newRow("impossible date")
        << row(0, FilterOperator::Equal, "31.02.2003", FilterType::Date) << 93;
    QTest::newRow("no date") << row(0, FilterOperator::Equal, "gestern", FilterType::Date) << 93;
}

void TestListFilter::valuesTheColumnCannotTake() {
    QFETCH(FilterRow, filterRow);
    QFETCH(int, text);
    FilterState s;
    s.rows[0] = filterRow;
    // Built without the sortable flags: only the value check is under test.
    const FilterBuildResult built = BuildFilter(s, itemColumns(), swissLocale());
    QVERIFY(!built.ok);
    QVERIFY(built.error.startsWith(GetText(text)));
    // The refused row's index is reported, so the frame can point at it.
    QCOMPARE(built.errorRow, 0);
}

// "Rabatt" appears only in row 2's memo. With an empty sort field the query still runs and returns
// that one row.
void TestListFilter::memoInRowOneIsNotSorted() {
    FilterState s;
    s.rows[0] = row(4, FilterOperator::Contains, "Rabatt");
    const ListDefinition d = addressDefinition("x");
    const FilterBuildResult built =
        BuildFilter(s, d.filterColumns(), swissLocale(), d.filterSortable());
    QVERIFY(built.ok);
    QVERIFY(built.condition.sortField.isEmpty());
    Addresses a;
    QCOMPARE(a.numbers(s), QStringList({"2"}));
}

// Documents keep their dates as ISO text: an ISO date row compares the column itself with the
// bound ISO date (so the date index serves it); a list's base condition holds with any filter.
void TestListFilter::isoDatesAndBaseCondition_data() {
    // Dates on or after 1.3.2004 are documents 1, 3 and 4 (29 February is excluded), in date
    // order. With the base condition, the offer (1) drops out.
    QTest::addColumn<QString>("baseCondition");
    QTest::addColumn<FilterState>("filter");
    QTest::addColumn<QStringList>("numbers");
    FilterState d;
    d.rows[0] = row(1, FilterOperator::GreaterEqual, "1.3.2004", FilterType::IsoDate);
    QTest::newRow("from a date, sorted by date") << QString() << d << QStringList({"1", "3", "4"});
    QTest::newRow("with a base condition")
        << SqlName("DokTyp") + " = ?" << d << QStringList({"3", "4"});
    FilterState o;
    // Column 0 is the document number here. The base-condition case expects only 4, so the base
    // condition wraps the whole "4 OR 1" group rather than only its last row.
    o.rows[0] = row(0, FilterOperator::Equal, "4", FilterType::Number);
    o.rows[1] = row(0, FilterOperator::Equal, "1", FilterType::Number);
    o.connectors[0] = FilterConnector::Or;
    QTest::newRow("base condition binds tighter than OR")
        << SqlName("DokTyp") + " = ?" << o << QStringList({"4"});
    QTest::newRow("base condition alone")
        << SqlName("DokTyp") + " = ?" << FilterState() << QStringList({"2", "3", "4"});
}

void TestListFilter::isoDatesAndBaseCondition() {
    QFETCH(QString, baseCondition);
    QFETCH(FilterState, filter);
    QFETCH(QStringList, numbers);
    Addresses a;
    // The document number is bound as an integer so that it sorts and compares as a number.
    const char* rows[][3] = {{"1", "2004-03-01", "OFFER"},
                             {"2", "2004-02-29", "INVOICE"},
                             {"3", "2004-03-02", "INVOICE"},
                             {"4", "2005-01-01", "INVOICE"}};
    QVERIFY(a.db.exec("DELETE FROM HEAD"));
    for (const auto& r : rows)
        QVERIFY(a.db.exec("INSERT INTO HEAD (DokNr, DokDat, DokTyp) VALUES (?, ?, ?)",
                          {QString(r[0]).toInt(), r[1], r[2]}));
    ListDefinition d;
    d.kind = "iso-test";
    d.table = "HEAD";
    d.keyField = "DokNr";
    d.columns = {{"DokNr", 1522, FilterType::Number}, {"DokDat", 1524, FilterType::IsoDate}};
    d.baseCondition = baseCondition;
    // One bound value for the single placeholder of the base condition.
    if (!baseCondition.isEmpty())
        d.baseValues = {"INVOICE"};
    // An empty state cannot apply, so the "base condition alone" case lists every invoice by
    // document number.
    const bool filtered = filter.canApply();
    const FilterBuildResult built =
        BuildFilter(filter, d.filterColumns(), swissLocale(), d.filterSortable());
    QVERIFY(!filtered || built.ok);
    const ListQuery q = BuildListQuery(d, filtered ? &built.condition : nullptr,
                                       filtered ? built.condition.sortField : "DokNr");
    // The plan is checked only for ISO date rows, where the condition must compare the stored
    // column itself so that an index on it can be used.
    if (filtered && filter.rows[0].type == FilterType::IsoDate) {
        QString steps;
        // PostgreSQL prints each plan step in column 0.
        if (TestLocations::onServer()) {
            // For four rows the server's planner would rather read the table; told not to, it
            // shows whether the date index can serve.
            QVERIFY(a.db.exec("SET enable_seqscan = off"));
            QSqlQuery plan = a.db.query("EXPLAIN " + q.keysSql, q.values);
            while (plan.next())
                steps += plan.value(0).toString() + '\n';
            QVERIFY(a.db.exec("RESET enable_seqscan"));
        } else {
            // In SQLite's plan the step's description is in column 3.
            QSqlQuery plan = a.db.query("EXPLAIN QUERY PLAN " + q.keysSql, q.values);
            while (plan.next())
                steps += plan.value(3).toString() + '\n';
        }
        // The plan must name the date index; the whole plan is shown if it does not.
        QVERIFY2(steps.contains("HEAD_DokDat", Qt::CaseInsensitive), qPrintable(steps));
    }
    QStringList found;
    QSqlQuery query = a.db.query(q.sql, q.values);
    while (query.next())
        found << query.value(0).toString();
    QCOMPARE(found, numbers);
}

void TestListFilter::frameTypesOperatorsAndRows() {
    TestEnvironment env;
    const ListDefinition d = addressDefinition("x");
    FilterFrame frame(d.filterColumns());
    frame.show();
    // Only the first filter row is visible at first.
    QVERIFY(!frame.columnChoice(1)->isVisible());
    // Choosing the date column makes the row a DATE row with its six operators.
    frame.columnChoice(0)->setCurrentIndex(4);
    emit frame.columnChoice(0)->activated(4);
    // Seven entries: a blank one plus six date operators. The selection goes back to the blank
    // entry.
    QCOMPARE(frame.operatorChoice(0)->count(), 7);
    QCOMPARE(frame.operatorChoice(0)->itemText(1), QString("="));
    QCOMPARE(frame.operatorChoice(0)->currentIndex(), 0);
    frame.columnChoice(0)->setCurrentIndex(2);
    emit frame.columnChoice(0)->activated(2);
    // A text row's first operator is "begins with" instead of "=".
    QCOMPARE(frame.operatorChoice(0)->itemText(1), GetText(Text::Begins));
    // A connector shows the next row; emptying the first hides all below.
    frame.connectorChoice(0)->setCurrentIndex(1);
    emit frame.connectorChoice(0)->activated(1);
    frame.connectorChoice(1)->setCurrentIndex(2);
    emit frame.connectorChoice(1)->activated(2);
    QCOMPARE(frame.visibleRows(), 3);
    QCOMPARE(frame.filterState().connectors[1], FilterConnector::Or);
    // Emptying the first connector hides every lower row and clears their connectors.
    frame.connectorChoice(0)->setCurrentIndex(0);
    emit frame.connectorChoice(0)->activated(0);
    QCOMPARE(frame.visibleRows(), 1);
    QCOMPARE(frame.filterState().connectors[1], FilterConnector::None);
    // Four rows: the first has only an opening parenthesis box, the last only a closing one.
    QVERIFY(frame.leftParen(0) && !frame.rightParen(0) && frame.rightParen(3) &&
            !frame.leftParen(3));
}

void TestListFilter::listTitleMemoryAndSorting() {
    Addresses a;
    ScriptedDialogs& dialogs = a.dialogs;
    {
        TestList list("memo-test");
        QCOMPARE(list.recordCount(), 5);
        // The title shows the count after " -  " (two spaces); a filter adds its own text after
        // the list name.
        QCOMPARE(list.titleText(), GetText(Text::AddressList) + " -  5 " + GetText(Text::Records));
        // Apply stays disabled while no row has a value.
        QVERIFY(!list.filterFrame()->applyButton()->isEnabled());
        list.filterFrame()->columnChoice(0)->setCurrentIndex(3);
        emit list.filterFrame()->columnChoice(0)->activated(3);
        list.filterFrame()->operatorChoice(0)->setCurrentIndex(1);  // begins with
        list.filterFrame()->valueField(0)->setText("zü");
        list.filterFrame()->leftParen(0)->setChecked(true);
        list.filterFrame()->connectorChoice(0)->setCurrentIndex(1);
        emit list.filterFrame()->connectorChoice(0)->activated(1);
        list.filterFrame()->columnChoice(1)->setCurrentIndex(2);
        emit list.filterFrame()->columnChoice(1)->activated(2);
        list.filterFrame()->operatorChoice(1)->setCurrentIndex(2);  // contains
        list.filterFrame()->valueField(1)->setText("e");
        // Unbalanced parentheses are refused with a message.
        list.applyFilter();
        QCOMPARE(dialogs.prompts(), QStringList({GetText(Text::ParenthesesFilterDoNotMatch)}));
        QVERIFY(!list.filterInForce());
        dialogs.clear();
        // Balanced now: town begins with "zü" and company contains "e" keeps Meier & Co and Huber.
        list.filterFrame()->rightParen(1)->setChecked(true);
        QVERIFY(list.filterFrame()->applyButton()->isEnabled());
        list.applyFilter();
        QCOMPARE(list.recordCount(), 2);
        QCOMPARE(list.titleText(), GetText(Text::AddressList) + GetText(Text::Filtered) + " -  2 " +
                                       GetText(Text::Records));
        // Sorting by a header keeps the filter.
        list.sortByColumn(1);
        QCOMPARE(list.recordCount(), 2);
        QCOMPARE(list.model()->rawData(0, 1).toString(), QString("Huber"));
        // A number the column cannot take leaves the list as it was.
        list.close();
    }
    {
        TestList again("memo-test");
        // The filter is in force again; columns and values are back, parentheses are not.
        QCOMPARE(again.recordCount(), 2);
        QCOMPARE(again.filterFrame()->valueField(0)->text(), QString("zü"));
        // Parentheses are not restored on reopening, but the values are.
        QVERIFY(!again.filterFrame()->leftParen(0)->isChecked());
        QVERIFY(again.filterFrame()->removeButton()->isEnabled());
        // Removing the filter lists all five rows again but leaves the typed values in the frame.
        again.removeFilter();
        QCOMPARE(again.recordCount(), 5);
        QCOMPARE(again.filterFrame()->valueField(0)->text(), QString("zü"));
        QVERIFY(!again.filterInForce());
        // A date that does not exist: message, list unchanged.
        again.filterFrame()->columnChoice(0)->setCurrentIndex(4);
        emit again.filterFrame()->columnChoice(0)->activated(4);
        again.filterFrame()->operatorChoice(0)->setCurrentIndex(1);
        // Day 32 in month 13 is refused with one message, and the list keeps its five rows.
        again.filterFrame()->valueField(0)->setText("32.13.2003");
        again.applyFilter();
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(again.recordCount(), 5);
        QVERIFY(!again.filterInForce());
    }
}

// A filter value the column cannot take is refused; closing the list afterwards keeps the
// filter that was in force, and the next opening shows that filter's rows without a message.
void TestListFilter::refusedFilterIsNotRemembered() {
    Addresses a;
    ScriptedDialogs& dialogs = a.dialogs;
    {
        TestList list("refused-test");
        list.filterFrame()->columnChoice(0)->setCurrentIndex(3);
        emit list.filterFrame()->columnChoice(0)->activated(3);
        list.filterFrame()->operatorChoice(0)->setCurrentIndex(1);  // begins with
        list.filterFrame()->valueField(0)->setText("zü");
        list.applyFilter();
        QVERIFY(list.filterInForce());
        QCOMPARE(list.recordCount(), 2);
        // "abc" in the date column is refused while the earlier town filter is still in force.
        list.filterFrame()->columnChoice(0)->setCurrentIndex(4);
        emit list.filterFrame()->columnChoice(0)->activated(4);
        list.filterFrame()->operatorChoice(0)->setCurrentIndex(1);
        list.filterFrame()->valueField(0)->setText("abc");
        list.applyFilter();
        QCOMPARE(dialogs.messages().size(), 1);
        list.close();
    }
    dialogs.clear();
    // Reopening shows the town filter's two rows with no message, so the refused date value was
    // never stored.
    TestList again("refused-test");
    QVERIFY(dialogs.messages().isEmpty());
    QVERIFY(again.filterInForce());
    QCOMPARE(again.recordCount(), 2);
    QCOMPARE(again.filterFrame()->valueField(0)->text(), QString("zü"));
}

void TestListFilter::lockDisablesTheList() {
    Addresses a;
    TestList list("lock-test");
    // Locking disables the grid, the filter frame and every push button in the window.
    list.setListLocked(true);
    QVERIFY(!list.grid()->isEnabled());
    QVERIFY(!list.filterFrame()->isEnabled());
    for (QPushButton* b : list.findChildren<QPushButton*>())
        QVERIFY(!b->isEnabled());
    list.setListLocked(false);
    QVERIFY(list.grid()->isEnabled());
    // Unlocking re-enables the grid and the button named cmdAendern.
    QVERIFY(list.findChild<QPushButton*>("cmdAendern")->isEnabled());
}

// Runs the slots above as a standalone test program.
QTEST_MAIN(TestListFilter)
#include "tst_listfilter.moc"
