/*
 * Parses, builds and names the places a database can live. server() checks a PostgreSQL URI
 * strictly and splits it into host, port, user, database and an optional sslmode. serverUri()
 * builds a URI from those parts and accepts it only when server() reads it back as the same host,
 * database and user. The display helpers build message names from the parts alone, so no password
 * can appear in them.
 */
#include "store/DatabaseLocation.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

DatabaseLocation DatabaseLocation::file(const QString& path) {
    DatabaseLocation location;
    location.path_ = path;
    return location;
}

bool DatabaseLocation::isServerUri(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           trimmed.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::optional<DatabaseLocation> DatabaseLocation::server(const QString& uri,
                                                         const QString& schema) {
    if (!isServerUri(uri) || schema.trimmed().isEmpty())
        return std::nullopt;
    // StrictMode makes a malformed URI invalid instead of being repaired, and the check below then
    // rejects it.
    const QUrl url(uri.trimmed(), QUrl::StrictMode);
    // A password in the URI would end up in settings files and process lists; other parameters
    // (host, service, passfile, ...) would let a URI change what libpq connects to behind the
    // program's back. How TLS is used changes only how the connection is protected.
    if (!url.isValid() || !url.password().isEmpty() || url.hasFragment() || url.host().isEmpty())
        return std::nullopt;
    // This stays empty when the URI has no query, which leaves the TLS mode to libpq.
    QString sslMode;
    if (url.hasQuery()) {
        const QList<std::pair<QString, QString>> parameters =
            QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        // Exactly one parameter is taken, and it must be sslmode with one of the listed values.
        // "?sslmode=require&sslmode=disable" has two items and is refused.
        if (parameters.size() != 1 || parameters.first().first != QLatin1String("sslmode") ||
            !sslModes().contains(parameters.first().second))
            return std::nullopt;
        sslMode = parameters.first().second;
    }
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    // The URL path "/kasse" gives "kasse". An empty path gives an empty name, which the pattern
    // refuses.
    const QString database = url.path().mid(1);
    if (!name.match(database).hasMatch() || database.contains(QLatin1Char('/')))
        return std::nullopt;
    DatabaseLocation location;
    location.kind_ = Kind::Server;
    location.host_ = url.host();
    // A URI without a port gives 0, which later means libpq's default.
    location.port_ = url.port(0);
    location.user_ = url.userName();
    location.database_ = database;
    location.schema_ = schema.trimmed();
    location.sslMode_ = sslMode;
    return location;
}

const QStringList& DatabaseLocation::sslModes() {
    static const QStringList modes{QStringLiteral("disable"),   QStringLiteral("allow"),
                                   QStringLiteral("prefer"),    QStringLiteral("require"),
                                   QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

QString DatabaseLocation::serverUri(const QString& host, int port, const QString& database,
                                    const QString& user, const QString& sslMode) {
    // Port 0 is allowed and means that no port is written.
    if (port < 0 || port > 65535)
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(host.trimmed());
    if (port > 0)
        url.setPort(port);
    if (!user.trimmed().isEmpty())
        url.setUserName(user.trimmed());
    url.setPath(QLatin1Char('/') + database.trimmed());
    if (!sslMode.isEmpty())
        url.setQuery(QStringLiteral("sslmode=") + sslMode);
    const QString uri = url.toString(QUrl::FullyEncoded);
    // What the parts make must read back as the same server.
    const std::optional<DatabaseLocation> made = server(uri, QStringLiteral("directory"));
    // The port and sslmode are not compared here. A TLS mode that server() refuses still empties
    // the result, because then made is empty.
    if (!made || made->host() != url.host() || made->database() != database.trimmed() ||
        made->user() != user.trimmed())
        return {};
    return uri;
}

QString DatabaseLocation::serverUri() const {
    // A file location has no URI and gives an empty string.
    return isServer() ? serverUri(host_, port_, database_, user_, sslMode_) : QString();
}

DatabaseLocation DatabaseLocation::withSchema(const QString& schema) const {
    DatabaseLocation location = *this;
    // The schema is copied as given, without trimming. The kind and the server's parts stay as
    // they were.
    location.schema_ = schema;
    return location;
}

QString DatabaseLocation::displayName() const {
    if (isFile())
        return path_;
    return serverName() + QStringLiteral(", ") + schema_;
}

QString DatabaseLocation::serverName() const {
    QString server = host_;
    // With port 5432, host "h" and database "d", this gives "h:5432/d". Port 0 gives "h/d".
    if (port_ > 0)
        server += QLatin1Char(':') + QString::number(port_);
    return server + QLatin1Char('/') + database_;
}
