#include <QtTest>

#include <QSqlQuery>

#include "store/BulkStatement.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/FileStore.h"
#include "store/RowReader.h"
#include "store/Schema.h"
#include "store/SchemaSetup.h"
#include "store/SqlNames.h"
#include "support/TestEnvironment.h"
#include "support/TestLocations.h"

// What the program relies on from its database, on a file and (as tst_databaseengines_pg) on a
// PostgreSQL server: the same statements give the same results on both.
class TestDatabaseEngines : public QObject {
    Q_OBJECT

    TestEnvironment* env_ = nullptr;
    TestLocations* locations_ = nullptr;

    // A new client database.
    DatabaseLocation client(Database& db) {
        const DatabaseLocation location = locations_->fresh(QStringLiteral("client"));
        if (!db.create(location) || !CreateClientSchema(db))
            qWarning("%s", qPrintable(db.errorText()));
        return location;
    }

private slots:
    void init() {
        env_ = new TestEnvironment;
        locations_ = new TestLocations(env_->root());
    }
    void cleanup() {
        delete locations_;
        delete env_;
    }

    // A server is named without secrets; what libpq would take from a URI beside host, port,
    // user, database and how TLS is used is refused.
    void serverUris_data() {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("shown");  // empty: refused
        QTest::newRow("host and database") << "postgresql://db.example.ch/firma"
                                           << "db.example.ch/firma, mand_1";
        QTest::newRow("user and port") << "postgres://buchhaltung@10.0.0.5:5433/firma"
                                       << "10.0.0.5:5433/firma, mand_1";
        QTest::newRow("password") << "postgresql://u:geheim@host/firma"
                                  << "";
        QTest::newRow("TLS mode") << "postgresql://host/firma?sslmode=require"
                                  << "host/firma, mand_1";
        QTest::newRow("other parameter") << "postgresql://host/firma?host=elsewhere"
                                         << "";
        QTest::newRow("TLS mode and more") << "postgresql://host/firma?sslmode=require&passfile=x"
                                           << "";
        QTest::newRow("unknown TLS mode") << "postgresql://host/firma?sslmode=maybe"
                                          << "";
        QTest::newRow("no database") << "postgresql://host/"
                                     << "";
        QTest::newRow("a folder") << "/srv/daten"
                                  << "";
    }
    void serverUris() {
        QFETCH(QString, uri);
        QFETCH(QString, shown);
        const std::optional<DatabaseLocation> location =
            DatabaseLocation::server(uri, QStringLiteral("mand_1"));
        QCOMPARE(location.has_value(), !shown.isEmpty());
        if (location)
            QCOMPARE(location->displayName(), shown);
    }

    // A data directory on a server keeps the directory and each client in a schema; in a folder
    // they are files, found whatever their letter case.
    void dataDirectoryLocations() {
        const QString server = QStringLiteral("postgresql://host/firma");
        QCOMPARE(DirectoryDatabaseLocation(server).schema(), QString("directory"));
        QCOMPARE(ClientDatabaseLocation(server, "Mand_12.mdb").schema(), QString("mand_12"));
        QVERIFY(ClientDatabaseLocation(server, "Mand_12.mdb").isServer());
        QFile file(env_->root() + "/MAND_3.MDB");
        QVERIFY(file.open(QIODevice::WriteOnly));
        const DatabaseLocation local = ClientDatabaseLocation(env_->root(), "Mand_3.mdb");
        QVERIFY(local.isFile());
        QCOMPARE(local.path(), file.fileName());
    }

    void createOpenAndMissing() {
        const DatabaseLocation location = locations_->fresh(QStringLiteral("new"));
        Database db;
        QVERIFY(!db.open(location));
        QCOMPARE(db.fault(), DatabaseFault::Missing);
        QVERIFY(db.errorText().contains(location.displayName()));
        QVERIFY2(db.create(location), qPrintable(db.errorText()));
        QVERIFY(CreateClientSchema(db));
        db.close();
        Database second;
        QVERIFY(!second.create(location));
        QVERIFY2(second.open(location), qPrintable(second.errorText()));
        QVERIFY(second.tableExists(QStringLiteral("head")));
        QVERIFY(!second.tableExists(QStringLiteral("nothing")));
        // The fields as the schema declares them, in its order, and nothing else.
        const QStringList fields = second.fieldNames(QStringLiteral("HEAD"));
        QCOMPARE(fields.size(), Schema::HEAD().fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i)
            QCOMPARE(fields.at(i).toLower(), Schema::HEAD().fields.at(i).name.toLower());
        QVERIFY(second.quickCheck().passed);
    }

    // Amounts in ten-thousandths pass 2^31 (214,748.3647); lines come back in stored order.
    void amountsAndStoredOrder() {
        Database db;
        client(db);
        const qlonglong big = 30000000000LL;  // 3,000,000.0000
        for (const char* item : {"C", "A", "B"})
            QVERIFY2(
                db.exec("INSERT INTO POSI (DokNr, ArtNr, BetragMitMwSt, Menge) VALUES (1, ?, ?, ?)",
                        {QString::fromLatin1(item), big, 0.5}),
                qPrintable(db.errorText()));
        QSqlQuery q = db.query(
            "SELECT ArtNr, BetragMitMwSt, Menge FROM POSI WHERE DokNr = ? ORDER BY rowid", {1});
        QStringList items;
        while (q.next()) {
            items << q.value(0).toString();
            QCOMPARE(q.value(1).toLongLong(), big);
            QCOMPARE(q.value(2).toDouble(), 0.5);
        }
        QCOMPARE(items, QStringList({"C", "A", "B"}));
        QCOMPARE(db.scalar("SELECT sum(BetragMitMwSt) FROM POSI").toLongLong(), 3 * big);
    }

    void letterCaseInComparisonsAndLike() {
        Database db;
        client(db);
        for (const char* ort : {"Zürich", "zug", "Ägeri", "Aarau", "ZOLLIKON", "L'Abbaye"})
            QVERIFY(db.exec("INSERT INTO Post (Ort, PLZ, Land) VALUES (?, '', 'CH')",
                            {QString::fromUtf8(ort)}));
        const QString like = "SELECT count(*) FROM Post WHERE " + SqlLike(QStringLiteral("Ort"));
        QCOMPARE(db.scalar(like, {"z%"}).toInt(), 3);
        QCOMPARE(db.scalar(like, {QString::fromUtf8("zü%")}).toInt(), 1);
        QCOMPARE(db.scalar(like, {QString::fromUtf8("_GERI")}).toInt(), 1);
        QCOMPARE(db.scalar(like, {"z\\%"}).toInt(), 0);
        QCOMPARE(db.scalar(like, {"l'%"}).toInt(), 1);
        QCOMPARE(db.scalar("SELECT count(*) FROM Post WHERE Ort = ? COLLATE UNOCASE",
                           {QString::fromUtf8("ägeri")})
                     .toInt(),
                 1);
        QStringList order;
        QSqlQuery q = db.query("SELECT Ort FROM Post WHERE Ort <> ? ORDER BY Ort COLLATE UNOCASE",
                               {"L'Abbaye"});
        while (q.next())
            order << q.value(0).toString();
        // Umlauts sort with their base letter, letter case does not count.
        QCOMPARE(order, QStringList({"Aarau", "Ägeri", "ZOLLIKON", "zug", "Zürich"}));
    }

    // Composed statements name columns as the lists spell them, bind truth values as the
    // program's flags, and compare dates stored in the user's format as dates.
    void namesFlagsAndDateKeys_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("key");  // empty: NULL
        QTest::newRow("day first") << "DMY"
                                   << "31.12.2003"
                                   << "2003-12-31";
        QTest::newRow("short year") << "DMY"
                                    << "1.2.26"
                                    << "2026-02-01";
        QTest::newRow("last century") << "DMY"
                                      << "1.2.85"
                                      << "1985-02-01";
        QTest::newRow("month first") << "MDY"
                                     << "12/31/2003"
                                     << "2003-12-31";
        QTest::newRow("year first") << "YMD"
                                    << "2003-12-31"
                                    << "2003-12-31";
        QTest::newRow("no such day") << "DMY"
                                     << "30.02.2024"
                                     << "";
        QTest::newRow("leap day") << "DMY"
                                  << "29.02.2024"
                                  << "2024-02-29";
        QTest::newRow("two parts") << "DMY"
                                   << "12.2003"
                                   << "";
        QTest::newRow("text") << "DMY"
                              << "bald"
                              << "";
        QTest::newRow("unknown order") << "XYZ"
                                       << "31.12.2003"
                                       << "2003-12-31";
    }
    void namesFlagsAndDateKeys() {
        QFETCH(QString, order);
        QFETCH(QString, stored);
        QFETCH(QString, key);
        Database db;
        client(db);
        QVERIFY(db.registerDateKey(order, [&order](const QString& text) {
            // The file engine's parser is the program's; this one is the rule in short.
            const QStringList parts = text.split(QRegularExpression("[^0-9]+"), Qt::SkipEmptyParts);
            if (parts.size() != 3)
                return QString();
            const QString o = order == "MDY" || order == "YMD" ? order : "DMY";
            int year = parts[o.indexOf('Y')].toInt();
            if (parts[o.indexOf('Y')].size() <= 2)
                year += year < 80 ? 2000 : 1900;
            const QDate date(year, parts[o.indexOf('M')].toInt(), parts[o.indexOf('D')].toInt());
            return date.isValid() ? date.toString(Qt::ISODate) : QString();
        }));
        QVERIFY2(db.exec("INSERT INTO " + SqlName("Adressen") + " (" + SqlName("Name") + ", " +
                             SqlName("ABC-Kunde") + ", " + SqlName("DebiKto") + ", " +
                             SqlName("Mutation") + ") VALUES (?, ?, ?, ?)",
                         {"Muster", "A", true, stored}),
                 qPrintable(db.errorText()));
        QCOMPARE(db.scalar("SELECT " + SqlName("ABC-Kunde") + " FROM Adressen WHERE " +
                               SqlLike(SqlName("NAME")) + " AND DebiKto = ?",
                           {"mu%", 1})
                     .toString(),
                 "A");
        const QVariant read = db.scalar("SELECT datekey(Mutation) FROM Adressen");
        QCOMPARE(read.isNull(), key.isEmpty());
        QCOMPARE(read.toString(), key);
    }

    // A change not committed leaves nothing; a second writer waits for the first and, past its
    // busy timeout, is told the database is busy.
    void changesAndSecondWriter() {
        Database db;
        const DatabaseLocation location = client(db);
        {
            Transaction tx(db);
            QVERIFY(tx.active());
            QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (1)"));
        }
        QCOMPARE(db.scalar("SELECT count(*) FROM HEAD").toInt(), 0);

        Database other;
        QVERIFY(other.open(location));
        Transaction holding(other);
        QVERIFY(holding.active());
        QVERIFY(other.exec("INSERT INTO HEAD (DokNr) VALUES (2)"));
        QVERIFY(db.setBusyTimeout(300));
        {
            Transaction waiting(db);
            QVERIFY(!waiting.active());
            QCOMPARE(db.fault(), DatabaseFault::Busy);
        }
        // Readers do not wait for the writer, and do not see its change before the commit.
        QCOMPARE(db.scalar("SELECT count(*) FROM HEAD").toInt(), 0);
        QVERIFY(holding.commit());
        Transaction after(db);
        QVERIFY2(after.active(), qPrintable(db.errorText()));
        QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (3)"));
        QVERIFY(after.commit());
        QCOMPARE(db.scalar("SELECT count(*) FROM HEAD").toInt(), 2);
    }

    // A change does not begin inside another on the same connection; the open one goes on
    // untouched and ends as its owner decides.
    void changeInsideAChangeRefused() {
        Database db;
        client(db);
        Transaction outer(db);
        QVERIFY(outer.active());
        QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (1)"));
        {
            Transaction inner(db);
            QVERIFY(!inner.active());
            QVERIFY(!inner.commit());
        }
        QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (2)"));
        QVERIFY(db.rollback());
        QCOMPARE(db.scalar("SELECT count(*) FROM HEAD").toInt(), 0);
    }

    void duplicateDocumentNumberRefused() {
        Database db;
        client(db);
        QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (1000)"));
        QVERIFY(!db.exec("INSERT INTO HEAD (DokNr) VALUES (1000)"));
        QCOMPARE(db.fault(), DatabaseFault::Duplicate);
        QCOMPARE(db.scalar("SELECT count(*) FROM HEAD").toInt(), 1);
    }

    // Values arrive as they are, whatever they hold, and a "?" in a quoted text, a quoted name
    // or a comment is no placeholder.
    void valuesStayValues() {
        Database db;
        client(db);
        const QString tricky = QString::fromUtf8("O'Brien \\' ?; DROP TABLE Post; -- ä");
        const QByteArray bytes("\0\x01'\\?", 5);
        QVERIFY2(db.exec("INSERT INTO Post (Ort, PLZ, Land) VALUES (?, '?', ?) -- ?",
                         {tricky, QVariant(QMetaType::fromType<QString>())}),
                 qPrintable(db.errorText()));
        QCOMPARE(db.scalar("SELECT Ort FROM Post WHERE PLZ = '?' AND \"land\" IS NULL /* ? */ "
                           "AND Ort = ?",
                           {tricky})
                     .toString(),
                 tricky);
        QCOMPARE(db.scalar("SELECT count(*) FROM Post").toInt(), 1);
        FileStore files(db);
        QCOMPARE(files.write("a'b?.pdf", bytes).status, FileWriteStatus::Written);
        QCOMPARE(*files.read("a'b?.pdf"), bytes);
    }

    // A server connection that was lost is opened again for the next statement; a change
    // that was under way is lost as a whole and fails.
    void lostConnection() {
        if (!TestLocations::onServer())
            QSKIP("a file has no connection to lose");
        Database db;
        client(db);
        Database other;
        QVERIFY(other.open(db.location()));
        const auto cut = [&] {
            const QVariant pid = db.scalar("SELECT pg_backend_pid()");
            QVERIFY(other.scalar("SELECT pg_terminate_backend(?)", {pid}).toBool());
            QTRY_VERIFY(other.scalar("SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {pid})
                            .toInt() == 0);
        };
        cut();
        QVERIFY2(db.exec("INSERT INTO HEAD (DokNr) VALUES (1)"), qPrintable(db.errorText()));
        {
            Transaction tx(db);
            QVERIFY(tx.active());
            QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (2)"));
            cut();
            QVERIFY(!db.exec("INSERT INTO HEAD (DokNr) VALUES (3)"));
            QCOMPARE(db.fault(), DatabaseFault::CannotOpen);
            QVERIFY(!tx.commit());
        }
        QCOMPARE(db.scalar("SELECT count(*) FROM HEAD").toInt(), 1);
        QCOMPARE(other.scalar("SELECT count(*) FROM HEAD").toInt(), 1);
    }

    // A statement refused inside a change: the file keeps the change's other rows, the server
    // ends the whole change, and its commit then fails instead of answering as if it had
    // stored them.
    void refusedStatementInChange() {
        Database db;
        client(db);
        QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (1)"));
        {
            Transaction tx(db);
            QVERIFY(tx.active());
            QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (2)"));
            QVERIFY(!db.exec("INSERT INTO HEAD (DokNr) VALUES (1)"));
            QCOMPARE(db.fault(), DatabaseFault::Duplicate);
            QCOMPARE(tx.commit(), !TestLocations::onServer());
            if (TestLocations::onServer())
                QCOMPARE(db.fault(), DatabaseFault::Duplicate);
        }
        QCOMPARE(db.scalar("SELECT count(*) FROM HEAD").toInt(), TestLocations::onServer() ? 1 : 2);
        QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (3)"));
    }

    // A database of a newer program is refused, unchanged; one of this program opens.
    void newerStructureRefused() {
        Database db;
        const DatabaseLocation location = client(db);
        QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (7)"));
        db.close();
        QVERIFY(db.open(location));
        QVERIFY(db.exec(TestLocations::onServer()
                            ? QStringLiteral("COMMENT ON SCHEMA \"%1\" IS 'bilanzo-schema %2'")
                                  .arg(location.schema())
                                  .arg(Schema::version + 1)
                            : QStringLiteral("PRAGMA user_version = %1").arg(Schema::version + 1)));
        db.close();
        QVERIFY(!db.open(location));
        QCOMPARE(db.fault(), DatabaseFault::Newer);
        QVERIFY(db.errorText().contains(location.displayName()));
        QVERIFY(!db.isOpen());
    }

    // A report's work table is its connection's own and hides a stored one of the same name.
    void temporaryWorkTables() {
        Database db;
        const DatabaseLocation location = client(db);
        QVERIFY(db.recreateTable(Schema::SalesItems()));
        QVERIFY(db.exec("INSERT INTO SalesItems (ArtNr) VALUES ('stored')"));
        for (int run = 0; run < 2; ++run) {
            QVERIFY2(db.recreateTemporaryTable(Schema::SalesItems()), qPrintable(db.errorText()));
            QVERIFY(db.exec("INSERT INTO SalesItems (ArtNr) VALUES ('mine')"));
            QCOMPARE(db.scalar("SELECT ArtNr FROM SalesItems").toString(), QString("mine"));
        }
        Database other;
        QVERIFY(other.open(location));
        QCOMPARE(other.scalar("SELECT ArtNr FROM SalesItems").toString(), QString("stored"));
        QVERIFY(db.temporaryTableExists("salesitems"));
        QVERIFY(!other.temporaryTableExists("SalesItems"));
        QVERIFY(db.dropTemporaryTable("SalesItems"));
        QCOMPARE(db.scalar("SELECT ArtNr FROM SalesItems").toString(), QString("stored"));
    }

    // An import writes many rows through one statement; a report steps through many rows (more
    // than the server sends at once) and meanwhile runs other statements on the same connection
    // without losing its rows.
    void bulkWritesAndStepwiseReads() {
        constexpr int kRows = 12000;
        Database db;
        client(db);
        {
            Transaction tx(db);
            QVERIFY(tx.active());
            BulkStatement insert(
                db, "INSERT INTO POSI (DokNr, ArtNr, Menge, BetragMitMwSt) VALUES (?, ?, ?, ?)");
            QVERIFY2(insert.isValid(), qPrintable(insert.error()));
            for (int i = 0; i < kRows; ++i)
                QVERIFY2(insert.run({i, QStringLiteral("Ä%1").arg(i), i / 4.0, qlonglong(i) << 32}),
                         qPrintable(insert.error()));
            // Rows held back are in before a read of the same transaction, and in the commit.
            QCOMPARE(db.scalar("SELECT count(*) FROM POSI").toInt(), kRows);
            QVERIFY(insert.run({kRows, QStringLiteral("last"), 0.0, 0}));
            QVERIFY2(tx.commit(), qPrintable(db.errorText()));
        }
        QCOMPARE(db.scalar("SELECT count(*) FROM POSI").toInt(), kRows + 1);
        RowReader rows(db,
                       "SELECT DokNr, ArtNr, Menge, BetragMitMwSt, ArtBez1 FROM POSI "
                       "WHERE DokNr >= ? AND DokNr < ? ORDER BY rowid",
                       {0, kRows});
        int count = 0;
        while (rows.next()) {
            QCOMPARE(rows.integer(0), qint64(count));
            QCOMPARE(rows.text(1), QStringLiteral("Ä%1").arg(count));
            QCOMPARE(rows.utf8(1), QStringLiteral("Ä%1").arg(count).toUtf8());
            QCOMPARE(rows.real(2), count / 4.0);
            QCOMPARE(rows.integer(3), qint64(count) << 32);
            QVERIFY(rows.isNull(4));
            if (count % 1000 == 0)
                QVERIFY(db.exec("UPDATE POSI SET ArtBez2 = 'seen' WHERE DokNr = ?", {count}));
            ++count;
        }
        QVERIFY(!rows.failed());
        QCOMPARE(count, kRows);
        QCOMPARE(db.scalar("SELECT count(*) FROM POSI WHERE ArtBez2 = 'seen'").toInt(),
                 kRows / 1000);
        RowReader wrong(db, "SELECT nothing FROM POSI");
        QVERIFY(!wrong.next());
        QVERIFY(wrong.failed());
        QCOMPARE(db.fault(), DatabaseFault::Refused);
    }

    // A row the table refuses fails the bulk write, whether the engine finds it at once or
    // with the rows it held back; the transaction left uncommitted keeps nothing.
    void bulkWriteRefused() {
        Database db;
        client(db);
        {
            Transaction tx(db);
            QVERIFY(tx.active());
            BulkStatement insert(db, "INSERT INTO HEAD (DokNr, Firma) VALUES (?, ?)");
            bool taken = true;
            for (int i = 1; i <= 1500 && taken; ++i)
                taken = insert.run({i == 1200 ? 5 : i, QStringLiteral("Firma %1").arg(i)});
            QVERIFY(!(taken && insert.finish()));
            QCOMPARE(db.fault(), DatabaseFault::Duplicate);
            QVERIFY(!insert.error().isEmpty());
        }
        QCOMPARE(db.scalar("SELECT count(*) FROM HEAD").toInt(), 0);
        QVERIFY2(db.exec("INSERT INTO HEAD (DokNr) VALUES (5)"), qPrintable(db.errorText()));
        // A statement refused at once holds nothing back: the connection goes on meanwhile.
        BulkStatement wrong(db, "SELECT nothing");
        QVERIFY(!wrong.isValid());
        QVERIFY2(db.exec("INSERT INTO HEAD (DokNr) VALUES (6)"), qPrintable(db.errorText()));
    }

    // Columns added after a database was made are appended; stored rows read them as empty.
    void missingColumnsAppended() {
        Database db;
        client(db);
        QVERIFY(db.exec("ALTER TABLE HEAD DROP COLUMN RechnungNr"));
        QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (7)"));
        QVERIFY2(db.appendMissingFields(Schema::HEAD()), qPrintable(db.errorText()));
        QCOMPARE(db.fieldNames("HEAD").last().toLower(), QString("rechnungnr"));
        QVERIFY(db.scalar("SELECT RechnungNr FROM HEAD WHERE DokNr = 7").isNull());
        QVERIFY(db.appendMissingFields(Schema::HEAD()));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseEngines)
#include "tst_databaseengines.moc"
