/*
 * Wraps one named Qt SQL connection whose engine-specific SQL comes from a dialect chosen from the
 * location at connect(). Statements run through query(), run() or rowSource(), and each of these
 * first sends rows held back by BulkStatement sinks. Truth values are bound as integers, and a
 * failure is recorded as a fault with its detail. While a transaction is open, inTransaction_ and
 * endedBy_ track its state. When the dialect says a failed statement ends the transaction,
 * commit() rolls back and reports that first failure. Transaction guards transaction(), commit()
 * and rollback(), and keeps the original fault across the rollback.
 */
#include "store/Database.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <utility>

#include "store/BulkStatement.h"
#include "store/SqlDialect.h"

namespace {

// Each Database gets its own connection name, because Qt keeps one connection per name. The atomic
// counter keeps the names distinct across threads.
QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("invoice-db-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

// A truth value is bound as the number 1 or 0, as the file engine stores it: the server refuses
// a boolean for the integer columns that hold the program's flags.
QVariantList Database::bound(const QVariantList& values) {
    QVariantList result;
    result.reserve(values.size());
    for (const QVariant& value : values) {
        // A null bool becomes a null int, so it still binds as NULL. For example, true binds as 1
        // and false as 0.
        if (value.typeId() == QMetaType::Bool)
            result << (value.isNull() ? QVariant(QMetaType::fromType<int>())
                                      : QVariant(value.toBool() ? 1 : 0));
        else
            result << value;
    }
    return result;
}

QString Database::quoted(const QString& name) const {
    return dialect_->name(name);
}

QString Database::columnDefinition(const FieldDef& field) const {
    return quoted(field.name) + ' ' + dialect_->columnType(field.kind);
}

// Starts with the SQLite dialect, so quoted() and the other dialect calls work before any
// connect().
Database::Database() : connectionName_(nextConnectionName()), dialect_(&SqliteDialect()) {}

Database::~Database() {
    close();
    // close() has already released the QSqlDatabase handle, so the named connection can be
    // removed.
    QSqlDatabase::removeDatabase(connectionName_);
}

void Database::setError(DatabaseFault fault, const QString& detail, const QString& path) {
    fault_ = fault;
    detail_ = detail;
    // An empty path keeps the path of an earlier failure.
    if (!path.isEmpty())
        failedPath_ = path;
}

void Database::setError(const QSqlError& error) {
    statementFailed(dialect_->faultOf(error), error.text());
}

void Database::statementFailed(DatabaseFault fault, const QString& detail) {
    setError(fault, detail);
    // Only the first failure of a transaction is kept as its end, and only on engines whose
    // dialect says a failure aborts the transaction.
    if (inTransaction_ && endedBy_ == DatabaseFault::None && dialect_->failureEndsTransaction()) {
        endedBy_ = fault;
        endedByDetail_ = detail;
    }
}

void Database::clearError() {
    fault_ = DatabaseFault::None;
    detail_.clear();
    failedPath_.clear();
}

bool Database::connect(const DatabaseLocation& location, bool creating) {
    close();
    clearError();
    // The dialect is chosen first, because the driver name and the open steps depend on it.
    dialect_ = &DialectOf(location);
    // A connection that failed before left its name registered.
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::removeDatabase(connectionName_);
    db_ = QSqlDatabase::addDatabase(dialect_->driver(), connectionName_);
    QString detail;
    const DatabaseFault fault = dialect_->open(db_, location, creating, &detail);
    if (fault != DatabaseFault::None) {
        setError(fault, detail, location.displayName());
        close();
        return false;
    }
    // What a newer program made is not read or changed by this one.
    if (!creating && dialect_->schemaVersion(db_) > Schema::version) {
        setError(DatabaseFault::Newer,
                 QStringLiteral("schema version %1 > %2")
                     .arg(dialect_->schemaVersion(db_))
                     .arg(Schema::version),
                 location.displayName());
        close();
        return false;
    }
    // location_ and path_ are set only on success, so a failed connect leaves the object closed
    // with only the error set.
    location_ = location;
    path_ = location.displayName();
    return true;
}

bool Database::open(const QString& path) {
    return open(DatabaseLocation::file(path));
}

bool Database::create(const QString& path) {
    return create(DatabaseLocation::file(path));
}

bool Database::open(const DatabaseLocation& location) {
    return connect(location, false);
}

bool Database::create(const DatabaseLocation& location) {
    return connect(location, true);
}

void Database::close() {
    if (db_.isValid()) {
        db_.close();
        db_ = QSqlDatabase();
    }
    path_.clear();
    location_ = DatabaseLocation();
    // Closing forgets any open transaction, so a later transaction() is not refused.
    inTransaction_ = false;
}

bool Database::setAsideServerSchema() {
    // The dialect builds the statement that sets the schema aside under a name stamped "deleted_"
    // plus the date and time. An empty statement means it cannot, and the call fails.
    const QString sql =
        isOpen() ? dialect_->setAside(location_, QDateTime::currentDateTime().toString(
                                                     QStringLiteral("'deleted_'yyyyMMdd_HHmmss")))
                 : QString();
    if (sql.isEmpty() || !exec(sql))
        return false;
    // After success the connection is closed, so the caller must open a database again to go on.
    close();
    return true;
}

bool Database::isOpen() const {
    return db_.isValid() && db_.isOpen();
}

DatabaseCheck Database::quickCheck() {
    if (!isOpen())
        return {false, QStringLiteral("database not open")};
    QSqlQuery check(db_);
    check.setForwardOnly(true);
    if (!check.exec(dialect_->integrityCheck()))
        return {false, check.lastError().text()};
    QStringList rows;
    while (check.next())
        rows << check.value(0).toString();
    // Stepping stops with an error when a page cannot even be read.
    if (check.lastError().isValid())
        rows << check.lastError().text();
    // Only a single "ok" row counts as healthy. No rows, extra rows or a read error all fail, with
    // the rows joined by newlines.
    if (rows == QStringList{QStringLiteral("ok")})
        return {true, {}};
    return {false, rows.join(QLatin1Char('\n'))};
}

DatabaseCheck Database::checkFile(const DatabaseLocation& location, const QList<TableDef>& tables) {
    // A separate connection checks the location, so this object's own connection and state stay
    // untouched. It closes when db goes out of scope.
    Database db;
    if (!db.open(location))
        return {false, db.errorText()};
    for (const TableDef& table : tables) {
        if (!db.tableExists(table.name))
            return {false, QStringLiteral("table %1 missing").arg(table.name)};
    }
    return db.quickCheck();
}

QSqlQuery Database::query(const QString& sql, const QVariantList& values) {
    QSqlQuery q = runQuery(sql, values);
    // A server connection lost between changes (the server restarted, the network dropped for
    // a while) is opened again once. Within a change it is not: the server has rolled the change
    // back with the connection, so the change fails as a whole and its caller says so.
    if (!q.isActive() && fault_ == DatabaseFault::CannotOpen && location_.isServer() &&
        !inTransaction_ && db_.isValid()) {
        // The failed query is dropped first, so nothing still refers to the connection that
        // connect() removes.
        q = QSqlQuery();
        // connect() clears the error and the location, so both are copied first. If reconnecting
        // fails, the original loss of connection is reported instead of the reconnect's message.
        const DatabaseLocation location = location_;
        const DatabaseFault fault = fault_;
        const QString detail = detail_;
        if (!connect(location, false)) {
            setError(fault, detail);
            return QSqlQuery();
        }
        // The retry happens only once; a second failure stays as the error.
        q = runQuery(sql, values);
    }
    return q;
}

QSqlQuery Database::runQuery(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db_);
    // Forward-only when the dialect streams results; callers can then only step ahead with next().
    q.setForwardOnly(dialect_->streamsResults());
    if (!isOpen()) {
        setError(DatabaseFault::CannotOpen, QStringLiteral("database not open"));
        return q;
    }
    // Held bulk rows are sent before any other statement, so this statement sees them. If sending
    // fails, the statement does not run and the sink's failure becomes the error.
    if (!heldRows_.isEmpty() && !sendHeldRows())
        return q;
    // A statement without values runs as it stands: PostgreSQL prepares only queries and
    // changes of rows, not statements that change tables, sessions or transactions.
    if (values.isEmpty()) {
        if (!q.exec(sql))
            setError(q.lastError());
        return q;
    }
    const QVariantList boundValues = bound(values);
    // A dialect may write the values into the statement text. An empty result means the values are
    // bound through prepare below.
    const QString withValues = dialect_->withValues(db_, sql, boundValues);
    if (!withValues.isEmpty()) {
        if (!q.exec(withValues))
            setError(q.lastError());
        return q;
    }
    if (!q.prepare(sql)) {
        setError(q.lastError());
        return q;
    }
    // Values bind by position, in the order of the ? marks.
    for (const QVariant& v : boundValues)
        q.addBindValue(v);
    if (!q.exec())
        setError(q.lastError());
    return q;
}

bool Database::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery q = query(sql, values);
    return q.isActive();
}

QVariant Database::scalar(const QString& sql, const QVariantList& values) {
    QSqlQuery q = query(sql, values);
    // No row and a failure both give an invalid QVariant; only fault() tells them apart.
    if (q.isActive() && q.next())
        return q.value(0);
    return {};
}

bool Database::setBusyTimeout(int milliseconds) {
    return exec(dialect_->busyTimeout(milliseconds));
}

bool Database::registerTextFunction(const QString& name,
                                    const std::function<QString(const QString&)>& function) {
    return isOpen() && dialect_->registerTextFunction(db_, name, function);
}

bool Database::registerDateKey(const QString& dateOrder,
                               const std::function<QString(const QString&)>& parse) {
    static const QStringList orders{QStringLiteral("DMY"), QStringLiteral("MDY"),
                                    QStringLiteral("YMD")};
    // An unknown order falls back to DMY, the first in the list. Because the comparison is
    // case-sensitive, "ymd" also becomes DMY.
    const QString order = orders.contains(dateOrder) ? dateOrder : orders.first();
    return isOpen() && dialect_->registerDateKey(db_, order, parse);
}

bool Database::transaction() {
    // A change does not begin inside another on the same connection. SQLite refuses the second
    // BEGIN itself; the server only warns and goes on inside the open change, whose statements
    // the inner COMMIT would then commit. Both engines are told no here, the open change intact.
    if (inTransaction_) {
        setError(DatabaseFault::Refused,
                 QStringLiteral("cannot start a transaction within a transaction"));
        return false;
    }
    // Beginning may take several statements. inTransaction_ turns true at the first success, so a
    // failure of a later one (i > 0) is rolled back. A failure of the first leaves nothing begun.
    const QStringList statements = dialect_->beginWrite();
    for (qsizetype i = 0; i < statements.size(); ++i) {
        if (exec(statements.at(i))) {
            inTransaction_ = true;
            continue;
        }
        // The lock was not had: the transaction begun ends again, keeping the reason.
        if (i > 0) {
            const DatabaseFault fault = fault_;
            const QString detail = detail_;
            rollback();
            setError(fault, detail);
        }
        return false;
    }
    return true;
}
bool Database::commit() {
    if (endedBy_ != DatabaseFault::None) {
        // The server took nothing of the transaction; its COMMIT would answer as if it had.
        const DatabaseFault fault = endedBy_;
        const QString detail = endedByDetail_;
        rollback();
        setError(fault, detail);
        return false;
    }
    // The flag is cleared even when COMMIT fails; Transaction::commit then rolls back.
    const bool committed = exec(QStringLiteral("COMMIT"));
    inTransaction_ = false;
    return committed;
}
bool Database::rollback() {
    // The held rows go with the transaction, and a sink that failed must not stop the ROLLBACK.
    const QList<RowSink*> held = std::exchange(heldRows_, {});
    for (RowSink* sink : held)
        sink->discard();
    const bool rolledBack = exec(QStringLiteral("ROLLBACK"));
    // The list is restored after the ROLLBACK, so the discarded sinks stay registered until their
    // BulkStatement releases them.
    heldRows_ = held;
    inTransaction_ = false;
    // The recorded end is cleared, so the next transaction starts without it.
    endedBy_ = DatabaseFault::None;
    endedByDetail_.clear();
    return rolledBack;
}

bool Database::tableExists(const QString& table) {
    // A failed count gives an invalid value, which reads as 0, so a failed check reports the table
    // as missing.
    return scalar(dialect_->tableCountQuery(), {table}).toInt() > 0;
}

QStringList Database::fieldNames(const QString& table) {
    QStringList names;
    const QString columns = dialect_->columnQuery();
    // An empty column query means the driver's record() describes the table. Otherwise the
    // dialect's query lists the columns, and those the engine adds by itself are skipped.
    if (columns.isEmpty()) {
        const QSqlRecord record = db_.record(table);
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        return names;
    }
    const QStringList implicit = dialect_->implicitColumnNames();
    QSqlQuery q = query(columns, {table});
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (!implicit.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

bool Database::appendField(const QString& table, const FieldDef& field) {
    return exec(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), columnDefinition(field)));
}

QList<FieldDef> Database::missingFields(const TableDef& table) {
    const QStringList present = fieldNames(table.name);
    QList<FieldDef> missing;
    // An empty list (table missing or unreadable) yields no missing fields, so appendMissingFields
    // does nothing for such a table.
    if (present.isEmpty())
        return missing;
    for (const FieldDef& field : table.fields) {
        if (!present.contains(field.name, Qt::CaseInsensitive))
            missing << field;
    }
    return missing;
}

bool Database::appendMissingFields(const TableDef& table) {
    const QList<FieldDef> missing = missingFields(table);
    if (missing.isEmpty())
        return true;
    // All columns are added in one transaction; an early return rolls it back through the guard's
    // destructor.
    Transaction tx(*this);
    if (!tx.active())
        return false;
    for (const FieldDef& field : missing) {
        if (!appendField(table.name, field))
            return false;
    }
    return tx.commit();
}

bool Database::dropTable(const QString& table) {
    return exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(table)));
}

bool Database::createTable(const TableDef& table) {
    return createTable(table, false);
}

bool Database::createTable(const TableDef& table, bool temporary) {
    QStringList columns;
    for (const FieldDef& f : table.fields)
        columns << columnDefinition(f);
    // The dialect's implicitColumns text follows the declared columns directly, inside the
    // parentheses.
    if (!exec(QStringLiteral("CREATE %1TABLE %2 (%3%4)")
                  .arg(temporary ? QStringLiteral("TEMP ") : QString(), quoted(table.name),
                       columns.join(", "), dialect_->implicitColumns())))
        return false;
    // Indexes follow the table. A failure stops here and leaves the table created.
    for (const IndexDef& index : table.indexes) {
        QStringList fields;
        for (const QString& f : index.fields)
            fields << quoted(f);
        const QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                                     quoted(index.name), quoted(table.name), fields.join(", "));
        if (!exec(sql))
            return false;
    }
    return true;
}

qint64 Database::copyRowsFrom(Database& source, const TableDef& table,
                              const RowSelection& selection) {
    // Only columns present in the source are copied, matched without regard to case. With
    // newCounters, counter columns are left out, so their values are not copied.
    const QStringList present = source.fieldNames(table.name);
    QStringList names;
    QStringList read;
    QStringList written;
    for (const FieldDef& field : table.fields) {
        if (selection.newCounters && field.kind == FieldKind::Counter)
            continue;
        if (present.contains(field.name, Qt::CaseInsensitive)) {
            names << field.name;
            read << source.quoted(field.name);
            written << quoted(field.name);
        }
    }
    // With no shared column there is nothing to copy, which gives 0, not a failure.
    if (names.isEmpty())
        return 0;
    QString condition;
    QVariantList key;
    // With a key field, only rows whose key equals selection.key are copied.
    if (!selection.keyField.isEmpty()) {
        condition = QStringLiteral(" WHERE %1 = ?").arg(source.quoted(selection.keyField));
        key << selection.key;
    }
    QSqlQuery rows = source.query(
        QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid")
            .arg(read.join(QStringLiteral(", ")), source.quoted(table.name), condition),
        key);
    if (!rows.isActive()) {
        // The source's failure is copied into this object, so the caller reads it here.
        setError(source.fault(), source.technicalError(), source.path());
        return -1;
    }
    // One mark per copied column; for example, three columns give "?, ?, ?".
    const QStringList marks(names.size(), QStringLiteral("?"));
    BulkStatement insert(*this, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(quoted(table.name), written.join(QStringLiteral(", ")),
                                         marks.join(QStringLiteral(", "))));
    qint64 count = 0;
    QVariantList values;
    while (rows.next()) {
        values.clear();
        for (int c = 0; c < names.size(); ++c)
            values << rows.value(c);
        // A refused row ends the copy with -1. Rows already sent stay unless the caller's
        // transaction rolls back.
        if (!insert.run(values))
            return -1;
        ++count;
    }
    if (!insert.finish())
        return -1;
    // For each counter whose values were copied, the dialect's statement runs next so that
    // numbering continues after them. An empty statement means the engine needs none.
    for (const FieldDef& field : table.fields) {
        const QString continues = dialect_->counterContinues(table.name, field.name);
        if (field.kind == FieldKind::Counter && !continues.isEmpty() &&
            names.contains(field.name) && !exec(continues))
            return -1;
    }
    return count;
}

bool Database::temporaryTableExists(const QString& table) {
    return scalar(dialect_->temporaryTableCountQuery(), {table}).toInt() > 0;
}

bool Database::dropTemporaryTable(const QString& table) {
    // The dialect's temporary-schema prefix goes before the name, so the drop aims at the
    // temporary table.
    return exec(QStringLiteral("DROP TABLE IF EXISTS %1%2")
                    .arg(dialect_->temporarySchema(), quoted(table)));
}

bool Database::recreateTable(const TableDef& table) {
    // Drop comes before create; if the create fails, the table is gone.
    return dropTable(table.name) && createTable(table);
}

// An index on a temporary table lands in the temporary schema by itself.
bool Database::recreateTemporaryTable(const TableDef& table) {
    return dropTemporaryTable(table.name) && createTable(table, true);
}

QSqlQuery Database::prepare(const QString& sql) {
    QSqlQuery q(db_);
    q.setForwardOnly(dialect_->streamsResults());
    // A closed database still returns an unprepared query, with the error set.
    if (!isOpen())
        setError(DatabaseFault::CannotOpen, QStringLiteral("database not open"));
    else if (!q.prepare(sql))
        setError(q.lastError());
    return q;
}

bool Database::run(QSqlQuery& statement, const QVariantList& values) {
    if (!heldRows_.isEmpty() && !sendHeldRows())
        return false;
    const QVariantList boundValues = bound(values);
    // Values bind by position from 0, with truth values as integers as in every other statement.
    for (int i = 0; i < boundValues.size(); ++i)
        statement.bindValue(i, boundValues.at(i));
    if (statement.exec())
        return true;
    setError(statement.lastError());
    return false;
}

// active_ records whether this guard began the transaction. One refused because another is already
// open leaves the destructor and commit() doing nothing.
Transaction::Transaction(Database& db) : db_(db), active_(db.transaction()) {}

Transaction::~Transaction() {
    if (!active_)
        return;
    // Some failures (a full disk, a busy lock) end the transaction inside the engine already;
    // the ROLLBACK then fails, and its text must not replace the reason the change failed.
    const DatabaseFault fault = db_.fault_;
    const QString detail = db_.detail_;
    if (db_.isOpen() && db_.dialect_->inTransaction(db_.db_))
        db_.rollback();
    db_.setError(fault, detail);
}

bool Transaction::commit() {
    if (!active_)
        return false;
    // Cleared first, so the destructor never rolls back after a commit attempt.
    active_ = false;
    if (db_.commit())
        return true;
    // A commit refused (another connection busy, disk full) leaves SQLite's transaction open
    // and with it the write lock: roll back, keeping the commit's reason for the caller.
    const DatabaseFault fault = db_.fault_;
    const QString detail = db_.detail_;
    db_.rollback();
    db_.setError(fault, detail);
    return false;
}

std::unique_ptr<RowSource> Database::rowSource(const QString& sql, const QVariantList& values) {
    if (!isOpen()) {
        setError(DatabaseFault::CannotOpen, QStringLiteral("database not open"));
        return nullptr;
    }
    if (!heldRows_.isEmpty() && !sendHeldRows())
        return nullptr;
    return dialect_->rowSource(db_, sql, bound(values));
}

std::unique_ptr<RowSink> Database::rowSink(const QString& sql) {
    if (!isOpen()) {
        setError(DatabaseFault::CannotOpen, QStringLiteral("database not open"));
        return nullptr;
    }
    // The sink is not held here; BulkStatement registers it with holdRows once it is valid.
    return dialect_->rowSink(db_, sql);
}

void Database::holdRows(RowSink* sink) {
    heldRows_.append(sink);
}

void Database::releaseRows(RowSink* sink) {
    // Removes one entry; a sink not in the list is ignored.
    heldRows_.removeOne(sink);
}

bool Database::sendHeldRows() {
    // The first sink that fails stops the sending, and its failure becomes the error. Every sink
    // stays in the list.
    for (RowSink* sink : std::as_const(heldRows_)) {
        if (!sink->finish()) {
            setError(sink->failure());
            return false;
        }
    }
    return true;
}

void Database::setError(const EngineFailure& failure) {
    statementFailed(failure.fault, failure.detail);
}
