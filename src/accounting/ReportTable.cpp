/*
 * Builds column headings, ORDER BY clauses and the select of a report work table, and empties that
 * table. A clause from ReportOrderClause serves as the orderBy of ReportRowsQuery.
 */
#include "accounting/ReportTable.h"

#include <QStringList>

#include "core/TextTable.h"

QString ReportColumnHeading(const ReportColumn& column) {
    const QString text = GetText(column.heading);
    return column.average ? QStringLiteral("Ø ") + text : text;
}

// A number column A with a text tie B gives "A, B COLLATE UNOCASE"; a text column adds the
// collation to A as well.
QString ReportOrderClause(const ReportColumn& column, const ReportColumn& tie) {
    const QString field = QString::fromLatin1(column.field);
    const QString tieOrder = QString::fromLatin1(tie.field) +
                             (tie.number ? QString() : QStringLiteral(" COLLATE UNOCASE"));
    return column.number ? field + QStringLiteral(", ") + tieOrder
                         : field + QStringLiteral(" COLLATE UNOCASE, ") + tieOrder;
}

ReportQuery ReportRowsQuery(const QString& table, const QList<ReportColumn>& columns,
                            const QString& orderBy, qint64 totalRowId) {
    QStringList fields;
    for (const ReportColumn& column : columns)
        fields.append(QString::fromLatin1(column.field));
    ReportQuery query;
    fields.append(QStringLiteral("rowid"));
    query.sql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY ");
    if (totalRowId >= 0) {
        // The comparison is 0 for ordinary rows and 1 for the total row, so the total sorts last
        // before the chosen order applies. The rowid is bound, not written into the text.
        query.sql += QStringLiteral("(rowid = ?), ");
        query.values.append(totalRowId);
    }
    query.sql += orderBy;
    return query;
}

bool ClearWorkTable(Database& clientDb, const QString& table) {
    // A run's own temporary table goes as a whole; it would go with the connection anyway.
    if (clientDb.temporaryTableExists(table))
        return clientDb.dropTemporaryTable(table);
    // When no table exists this returns true; otherwise it returns the result of the DELETE.
    return !clientDb.tableExists(table) || clientDb.exec(QStringLiteral("DELETE FROM ") + table);
}
