#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <memory>

#include "store/Database.h"

class RowSource;

// Steps through the rows of one query with the engine's own means, for reports that read a
// million rows: on a file a row costs no QVariant per column, and a text can be looked at as
// its stored UTF-8 bytes without becoming a QString; on a server the rows come through a cursor
// a batch at a time, so memory holds one batch, and other statements may run on the same
// connection between two rows. Values are bound as with Database::query(). A failure
// (preparing, binding or stepping) ends the rows and is kept in the database's errorText(), as
// every other statement's is.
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
    Database& db_;
    std::unique_ptr<RowSource> source_;
    bool failed_ = false;
};
