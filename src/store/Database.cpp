#include "store/Database.h"

#include <sqlite3.h>

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include "store/UnicodeText.h"

namespace {

QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("invoice-db-%1").arg(counter.fetchAndAddRelaxed(1));
}

// An SQLite file starts with this header; anything else (an old Access file, garbage) is
// not a database of ours.
bool hasSqliteHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

sqlite3* nativeHandle(QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

QString quoted(const QString& name) {
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

QString columnDefinition(const FieldDef& field) {
    return quoted(field.name) + ' ' + Schema::sqlType(field.kind);
}

}  // namespace

Database::Database() : connectionName_(nextConnectionName()) {}

Database::~Database() {
    close();
    QSqlDatabase::removeDatabase(connectionName_);
}

void Database::setError(DatabaseFault fault, const QString& detail, const QString& path) {
    fault_ = fault;
    detail_ = detail;
    if (!path.isEmpty())
        failedPath_ = path;
}

void Database::setError(const QSqlError& error) {
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    setError(numeric ? DatabaseFaultOfCode(code)
                     : (error.type() == QSqlError::ConnectionError ? DatabaseFault::CannotOpen
                                                                   : DatabaseFault::Refused),
             error.text());
}

void Database::clearError() {
    fault_ = DatabaseFault::None;
    detail_.clear();
    failedPath_.clear();
}

bool Database::connect(const QString& path) {
    close();
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(path);
    // A second workstation writing the same file makes us wait up to 10 s instead of failing.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db_.open()) {
        failedPath_ = path;
        setError(db_.lastError());
        return false;
    }
    path_ = path;
    // Sorting a large list happens in memory rather than in temporary files.
    QSqlQuery tuning(db_);
    tuning.exec(QStringLiteral("PRAGMA cache_size = -32768"));
    tuning.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    if (!RegisterUnicodeText(::nativeHandle(db_))) {
        setError(DatabaseFault::CannotOpen, QStringLiteral("cannot register text functions"), path);
        close();
        return false;
    }
    return true;
}

bool Database::open(const QString& path) {
    clearError();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        setError(DatabaseFault::Missing, QString(), path);
        return false;
    }
    if (!hasSqliteHeader(path)) {
        setError(DatabaseFault::NotOurs, QString(), path);
        return false;
    }
    if (!connect(path))
        return false;
    // Reading the schema catches damaged files early.
    QSqlQuery probe(db_);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        setError(probe.lastError());
        failedPath_ = path;
        if (fault_ == DatabaseFault::Refused)
            fault_ = DatabaseFault::Damaged;
        close();
        return false;
    }
    return true;
}

bool Database::create(const QString& path) {
    clearError();
    if (QFileInfo::exists(path)) {
        setError(DatabaseFault::CannotOpen, QStringLiteral("file exists"), path);
        return false;
    }
    if (!connect(path))
        return false;
    // Make the file a real SQLite file at once.
    return exec(QStringLiteral("PRAGMA user_version = 1"));
}

void Database::close() {
    if (db_.isValid()) {
        db_.close();
        db_ = QSqlDatabase();
    }
    path_.clear();
}

bool Database::isOpen() const {
    return db_.isValid() && db_.isOpen();
}

DatabaseCheck Database::quickCheck() {
    if (!isOpen())
        return {false, QStringLiteral("database not open")};
    // A damaged file names one problem per row; the first few say enough.
    QSqlQuery check(db_);
    check.setForwardOnly(true);
    if (!check.exec(QStringLiteral("PRAGMA quick_check(10)")))
        return {false, check.lastError().text()};
    QStringList rows;
    while (check.next())
        rows << check.value(0).toString();
    // Stepping stops with an error when a page cannot even be read.
    if (check.lastError().isValid())
        rows << check.lastError().text();
    if (rows == QStringList{QStringLiteral("ok")})
        return {true, {}};
    return {false, rows.join(QLatin1Char('\n'))};
}

DatabaseCheck Database::checkFile(const QString& path, const QList<TableDef>& tables) {
    Database db;
    if (!db.open(path))
        return {false, db.errorText()};
    for (const TableDef& table : tables) {
        if (!db.tableExists(table.name))
            return {false, QStringLiteral("table %1 missing").arg(table.name)};
    }
    return db.quickCheck();
}

QSqlQuery Database::query(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!isOpen()) {
        setError(DatabaseFault::CannotOpen, QStringLiteral("database not open"));
        return q;
    }
    if (!q.prepare(sql)) {
        setError(q.lastError());
        return q;
    }
    for (const QVariant& v : values)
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
    if (q.isActive() && q.next())
        return q.value(0);
    return {};
}

bool Database::setBusyTimeout(int milliseconds) {
    return exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(qMax(0, milliseconds)));
}

// A change takes the write lock at its start (IMMEDIATE): two workstations that both read and
// then write would otherwise deadlock instead of one waiting for the other.
bool Database::transaction() {
    return exec(QStringLiteral("BEGIN IMMEDIATE"));
}
bool Database::commit() {
    return exec(QStringLiteral("COMMIT"));
}
bool Database::rollback() {
    return exec(QStringLiteral("ROLLBACK"));
}

bool Database::tableExists(const QString& table) {
    return scalar(QStringLiteral(
                      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? "
                      "COLLATE NOCASE"),
                  {table})
               .toInt() > 0;
}

QStringList Database::fieldNames(const QString& table) {
    QStringList names;
    const QSqlRecord record = db_.record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

bool Database::appendField(const QString& table, const FieldDef& field) {
    return exec(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), columnDefinition(field)));
}

bool Database::appendMissingFields(const TableDef& table) {
    const QStringList present = fieldNames(table.name);
    QList<FieldDef> missing;
    for (const FieldDef& field : table.fields) {
        if (!present.contains(field.name, Qt::CaseInsensitive))
            missing << field;
    }
    if (present.isEmpty() || missing.isEmpty())
        return true;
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
    if (!exec(QStringLiteral("CREATE %1TABLE %2 (%3)")
                  .arg(temporary ? QStringLiteral("TEMP ") : QString(), quoted(table.name),
                       columns.join(", "))))
        return false;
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

bool Database::recreateTable(const TableDef& table) {
    return dropTable(table.name) && createTable(table);
}

// An index on a temporary table lands in the temporary schema by itself.
bool Database::recreateTemporaryTable(const TableDef& table) {
    return exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(quoted(table.name))) &&
           createTable(table, true);
}

QSqlQuery Database::prepare(const QString& sql) {
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!isOpen())
        setError(DatabaseFault::CannotOpen, QStringLiteral("database not open"));
    else if (!q.prepare(sql))
        setError(q.lastError());
    return q;
}

bool Database::run(QSqlQuery& statement, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        statement.bindValue(i, values.at(i));
    if (statement.exec())
        return true;
    setError(statement.lastError());
    return false;
}

Transaction::Transaction(Database& db) : db_(db), active_(db.transaction()) {}

Transaction::~Transaction() {
    if (!active_)
        return;
    // Some failures (a full disk, a busy lock) end the transaction inside the engine already;
    // the ROLLBACK then fails, and its text must not replace the reason the change failed.
    const DatabaseFault fault = db_.fault_;
    const QString detail = db_.detail_;
    sqlite3* handle = db_.nativeHandle();
    if (!handle || !sqlite3_get_autocommit(handle))
        db_.rollback();
    db_.setError(fault, detail);
}

bool Transaction::commit() {
    if (!active_)
        return false;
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

sqlite3* Database::nativeHandle() {
    return isOpen() ? ::nativeHandle(db_) : nullptr;
}
