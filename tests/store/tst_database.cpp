#include <sqlite3.h>

#include <QtTest>
#include <thread>

#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/SchemaSetup.h"
#include "store/UnicodeText.h"
#include "support/DamagedDatabase.h"
#include "support/TestEnvironment.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void openRefusesFilesThatAreNotOurs_data();
    void openRefusesFilesThatAreNotOurs();
    void createRefusesExistingFile();
    void checkFindsWhatOpenDoesNot_data();
    void checkFindsWhatOpenDoesNot();
    void unicodeLike_data();
    void unicodeLike();
    void likeAndCollationInSql();
    void appendFieldAndWorkTables();
    void transactionRollsBackWhenNotCommitted();
    void faultsAreToldInWordsWithTheFile_data();
    void faultsAreToldInWordsWithTheFile();
    void secondWriterWaitsInsteadOfFailing();
    void documentNumbersStayUnique();
    void recordSetNavigationAndFind();
    void recordSetEditing();
    void recordSetRefusals();
};

void TestDatabase::openRefusesFilesThatAreNotOurs_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("access file") << QByteArray("\0\1\0\0Standard Jet DB\0", 19) +
                                        QByteArray(2000, 'x');
    QTest::newRow("text") << QByteArray("Kunde;Ort\n1001;Zürich\n");
    QTest::newRow("damaged sqlite")
        << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, char(0xff));
}

void TestDatabase::openRefusesFilesThatAreNotOurs() {
    QFETCH(QByteArray, content);
    TestEnvironment env;
    const QString path = env.root() + "/Mand_9.mdb";
    writeFile(path, content);
    Database db;
    QVERIFY(!db.open(path));
    QVERIFY(!db.isOpen());
    QVERIFY2(db.errorText().contains(path), qPrintable(db.errorText()));
    QVERIFY(!db.open(env.root() + "/missing.mdb"));
    QVERIFY(!QFileInfo::exists(env.root() + "/missing.mdb"));
}

void TestDatabase::createRefusesExistingFile() {
    TestEnvironment env;
    const QString path = env.root() + "/x.mdb";
    writeFile(path, "keep");
    Database db;
    QVERIFY(!db.create(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep"));
}

void TestDatabase::checkFindsWhatOpenDoesNot_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("named");  // part of the check's detail
    QTest::newRow("intact") << "intact" << true << "";
    QTest::newRow("damaged table") << "damaged" << false << "";
    QTest::newRow("text") << "text" << false << "keine Datenbank dieses Programms";
    QTest::newRow("without our tables") << "foreign" << false << "table Mandat missing";
}

void TestDatabase::checkFindsWhatOpenDoesNot() {
    QFETCH(QString, kind);
    QFETCH(bool, passes);
    QFETCH(QString, named);
    TestEnvironment env;
    const QString path = env.root() + "/Mand.mdb";
    if (kind == "text") {
        writeFile(path, "Kunde;Ort\n1001;Zürich\n");
    } else {
        Database db;
        QVERIFY(db.create(path));
        QVERIFY(kind == "foreign" ? db.exec("CREATE TABLE Notizen (Text TEXT)")
                                  : CreateDirectorySchema(db));
    }
    if (kind == "damaged") {
        QVERIFY(DamageTable(path, "Mandat"));
        Database db;
        QVERIFY(db.open(path));
        QVERIFY(!db.quickCheck().passed);
    }
    const DatabaseCheck check =
        Database::checkFile(DatabaseLocation::file(path), Schema::directoryTables());
    QCOMPARE(check.passed, passes);
    QCOMPARE(check.detail.isEmpty(), passes);
    QVERIFY2(check.detail.contains(named), qPrintable(check.detail));
}

void TestDatabase::unicodeLike_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("umlaut prefix") << "zü%"
                                   << "Zürich" << true;
    QTest::newRow("upper umlaut") << "ZÜ%"
                                  << "zürich" << true;
    QTest::newRow("inner") << "%GASSE%"
                           << "Schützengasse 4" << true;
    QTest::newRow("single") << "_ern"
                            << "Bern" << true;
    QTest::newRow("whole text only") << "Bern"
                                     << "Berner" << false;
    QTest::newRow("accents") << "%é%"
                             << "GENÈVE" << false;
    QTest::newRow("accent case") << "genève"
                                 << "GENÈVE" << true;
    QTest::newRow("backtracking") << "%a%b%c"
                                  << "aXbYaZbc" << true;
    QTest::newRow("empty pattern") << ""
                                   << "" << true;
    QTest::newRow("only percent") << "%"
                                  << "" << true;
}

void TestDatabase::unicodeLike() {
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(UnicodeLike(pattern, text, QChar()), matches);
}

void TestDatabase::likeAndCollationInSql() {
    TestEnvironment env;
    Database db;
    QVERIFY(db.create(env.root() + "/x.mdb"));
    QVERIFY(CreateClientSchema(db));
    for (const char* ort : {"Zürich", "zug", "Ägeri", "Aarau", "ZOLLIKON"})
        QVERIFY(db.exec("INSERT INTO Post (Ort, PLZ, Land) VALUES (?, '', 'CH')",
                        {QString::fromUtf8(ort)}));
    QCOMPARE(db.scalar("SELECT count(*) FROM Post WHERE Ort LIKE ?", {"z%"}).toInt(), 3);
    QCOMPARE(db.scalar("SELECT count(*) FROM Post WHERE Ort LIKE ? ESCAPE '!'", {"z!%"}).toInt(),
             0);
    QCOMPARE(
        db.scalar("SELECT count(*) FROM Post WHERE Ort = ? COLLATE UNOCASE", {"ägeri"}).toInt(), 1);
    QStringList order;
    QSqlQuery q = db.query("SELECT Ort FROM Post ORDER BY Ort COLLATE UNOCASE");
    while (q.next())
        order << q.value(0).toString();
    // Umlauts sort with their base letter, letter case does not count.
    QCOMPARE(order, QStringList({"Aarau", "Ägeri", "ZOLLIKON", "zug", "Zürich"}));
    // Apostrophes are stored as typed.
    QVERIFY(db.exec("INSERT INTO Post (Ort, PLZ, Land) VALUES (?, '', 'CH')", {"L'Abbaye"}));
    QCOMPARE(db.scalar("SELECT Ort FROM Post WHERE Ort LIKE ?", {"l'%"}).toString(),
             QString("L'Abbaye"));
}

void TestDatabase::appendFieldAndWorkTables() {
    TestEnvironment env;
    Database db;
    QVERIFY(db.create(env.root() + "/x.mdb"));
    QVERIFY(CreateClientSchema(db));
    const int before = db.fieldNames("POSI").size();
    QVERIFY(db.appendField("POSI", {"Saldosteuersatz", FieldKind::Bool, 0}));
    QCOMPARE(db.fieldNames("POSI").size(), before + 1);
    QCOMPARE(db.fieldNames("POSI").last(), QString("Saldosteuersatz"));
    QVERIFY(!db.appendField("POSI", {"Saldosteuersatz", FieldKind::Bool, 0}));
    // Work tables are dropped and made anew on every run; both date indexes coexist.
    for (int run = 0; run < 2; ++run) {
        for (const TableDef& t : Schema::workTables())
            QVERIFY2(db.recreateTable(t), qPrintable(db.errorText()));
        QVERIFY(db.exec(
            "INSERT INTO SalesItemsDetails (KdNr, DokDat, DokNr) VALUES ('1', '2026-01-05', 7)"));
        QCOMPARE(db.scalar("SELECT count(*) FROM SalesItemsDetails").toInt(), 1);
    }
    QCOMPARE(
        db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'ArtikelNr'")
            .toInt(),
        1);
}

// A failure tells what happened and to which file in the interface language; the engine's
// English text only follows as the technical detail.
void TestDatabase::faultsAreToldInWordsWithTheFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("text");
    QTest::newRow("missing") << "missing" << int(DatabaseFault::Missing) << 162;
    QTest::newRow("text file") << "text" << int(DatabaseFault::NotOurs) << 163;
    QTest::newRow("read-only") << "readonly" << int(DatabaseFault::ReadOnly) << 165;
    QTest::newRow("busy") << "busy" << int(DatabaseFault::Busy) << 166;
    QTest::newRow("refused statement") << "refused" << int(DatabaseFault::Refused) << 154;
}

void TestDatabase::faultsAreToldInWordsWithTheFile() {
    QFETCH(QString, kind);
    QFETCH(int, fault);
    QFETCH(int, text);
    TestEnvironment env;
    const QString path = env.root() + "/Mand_1.mdb";
    Database db;
    if (kind == "text")
        writeFile(path, "Kunde;Ort\n");
    if (kind == "missing" || kind == "text") {
        QVERIFY(!db.open(path));
    } else {
        QVERIFY(db.create(path));
        QVERIFY(CreateClientSchema(db));
        sqlite3* other = nullptr;
        if (kind == "readonly")
            QVERIFY(db.exec("PRAGMA query_only = 1"));
        if (kind == "busy") {
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            QVERIFY(db.setBusyTimeout(10));
        }
        const char* statement = kind == "refused"
                                    ? "INSERT INTO Nirgends VALUES (1)"
                                    : "INSERT INTO MgEinheit (BezeichnungD) VALUES ('x')";
        QVERIFY(!db.exec(statement));
        if (other)
            sqlite3_close(other);
    }
    QCOMPARE(int(db.fault()), fault);
    QVERIFY2(db.errorText().startsWith(GetText(text)), qPrintable(db.errorText()));
    QVERIFY2(db.errorText().contains(path), qPrintable(db.errorText()));
    if (!db.technicalError().isEmpty())
        QVERIFY(db.errorText().contains(GetText(Text::TechnicalDetail) + " " +
                                        db.technicalError().trimmed()));
}

void TestDatabase::transactionRollsBackWhenNotCommitted() {
    TestEnvironment env;
    Database db;
    QVERIFY(db.create(env.root() + "/x.mdb"));
    QVERIFY(CreateClientSchema(db));
    {
        Transaction tx(db);
        QVERIFY(tx.active());
        QVERIFY(db.exec("INSERT INTO MgEinheit (BezeichnungD) VALUES ('Stk')"));
    }
    QCOMPARE(db.scalar("SELECT count(*) FROM MgEinheit").toInt(), 0);
    {
        Transaction tx(db);
        QVERIFY(db.exec("INSERT INTO MgEinheit (BezeichnungD) VALUES ('Std')"));
        QVERIFY(tx.commit());
    }
    QCOMPARE(db.scalar("SELECT count(*) FROM MgEinheit").toInt(), 1);

    // A commit that another connection's pending read refuses (busy) rolls back: the
    // connection is left outside any transaction and holds no lock.
    sqlite3* reader = nullptr;
    QCOMPARE(sqlite3_open(db.path().toUtf8().constData(), &reader), SQLITE_OK);
    sqlite3_stmt* pending = nullptr;
    QCOMPARE(sqlite3_prepare_v2(reader, "SELECT * FROM MgEinheit", -1, &pending, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_step(pending), SQLITE_ROW);
    QVERIFY(db.setBusyTimeout(50));
    {
        Transaction tx(db);
        QVERIFY(tx.active());
        QVERIFY(db.exec("INSERT INTO MgEinheit (BezeichnungD) VALUES ('kg')"));
        QVERIFY(!tx.commit());
        QVERIFY(db.errorText().contains("locked", Qt::CaseInsensitive));
    }
    sqlite3_finalize(pending);
    QCOMPARE(sqlite3_exec(reader, "BEGIN IMMEDIATE; COMMIT;", nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(reader);
    QCOMPARE(db.scalar("SELECT count(*) FROM MgEinheit").toInt(), 1);
}

// Another workstation holds the write lock for a moment; our statement waits for it.
void TestDatabase::secondWriterWaitsInsteadOfFailing() {
    TestEnvironment env;
    const QString path = env.root() + "/shared.mdb";
    {
        Database setup;
        QVERIFY(setup.create(path));
        QVERIFY(CreateClientSchema(setup));
    }
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO Lagerort (Bezeichnung) VALUES ('A');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::thread releaser([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    Database db;
    QVERIFY(db.open(path));
    QElapsedTimer clock;
    clock.start();
    const bool written = db.exec("INSERT INTO Lagerort (Bezeichnung) VALUES ('B')");
    const qint64 waited = clock.elapsed();
    releaser.join();
    sqlite3_close(other);
    QVERIFY2(written, qPrintable(db.errorText()));
    QVERIFY(waited >= 300);
    QCOMPARE(db.scalar("SELECT count(*) FROM Lagerort").toInt(), 2);
}

void TestDatabase::documentNumbersStayUnique() {
    TestEnvironment env;
    Database db;
    QVERIFY(db.create(env.root() + "/x.mdb"));
    QVERIFY(CreateClientSchema(db));
    QVERIFY(db.exec("INSERT INTO HEAD (DokNr) VALUES (1045)"));
    QVERIFY(!db.exec("INSERT INTO HEAD (DokNr) VALUES (1045)"));
}

void TestDatabase::recordSetNavigationAndFind() {
    TestEnvironment env;
    Database db;
    QVERIFY(db.create(env.root() + "/x.mdb"));
    QVERIFY(CreateClientSchema(db));
    for (const char* unit : {"Std", "Stk", "Pkg"})
        QVERIFY(db.exec("INSERT INTO MgEinheit (BezeichnungD) VALUES (?)",
                        {QString::fromLatin1(unit)}));
    RecordSet set =
        RecordSet::query(db, "SELECT BezeichnungD FROM MgEinheit ORDER BY BezeichnungD");
    QVERIFY(set.isValid());
    QCOMPARE(set.count(), 3);
    QCOMPARE(set.text("BezeichnungD"), QString("Pkg"));
    set.moveLast();
    QCOMPARE(set.text("bezeichnungd"), QString("Stk"));
    set.moveNext();
    QVERIFY(set.eof());
    QVERIFY(!set.value("BezeichnungD").isValid());
    set.moveFirst();
    set.movePrevious();
    QVERIFY(set.bof());
    QVERIFY(
        set.findFirst([](const RecordSet& r) { return r.text("BezeichnungD").startsWith("St"); }));
    QCOMPARE(set.text("BezeichnungD"), QString("Std"));
    const QVariant mark = set.bookmark();
    QVERIFY(!set.findFirst([](const RecordSet& r) { return r.text("BezeichnungD") == "kg"; }));
    QVERIFY(set.eof());
    QVERIFY(set.moveToBookmark(mark));
    QCOMPARE(set.text("BezeichnungD"), QString("Std"));
    RecordSet empty = RecordSet::query(db, "SELECT * FROM Lagerort");
    QVERIFY(empty.bof() && empty.eof());
}

void TestDatabase::recordSetEditing() {
    TestEnvironment env;
    Database db;
    QVERIFY(db.create(env.root() + "/Mand.mdb"));
    QVERIFY(CreateDirectorySchema(db));
    RecordSet set = RecordSet::table(db, "DokVorlagen", "WHERE MandNr = ? ORDER BY ID", {1});
    QVERIFY(set.isValid());
    QVERIFY(set.addNew());
    set.setValue("MandNr", 1);
    set.setValue("Dateiname", "Rechnung");
    QVERIFY(set.update());
    QVERIFY(set.value("ID").toInt() > 0);  // the counter comes back
    const QVariant mark = set.bookmark();
    QVERIFY(set.addNew());
    set.setValue("MandNr", 1);
    set.setValue("Dateiname", "Offerte");
    QVERIFY(set.update());
    QVERIFY(set.moveToBookmark(mark));
    QVERIFY(set.edit());
    set.setValue("VORLTYP", "INVOICE");
    QCOMPARE(set.text("VORLTYP"), QString("INVOICE"));
    set.cancelUpdate();
    QVERIFY(set.value("VORLTYP").isNull());
    QVERIFY(set.edit());
    set.setValue("VORLTYP", "INVOICE");
    QVERIFY(set.update());
    QCOMPARE(db.scalar("SELECT VORLTYP FROM DokVorlagen WHERE Dateiname = 'Rechnung'").toString(),
             QString("INVOICE"));
    QVERIFY(set.deleteCurrent());
    QCOMPARE(set.count(), 1);
    QCOMPARE(set.text("Dateiname"), QString("Offerte"));
    QCOMPARE(db.scalar("SELECT count(*) FROM DokVorlagen").toInt(), 1);
}

void TestDatabase::recordSetRefusals() {
    TestEnvironment env;
    Database db;
    QVERIFY(db.create(env.root() + "/Mand.mdb"));
    QVERIFY(CreateDirectorySchema(db));
    QVERIFY(!RecordSet::table(db, "Mandat; DROP TABLE Mandat").isValid());
    QVERIFY(db.tableExists("Mandat"));
    RecordSet readOnly = RecordSet::query(db, "SELECT * FROM Mandat");
    QVERIFY(!readOnly.addNew());
    RecordSet set = RecordSet::table(db, "Mandat");
    QVERIFY(!set.edit());  // no current row
    QVERIFY(set.addNew());
    QVERIFY(!set.setValue("NoSuchField", 1));
    QVERIFY(!RecordSet::query(db, "SELECT * FROM NoSuchTable").isValid());
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
