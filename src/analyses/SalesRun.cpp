#include "analyses/SalesRun.h"

#include <QStringList>

#include "analyses/LineFigures.h"
#include "analyses/SalesLines.h"
#include "store/SqlNames.h"

QVariantList FigureValues(Amount revenue, Amount cost) {
    return {revenue.toDouble(), cost.toDouble(), (revenue - cost).toDouble(),
            MarginPercent(revenue, cost)};
}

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

bool InsertSummaryRow(Database& clientDb, QSqlQuery& insert, QVariantList leading, Amount revenue,
                      Amount cost, SalesRun& run) {
    if (!clientDb.run(insert, leading + FigureValues(revenue, cost)))
        return false;
    run.revenue += revenue;
    run.cost += cost;
    ++run.rows;
    return true;
}

bool InsertTotalRow(Database& clientDb, QSqlQuery& insert, const TableDef& table,
                    QVariantList leading, SalesRun& run) {
    if (!clientDb.run(insert, leading + FigureValues(run.revenue, run.cost)))
        return false;
    // The work table is this connection's own and the total its last row; the driver's
    // lastInsertId() knows a new rowid on a file only.
    const QVariant last =
        clientDb.scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(SqlName(table.name)));
    if (!last.isValid())
        return false;
    run.totalRowId = last.toLongLong();
    ++run.rows;
    return true;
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
