#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "store/DatabaseFault.h"
#include "store/DatabaseLocation.h"
#include "store/Schema.h"

class SqlDialect;
class RowSource;
class RowSink;
struct EngineFailure;

// What a structure check of a database file found.
struct DatabaseCheck {
    bool passed = false;
    // The problems SQLite named (at most a few lines), or why the check could not run.
    QString detail;
};

// Which rows copyRowsFrom() takes: all, or those whose `keyField` holds `key`; with
// `newCounters` the counter fields are left to this database, which numbers the rows anew
// after its own (rows added beside others that may have taken the copied numbers).
struct RowSelection {
    QString keyField;
    QVariant key;
    bool newCounters = false;
};

// One connection to one database: a file (SQLite) or a client's schema on a PostgreSQL server
// (DatabaseLocation). Every window opens its own; no connection is shared. Values always travel
// as bound parameters ("?" placeholders). Each connection gets a busy timeout (a second
// workstation writing makes us wait, not fail) and the collation "UNOCASE" (no regard to letter
// case); on a file also a Unicode-aware LIKE (see UnicodeText.h). What differs between the
// engines is kept in the dialect (SqlDialect.h).
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database file of ours. Fails (with a message naming the file in
    // errorText()) when the file is missing, is not an SQLite database (an old Access file,
    // garbage) or cannot be read.
    bool open(const QString& path);
    // Creates a new, empty database file (fails when the file exists).
    bool create(const QString& path);
    // The same for a file or a server's schema: a schema that is not there is missing, and
    // create() makes a new one (failing when it exists).
    bool open(const DatabaseLocation& location);
    bool create(const DatabaseLocation& location);
    void close();
    bool isOpen() const;
    // Sets the open server schema aside under a name of its own with the day and time
    // ("mand_2_deleted_20261214_0412"), as a deleted client's file stays in its folder, and
    // closes the connection. A file is left where it is: false, nothing done.
    bool setAsideServerSchema();
    // Reads every page of the open file once (PRAGMA quick_check): catches torn pages, broken
    // records and b-trees, which open() does not see because it reads only the schema. Its
    // cost grows with the file (see docs/decisions.md, "Database").
    DatabaseCheck quickCheck();
    // Opens the file and checks that it is a database of this program (open()), that it holds
    // each of `tables` and that it passes quickCheck(); closes it again.
    static DatabaseCheck checkFile(const DatabaseLocation& location,
                                   const QList<TableDef>& tables = {});
    // The file's path, or how a server's schema is named in messages.
    QString path() const { return path_; }
    const DatabaseLocation& location() const { return location_; }
    bool isServer() const { return location_.isServer(); }
    // The last failure for the user: what happened and to which file, in the interface
    // language, with the engine's text as a detail (DatabaseFault.h).
    QString errorText() const {
        return DatabaseFaultText(fault_, path_.isEmpty() ? failedPath_ : path_, detail_);
    }
    DatabaseFault fault() const { return fault_; }
    // The engine's own text of the last failure.
    QString technicalError() const { return detail_; }

    // Runs one statement with bound values; false (and errorText()) on failure.
    bool exec(const QString& sql, const QVariantList& values = {});
    // A prepared, bound and executed query positioned before its first row; check isActive().
    QSqlQuery query(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    // How long a statement waits for another connection's write to finish (default 10 s).
    bool setBusyTimeout(int milliseconds);

    // Makes `function` callable in this connection's SQL as `name(text)` (TextFunction in
    // SqlDialect.h); false where the engine cannot run the program's own code (the server).
    bool registerTextFunction(const QString& name,
                              const std::function<QString(const QString&)>& function);
    // Makes datekey(text) callable in this connection's SQL: a date stored as text in the
    // user's format, whose day, month and year stand in `dateOrder` ("DMY", "MDY" or "YMD"), as
    // ISO text, or NULL when it is no date. The file engine calls `parse` for it; the server
    // runs its own function of the same rule (two-digit years below 80 in this century).
    bool registerDateKey(const QString& dateOrder,
                         const std::function<QString(const QString&)>& parse);

    bool transaction();
    bool commit();
    bool rollback();

    // Schema.
    bool tableExists(const QString& table);
    QStringList fieldNames(const QString& table);
    bool appendField(const QString& table, const FieldDef& field);
    // The fields of `table` that the stored table lacks; none when the table is missing.
    QList<FieldDef> missingFields(const TableDef& table);
    // Appends the fields of `table` that the stored table lacks (columns added after a file was
    // made); stored rows read them as empty. A missing table is left alone. One transaction.
    bool appendMissingFields(const TableDef& table);
    bool dropTable(const QString& table);
    bool createTable(const TableDef& table);
    // Drops the table when it exists and creates it anew with its indexes (work tables).
    bool recreateTable(const TableDef& table);
    // The same as a temporary table: only this connection sees it, it hides a stored table of
    // the same name, and it goes when the connection closes. A report run gets its own rows
    // this way, whatever another window or workstation runs at the same time.
    bool recreateTemporaryTable(const TableDef& table);
    bool temporaryTableExists(const QString& table);
    // Copies the rows of `table` from `source` into this database's table of the same name, in
    // stored order, with the fields both hold; counters go on after the copied values. Returns
    // the count of rows copied, -1 on failure (errorText() of this database or of `source`).
    qint64 copyRowsFrom(Database& source, const TableDef& table,
                        const RowSelection& rows = RowSelection());
    bool dropTemporaryTable(const QString& table);

    // A statement prepared once and run for many rows (filling a work table).
    QSqlQuery prepare(const QString& sql);
    // Binds `values` to `statement` and runs it; false (and errorText()) on failure.
    bool run(QSqlQuery& statement, const QVariantList& values);

private:
    friend class Transaction;
    friend class RowReader;
    friend class BulkStatement;
    // The engine's own reading and inserting of many rows (EngineStatements.h); a closed
    // connection gives nothing and sets the error.
    std::unique_ptr<RowSource> rowSource(const QString& sql, const QVariantList& values);
    std::unique_ptr<RowSink> rowSink(const QString& sql);
    void setError(const EngineFailure& failure);
    // The values as the engines take them: truth values as the numbers 1 and 0.
    static QVariantList bound(const QVariantList& values);
    // A sink may hold rows back (BulkStatement). Held rows are sent before any other statement
    // of this connection runs, the COMMIT among them, so that a read sees them and a commit
    // never leaves them out; a rollback drops them.
    void holdRows(RowSink* sink);
    void releaseRows(RowSink* sink);
    bool sendHeldRows();

    bool connect(const DatabaseLocation& location, bool creating);
    QSqlQuery runQuery(const QString& sql, const QVariantList& values);
    QString quoted(const QString& name) const;
    QString columnDefinition(const FieldDef& field) const;
    bool createTable(const TableDef& table, bool temporary);
    void setError(DatabaseFault fault, const QString& detail, const QString& path = QString());
    void setError(const QSqlError& error);
    // Keeps a failed statement's reason, and notes when it ended the open transaction.
    void statementFailed(DatabaseFault fault, const QString& detail);
    void clearError();

    QSqlDatabase db_;
    QString connectionName_;
    const SqlDialect* dialect_ = nullptr;
    DatabaseLocation location_;
    QString path_;
    DatabaseFault fault_ = DatabaseFault::None;
    QString detail_;
    QString failedPath_;  // the file a failed open or create was for
    bool inTransaction_ = false;
    // The failure that ended the open transaction on an engine where a failure does
    // (SqlDialect::failureEndsTransaction): its COMMIT then fails with this reason.
    DatabaseFault endedBy_ = DatabaseFault::None;
    QString endedByDetail_;
    QList<RowSink*> heldRows_;
};

// Runs a group of statements as one change: commits when commit() is called, rolls back
// otherwise (also when an exception or early return leaves the scope, and when the commit
// itself fails, whose reason then stays in the database's errorText()). When BEGIN failed
// (busy past the timeout), active() is false and the caller must run none of its statements:
// they would run one by one in autocommit.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    bool commit();
    bool active() const { return active_; }

private:
    Database& db_;
    bool active_;
};
