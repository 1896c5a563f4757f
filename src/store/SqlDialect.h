#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "store/DatabaseFault.h"
#include "store/DatabaseLocation.h"
#include "store/EngineStatements.h"
#include "store/Schema.h"

// Everything that differs between the engines the store speaks: how a connection is opened and
// set up, column types, names, catalog queries, write transactions and error codes. Only the
// store's own files use it; the rest of the program writes the SQL both engines share.
// A function of one text giving a text; a null QString gives SQL NULL.
using TextFunction = std::function<QString(const QString&)>;

class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // The Qt driver.
    virtual QString driver() const = 0;
    // Opens `db` (added with driver()) on `location` and sets the session up. `creating`: the
    // database is new (a file that must not exist, a schema that must not exist). Returns the
    // fault and the engine's text in `detail` when it failed.
    virtual DatabaseFault open(QSqlDatabase& db, const DatabaseLocation& location, bool creating,
                               QString* detail) const = 0;

    // A table or column name as the statements that create tables write it.
    virtual QString name(const QString& name) const = 0;
    // The column type of a field kind: texts and ISO dates as TEXT, whole numbers and truth
    // values as INTEGER, the rest as the engine names them below.
    QString columnType(FieldKind kind) const;
    virtual QString amountType() const = 0;
    virtual QString counterType() const = 0;
    virtual QString realType() const = 0;
    virtual QString blobType() const = 0;
    // Columns every table gets besides its fields, each with a leading ", " (empty for none).
    virtual QString implicitColumns() const = 0;
    // The names of those columns, left out of a table's field names.
    virtual QStringList implicitColumnNames() const = 0;
    // The statement that lets a counter column go on after the highest value copied in; empty
    // where the engine does so by itself.
    virtual QString counterContinues(const QString& table, const QString& column) const = 0;
    // The prefix of a temporary table's name when it is dropped.
    virtual QString temporarySchema() const = 0;

    // The statements that begin a change: one writer per database at a time, the others wait
    // up to the busy timeout.
    virtual QStringList beginWrite() const = 0;
    // Whether a query's rows may be read as they come (forward-only) while other statements run
    // on the same connection. Qt's PostgreSQL driver loses the rest of such a result when
    // another statement runs, so there every result is read whole.
    virtual bool streamsResults() const = 0;
    // The statement with `values` written in place of its "?" placeholders, as literals the
    // driver escapes, so that it runs in one exchange with the server; empty where the engine
    // prepares and binds instead (or the placeholders and values do not match).
    virtual QString withValues(const QSqlDatabase& db, const QString& sql,
                               const QVariantList& values) const;
    // A temporary table's count(*) by the bound name, letter case ignored.
    virtual QString temporaryTableCountQuery() const = 0;
    // Whether a failed statement ends the transaction it ran in: the engine then runs no other
    // statement of it and takes its COMMIT as a rollback.
    virtual bool failureEndsTransaction() const = 0;
    // Whether the connection may still be in a transaction after a failed statement or COMMIT.
    virtual bool inTransaction(QSqlDatabase& db) const = 0;
    virtual QString busyTimeout(int milliseconds) const = 0;

    // count(*) of the tables named like the bound value, letter case ignored.
    virtual QString tableCountQuery() const = 0;
    // The columns of the table named by the bound value, in table order; empty when the engine
    // reads them from the driver's record.
    virtual QString columnQuery() const = 0;
    // The version stamped into the open database (Schema::version); 0 for one made before
    // stamps, -1 when it cannot be read.
    virtual int schemaVersion(QSqlDatabase& db) const = 0;
    // The structure check; its single "ok" row means passed.
    virtual QString integrityCheck() const = 0;
    // The statement that renames the database at `location` (a server's schema) to its name
    // with "_" and `suffix`, out of the program's way; empty where the engine leaves that to the
    // files (SQLite).
    virtual QString setAside(const DatabaseLocation& location, const QString& suffix) const = 0;

    virtual DatabaseFault faultOf(const QSqlError& error) const = 0;

    // The rows of a query read as they come, a batch at a time (RowReader), with `values`
    // bound to its "?" placeholders.
    virtual std::unique_ptr<RowSource> rowSource(QSqlDatabase& db, const QString& sql,
                                                 const QVariantList& values) const = 0;
    // An "INSERT ... VALUES (?, ...)" run for many rows (BulkStatement).
    virtual std::unique_ptr<RowSink> rowSink(QSqlDatabase& db, const QString& sql) const = 0;
    // The engine's library and version, for the system information.
    virtual QString libraryVersion() const = 0;

    // Makes `function` callable in the connection's SQL as `name(text)`; false where the engine
    // cannot run the program's own code.
    virtual bool registerTextFunction(QSqlDatabase& db, const QString& name,
                                      const TextFunction& function) const = 0;
    // Makes datekey(text) callable (Database::registerDateKey); `dateOrder` is checked.
    virtual bool registerDateKey(QSqlDatabase& db, const QString& dateOrder,
                                 const TextFunction& parse) const = 0;
};

const SqlDialect& DialectOf(const DatabaseLocation& location);
const SqlDialect& SqliteDialect();
const SqlDialect& PostgresDialect();
