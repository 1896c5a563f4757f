#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

#include "analyses/SalesFilter.h"
#include "core/Amount.h"
#include "store/Schema.h"

class SalesLines;
struct LineFigures;

// One summary row as the charts show it: its number, its name and what it earned and cost.
struct SalesShare {
    QString key;
    QString name;
    Amount revenue;
    Amount cost;
    Amount margin() const { return revenue - cost; }
};

// What the lines of one month of the period earned and cost.
struct SalesMonth {
    QDate month;  // its first day
    Amount revenue;
    Amount cost;
    Amount margin() const { return revenue - cost; }
};

// How many rows a summary ranks by revenue for its chart.
inline constexpr int kSalesTopCount = 15;

// The outcome of filling a sales analysis's work table. The table is filled in one
// transaction: when a step fails, nothing of the run stays and the database's errorText()
// tells why, so no list ever shows rows whose total does not add up. A summary's run also
// carries the figures its chart shows, gathered from the same lines as the rows, so the chart
// and the grid can never disagree.
struct SalesRun {
    bool ok = false;
    int rows = 0;            // rows written, the total row included
    qint64 totalRowId = -1;  // the total row's rowid, -1 when the table has none
    Amount revenue;          // the totals of the rows
    Amount cost;
    // Summaries: the rows with the highest revenue (rows without revenue or cost left out),
    // at most kSalesTopCount, highest first, ties in the order written.
    QList<SalesShare> top;
    // Summaries: every month the period touches, in order, months without lines at zero.
    QList<SalesMonth> months;
};

// The key column of the total row. The row is told by its rowid, not by this text, so an item
// numbered "Total" is an item like any other.
inline const QString kSalesTotalKey = QStringLiteral("Total");

// The text the work tables keep for an empty one: their text fields take no empty text.
inline QString BlankWhenEmpty(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral(" ") : text;
}

// The key under which lines of one item or customer are gathered: numbers that differ only in
// letter case are one, as every look-up of an item or address number ("= ? COLLATE UNOCASE")
// treats them.
inline QString SalesGroupKey(const QString& number) {
    return number.toCaseFolded();
}

// Sums gathered while the lines stream past are kept under each number's exact stored bytes,
// which costs no text conversion per line; the few distinct spellings are folded into one
// entry per SalesGroupKey afterwards with `Sums::add`.
template <class Sums, class BySpelling>
QHash<QString, Sums> FoldSpellings(const BySpelling& bySpelling) {
    QHash<QString, Sums> folded;
    for (const auto& [spelling, sums] : bySpelling)
        folded[SalesGroupKey(QString::fromStdString(spelling))].add(sums);
    return folded;
}

// The last four columns of every summary row: revenue, cost, margin and margin percentage.
QVariantList FigureValues(Amount revenue, Amount cost);

// The one statement that inserts every row of `table`, all its fields in order.
QSqlQuery PrepareWorkTableInsert(Database& clientDb, const TableDef& table);

class SalesSummaryRows;

// A summary: recreates `table` as this connection's own, streams the counted lines of the
// period once into `rows` and into the months, has `rows` write its rows and appends the
// total row, all in one transaction. Without any row the table stays empty, without a total
// row.
SalesRun FillSalesSummary(Database& clientDb, const TableDef& table, const SalesFilter& filter,
                          SalesSummaryRows& rows);

// Writes the rows of a summary: each row is its leading columns followed by the figures, and
// counts into the run's totals and ranking.
class SalesRowWriter {
public:
    SalesRowWriter(Database& clientDb, const TableDef& table, SalesRun& run);
    // False when the row could not be written.
    bool write(const QVariantList& leading, const SalesShare& share);

private:
    friend SalesRun FillSalesSummary(Database&, const TableDef&, const SalesFilter&,
                                     SalesSummaryRows&);
    Database& db_;
    QSqlQuery insert_;
    SalesRun& run_;
    QList<SalesShare> written_;
};

// What one summary adds to the run every summary shares: what it keeps of each counted line
// while they stream past, and the rows it writes afterwards.
class SalesSummaryRows {
public:
    virtual ~SalesSummaryRows() = default;
    // Each counted line with its figures, in the order the engine reads them.
    virtual void gather(const SalesLines& lines, const LineFigures& figures) = 0;
    // Writes the rows (after the stream ended) through `writer`; false when a step failed.
    virtual bool write(Database& clientDb, SalesRowWriter& writer) = 0;
    // The columns before the figures in the total row.
    virtual QVariantList totalLeading() const = 0;
};

// A detail: recreates `table` as this connection's own, and writes the row `rowOf` makes of
// each counted line whose `narrowing` (a condition with one value) holds, in `orderBy`, in one
// transaction.
SalesRun FillSalesDetails(Database& clientDb, const TableDef& table, const SalesFilter& filter,
                          const QString& narrowing, const QString& value, const QString& orderBy,
                          const std::function<QVariantList(const SalesLines&)>& rowOf);
