#include <QtTest>

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

#include "clients/DataCopy.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"
#include "support/TestFiles.h"
#include "support/TestLocations.h"

namespace {

// Every row of a client database's documents and items, in stored order, as one text.
QStringList contents(const DatabaseLocation& location) {
    Database db;
    if (!db.open(location))
        return {db.errorText()};
    QStringList rows;
    for (const char* sql :
         {"SELECT DokNr, DokTyp, TotalDok, KdNr, RechnungNr FROM HEAD ORDER BY rowid",
          "SELECT DokNr, ArtNr, Menge, BetragMitMwSt, ArtBez1 FROM POSI ORDER BY rowid",
          "SELECT ArtikelNr, VP1, Lagerbestand FROM Artikel ORDER BY rowid",
          "SELECT KundenNr, Firma, \"ABC-Kunde\" FROM Adressen ORDER BY rowid"}) {
        QSqlQuery q = db.query(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
            rows << cells.join('|');
        }
    }
    return rows;
}

// A file whose bytes are no text.
const QByteArray kBinary("%PDF-1.4 \0\xff binary", 18);

}  // namespace

// A data directory moves from its folder to another home and back (on a server in the "_pg"
// run, into another folder otherwise) with every row in its order.
class TestDataCopy : public QObject {
    Q_OBJECT

private slots:
    void sampleDataMovesAndComesBack() {
        SampleInstallation inst;
        TestLocations locations(inst.env.root());
        const QString from = inst.env.dataDirectory();
        const QString middle = TestLocations::onServer()
                                   ? TestLocations::serverUri()
                                   : inst.env.root() + QStringLiteral("/middle");
        const QString back = inst.env.root() + QStringLiteral("/back");
        // The server's schemas of this run go when the test ends.
        if (TestLocations::onServer()) {
            locations.adopt(DirectoryDatabaseLocation(middle));
            locations.adopt(ClientDatabaseLocation(middle, QStringLiteral("Mand_1.mdb")));
        }

        // The files go along: the client's templates (in a subfolder too), the directory's
        // layouts; a template folder of no client stays behind and is named.
        QVERIFY(inst.env.copyShipped("data/Mand_1.tpl", from + "/Mand_1.tpl"));
        QVERIFY(WriteTestFile(from + "/Mand_1.tpl/PDF/Rechnung 1000.pdf", kBinary));
        QVERIFY(WriteTestFile(from + "/Kunden.grd", "layout"));
        QDir(from).mkpath(QStringLiteral("Mand_9.tpl"));
        const QStringList templates = QDir(from + "/Mand_1.tpl").entryList(QDir::Files, QDir::Name);
        QVERIFY(templates.size() > 5);
        const DataCopyOutcome there = CopyDataDirectory(from, middle);
        QVERIFY2(there.copied, qPrintable(there.error));
        QCOMPARE(there.report.size(), 2);
        QVERIFY2(
            there.report.last().endsWith(QStringLiteral(", %1 files").arg(templates.size() + 1)),
            qPrintable(there.report.last()));
        QCOMPARE(there.leftOver, QStringList({QDir(from).filePath(QStringLiteral("Mand_9.tpl"))}));
        QVERIFY(!there.complete());

        // A target that holds data is refused before anything there changes.
        const DataCopyOutcome again = CopyDataDirectory(from, middle);
        QVERIFY(!again.copied);
        QVERIFY(again.targetHoldsData);
        QCOMPARE(again.error, GetText(Text::AlreadyHoldsDataProgramData).arg(middle));
        QCOMPARE(contents(ClientDatabaseLocation(middle, "Mand_1.mdb")).size(),
                 contents(ClientDatabaseLocation(from, "Mand_1.mdb")).size());

        const DataCopyOutcome home = CopyDataDirectory(middle, back);
        QVERIFY2(home.copied, qPrintable(home.error));
        const QStringList original = contents(ClientDatabaseLocation(from, "Mand_1.mdb"));
        QVERIFY(original.size() > 200);
        QCOMPARE(contents(ClientDatabaseLocation(middle, "Mand_1.mdb")), original);
        QCOMPARE(contents(ClientDatabaseLocation(back, "Mand_1.mdb")), original);
        QCOMPARE(QDir(back + "/Mand_1.tpl").entryList(QDir::Files, QDir::Name), templates);
        QCOMPARE(ReadTestFile(back + "/Mand_1.tpl/PDF/Rechnung 1000.pdf"), kBinary);
        QCOMPARE(ReadTestFile(back + "/Kunden.grd"), QByteArray("layout"));

        // The template table's counter goes on after the copied rows.
        Database directory;
        QVERIFY(directory.open(DirectoryDatabaseLocation(middle)));
        const int highest = directory.scalar("SELECT max(ID) FROM DokVorlagen").toInt();
        QVERIFY(directory.exec(
            "INSERT INTO DokVorlagen (MandNr, Dateiname, VORLTYP) VALUES (1, 'Neu', 'OFFER')"));
        QCOMPARE(directory.scalar("SELECT ID FROM DokVorlagen WHERE Dateiname = 'Neu'").toInt(),
                 highest + 1);
    }

    // A copy tells each step (a table, a database's files) before it; told to stop, it takes
    // back what it made, so that the target holds no data and the next try is not refused.
    void stoppedCopyLeavesTargetWithoutData_data() {
        QTest::addColumn<int>("stopAt");  // the step that is refused; from the end when negative
        QTest::newRow("in the directory") << 2;
        QTest::newRow("in the client's tables") << int(Schema::directoryTables().size()) + 4;
        QTest::newRow("at the client's files") << -1;
    }
    void stoppedCopyLeavesTargetWithoutData() {
        QFETCH(int, stopAt);
        SampleInstallation inst;
        TestLocations locations(inst.env.root());
        const QString from = inst.env.dataDirectory();
        QVERIFY(inst.env.copyShipped("data/Mand_1.tpl", from + "/Mand_1.tpl"));
        const QString to = TestLocations::onServer() ? locations.freshServerDataDirectory()
                                                     : inst.env.root() + "/target";
        // Two clients: the directory's steps, then each client's tables and files.
        const int total = int(Schema::directoryTables().size()) + 1 +
                          2 * (int(Schema::clientTables().size()) + 1);
        Database directory;
        QVERIFY(directory.open(DirectoryDatabaseLocation(from)));
        QVERIFY(
            directory.exec("INSERT INTO Mandat (Nr, Name, DBName, Pfad) VALUES (2, 'Zweite AG', "
                           "'Mand_2.mdb', '')"));
        directory.close();
        const QString made = CreateClientDatabaseFrom(
            DatabaseLocation::file(inst.env.startDirectory() + "/empty.mdb"),
            ClientDatabaseLocation(from, "Mand_2.mdb"));
        QVERIFY2(made.isEmpty(), qPrintable(made));
        if (stopAt < 0)
            stopAt += total + 1;

        QList<DataCopyProgress> steps;
        const DataCopyOutcome stopped =
            CopyDataDirectory(from, to, [&steps, stopAt](const DataCopyProgress& step) {
                steps << step;
                return steps.size() < stopAt;
            });
        QVERIFY(stopped.cancelled);
        QVERIFY(!stopped.copied);
        QVERIFY2(stopped.error.isEmpty(), qPrintable(stopped.error));
        QCOMPARE(steps.size(), stopAt);
        for (const char* name : {"Mand.mdb", "Mand_1.mdb", "Mand_2.mdb"}) {
            Database db;
            QVERIFY2(!db.open(ClientDatabaseLocation(to, name)), name);
        }
        if (!TestLocations::onServer())
            QCOMPARE(QDir(to).exists(), false);

        QList<DataCopyProgress> all;
        const DataCopyOutcome copied =
            CopyDataDirectory(from, to, [&all](const DataCopyProgress& step) {
                all << step;
                return true;
            });
        QVERIFY2(copied.copied, qPrintable(copied.error));
        QCOMPARE(all.size(), total);
        for (int i = 0; i < total; ++i) {
            QCOMPARE(all[i].done, i);
            QCOMPARE(all[i].total, total);
        }
        QCOMPARE(all.first().client, 0);
        QCOMPARE(all.last().client, 2);
        QCOMPARE(all.last().name, QString("Zweite AG"));
        // What arrived of each: the directory, then the clients with their rows and files.
        QCOMPARE(copied.counts.size(), 3);
        QCOMPARE(copied.counts[0].client, 0);
        QCOMPARE(copied.counts[1].client, 1);
        QVERIFY(copied.counts[1].rows > 200);
        QVERIFY2(copied.report[1].endsWith(QStringLiteral(": %1 rows, %2 files")
                                               .arg(copied.counts[1].rows)
                                               .arg(copied.counts[1].files)),
                 qPrintable(copied.report[1]));
        QCOMPARE(copied.counts[1].files,
                 qint64(QDir(from + "/Mand_1.tpl").entryList(QDir::Files).size()));
        QCOMPARE(copied.counts[2].name, QString("Zweite AG"));
    }
};

QTEST_GUILESS_MAIN(TestDataCopy)
#include "tst_datacopy.moc"
