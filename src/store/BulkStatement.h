#pragma once

#include <QByteArray>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

class Database;
struct sqlite3_stmt;

// One statement run for many rows (an import appending 100,000 records): prepared once by the
// engine and bound value by value without Qt's per-value bookkeeping, which costs more than the
// insert itself. Run it inside a Transaction. Values: Null (or invalid) as NULL, whole numbers
// and truth values as integers, doubles as reals, texts as texts, byte arrays as blobs.
class BulkStatement {
public:
    BulkStatement(Database& db, const QString& sql);
    ~BulkStatement();
    BulkStatement(const BulkStatement&) = delete;
    BulkStatement& operator=(const BulkStatement&) = delete;

    bool isValid() const { return statement_ != nullptr || query_.has_value(); }
    // Binds the values in order and runs the statement once; false with error() on failure.
    bool run(const QVariantList& values);
    QString error() const { return error_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    // On a server: the statement through the driver.
    Database* db_ = nullptr;
    std::optional<QSqlQuery> query_;
    QByteArray utf8_;  // the texts of the current row, encoded for binding
    QString error_;
};
