#include <sqlite3.h>

#include <QDate>
#include <QStringEncoder>

#include "store/EngineStatements.h"
#include "store/SqliteEngine.h"

namespace {

// Binds one value. Texts are bound as UTF-8, the database's encoding, from `buffer`, which
// must outlive the statement's next step: bound as UTF-16 the engine would convert and
// allocate each one itself.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value, char*& textEnd) {
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
        case QMetaType::QString: {
            const auto* text = static_cast<const QString*>(value.constData());
            char* start = textEnd;
            textEnd = QStringEncoder(QStringEncoder::Utf8).appendToBuffer(start, *text);
            return sqlite3_bind_text(statement, index, start, int(textEnd - start), SQLITE_STATIC);
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(statement, index, value.toDouble());
        case QMetaType::QByteArray: {
            const auto* bytes = static_cast<const QByteArray*>(value.constData());
            return sqlite3_bind_blob(statement, index, bytes->constData(), int(bytes->size()),
                                     SQLITE_STATIC);
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return sqlite3_bind_int64(statement, index, value.toLongLong());
        case QMetaType::QDate: {
            const QByteArray iso = value.toDate().toString(Qt::ISODate).toUtf8();
            return sqlite3_bind_text(statement, index, iso.constData(), int(iso.size()),
                                     SQLITE_TRANSIENT);
        }
        default: {
            const QString text = value.toString();
            return sqlite3_bind_text16(statement, index, text.utf16(),
                                       int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
        }
    }
}

// Binds `values` in order; the values and `buffer` must outlive the next step.
int bindValues(sqlite3_stmt* statement, const QVariantList& values, QByteArray& buffer) {
    qsizetype textSpace = 0;
    for (const QVariant& value : values) {
        if (value.typeId() == QMetaType::QString)
            textSpace += static_cast<const QString*>(value.constData())->size() * 3;
    }
    if (buffer.size() < textSpace)
        buffer.resize(textSpace);
    char* textEnd = buffer.data();
    int rc = SQLITE_OK;
    for (int i = 0; i < values.size() && rc == SQLITE_OK; ++i)
        rc = bindValue(statement, i + 1, values[i], textEnd);
    return rc;
}

// One prepared statement of a connection and its last failure.
class SqliteStatement {
protected:
    SqliteStatement(QSqlDatabase& db, const QString& sql) : handle_(SqliteHandleOf(db)) {
        const QByteArray text = sql.toUtf8();
        if (!handle_ || sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &statement_,
                                           nullptr) != SQLITE_OK)
            fail();
    }
    ~SqliteStatement() { sqlite3_finalize(statement_); }
    void fail() {
        failure_.fault = SqliteLastFault(handle_, &failure_.detail);
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }

    sqlite3* handle_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    QByteArray utf8_;  // the texts bound, encoded
    EngineFailure failure_;
};

// Steps the rows with the engine's own calls: a row costs no QVariant per column, and a text
// is looked at as its stored UTF-8 bytes.
class SqliteRows final : public RowSource, private SqliteStatement {
public:
    SqliteRows(QSqlDatabase& db, const QString& sql, const QVariantList& values)
        : SqliteStatement(db, sql), values_(values) {
        if (statement_ && bindValues(statement_, values_, utf8_) != SQLITE_OK)
            fail();
    }

    bool next() override {
        if (!statement_)
            return false;
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE) {
            fail();
        } else {
            sqlite3_finalize(statement_);
            statement_ = nullptr;
        }
        return false;
    }
    bool failed() const override { return failure_.fault != DatabaseFault::None; }
    EngineFailure failure() const override { return failure_; }
    bool isNull(int column) const override {
        return sqlite3_column_type(statement_, column) == SQLITE_NULL;
    }
    qint64 integer(int column) const override { return sqlite3_column_int64(statement_, column); }
    double real(int column) const override { return sqlite3_column_double(statement_, column); }
    QByteArrayView utf8(int column) const override {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return QByteArrayView(bytes, sqlite3_column_bytes(statement_, column));
    }

private:
    const QVariantList values_;  // bound in place, so kept while the statement steps
};

// Binds value by value without Qt's per-value bookkeeping, which costs more than the insert
// itself, and runs each row at once.
class SqliteSink final : public RowSink, private SqliteStatement {
public:
    SqliteSink(QSqlDatabase& db, const QString& sql) : SqliteStatement(db, sql) {}

    bool add(const QVariantList& values) override {
        if (!statement_)
            return false;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        // The values and the buffer outlive the step, so the engine may read them in place.
        int rc = bindValues(statement_, values, utf8_);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement_);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
            sqlite3_reset(statement_);
            return true;
        }
        failure_.fault = SqliteLastFault(handle_, &failure_.detail);
        sqlite3_reset(statement_);
        return false;
    }
    bool finish() override { return statement_ != nullptr; }
    void discard() override {}
    EngineFailure failure() const override { return failure_; }
};

}  // namespace

std::unique_ptr<RowSource> SqliteRowSource(QSqlDatabase& db, const QString& sql,
                                           const QVariantList& values) {
    return std::make_unique<SqliteRows>(db, sql, values);
}

std::unique_ptr<RowSink> SqliteRowSink(QSqlDatabase& db, const QString& sql) {
    return std::make_unique<SqliteSink>(db, sql);
}
