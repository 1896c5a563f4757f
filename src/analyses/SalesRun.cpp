/*
 * Holds the machinery every sales analysis shares. FillSalesSummary opens a transaction, recreates
 * the temporary table, streams the period's lines once into both the SalesSummaryRows and
 * per-month buckets, lets the rows write through a SalesRowWriter that sums the run and collects
 * shares, appends the total row, ranks the top shares and commits. FillSalesDetails inserts one
 * row per line instead. On any failure both return before the commit, which alone sets ok.
 */
#include "analyses/SalesRun.h"

#include <QStringList>
#include <algorithm>

#include "analyses/LineFigures.h"
#include "analyses/SalesLines.h"
#include "store/SqlNames.h"

// Revenue, cost, margin and margin percent: revenue 80 and cost 60 give 80, 60, 20 and 25.
QVariantList FigureValues(Amount revenue, Amount cost) {
    return {revenue.toDouble(), cost.toDouble(), (revenue - cost).toDouble(),
            MarginPercent(revenue, cost)};
}

// One mark per field in the table's order, so every value list run through it must have as many
// values in that order.
QSqlQuery PrepareWorkTableInsert(Database& clientDb, const TableDef& table) {
    QStringList fields;
    QStringList marks;
    for (const FieldDef& field : table.fields) {
        fields.append(field.name);
        marks.append(QStringLiteral("?"));
    }
    return clientDb.prepare(QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" (") +
                            fields.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                            marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

SalesRowWriter::SalesRowWriter(Database& clientDb, const TableDef& table, SalesRun& run)
    : db_(clientDb), insert_(PrepareWorkTableInsert(clientDb, table)), run_(run) {}

bool SalesRowWriter::write(const QVariantList& leading, const SalesShare& share) {
    // The run's totals and row count change only after the insert succeeded; shares with zero
    // revenue and zero cost are kept out of the ranking.
    if (!db_.run(insert_, leading + FigureValues(share.revenue, share.cost)))
        return false;
    run_.revenue += share.revenue;
    run_.cost += share.cost;
    ++run_.rows;
    if (!share.revenue.isZero() || !share.cost.isZero())
        written_.append(share);
    return true;
}

namespace {

// The months from `from` to `to`, each at zero.
QList<SalesMonth> monthsOf(const QDate& from, const QDate& to) {
    QList<SalesMonth> months;
    if (!from.isValid() || !to.isValid())
        return months;
    // Starting at the first day of from's month takes in the month of to even when its day is
    // earlier: from a 20th to a 5th two months later gives three months.
    for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1))
        months.append({m, {}, {}});
    return months;
}

// The position of the month of an ISO date's bytes ("YYYY-MM-DD") counted from `first`, -1
// when the text is no such date.
qsizetype monthIndex(QByteArrayView isoDate, const QDate& first) {
    if (isoDate.size() < 7 || isoDate[4] != '-')
        return -1;
    bool yearOk = false;
    bool monthOk = false;
    const int year = isoDate.first(4).toInt(&yearOk);
    const int month = isoDate.sliced(5, 2).toInt(&monthOk);
    if (!yearOk || !monthOk)
        return -1;
    // Example: first month November, a date in February of the next year: 12 + (2 - 11) = 3. The
    // result may be negative or past the list, which the caller checks.
    return (year - first.year()) * 12 + (month - first.month());
}

// The `count` shares with the highest revenue, highest first; equal ones keep their order.
QList<SalesShare> ranked(QList<SalesShare> shares, int count) {
    std::stable_sort(shares.begin(), shares.end(), [](const SalesShare& a, const SalesShare& b) {
        return a.revenue > b.revenue;
    });
    if (shares.size() > count)
        shares.resize(count);
    return shares;
}

}  // namespace

SalesRun FillSalesSummary(Database& clientDb, const TableDef& table, const SalesFilter& filter,
                          SalesSummaryRows& rows) {
    SalesRun run;
    Transaction transaction(clientDb);
    if (!transaction.active() || !clientDb.recreateTemporaryTable(table))
        return run;
    QList<SalesMonth> months = monthsOf(filter.from, filter.to);
    {
        SalesLines lines(clientDb, filter);
        while (lines.next()) {
            const LineFigures f = lines.figures();
            rows.gather(lines, f);
            const qsizetype m = monthIndex(lines.row().utf8(SalesLines::DokDat), filter.from);
            if (m >= 0 && m < months.size()) {
                months[m].revenue += f.revenue;
                months[m].cost += f.cost;
            }
        }
        if (lines.failed())
            return run;
    }
    SalesRowWriter writer(clientDb, table, run);
    if (!rows.write(clientDb, writer))
        return run;
    // With no row written the table stays empty and gets no total.
    if (run.rows > 0) {
        SalesShare total{kSalesTotalKey, {}, run.revenue, run.cost};
        // The total goes through the writer's statement directly, so it adds to neither the run's
        // sums nor the ranking.
        if (!clientDb.run(writer.insert_,
                          rows.totalLeading() + FigureValues(total.revenue, total.cost)))
            return run;
        // The work table is this connection's own and the total its last row; the driver's
        // lastInsertId() knows a new rowid on a file only.
        const QVariant last =
            clientDb.scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(SqlName(table.name)));
        if (!last.isValid())
            return run;
        run.totalRowId = last.toLongLong();
        ++run.rows;
    }
    run.top = ranked(writer.written_, kSalesTopCount);
    run.months = months;
    run.ok = transaction.commit();
    return run;
}

SalesRun FillSalesDetails(Database& clientDb, const TableDef& table, const SalesFilter& filter,
                          const QString& narrowing, const QString& value, const QString& orderBy,
                          const std::function<QVariantList(const SalesLines&)>& rowOf) {
    SalesRun run;
    Transaction transaction(clientDb);
    if (!transaction.active() || !clientDb.recreateTemporaryTable(table))
        return run;
    QSqlQuery insert = PrepareWorkTableInsert(clientDb, table);
    SalesLines lines(clientDb, filter, narrowing, {value}, orderBy);
    while (lines.next()) {
        const LineFigures f = lines.figures();
        if (!clientDb.run(insert, rowOf(lines)))
            return run;
        run.revenue += f.revenue;
        run.cost += f.cost;
        ++run.rows;
    }
    if (lines.failed())
        return run;
    run.ok = transaction.commit();
    return run;
}
