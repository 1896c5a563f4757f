/*
 * Hands out fresh databases for tests and drops them when the object goes. fresh() gives a file in
 * the test folder or, on the server, a new schema; freshServerDataDirectory() creates a whole
 * server database. Each server schema or database handed out or adopted is remembered and dropped
 * in the destructor through one admin connection.
 */
#include "support/TestLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest>

#include "store/Database.h"

TestLocations::TestLocations(const QString& folder) : folder_(folder) {}

namespace {

// The server's own database, where databases are made and dropped.
std::optional<DatabaseLocation> adminLocation() {
    return DatabaseLocation::server(TestLocations::serverUri(), QStringLiteral("public"));
}

}  // namespace

TestLocations::~TestLocations() {
    // File-only runs end here without connecting to any server.
    if (schemas_.isEmpty() && databases_.isEmpty())
        return;
    Database admin;
    // With schemas recorded, the admin connection goes to the public schema of the first one's
    // database; otherwise it goes to the server's default database. If that connection fails,
    // nothing is dropped.
    if (!admin.open(schemas_.isEmpty() ? *adminLocation()
                                       : schemas_.first().withSchema(QStringLiteral("public"))))
        return;
    for (const DatabaseLocation& location : std::as_const(schemas_))
        admin.exec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(location.schema()));
    // Connections the test left open are ended with it.
    for (const QString& database : std::as_const(databases_))
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database));
}

QString TestLocations::freshServerDataDirectory() {
    // Names join the process id and a per-process counter, e.g. t4242_1, so test programs running
    // at the same time do not collide.
    static int counter = 0;
    const QString database =
        QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    Database admin;
    // Without a reachable server the test program stops.
    if (!adminLocation() || !admin.open(*adminLocation()) ||
        !admin.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(database)))
        qFatal("no test server: %s", qPrintable(admin.errorText()));
    databases_ << database;
    QString uri = serverUri();
    uri.truncate(uri.lastIndexOf(QLatin1Char('/')) + 1);
    return uri + database;
}

bool TestLocations::onServer() {
    return qEnvironmentVariable("BILANZO_TEST_ENGINE") == QLatin1String("postgresql");
}

QString TestLocations::serverUri() {
    const QString host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    const QString port = qEnvironmentVariable("PGPORT");
    const QString user = qEnvironmentVariable("PGUSER");
    const QString database = qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"));
    return QStringLiteral("postgresql://") + (user.isEmpty() ? QString() : user + '@') + host +
           (port.isEmpty() ? QString() : ':' + port) + '/' + database;
}

void TestLocations::adopt(const DatabaseLocation& location) {
    // File locations are not recorded; their files stay in the test folder.
    if (location.isServer())
        schemas_.append(location);
}

DatabaseLocation TestLocations::fresh(const QString& name) {
    if (!onServer())
        return DatabaseLocation::file(QDir(folder_).filePath(name + QStringLiteral(".mdb")));
    static int counter = 0;
    // The name is lower-cased and the counter is separate from the one for server databases;
    // fresh("Mand") in process 4242 first gives t4242_1_mand.
    const QString schema = QStringLiteral("t%1_%2_%3")
                               .arg(QCoreApplication::applicationPid())
                               .arg(++counter)
                               .arg(name.toLower());
    const std::optional<DatabaseLocation> location = DatabaseLocation::server(serverUri(), schema);
    if (!location)
        qFatal("no test server: %s", qPrintable(serverUri()));
    schemas_.append(*location);
    return *location;
}
