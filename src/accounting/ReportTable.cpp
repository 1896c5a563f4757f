#include "accounting/ReportTable.h"

#include <QStringList>

QString ReportOrderClause(const ReportColumn& column, const ReportColumn& tie) {
    const QString field = QString::fromLatin1(column.field);
    const QString tieOrder = QString::fromLatin1(tie.field) +
                             (tie.number ? QString() : QStringLiteral(" COLLATE UNOCASE"));
    return column.number ? field + QStringLiteral(", ") + tieOrder
                         : field + QStringLiteral(" COLLATE UNOCASE, ") + tieOrder;
}

ReportQuery ReportRowsQuery(const QString& table, const QList<ReportColumn>& columns,
                            const QString& orderBy, const QString& keyField,
                            const QString& totalKey) {
    QStringList fields;
    for (const ReportColumn& column : columns)
        fields.append(QString::fromLatin1(column.field));
    ReportQuery query;
    query.sql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY ");
    if (!totalKey.isEmpty() && !keyField.isEmpty()) {
        query.sql += QStringLiteral("(") + keyField + QStringLiteral(" = ?), ");
        query.values.append(totalKey);
    }
    query.sql += orderBy;
    return query;
}

bool ClearWorkTable(Database& clientDb, const QString& table) {
    return !clientDb.tableExists(table) || clientDb.exec(QStringLiteral("DELETE FROM ") + table);
}
