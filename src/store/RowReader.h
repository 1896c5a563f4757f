#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

#include "store/Database.h"

struct sqlite3_stmt;

// Steps through the rows of one query with the engine's own calls, for reports that read a
// million rows: a row costs no QVariant per column, and a text can be looked at as its stored
// UTF-8 bytes without becoming a QString. Values are bound as with Database::query(). A
// failure (preparing, binding or stepping) ends the rows and is kept in the database's
// errorText(), as every other statement's is.
class RowReader {
public:
    RowReader(Database& db, const QString& sql, const QVariantList& values = {});
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // The next row; false after the last one and on failure.
    bool next();
    // True when the statement could not run to its end.
    bool failed() const { return failed_; }

    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // Valid until the next call of next().
    QByteArrayView utf8(int column) const;
    QString text(int column) const;

private:
    void fail();

    Database& db_;
    sqlite3_stmt* statement_ = nullptr;
    // On a server: the rows through the driver, read whole, and the current row's texts.
    std::optional<QSqlQuery> query_;
    QList<QByteArray> row_;
    bool failed_ = false;
};
