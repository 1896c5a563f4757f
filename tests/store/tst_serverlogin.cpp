/*
 * Checks how a server location becomes a PostgreSQL URI and back, how RememberPassword writes
 * libpq's password file, how session passwords are kept per server database, and what CheckServer
 * reports. DatabaseLocation::serverUri builds a URI from its parts, and DatabaseLocation::server
 * parses one together with a schema name; the tests compare both directions. Each test that
 * touches passwords first builds a ServerLogins with a file path, and RememberPassword then
 * reports writing to that same path. Tests that need a live server skip unless
 * TestLocations::onServer() holds, and they work on a fresh data directory from TestLocations.
 */
#include <QtTest>

#include <QFile>

#include "core/TextTable.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/ServerCheck.h"
#include "store/ServerLogin.h"
#include "support/ServerLogins.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/TestLocations.h"

namespace {

// Rebuilds the URI with another port while keeping host, database, user and TLS mode. The URI must
// parse, since the result is dereferenced directly. It is used to aim a check at port 1.
QString withPort(const QString& uri, int port) {
    const std::optional<DatabaseLocation> server = DatabaseLocation::server(uri, "directory");
    return DatabaseLocation::serverUri(server->host(), port, server->database(), server->user(),
                                       server->sslMode());
}

}  // namespace

// How the workstation names a server and logs in to it: the URI the windows build, the password
// kept for the session or in libpq's password file, and what a connection test says (on the
// test server of the "_pg" run).
class TestServerLogin : public QObject {
    Q_OBJECT

private slots:
    void uriFromParts_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sslMode");
        QTest::addColumn<QString>("uri");  // empty: no URI

        // Rows whose parts are all valid give the full URI; the following rows show parts left out
        // or trimmed.
        QTest::newRow("TLS required")
            << "db.example.ch" << 5432 << "firma"
            << "anna"
            << "require"
            << "postgresql://anna@db.example.ch:5432/firma?sslmode=require";
        // Port 0 and an empty user are left out of the URI, which leaves them to libpq's defaults.
        QTest::newRow("TLS preferred, libpq's port and user")
            << "db.example.ch" << 0 << "firma"
            << ""
            << "prefer"
            << "postgresql://db.example.ch/firma?sslmode=prefer";
        // Spaces around the host are trimmed, and an empty TLS mode adds no sslmode parameter.
        QTest::newRow("TLS left to libpq") << " 10.0.0.5 " << 5433 << "firma"
                                           << "anna"
                                           << ""
                                           << "postgresql://anna@10.0.0.5:5433/firma";
        // An IPv6 address goes in brackets so that its colons are not read as the port separator.
        QTest::newRow("IPv6 address") << "::1" << 5432 << "firma"
                                      << "anna"
                                      << "prefer"
                                      << "postgresql://anna@[::1]:5432/firma?sslmode=prefer";
        // The @ in the user name is percent-encoded as %40, so it does not end the user part
        // early.
        QTest::newRow("user with an @") << "db" << 5432 << "firma"
                                        << "max@firma.ch"
                                        << ""
                                        << "postgresql://max%40firma.ch@db:5432/firma";
        // From here on, each row gives an empty URI: no host, no database, a database holding a
        // slash, or a TLS mode that serverUri does not accept.
        QTest::newRow("no host") << "" << 5432 << "firma"
                                 << "anna"
                                 << "require"
                                 << "";
        QTest::newRow("no database") << "db" << 5432 << ""
                                     << "anna"
                                     << "require"
                                     << "";
        QTest::newRow("a folder as database") << "db" << 5432 << "a/b"
                                              << "anna"
                                              << ""
                                              << "";
        QTest::newRow("unknown TLS mode") << "db" << 5432 << "firma"
                                          << "anna"
                                          << "maybe"
                                          << "";
    }
    void uriFromParts() {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, sslMode);
        QFETCH(QString, uri);
        QCOMPARE(DatabaseLocation::serverUri(host, port, database, user, sslMode), uri);
        // Rows without a URI have nothing to parse back.
        if (uri.isEmpty())
            return;
        // The URI reads back as the same server, TLS mode and all.
        const std::optional<DatabaseLocation> server = DatabaseLocation::server(uri, "directory");
        QVERIFY(server);
        // The host compares with its trimmed form, since the URI keeps no spaces. withSchema must
        // carry the TLS mode into the derived location as well.
        QCOMPARE(server->host(), host.trimmed());
        QCOMPARE(server->port(), port);
        QCOMPARE(server->database(), database);
        QCOMPARE(server->user(), user);
        QCOMPARE(server->sslMode(), sslMode);
        QCOMPARE(server->serverUri(), uri);
        QCOMPARE(server->withSchema("mand_1").sslMode(), sslMode);
    }

    // The password file keeps every line of other servers, comments and wildcards; the line of
    // this server is replaced and stands before a wildcard line that would serve it too. Only
    // its owner may read the file afterwards, as libpq demands.
    void passwordFileKeepsOtherLines() {
        TestEnvironment env;
        const QString path = env.root() + "/secrets/pgpass";
        ServerLogins logins(path);
        QVERIFY(WriteTestFile(path,
                              "# Buchhaltung\n"
                              "other.example.ch:5432:firma:anna:eins\n"
                              "db.example.ch:5432:firma:anna:alt\n"
                              "*:*:*:anna:zwei\n"
                              "db.example.ch:5433:firma:anna:drei\n"));
        // Group and other read bits are set first, so the final permission check proves that
        // writing removed them.
        QVERIFY(QFile::setPermissions(
            path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        const auto server =
            DatabaseLocation::server("postgresql://anna@db.example.ch:5432/firma", "directory");
        // The password holds a colon and a backslash, and the file's format escapes each with a
        // backslash, as the expected line shows.
        const PasswordFileOutcome outcome = RememberPassword(*server, "neu:mit\\zeichen");
        QVERIFY2(outcome.written, qPrintable(outcome.detail));
        QCOMPARE(outcome.path, path);
        QCOMPARE(ReadTestFile(path),
                 QByteArray("# Buchhaltung\n"
                            "other.example.ch:5432:firma:anna:eins\n"
                            "db.example.ch:5432:firma:anna:neu\\:mit\\\\zeichen\n"
                            "*:*:*:anna:zwei\n"
                            "db.example.ch:5433:firma:anna:drei\n"));
        // 0x7077 keeps the owner, group and other bits of QFile::Permissions and drops the user
        // bits, so only owner read and write may remain.
        QCOMPARE(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);

        // A server the file does not know yet comes before the wildcard that would serve it.
        const auto other =
            DatabaseLocation::server("postgresql://anna@neu.example.ch:6000/lager", "directory");
        QVERIFY(RememberPassword(*other, "vier").written);
        const QList<QByteArray> lines = ReadTestFile(path).split('\n');
        QCOMPARE(lines.at(3), QByteArray("neu.example.ch:6000:lager:anna:vier"));
        QCOMPARE(lines.at(4), QByteArray("*:*:*:anna:zwei"));
    }

    void newPasswordFileIsTheOwnersAlone() {
        TestEnvironment env;
        // The file does not exist yet, so RememberPassword must create it.
        const QString path = env.root() + "/pgpass";
        ServerLogins logins(path);
        const auto server = DatabaseLocation::server("postgresql://db/firma", "directory");
        QVERIFY(RememberPassword(*server, "geheim").written);
        // libpq's port and user where the URI names none.
        QCOMPARE(ReadTestFile(path), ("db:" + qEnvironmentVariable("PGPORT", "5432") +
                                      ":firma:" + DefaultServerUser() + ":geheim\n")
                                         .toUtf8());
        // Same mask as above: the created file grants access to nobody but its owner.
        QCOMPARE(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    }

    // A session's password belongs to the server's database, whatever the schema.
    void sessionPasswordPerDatabase() {
        const auto client = DatabaseLocation::server("postgresql://anna@db:5432/firma", "mand_1");
        // The password is stored under the directory schema and read back under mand_1, so the
        // schema plays no part in the key.
        KeepSessionPassword(client->withSchema("directory"), "geheim");
        QCOMPARE(SessionPassword(*client), QString("geheim"));
        // The same host and user with database lager have no password kept.
        QCOMPARE(
            SessionPassword(*DatabaseLocation::server("postgresql://anna@db:5432/lager", "mand_1")),
            QString());
        // An empty password removes the kept one.
        KeepSessionPassword(*client, QString());
        QCOMPARE(SessionPassword(*client), QString());
    }

    // What a connection test says, in words the user understands with the server's own.
    void checkServerSaysWhy_data() {
        // change picks how the fresh server URI is altered before the check; an empty change
        // leaves the URI as it is.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("answer");
        // The text number the outcome must report; the check's message must start with GetText of
        // it.
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("detail");  // a part of the server's or libpq's words
        QTest::newRow("holds data") << "directory"
                                    << "" << int(ServerAnswer::HoldsData) << 532 << "";
        QTest::newRow("no data yet") << ""
                                     << "" << int(ServerAnswer::NoData) << 533 << "";
        QTest::newRow("wrong password") << ""
                                        << "falsch" << int(ServerAnswer::WrongPassword) << 534
                                        << "password authentication failed";
        // Only this row passes false as the second argument of ServerLogins; every other row
        // passes true.
        QTest::newRow("no password known")
            << "no password"
            << "" << int(ServerAnswer::NeedsPassword) << 535 << "no password supplied";
        QTest::newRow("nobody at the port")
            << "port 1"
            << "" << int(ServerAnswer::Unreachable) << 536 << "Connection refused";
        QTest::newRow("no such database")
            << "absent"
            << "" << int(ServerAnswer::NoDatabase) << 537 << "\"absent\"";
        // A plain folder path is not a server URI, and the detail must mention /srv.
        QTest::newRow("a folder") << "folder"
                                  << "" << int(ServerAnswer::NotAServerUri) << 539 << "/srv";
    }
    void checkServerSaysWhy() {
        QFETCH(QString, change);
        QFETCH(QString, password);
        QFETCH(int, answer);
        QFETCH(int, text);
        QFETCH(QString, detail);
        if (!TestLocations::onServer())
            QSKIP("asks the test server");
        TestEnvironment env;
        TestLocations locations(env.root());
        QString uri = locations.freshServerDataDirectory();
        ServerLogins logins(env.root() + "/pgpass", change != "no password");
        if (change == "directory") {
            // Creating the directory database first puts data on the server, so the check answers
            // HoldsData.
            Database directory;
            QVERIFY2(directory.create(DirectoryDatabaseLocation(uri)),
                     qPrintable(directory.errorText()));
        } else if (change == "port 1") {
            uri = withPort(uri, 1);
        } else if (change == "absent") {
            // Keeps everything up to and including the last '/', then appends another database
            // name: ".../xyz" becomes ".../absent".
            uri.truncate(uri.lastIndexOf('/') + 1);
            uri += "absent";
        } else if (change == "folder") {
            uri = "/srv/daten";
        }
        const ServerCheckOutcome outcome = CheckServer(uri, password);
        QCOMPARE(int(outcome.answer), answer);
        QCOMPARE(outcome.textNumber, text);
        // The expected detail only needs to be part of the message; an empty one is contained in
        // any text.
        QVERIFY2(outcome.detail.contains(detail), qPrintable(outcome.detail));
        QVERIFY(ServerCheckText(outcome).startsWith(GetText(text)));
        // A refused password is not kept for the session.
        if (DirectoryDatabaseLocation(uri).isServer())
            QCOMPARE(SessionPassword(DirectoryDatabaseLocation(uri)), QString());
    }

    // A password typed for the session opens the server when libpq knows none; the TLS mode of
    // the URI reaches libpq.
    void sessionPasswordAndTlsModeReachTheServer() {
        if (!TestLocations::onServer())
            QSKIP("asks the test server");
        TestEnvironment env;
        TestLocations locations(env.root());
        const QString uri = locations.freshServerDataDirectory();
        ServerLogins logins(env.root() + "/pgpass", false);
        const DatabaseLocation directory = DirectoryDatabaseLocation(uri);
        // Without a password known to libpq, the check asks for one. With the test server's
        // password it succeeds, and the next line confirms that the password was kept for the
        // session.
        QCOMPARE(CheckServer(uri).answer, ServerAnswer::NeedsPassword);
        QCOMPARE(CheckServer(uri, logins.serverPassword()).answer, ServerAnswer::NoData);
        QCOMPARE(SessionPassword(directory), logins.serverPassword());
        Database db;
        QVERIFY2(db.create(directory), qPrintable(db.errorText()));
        // Opens the directory at the given URI and returns whether that connection uses TLS, as
        // PostgreSQL's pg_stat_ssl view reports it, or the technical error when opening fails.
        const auto sslOf = [](const QString& uri) {
            Database db;
            if (!db.open(DirectoryDatabaseLocation(uri)))
                return db.technicalError();
            return db.scalar("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()").toString();
        };
        QCOMPARE(sslOf(uri + "?sslmode=disable"), QString("false"));
        // A server without TLS refuses the connection that requires it.
        const QString required = sslOf(uri + "?sslmode=require");
        // Either the server offers TLS and the connection uses it, or the connection is refused
        // with an error that mentions SSL.
        QVERIFY2(required == "true" || required.contains("SSL"), qPrintable(required));
        // Clears the session password that the successful check above kept.
        KeepSessionPassword(directory, QString());
    }
};

QTEST_GUILESS_MAIN(TestServerLogin)
#include "tst_serverlogin.moc"
