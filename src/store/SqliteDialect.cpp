#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>

#include "store/SqlDialect.h"
#include "store/SqliteEngine.h"

namespace {

// An SQLite file starts with this header; anything else (an old Access file, garbage) is not a
// database of ours.
bool hasSqliteHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

void callTextFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* function = static_cast<const TextFunction*>(sqlite3_user_data(context));
    const unsigned char* text = sqlite3_value_text(argv[0]);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const QString result = (*function)(QString::fromUtf8(reinterpret_cast<const char*>(text)));
    if (result.isNull()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray utf8 = result.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void deleteTextFunction(void* function) {
    delete static_cast<TextFunction*>(function);
}

class Sqlite final : public SqlDialect {
public:
    QString driver() const override { return QStringLiteral("QSQLITE"); }

    DatabaseFault open(QSqlDatabase& db, const DatabaseLocation& location, bool creating,
                       QString* detail) const override {
        const QString& path = location.path();
        const QFileInfo info(path);
        if (creating && info.exists()) {
            *detail = QStringLiteral("file exists");
            return DatabaseFault::CannotOpen;
        }
        if (!creating) {
            if (!info.exists() || !info.isFile())
                return DatabaseFault::Missing;
            if (!hasSqliteHeader(path))
                return DatabaseFault::NotOurs;
        }
        db.setDatabaseName(path);
        // A second workstation writing the same file makes us wait up to 10 s, not fail.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            *detail = db.lastError().text();
            return faultOf(db.lastError());
        }
        // Sorting a large list happens in memory rather than in temporary files.
        QSqlQuery tuning(db);
        tuning.exec(QStringLiteral("PRAGMA cache_size = -32768"));
        tuning.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
        // A refused second row names its unique index (SQLITE_CONSTRAINT_UNIQUE), not only a
        // constraint.
        sqlite3_extended_result_codes(SqliteHandleOf(db), 1);
        if (!RegisterUnicodeText(SqliteHandleOf(db))) {
            *detail = QStringLiteral("cannot register text functions");
            return DatabaseFault::CannotOpen;
        }
        QSqlQuery first(db);
        // A new file becomes a real SQLite file at once; an existing one has its schema read,
        // which catches damaged files early.
        if (!first.exec(creating ? QStringLiteral("PRAGMA user_version = %1").arg(Schema::version)
                                 : QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            *detail = first.lastError().text();
            const DatabaseFault fault = faultOf(first.lastError());
            return fault == DatabaseFault::Refused ? DatabaseFault::Damaged : fault;
        }
        return DatabaseFault::None;
    }

    int schemaVersion(QSqlDatabase& db) const override {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : -1;
    }

    QString name(const QString& name) const override {
        return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"';
    }

    QString amountType() const override { return QStringLiteral("INTEGER"); }
    QString counterType() const override {
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    QString realType() const override { return QStringLiteral("REAL"); }
    QString blobType() const override { return QStringLiteral("BLOB"); }

    // Every table has its rowid, which keeps the order rows were stored in.
    QString implicitColumns() const override { return {}; }
    QStringList implicitColumnNames() const override { return {}; }
    QString temporarySchema() const override { return QStringLiteral("temp."); }
    QString counterContinues(const QString&, const QString&) const override { return {}; }
    bool streamsResults() const override { return true; }
    QString temporaryTableCountQuery() const override {
        return QStringLiteral(
            "SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' AND name = ? "
            "COLLATE NOCASE");
    }

    // A change takes the write lock at its start (IMMEDIATE): two workstations that both read
    // and then write would otherwise deadlock instead of one waiting for the other.
    QStringList beginWrite() const override { return {QStringLiteral("BEGIN IMMEDIATE")}; }

    // A refused statement leaves the transaction and its other changes as they were.
    bool failureEndsTransaction() const override { return false; }
    bool inTransaction(QSqlDatabase& db) const override {
        sqlite3* handle = SqliteHandleOf(db);
        return !handle || !sqlite3_get_autocommit(handle);
    }

    QString busyTimeout(int milliseconds) const override {
        return QStringLiteral("PRAGMA busy_timeout = %1").arg(qMax(0, milliseconds));
    }

    QString tableCountQuery() const override {
        return QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    }
    QString columnQuery() const override { return {}; }
    // A damaged file names one problem per row; the first few say enough.
    QString integrityCheck() const override { return QStringLiteral("PRAGMA quick_check(10)"); }
    QString setAside(const DatabaseLocation&, const QString&) const override { return {}; }

    DatabaseFault faultOf(const QSqlError& error) const override {
        bool numeric = false;
        const int code = error.nativeErrorCode().toInt(&numeric);
        if (numeric)
            return SqliteFaultOfCode(code);
        return error.type() == QSqlError::ConnectionError ? DatabaseFault::CannotOpen
                                                          : DatabaseFault::Refused;
    }

    std::unique_ptr<RowSource> rowSource(QSqlDatabase& db, const QString& sql,
                                         const QVariantList& values) const override {
        return SqliteRowSource(db, sql, values);
    }
    std::unique_ptr<RowSink> rowSink(QSqlDatabase& db, const QString& sql) const override {
        return SqliteRowSink(db, sql);
    }
    QString libraryVersion() const override { return SqliteLibraryVersion(); }

    bool registerDateKey(QSqlDatabase& db, const QString&,
                         const TextFunction& parse) const override {
        return registerTextFunction(db, QStringLiteral("datekey"), parse);
    }

    bool registerTextFunction(QSqlDatabase& db, const QString& name,
                              const TextFunction& function) const override {
        sqlite3* handle = SqliteHandleOf(db);
        if (!handle)
            return false;
        // SQLite owns the copy and deletes it when the function is replaced or the connection
        // closes.
        return sqlite3_create_function_v2(handle, name.toUtf8().constData(), 1,
                                          SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                          new TextFunction(function), callTextFunction, nullptr,
                                          nullptr, deleteTextFunction) == SQLITE_OK;
    }
};

}  // namespace

const SqlDialect& SqliteDialect() {
    static const Sqlite dialect;
    return dialect;
}
