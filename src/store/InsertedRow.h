#pragma once

#include <QString>
#include <QVariantList>

class Database;

// Runs one INSERT statement (without a RETURNING clause) with bound values and gives the rowid
// of the row it made, or -1 when it failed (errorText() of the database). Both engines name the
// new row's rowid by "RETURNING rowid"; the driver's lastInsertId() knows it on a file only.
qint64 InsertRow(Database& db, const QString& insertSql, const QVariantList& values);
