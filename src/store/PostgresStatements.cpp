#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <optional>

#include "store/EngineStatements.h"
#include "store/SqlDialect.h"

namespace {

// Rows fetched from the server at a time: a million-line report holds one batch in memory.
constexpr int kFetchRows = 5000;
// Rows, or characters of statement, sent in one INSERT.
constexpr int kInsertRows = 1000;
constexpr qsizetype kInsertCharacters = 1 << 20;

EngineFailure failureOf(const QSqlError& error) {
    return {PostgresDialect().faultOf(error), error.text()};
}

EngineFailure mismatch() {
    return {DatabaseFault::Refused, QStringLiteral("placeholders and values do not match")};
}

// The rows through a cursor of the server, fetched in batches. Each batch is read whole, so
// other statements may run on the connection between two rows (Qt's driver would drop the
// rest of a result read as it comes). WITH HOLD lets the cursor live outside a transaction and
// past the commit of the one it was opened in.
class PostgresRows final : public RowSource {
public:
    PostgresRows(QSqlDatabase& db, const QString& sql, const QVariantList& values) : db_(db) {
        static std::atomic<int> cursors{0};
        name_ = QStringLiteral("bilanzo_rows_%1").arg(++cursors);
        const QString statement =
            values.isEmpty() ? sql : PostgresDialect().withValues(db, sql, values);
        if (statement.isEmpty()) {
            failure_ = mismatch();
            return;
        }
        QSqlQuery declare(db_);
        if (!declare.exec(QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR %2")
                              .arg(name_, statement))) {
            failure_ = failureOf(declare.lastError());
            return;
        }
        open_ = true;
    }
    ~PostgresRows() override { close(); }

    bool next() override {
        if (failed())
            return false;
        if (!batch_ || !batch_->next()) {
            if (!open_ || !fetch())
                return false;
        }
        // A column's text is made when it is asked for, once per row.
        for (QByteArray& text : row_)
            text = QByteArray();
        converted_.fill(false);
        return true;
    }
    bool failed() const override { return failure_.fault != DatabaseFault::None; }
    EngineFailure failure() const override { return failure_; }
    bool isNull(int column) const override { return batch_->isNull(column); }
    qint64 integer(int column) const override { return batch_->value(column).toLongLong(); }
    double real(int column) const override { return batch_->value(column).toDouble(); }
    QByteArrayView utf8(int column) const override {
        if (column < 0 || column >= row_.size())
            return {};
        if (!converted_.at(column)) {
            row_[column] = batch_->value(column).toString().toUtf8();
            converted_[column] = true;
        }
        return row_.at(column);
    }

private:
    // The next batch, positioned on its first row; false at the end (the cursor closed) and
    // on failure.
    bool fetch() {
        batch_.emplace(db_);
        if (!batch_->exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(kFetchRows).arg(name_))) {
            failure_ = failureOf(batch_->lastError());
            close();
            return false;
        }
        if (batch_->next()) {
            const int columns = batch_->record().count();
            row_.resize(columns);
            converted_.resize(columns);
            return true;
        }
        close();
        return false;
    }
    void close() {
        if (!open_)
            return;
        open_ = false;
        QSqlQuery(db_).exec(QStringLiteral("CLOSE %1").arg(name_));
    }

    QSqlDatabase& db_;
    QString name_;
    bool open_ = false;
    std::optional<QSqlQuery> batch_;
    // The current row's texts, made when asked for.
    mutable QList<QByteArray> row_;
    mutable QList<bool> converted_;
    EngineFailure failure_;
};

// Rows gathered into one INSERT with many value lists, their values written in by the driver's
// escaping: a thousand rows cost one exchange with the server instead of a thousand.
class PostgresSink final : public RowSink {
public:
    PostgresSink(QSqlDatabase& db, const QString& sql) : db_(db) {
        const QLatin1String values("VALUES");
        const qsizetype at = sql.lastIndexOf(values, -1, Qt::CaseInsensitive);
        if (at < 0) {
            failure_ = {DatabaseFault::Refused, QStringLiteral("not an INSERT ... VALUES")};
            return;
        }
        head_ = sql.left(at + values.size()) + QLatin1Char(' ');
        tuple_ = sql.mid(at + values.size()).trimmed();
    }

    bool add(const QVariantList& values) override {
        if (failure_.fault != DatabaseFault::None)
            return false;
        const QString row = PostgresDialect().withValues(db_, tuple_, values);
        if (row.isEmpty()) {
            failure_ = mismatch();
            return false;
        }
        if (rows_ > 0)
            batch_ += QStringLiteral(", ");
        batch_ += row;
        ++rows_;
        return rows_ < kInsertRows && batch_.size() < kInsertCharacters ? true : send();
    }
    bool finish() override {
        if (failure_.fault != DatabaseFault::None)
            return false;
        return rows_ == 0 || send();
    }
    void discard() override {
        batch_.clear();
        rows_ = 0;
    }
    EngineFailure failure() const override { return failure_; }

private:
    bool send() {
        QSqlQuery insert(db_);
        const bool sent = insert.exec(head_ + batch_);
        batch_.clear();
        rows_ = 0;
        if (!sent)
            failure_ = failureOf(insert.lastError());
        return sent;
    }

    QSqlDatabase& db_;
    QString head_;   // "INSERT INTO t (a, b) VALUES "
    QString tuple_;  // "(?, ?)"
    QString batch_;
    int rows_ = 0;
    EngineFailure failure_;
};

}  // namespace

std::unique_ptr<RowSource> PostgresRowSource(QSqlDatabase& db, const QString& sql,
                                             const QVariantList& values) {
    return std::make_unique<PostgresRows>(db, sql, values);
}

std::unique_ptr<RowSink> PostgresRowSink(QSqlDatabase& db, const QString& sql) {
    return std::make_unique<PostgresSink>(db, sql);
}
