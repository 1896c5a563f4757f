#include "store/DatabaseLocation.h"

#include <QRegularExpression>
#include <QUrl>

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
    const QUrl url(uri.trimmed(), QUrl::StrictMode);
    // A password in the URI would end up in settings files and process lists; query parameters
    // would let a URI change what libpq connects to behind the program's back.
    if (!url.isValid() || !url.password().isEmpty() || url.hasQuery() || url.hasFragment() ||
        url.host().isEmpty())
        return std::nullopt;
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    const QString database = url.path().mid(1);
    if (!name.match(database).hasMatch() || database.contains(QLatin1Char('/')))
        return std::nullopt;
    DatabaseLocation location;
    location.kind_ = Kind::Server;
    location.host_ = url.host();
    location.port_ = url.port(0);
    location.user_ = url.userName();
    location.database_ = database;
    location.schema_ = schema.trimmed();
    return location;
}

DatabaseLocation DatabaseLocation::withSchema(const QString& schema) const {
    DatabaseLocation location = *this;
    location.schema_ = schema;
    return location;
}

QString DatabaseLocation::displayName() const {
    if (isFile())
        return path_;
    QString server = host_;
    if (port_ > 0)
        server += QLatin1Char(':') + QString::number(port_);
    return server + QLatin1Char('/') + database_ + QStringLiteral(", ") + schema_;
}
