#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

#include "store/ServerLogin.h"
#include "store/SqlDialect.h"
#include "store/SqlNames.h"

namespace {

// Each client's tables live in a schema of their own; the helpers that SQL of both engines
// relies on are made in that schema when it is created: the collation UNOCASE (no regard to
// letter case, as the file's own collation) and nothing else yet.
const char* const kSchemaHelpers[] = {
    "CREATE COLLATION unocase (provider = icu, locale = 'und-u-ks-level2', "
    "deterministic = false)",
};

// datekey(text): the file engine's datekey, which the program registers there, as the server's
// own function. The order of day, month and year is the session's bilanzo.date_order.
const char* const kDateKeyFunction = R"sql(
CREATE OR REPLACE FUNCTION datekey(t text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    p text[];
    o text := coalesce(nullif(current_setting('bilanzo.date_order', true), ''), 'DMY');
    y text; m int; d int; yi int;
BEGIN
    SELECT array_agg(x[1]) INTO p FROM regexp_matches(coalesce(t, ''), '[0-9]+', 'g') AS x;
    IF p IS NULL OR array_length(p, 1) <> 3 THEN RETURN NULL; END IF;
    IF length(p[1]) > 6 OR length(p[2]) > 6 OR length(p[3]) > 6 THEN RETURN NULL; END IF;
    IF o = 'MDY' THEN m := p[1]::int; d := p[2]::int; y := p[3];
    ELSIF o = 'YMD' THEN y := p[1]; m := p[2]::int; d := p[3]::int;
    ELSE d := p[1]::int; m := p[2]::int; y := p[3];
    END IF;
    yi := y::int;
    IF length(y) <= 2 THEN yi := CASE WHEN yi < 80 THEN 2000 + yi ELSE 1900 + yi END; END IF;
    IF yi < 1 OR yi > 9999 OR m < 1 OR m > 12 OR d < 1 OR
       d > extract(day FROM make_date(yi, m, 1) + interval '1 month - 1 day') THEN
        RETURN NULL;
    END IF;
    RETURN to_char(make_date(yi, m, d), 'YYYY-MM-DD');
END
$$)sql";

// How a schema's comment carries the structure's version: "bilanzo-schema 1".
const QString kVersionStamp = QStringLiteral("bilanzo-schema");

QString quotedSchema(const QString& schema) {
    return '"' + QString(schema).replace('"', QStringLiteral("\"\"")) + '"';
}

// The places of a statement's "?" placeholders: outside quoted texts and names and comments.
QList<qsizetype> placeholders(const QString& sql) {
    QList<qsizetype> found;
    const qsizetype size = sql.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // To the closing quote; a doubled one stands for itself.
            ++i;
            while (i < size && (sql.at(i) != c || (i + 1 < size && sql.at(i + 1) == c)))
                i += sql.at(i) == c ? 2 : 1;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            i = sql.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            i = sql.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
        } else if (c == QLatin1Char('?')) {
            found << i;
        }
    }
    return found;
}

// A value as the driver writes a quoted literal. Everything but bytes goes as text: the server
// gives an untyped literal the type its place asks for, as it types a bound parameter.
QString literal(const QSqlDatabase& db, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QByteArray) {
        QSqlField bytes(QString(), QMetaType::fromType<QByteArray>());
        bytes.setValue(value);
        return db.driver()->formatValue(bytes);
    }
    QString text;
    switch (value.typeId()) {
        case QMetaType::QDate:
            text = value.toDate().toString(Qt::ISODate);
            break;
        case QMetaType::QDateTime:
            text = value.toDateTime().toString(Qt::ISODateWithMs);
            break;
        default:
            text = value.toString();
    }
    QSqlField field(QString(), QMetaType::fromType<QString>());
    field.setValue(text);
    return db.driver()->formatValue(field);
}

class Postgres final : public SqlDialect {
public:
    QString driver() const override { return QStringLiteral("QPSQL"); }

    DatabaseFault open(QSqlDatabase& db, const DatabaseLocation& location, bool creating,
                       QString* detail) const override {
        db.setHostName(location.host());
        if (location.port() > 0)
            db.setPort(location.port());
        if (!location.user().isEmpty())
            db.setUserName(location.user());
        db.setDatabaseName(location.database());
        // A password typed for this session; without one libpq takes it from its own files and
        // environment (~/.pgpass, PGPASSWORD, a service file).
        const QString password = SessionPassword(location);
        if (!password.isEmpty())
            db.setPassword(password);
        // An unreachable server is told within seconds; TLS as the URI says, else as libpq's
        // environment does.
        QString options = QStringLiteral("connect_timeout=10;application_name=bilanzo-invoice");
        if (!location.sslMode().isEmpty())
            options += QStringLiteral(";sslmode=") + location.sslMode();
        db.setConnectOptions(options);
        if (!db.open()) {
            // libpq's words; the driver's own ("Unable to connect") add nothing to them.
            const QSqlError error = db.lastError();
            *detail = error.databaseText().trimmed().isEmpty() ? error.text()
                                                               : error.databaseText().trimmed();
            return faultOf(error);
        }
        QSqlQuery q(db);
        const auto run = [&](const QString& sql, const QVariantList& values = {}) {
            if (values.isEmpty())
                return q.exec(sql);
            if (!q.prepare(sql))
                return false;
            for (const QVariant& value : values)
                q.addBindValue(value);
            return q.exec();
        };
        const auto failed = [&](DatabaseFault otherwise) {
            *detail = q.lastError().text();
            const DatabaseFault fault = faultOf(q.lastError());
            return fault == DatabaseFault::Refused ? otherwise : fault;
        };
        if (!run(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"),
                 {location.schema()}) ||
            !q.next())
            return failed(DatabaseFault::CannotOpen);
        const bool exists = q.value(0).toInt() > 0;
        if (creating && exists) {
            *detail = QStringLiteral("schema exists");
            return DatabaseFault::CannotOpen;
        }
        if (!creating && !exists)
            return DatabaseFault::Missing;
        if (creating && !run(QStringLiteral("CREATE SCHEMA ") + quotedSchema(location.schema())))
            return failed(DatabaseFault::CannotOpen);
        if (!run(QStringLiteral("SET search_path TO ") + quotedSchema(location.schema())) ||
            !run(busyTimeout(10000)))
            return failed(DatabaseFault::CannotOpen);
        if (creating) {
            for (const char* helper : kSchemaHelpers) {
                if (!run(QString::fromLatin1(helper)))
                    return failed(DatabaseFault::CannotOpen);
            }
            if (!run(QStringLiteral("COMMENT ON SCHEMA %1 IS '%2 %3'")
                         .arg(quotedSchema(location.schema()), kVersionStamp)
                         .arg(Schema::version)))
                return failed(DatabaseFault::CannotOpen);
        }
        return DatabaseFault::None;
    }

    int schemaVersion(QSqlDatabase& db) const override {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace "
                                   "WHERE nspname = current_schema()")) ||
            !q.next())
            return -1;
        const QString comment = q.value(0).toString();
        return comment.startsWith(kVersionStamp + QLatin1Char(' '))
                   ? comment.mid(kVersionStamp.size() + 1).toInt()
                   : 0;
    }

    // Plain names are folded to lower case as PostgreSQL folds the unquoted names that the
    // program's statements write ("SELECT DokNr FROM HEAD" reads column doknr of table head).
    // A name that must be quoted anyway ("ABC-Kunde") keeps its letters: statements quote it
    // as it is spelled.
    QString name(const QString& name) const override { return SqlName(name); }

    // Ten-thousandths: INTEGER would overflow at 214,748.3647.
    QString amountType() const override { return QStringLiteral("BIGINT"); }
    QString counterType() const override {
        return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    }
    QString realType() const override { return QStringLiteral("DOUBLE PRECISION"); }
    QString blobType() const override { return QStringLiteral("BYTEA"); }

    // The order rows were stored in, which SQLite keeps as the rowid: the same name, so that
    // "ORDER BY rowid" and "WHERE rowid = ?" read alike on both engines.
    QString implicitColumns() const override {
        return QStringLiteral(", rowid BIGINT GENERATED ALWAYS AS IDENTITY");
    }
    QStringList implicitColumnNames() const override { return {QStringLiteral("rowid")}; }
    QString temporarySchema() const override { return QStringLiteral("pg_temp."); }
    QString counterContinues(const QString& table, const QString& column) const override {
        return QStringLiteral(
                   "SELECT setval(pg_get_serial_sequence('%1', '%2'), coalesce(max(%2), 0) + 1, "
                   "false) FROM %1")
            .arg(table.toLower(), column.toLower());
    }
    bool streamsResults() const override { return false; }

    // Qt's driver prepares, executes and deallocates each statement: three exchanges with the
    // server instead of one. The values are written in by the driver's own escaping, as its
    // EXECUTE writes them.
    QString withValues(const QSqlDatabase& db, const QString& sql,
                       const QVariantList& values) const override {
        const QList<qsizetype> places = placeholders(sql);
        if (places.size() != values.size())
            return {};
        QString statement;
        statement.reserve(sql.size() + 16 * values.size());
        qsizetype from = 0;
        for (qsizetype k = 0; k < places.size(); ++k) {
            statement += QStringView(sql).mid(from, places[k] - from);
            statement += literal(db, values[k]);
            from = places[k] + 1;
        }
        statement += QStringView(sql).mid(from);
        return statement;
    }
    QString temporaryTableCountQuery() const override {
        return QStringLiteral(
            "SELECT count(*) FROM pg_class WHERE relnamespace = pg_my_temp_schema() AND "
            "relkind = 'r' AND relname = lower(?)");
    }

    // Writers of one client queue on a lock of its schema, held to the end of the transaction,
    // as writers of one file queue on SQLite's write lock; readers never wait. The wait obeys
    // lock_timeout (the busy timeout) and then fails as busy (55P03).
    QStringList beginWrite() const override {
        return {QStringLiteral("BEGIN"),
                QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema()))")};
    }
    bool failureEndsTransaction() const override { return true; }
    // A failed statement leaves the transaction open (and aborted) until ROLLBACK.
    bool inTransaction(QSqlDatabase&) const override { return true; }
    QString busyTimeout(int milliseconds) const override {
        return QStringLiteral("SET lock_timeout = %1").arg(qMax(0, milliseconds));
    }

    QString tableCountQuery() const override {
        return QStringLiteral(
            "SELECT count(*) FROM information_schema.tables WHERE table_schema = "
            "current_schema() AND lower(table_name) = lower(?)");
    }
    QString columnQuery() const override {
        return QStringLiteral(
            "SELECT column_name FROM information_schema.columns WHERE table_schema = "
            "current_schema() AND lower(table_name) = lower(?) ORDER BY ordinal_position");
    }
    // The server keeps its own files whole; there is nothing for a workstation to check.
    QString integrityCheck() const override { return QStringLiteral("SELECT 'ok'"); }
    QString setAside(const DatabaseLocation& location, const QString& suffix) const override {
        return QStringLiteral("ALTER SCHEMA %1 RENAME TO %2")
            .arg(quotedSchema(location.schema()),
                 quotedSchema(location.schema() + QLatin1Char('_') + suffix));
    }

    DatabaseFault faultOf(const QSqlError& error) const override {
        const QString state = error.nativeErrorCode();
        static const QStringList busy{"55P03", "40001", "40P01", "57014"};
        if (busy.contains(state))
            return DatabaseFault::Busy;
        if (state == QLatin1String("23505"))
            return DatabaseFault::Duplicate;
        if (state == QLatin1String("53100"))
            return DatabaseFault::DiskFull;
        if (state == QLatin1String("25006"))
            return DatabaseFault::ReadOnly;
        if (state == QLatin1String("XX001") || state == QLatin1String("XX002"))
            return DatabaseFault::Damaged;
        if (state == QLatin1String("3D000") || state == QLatin1String("3F000"))
            return DatabaseFault::Missing;
        if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("28")) ||
            state.startsWith(QLatin1String("57P")) || error.type() == QSqlError::ConnectionError)
            return DatabaseFault::CannotOpen;
        return DatabaseFault::Refused;
    }

    std::unique_ptr<RowSource> rowSource(QSqlDatabase& db, const QString& sql,
                                         const QVariantList& values) const override {
        return PostgresRowSource(db, sql, values);
    }
    std::unique_ptr<RowSink> rowSink(QSqlDatabase& db, const QString& sql) const override {
        return PostgresRowSink(db, sql);
    }
    QString libraryVersion() const override { return QStringLiteral("PostgreSQL"); }

    bool registerTextFunction(QSqlDatabase&, const QString&, const TextFunction&) const override {
        return false;
    }

    // The function is made in the schema the first time a connection asks for it; the order
    // is this session's.
    bool registerDateKey(QSqlDatabase& db, const QString& dateOrder,
                         const TextFunction&) const override {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT to_regprocedure('datekey(text)') IS NOT NULL")) ||
            !q.next())
            return false;
        if (!q.value(0).toBool() && !q.exec(QString::fromLatin1(kDateKeyFunction)))
            return false;
        return q.exec(QStringLiteral("SET bilanzo.date_order = '%1'").arg(dateOrder));
    }
};

}  // namespace

const SqlDialect& PostgresDialect() {
    static const Postgres dialect;
    return dialect;
}
