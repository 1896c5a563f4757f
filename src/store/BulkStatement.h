#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

class Database;
class RowSink;

// One "INSERT ... VALUES (?, ...)" run for many rows (an import appending 100,000 records,
// rows copied between databases), in the engine's fastest way: on a file prepared once and
// bound value by value without Qt's per-value bookkeeping, which costs more than the insert
// itself; on a server a thousand rows at a time in one statement. Run it inside a Transaction.
// Rows held back are sent before the next other statement of the connection, the COMMIT
// among them, and dropped by a rollback; finish() sends them at once. A refused row may
// therefore show only at a later run(), at finish() or at the commit. Values: Null (or
// invalid) as NULL, whole numbers and truth values as integers, doubles as reals, texts as
// texts, byte arrays as blobs.
class BulkStatement {
public:
    BulkStatement(Database& db, const QString& sql);
    ~BulkStatement();
    BulkStatement(const BulkStatement&) = delete;
    BulkStatement& operator=(const BulkStatement&) = delete;

    bool isValid() const { return valid_; }
    // Adds one row; false with error() on failure.
    bool run(const QVariantList& values);
    // Writes the rows held back; false with error() on failure.
    bool finish();
    // The database's message of the failure (Database::errorText()).
    QString error() const { return error_; }

private:
    bool failed();

    Database& db_;
    std::unique_ptr<RowSink> sink_;
    bool valid_ = false;
    QString error_;
};
