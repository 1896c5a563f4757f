#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Where one database lives: a file of a data directory (SQLite), or a schema of a database on a
// PostgreSQL server. The server is named as "postgresql://[user@]host[:port]/database", with
// "?sslmode=..." when the URI says how TLS is used (otherwise PGSSLMODE or libpq's default). The
// password never travels with it: it is typed for the session (store/ServerLogin) or libpq takes
// it from ~/.pgpass, PGPASSFILE, PGPASSWORD or a service file.
class DatabaseLocation {
public:
    enum class Kind { File, Server };

    DatabaseLocation() = default;
    static DatabaseLocation file(const QString& path);
    // The schema `schema` of the server `uri`; nothing when the URI is not a server URI of the
    // form above, carries a password or a parameter other than one sslmode of libpq's, or the
    // schema name is empty.
    static std::optional<DatabaseLocation> server(const QString& uri, const QString& schema);
    // The URI of a server's database from its parts (port 0, an empty user and an empty TLS mode
    // are left out, to libpq's defaults); empty when they make no URI that server() takes.
    static QString serverUri(const QString& host, int port, const QString& database,
                             const QString& user, const QString& sslMode = QString());
    // The sslmode values the URI may carry.
    static const QStringList& sslModes();
    // Whether `text` names a server ("postgresql://" or "postgres://") rather than a folder.
    static bool isServerUri(const QString& text);

    Kind kind() const { return kind_; }
    bool isFile() const { return kind_ == Kind::File; }
    bool isServer() const { return kind_ == Kind::Server; }
    bool isEmpty() const { return kind_ == Kind::File && path_.isEmpty(); }

    // A file's path.
    const QString& path() const { return path_; }
    // A server's parts; port 0 and an empty user leave them to libpq's defaults.
    const QString& host() const { return host_; }
    int port() const { return port_; }
    const QString& user() const { return user_; }
    const QString& database() const { return database_; }
    const QString& schema() const { return schema_; }
    // libpq's sslmode ("require", "prefer", ...); empty when the URI leaves it to libpq.
    const QString& sslMode() const { return sslMode_; }
    // The URI of the server's database, as a data directory setting names it.
    QString serverUri() const;
    // The same server with another schema.
    DatabaseLocation withSchema(const QString& schema) const;

    // How messages name it: the file's path, or "host:port/database, schema" (never a secret).
    QString displayName() const;
    // How messages name a server's database, whatever the schema: "host:port/database".
    QString serverName() const;

    bool operator==(const DatabaseLocation& other) const = default;

private:
    Kind kind_ = Kind::File;
    QString path_;
    QString host_;
    int port_ = 0;
    QString user_;
    QString database_;
    QString schema_;
    QString sslMode_;
};
