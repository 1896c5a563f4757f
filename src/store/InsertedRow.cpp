#include "store/InsertedRow.h"

#include <QSqlQuery>

#include "store/Database.h"

qint64 InsertRow(Database& db, const QString& insertSql, const QVariantList& values) {
    QSqlQuery query = db.query(insertSql + QStringLiteral(" RETURNING rowid"), values);
    if (!query.isActive() || !query.next())
        return -1;
    const qint64 rowId = query.value(0).toLongLong();
    // Done with the statement, so that a transaction around it can commit.
    query.finish();
    return rowId;
}
