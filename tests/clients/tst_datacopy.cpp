#include <QtTest>

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

#include "clients/DataCopy.h"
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

        const DataCopyOutcome again = CopyDataDirectory(from, middle);
        QVERIFY(!again.copied);
        QVERIFY(again.error.contains(DirectoryDatabaseLocation(middle).displayName()));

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
};

QTEST_GUILESS_MAIN(TestDataCopy)
#include "tst_datacopy.moc"
