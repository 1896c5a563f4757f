#include <sqlite3.h>

#include <QtTest>
#include <thread>

#include "app/BaseDataStep.h"
#include "app/ProgramState.h"
#include "app/Startup.h"
#include "app/TextTable.h"
#include "clients/Backup.h"
#include "clients/ClientRecords.h"
#include "clients/CurrentAccountingFile.h"
#include "clients/DataDirectory.h"
#include "clients/FileCopy.h"
#include "platform/SettingsStore.h"
#include "store/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString setting(const QString& section, const QString& key) {
    return GetSetting(kAppInvoice, section, key, QStringLiteral("<absent>"));
}

int scalarInt(const QString& dbPath, const QString& sql, const QVariantList& values = {}) {
    Database db;
    if (!db.open(dbPath))
        return -1;
    return db.scalar(sql, values).toInt();
}

// A started sample installation with the directory database open.
struct Installation {
    TestEnvironment env;
    ScriptedDialogs dialogs;
    Database directory;

    Installation() {
        env.installProgram();
        ResolveDataAndClient();
        directory.open(env.dataDirectory() + "/Mand.mdb");
        dialogs.clear();
    }
    QString data(const QString& name) const { return env.dataDirectory() + "/" + name; }

    // Saves a new client as the client record window does.
    ClientRecord addClient(const QString& name, int fileCount = 1) {
        ClientRecord record;
        record.Nr = NextClientNumber(directory);
        record.Name = name;
        SaveClientRecord(directory, record, ClientRecordMode::New, record.Nr - 1, fileCount);
        return record;
    }
};

}  // namespace

class TestClients : public QObject {
    Q_OBJECT
private slots:
    void newClientGetsNextNumberAndFreshDatabase();
    void nameIsRequired();
    void clientWithoutAccountingFilesLosesPath();
    void laterFiscalYearBecomesCurrent();
    void damagedAccountingFileIsNotAssigned();
    void clientOneCannotBeDeleted();
    void deletingAskesAndCancelChangesNothing();
    void deletingKeepsFilesAndMakesSampleCurrent();
    void reusedNumberKeepsFilesOfDeletedClient();
    void templatesOfSourceClientArriveWhenListCloses();
    void moveToEmptyFolderCopiesEverything();
    void moveToCompleteFolderOverwritesNothing();
    void backupIntoMissingFolder();
    void backupWithoutLayoutFileStops();
    void restoreRefusedInsideDataDirectory();
    void restoreAsksBeforeOverwriting();
    void restoreReportsWhatCouldNotBeRestored();
    void copyOfDatabaseBeingWrittenIsConsistent();
};

void TestClients::newClientGetsNextNumberAndFreshDatabase() {
    Installation in;
    QVERIFY(
        in.directory.exec("INSERT INTO Mandat (Nr, Name, DBName, UnserZeichDefault, DokTypDefault) "
                          "VALUES (7, 'Sieben AG', 'Mand_7.mdb', 'hm', 'Rechnung')"));
    QCOMPARE(NextClientNumber(in.directory), 8);
    QCOMPARE(ClientDatabaseName(8), QString("Mand_8.mdb"));
    const ClientRecord r = in.addClient("Acht GmbH");
    QCOMPARE(r.Nr, 8);
    QCOMPARE(r.DBName, QString("Mand_8.mdb"));
    // A copy of the empty database: its countries, nothing else.
    QCOMPARE(scalarInt(in.data("Mand_8.mdb"), "SELECT count(*) FROM Countries"),
             scalarInt(in.env.startDirectory() + "/empty.mdb", "SELECT count(*) FROM Countries"));
    QCOMPARE(scalarInt(in.data("Mand_8.mdb"), "SELECT count(*) FROM Adressen"), 0);
    QCOMPARE(state().MandNr, 8);
    QCOMPARE(state().clientName, QString("Acht GmbH"));
    // The defaults of the client that was the highest when the window opened.
    QCOMPARE(in.directory.scalar("SELECT DokTypDefault FROM Mandat WHERE Nr = 8").toString(),
             QString("Rechnung"));
    QCOMPARE(in.directory.scalar("SELECT VersandartDefault FROM Mandat WHERE Nr = 8").toString(),
             QString(""));
}

void TestClients::nameIsRequired() {
    Installation in;
    ClientRecord record;
    record.Nr = NextClientNumber(in.directory);
    record.Name = "   ";
    QVERIFY(!SaveClientRecord(in.directory, record, ClientRecordMode::New, 1, 1).saved);
    QCOMPARE(in.dialogs.prompts(), QStringList({GetText(1347)}));
    QCOMPARE(in.directory.scalar("SELECT count(*) FROM Mandat").toInt(), 1);
    QVERIFY(!QFileInfo::exists(in.data("Mand_2.mdb")));
}

void TestClients::clientWithoutAccountingFilesLosesPath() {
    Installation in;
    ClientRecord record = LoadClientRecord(in.directory, 1);
    QCOMPARE(record.Pfad, QString("Bilanzo"));
    record.Ort = "Bern";
    QVERIFY(SaveClientRecord(in.directory, record, ClientRecordMode::Edit, 1, 0).saved);
    QCOMPARE(in.dialogs.messages().size(), 1);
    QCOMPARE(in.dialogs.messages().first().prompt, GetText(1348));
    QCOMPARE(in.dialogs.messages().first().title, GetText(10));
    const ClientRecord saved = LoadClientRecord(in.directory, 1);
    QCOMPARE(saved.Pfad, QString());
    QCOMPARE(saved.Ort, QString("Bern"));
}

void TestClients::laterFiscalYearBecomesCurrent() {
    Installation in;
    const ClientRecord r = in.addClient("Zwei AG");
    state().Pfad = "Bilanzo";
    QCOMPARE(AccountingSystemFiles(in.env.startDirectory() + "/Bilanzo"),
             QStringList({"Muster2025.aci", "Muster2026.aci"}));
    // Assigned in the "wrong" order: the later fiscal year still wins.
    QVERIFY(AssignAccountingFile(in.directory, r.Nr, "Muster2026.aci"));
    QVERIFY(AssignAccountingFile(in.directory, r.Nr, "Muster2025.aci"));
    const QList<AssignedAccountingFile> files = AssignedAccountingFiles(in.directory, r.Nr);
    QCOMPARE(files.size(), 2);
    QCOMPARE(files.first().fileName, QString("Muster2025.aci"));
    QCOMPARE(files.first().from, QDate(2025, 1, 1));
    QCOMPARE(files.last().to, QDate(2026, 12, 31));
    state().MandNr = r.Nr;
    QCOMPARE(DetermineCurrentAccountingFile(in.directory), QString("Muster2026.aci"));
    QVERIFY(RemoveAccountingFile(in.directory, files.last().rowId));
    QCOMPARE(DetermineCurrentAccountingFile(in.directory), QString("Muster2025.aci"));
}

void TestClients::damagedAccountingFileIsNotAssigned() {
    Installation in;
    writeFile(in.env.startDirectory() + "/Bilanzo/Kaputt.aci", "\"x\",\"short\",3\n");
    state().Pfad = "Bilanzo";
    QVERIFY(!AssignAccountingFile(in.directory, 1, "Kaputt.aci"));
    QCOMPARE(in.dialogs.messages().size(), 1);
    QVERIFY(in.dialogs.messages().first().prompt.contains("Kaputt.aci"));
    QCOMPARE(
        in.directory.scalar("SELECT count(*) FROM BilanzoFiles WHERE BilanzoFile = 'Kaputt.aci'")
            .toInt(),
        0);
}

void TestClients::clientOneCannotBeDeleted() {
    Installation in;
    state().MandNr = 1;
    QVERIFY(!DeleteCurrentClient(in.directory));
    QCOMPARE(in.dialogs.prompts(), QStringList({GetText(1207)}));
    QCOMPARE(in.directory.scalar("SELECT count(*) FROM Mandat WHERE Nr = 1").toInt(), 1);
}

void TestClients::deletingAskesAndCancelChangesNothing() {
    Installation in;
    const ClientRecord r = in.addClient("Zwei AG");
    SaveSetting(kAppInvoice, state().installationSection, "MandNr", "2");
    in.dialogs.clear();
    in.dialogs.answer(MsgResult::Cancel);
    QVERIFY(!DeleteCurrentClient(in.directory));
    QCOMPARE(in.dialogs.messages().size(), 1);
    QCOMPARE(in.dialogs.messages().first().prompt, GetText(1208));
    QCOMPARE(in.dialogs.messages().first().buttons, MsgButtons::OkCancel);
    QCOMPARE(state().MandNr, r.Nr);
    QCOMPARE(setting(state().installationSection, "MandNr"), QString("2"));
    QCOMPARE(in.directory.scalar("SELECT count(*) FROM Mandat").toInt(), 2);
}

void TestClients::deletingKeepsFilesAndMakesSampleCurrent() {
    Installation in;
    const ClientRecord r = in.addClient("Zwei AG");
    QVERIFY(in.directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname) VALUES (2, 'Brief')"));
    QVERIFY(in.directory.exec(
        "INSERT INTO BilanzoFiles (Mandant_ID, BilanzoFile) VALUES (2, 'x.aci')"));
    SaveSetting(kAppInvoice, state().installationSection, BaseDataSettingKey(2), "Yes");
    in.dialogs.answer(MsgResult::Ok);
    QVERIFY(DeleteCurrentClient(in.directory));
    for (const char* sql : {"SELECT count(*) FROM Mandat WHERE Nr = 2",
                            "SELECT count(*) FROM DokVorlagen WHERE MandNr = 2",
                            "SELECT count(*) FROM BilanzoFiles WHERE Mandant_ID = 2"})
        QCOMPARE(in.directory.scalar(sql).toInt(), 0);
    QCOMPARE(setting(state().installationSection, "2 BaseDataEntered"), QString("<absent>"));
    QCOMPARE(setting(state().installationSection, "MandNr"), QString("1"));
    QCOMPARE(state().MandNr, 1);
    QCOMPARE(state().DBName, QString("Mand_1.mdb"));
    QVERIFY(QFileInfo::exists(in.data(r.DBName)));
}

void TestClients::reusedNumberKeepsFilesOfDeletedClient() {
    Installation in;
    in.addClient("Zwei AG");
    {
        Database old;
        QVERIFY(old.open(in.data("Mand_2.mdb")));
        QVERIFY(old.exec("INSERT INTO Adressen (KundenNr, Name) VALUES ('1', 'Kundin')"));
    }
    writeFile(in.data("Mand_2.tpl/Rechnung.rtf"), "{\\rtf1 alt}");
    in.dialogs.answer(MsgResult::Ok);
    QVERIFY(DeleteCurrentClient(in.directory));
    in.dialogs.clear();

    const ClientRecord again = in.addClient("Neu AG");
    QCOMPARE(again.Nr, 2);
    QCOMPARE(scalarInt(in.data("Mand_2.mdb"), "SELECT count(*) FROM Adressen"), 0);
    const QStringList kept = QDir(in.env.dataDirectory()).entryList({"Mand_2-deleted-*"});
    QCOMPARE(kept.size(), 2);
    const QString keptDb = in.env.dataDirectory() + "/" + kept.filter(".mdb").first();
    QCOMPARE(scalarInt(keptDb, "SELECT count(*) FROM Adressen"), 1);
    QVERIFY(!QFileInfo::exists(in.data("Mand_2.tpl/Rechnung.rtf")));
    QCOMPARE(in.dialogs.messages().size(), 1);
    QVERIFY(in.dialogs.messages().first().prompt.startsWith(GetText(126)));
    QVERIFY(in.dialogs.messages().first().prompt.contains(keptDb));
}

void TestClients::templatesOfSourceClientArriveWhenListCloses() {
    Installation in;
    QVERIFY(in.directory.exec(
        "INSERT INTO Mandat (Nr, Name, DBName) VALUES (3, 'Drei', 'Mand_3.mdb')"));
    QVERIFY(
        in.directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, Buchungstyp, VORLTYP) "
                          "VALUES (3, 'Offerte', 'Offerte', 'OFFER')"));
    writeFile(in.data("Mand_3.tpl/Offerte.rtf"), "{\\rtf1 O}");
    writeFile(in.data("Mand_3.tpl/Liste.grc"), "layout");
    writeFile(in.data("Mand_3.tpl/notes.txt"), "not a template");
    state().templateSourceClient = 3;
    const ClientRecord r = in.addClient("Vier AG");
    QCOMPARE(r.Nr, 4);
    state().locale.countryCode = "41";
    StoreCurrentClientAndReadAccounting();
    QVERIFY(RunBaseDataStep());
    QCOMPARE(setting(state().installationSection, "MandNr"), QString("4"));
    QVERIFY(QFileInfo::exists(in.data("Mand_4.tpl/Offerte.rtf")));
    QVERIFY(QFileInfo::exists(in.data("Mand_4.tpl/Liste.grc")));
    QVERIFY(!QFileInfo::exists(in.data("Mand_4.tpl/notes.txt")));
    QCOMPARE(in.directory
                 .scalar("SELECT count(*) FROM DokVorlagen WHERE MandNr = 4 AND "
                         "Dateiname = 'Offerte' AND VORLTYP = 'OFFER'")
                 .toInt(),
             1);
}

void TestClients::moveToEmptyFolderCopiesEverything() {
    Installation in;
    for (int n : {2, 5}) {
        QVERIFY(in.directory.exec("INSERT INTO Mandat (Nr, Name, DBName) VALUES (?, 'X', ?)",
                                  {n, ClientDatabaseName(n)}));
        QVERIFY(
            QFile::copy(in.env.startDirectory() + "/empty.mdb", in.data(ClientDatabaseName(n))));
        writeFile(in.data(QString("Mand_%1.tpl/Brief.rtf").arg(n)), "{\\rtf1 B}");
    }
    const QString target = in.env.root() + "/neu/daten";
    in.dialogs.answer(MsgResult::Yes);
    QCOMPARE(PrepareDirectory(target), DirectoryReadiness::Created);
    QCOMPARE(MoveDataDirectory(target, true), MoveOutcome::Moved);
    QCOMPARE(in.dialogs.prompts(),
             QStringList({GetText(600) + target + " " + GetText(601), GetText(617), GetText(619)}));
    for (const char* name : {"Mand.mdb", "Mand_1.mdb", "Mand_2.mdb", "Mand_5.mdb", "Kunden.grd",
                             "Artikel.grd", "Mand_2.tpl/Brief.rtf", "Mand_5.tpl/Brief.rtf"})
        QVERIFY2(QFileInfo::exists(target + "/" + name), name);
    QVERIFY(QFileInfo(target + "/Mand_1.tpl").isDir());
    QCOMPARE(state().DataPath, target);
    QCOMPARE(setting(state().installationSection, "DataPath"), target);
    QCOMPARE(setting("Broadcast", "DataPath"), target);
    QCOMPARE(scalarInt(target + "/Mand.mdb", "SELECT count(*) FROM Mandat"), 3);
}

void TestClients::moveToCompleteFolderOverwritesNothing() {
    Installation in;
    const QString target = in.env.root() + "/kopie";
    QVERIFY(QDir().mkpath(target));
    for (const char* name : {"Mand.mdb", "Mand_1.mdb", "Kunden.grd", "Artikel.grd"})
        QVERIFY(QFile::copy(in.data(name), target + "/" + QString::fromLatin1(name).toLower()));
    writeFile(target + "/kunden.grd", "their own layout");
    QCOMPARE(PrepareDirectory(target), DirectoryReadiness::Existed);
    QCOMPARE(MoveDataDirectory(target, false), MoveOutcome::Moved);
    QVERIFY(in.dialogs.messages().isEmpty());
    QCOMPARE(readFile(target + "/kunden.grd"), QByteArray("their own layout"));
    QVERIFY(!QFileInfo::exists(target + "/Kunden.grd"));
    QCOMPARE(state().DataPath, target);
}

void TestClients::backupIntoMissingFolder() {
    Installation in;
    writeFile(in.data("Mand_1.tpl/Rechnung.rtf"), "{\\rtf1 R}");
    const QString target = in.env.root() + "/sicherung/heute";
    in.dialogs.answer(MsgResult::Yes);
    QCOMPARE(PrepareDirectory(target), DirectoryReadiness::Created);
    QVERIFY(BackupClient(target));
    QCOMPARE(in.dialogs.prompts().last(), GetText(602));
    for (const char* name :
         {"Mand.mdb", "Mand_1.mdb", "Kunden.grd", "Artikel.grd", "Mand_1.tpl/Rechnung.rtf"})
        QVERIFY2(QFileInfo::exists(target + "/" + name), name);
    QCOMPARE(scalarInt(target + "/Mand_1.mdb", "SELECT count(*) FROM Adressen"),
             scalarInt(in.data("Mand_1.mdb"), "SELECT count(*) FROM Adressen"));
}

void TestClients::backupWithoutLayoutFileStops() {
    Installation in;
    QVERIFY(QFile::remove(in.data("Kunden.grd")));
    const QString target = in.env.root() + "/sicherung";
    QVERIFY(QDir().mkpath(target));
    QVERIFY(!BackupClient(target));
    QCOMPARE(in.dialogs.messages().size(), 1);
    QVERIFY(in.dialogs.messages().first().prompt.startsWith(GetText(607)));
    QCOMPARE(in.dialogs.messages().first().title, GetText(11));
}

void TestClients::restoreRefusedInsideDataDirectory() {
    Installation in;
    const QByteArray before = readFile(in.data("Mand_1.mdb"));
    in.dialogs.answerPath(in.data("mand_1.MDB"));
    RestoreClient();
    QCOMPARE(in.dialogs.prompts(), QStringList({GetText(2700)}));
    QCOMPARE(readFile(in.data("Mand_1.mdb")), before);
}

void TestClients::restoreAsksBeforeOverwriting() {
    Installation in;
    const QString backup = in.env.root() + "/sicherung";
    QVERIFY(QDir().mkpath(backup));
    writeFile(in.data("Mand_1.tpl/Rechnung.rtf"), "{\\rtf1 R}");
    QVERIFY(BackupClient(backup));
    {
        Database live;
        QVERIFY(live.open(in.data("Mand_1.mdb")));
        QVERIFY(live.exec("DELETE FROM Adressen"));
    }
    in.dialogs.clear();
    in.dialogs.answerPath(backup + "/Mand_1.mdb");
    in.dialogs.answer(MsgResult::No);
    RestoreClient();
    QCOMPARE(in.dialogs.messages().size(), 1);
    const MessageRequest& question = in.dialogs.messages().first();
    QCOMPARE(question.prompt, GetText(2701) + ". " + GetText(2702));
    QCOMPARE(question.defaultButton, 1);
    QCOMPARE(scalarInt(in.data("Mand_1.mdb"), "SELECT count(*) FROM Adressen"), 0);

    // Yes restores, also while a window holds the database open.
    Database window;
    QVERIFY(window.open(in.data("Mand_1.mdb")));
    in.dialogs.clear();
    in.dialogs.answerPath(backup + "/Mand_1.mdb");
    in.dialogs.answer(MsgResult::Yes);
    RestoreClient();
    QCOMPARE(in.dialogs.prompts().last(), GetText(2706));
    QVERIFY(window.scalar("SELECT count(*) FROM Adressen").toInt() > 20);
}

void TestClients::restoreReportsWhatCouldNotBeRestored() {
    Installation in;
    // A backup made for client 2: client 1's database and templates are not in it.
    const QString backup = in.env.root() + "/sicherung2";
    QVERIFY(QDir().mkpath(backup));
    QVERIFY(QFile::copy(in.data("Mand.mdb"), backup + "/Mand.mdb"));
    QVERIFY(QFile::copy(in.env.startDirectory() + "/empty.mdb", backup + "/Mand_2.mdb"));
    in.dialogs.answerPath(backup + "/Mand_2.mdb");
    RestoreClient();
    QCOMPARE(in.dialogs.messages().size(), 1);
    const QString report = in.dialogs.messages().first().prompt;
    QVERIFY(report.startsWith(GetText(127)));
    QVERIFY(report.contains(backup + "/Mand_1.mdb"));
    QVERIFY(report.contains(backup + "/Mand_1.tpl"));
    QVERIFY(!in.dialogs.shown(GetText(2706)));
}

// Another workstation is in the middle of a large change: the copy waits for it and holds the
// committed state, complete and undamaged.
void TestClients::copyOfDatabaseBeingWrittenIsConsistent() {
    Installation in;
    const QString path = in.data("Mand_1.mdb");
    const int before = scalarInt(path, "SELECT count(*) FROM Adressen");
    sqlite3* writer = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
    // A small cache makes the writer spill uncommitted pages into the file.
    sqlite3_exec(writer, "PRAGMA cache_size = 10; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < 3000; ++i) {
        const QByteArray sql = QByteArray("INSERT INTO Adressen (KundenNr, Memo) VALUES ('x") +
                               QByteArray::number(i) + "', '" + QByteArray(200, 'm') + "')";
        QCOMPARE(sqlite3_exec(writer, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    std::thread committer([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    });
    const QString copy = in.env.root() + "/copy.mdb";
    const CopyResult result = CopyFileConsistently(path, copy);
    committer.join();
    sqlite3_close(writer);
    QVERIFY2(result.ok(), qPrintable(result.detail));
    Database db;
    QVERIFY(db.open(copy));
    QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    QCOMPARE(db.scalar("SELECT count(*) FROM Adressen").toInt(), before + 3000);
}

QTEST_GUILESS_MAIN(TestClients)
#include "tst_clients.moc"
