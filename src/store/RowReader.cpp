#include "store/RowReader.h"

#include <sqlite3.h>

#include <QDate>
#include <QSqlRecord>

RowReader::RowReader(Database& db, const QString& sql, const QVariantList& values) : db_(db) {
    if (db.isServer()) {
        query_ = db.query(sql, values);
        failed_ = !query_->isActive();
        return;
    }
    sqlite3* handle = db.nativeHandle();
    if (!handle) {
        db_.setError(DatabaseFault::CannotOpen, QStringLiteral("database not open"));
        failed_ = true;
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        fail();
        return;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        int rc = SQLITE_OK;
        switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(statement_, i + 1, value.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(statement_, i + 1, value.toDouble());
                break;
            case QMetaType::QDate:
                rc = sqlite3_bind_text(statement_, i + 1,
                                       value.toDate().toString(Qt::ISODate).toUtf8().constData(),
                                       -1, SQLITE_TRANSIENT);
                break;
            default:
                if (value.isNull()) {
                    rc = sqlite3_bind_null(statement_, i + 1);
                } else {
                    const QByteArray bytes = value.toString().toUtf8();
                    rc = sqlite3_bind_text(statement_, i + 1, bytes.constData(), int(bytes.size()),
                                           SQLITE_TRANSIENT);
                }
        }
        if (rc != SQLITE_OK) {
            fail();
            return;
        }
    }
}

RowReader::~RowReader() {
    sqlite3_finalize(statement_);
}

void RowReader::fail() {
    failed_ = true;
    sqlite3* handle = db_.nativeHandle();
    const int code = handle ? sqlite3_errcode(handle) : SQLITE_ERROR;
    db_.setError(DatabaseFaultOfCode(code),
                 handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString());
    sqlite3_finalize(statement_);
    statement_ = nullptr;
}

bool RowReader::next() {
    if (query_) {
        if (failed_ || !query_->next())
            return false;
        row_.resize(query_->record().count());
        for (int c = 0; c < row_.size(); ++c)
            row_[c] = query_->value(c).toString().toUtf8();
        return true;
    }
    if (!statement_)
        return false;
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail();
    else {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
    return false;
}

bool RowReader::isNull(int column) const {
    if (query_)
        return query_->value(column).isNull();
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 RowReader::integer(int column) const {
    if (query_)
        return query_->value(column).toLongLong();
    return sqlite3_column_int64(statement_, column);
}

double RowReader::real(int column) const {
    if (query_)
        return query_->value(column).toDouble();
    return sqlite3_column_double(statement_, column);
}

QByteArrayView RowReader::utf8(int column) const {
    if (query_)
        return row_.value(column);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(statement_, column));
}

QString RowReader::text(int column) const {
    const QByteArrayView bytes = utf8(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}
