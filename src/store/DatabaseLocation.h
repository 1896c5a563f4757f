#pragma once

#include <QString>
#include <optional>

// Where one database lives: a file of a data directory (SQLite), or a schema of a database on a
// PostgreSQL server. The server is named as "postgresql://[user@]host[:port]/database"; the
// password never travels with it (libpq takes it from ~/.pgpass, PGPASSFILE, PGPASSWORD or a
// service file), and TLS follows libpq's sslmode (PGSSLMODE or the service file).
class DatabaseLocation {
public:
    enum class Kind { File, Server };

    DatabaseLocation() = default;
    static DatabaseLocation file(const QString& path);
    // The schema `schema` of the server `uri`; nothing when the URI is not a server URI of the
    // form above, carries a password or parameters, or the schema name is empty.
    static std::optional<DatabaseLocation> server(const QString& uri, const QString& schema);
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
    // The same server with another schema.
    DatabaseLocation withSchema(const QString& schema) const;

    // How messages name it: the file's path, or "host:port/database, schema" (never a secret).
    QString displayName() const;

    bool operator==(const DatabaseLocation& other) const = default;

private:
    Kind kind_ = Kind::File;
    QString path_;
    QString host_;
    int port_ = 0;
    QString user_;
    QString database_;
    QString schema_;
};
