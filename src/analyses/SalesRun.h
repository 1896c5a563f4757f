#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

#include "analyses/SalesFilter.h"
#include "core/Amount.h"
#include "store/Schema.h"

class SalesLines;

// The outcome of filling a sales analysis's work table. The table is filled in one
// transaction: when a step fails, nothing of the run stays and the database's errorText()
// tells why, so no list ever shows rows whose total does not add up.
struct SalesRun {
    bool ok = false;
    int rows = 0;            // rows written, the total row included
    qint64 totalRowId = -1;  // the total row's rowid, -1 when the table has none
    Amount revenue;          // the totals of the rows
    Amount cost;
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

// The last four columns of every summary row: revenue, cost, margin and margin percentage.
QVariantList FigureValues(Amount revenue, Amount cost);

// The one statement that inserts every row of `table`, all its fields in order.
QSqlQuery PrepareWorkTableInsert(Database& clientDb, const TableDef& table);

// Inserts one summary row, `leading` followed by the figures, and adds them to `run`.
bool InsertSummaryRow(Database& clientDb, QSqlQuery& insert, QVariantList leading, Amount revenue,
                      Amount cost, SalesRun& run);
// Appends the total row (`leading` then the totals of `run`) and keeps its rowid.
bool InsertTotalRow(Database& clientDb, QSqlQuery& insert, const TableDef& table,
                    QVariantList leading, SalesRun& run);

// A detail: recreates `table` as this connection's own, and writes the row `rowOf` makes of
// each counted line whose `narrowing` (a condition with one value) holds, in `orderBy`, in one
// transaction.
SalesRun FillSalesDetails(Database& clientDb, const TableDef& table, const SalesFilter& filter,
                          const QString& narrowing, const QString& value, const QString& orderBy,
                          const std::function<QVariantList(const SalesLines&)>& rowOf);
