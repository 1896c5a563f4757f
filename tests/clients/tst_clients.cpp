/*
 * Exercises client management end to end against a sample installation. It covers creating,
 * editing and deleting clients, assigning accounting files, moving the data directory, backing up
 * and restoring a client, other workstations' sessions, and the file copy underneath. Installation
 * adds helpers to SampleInstallation: data directory paths, a backup made by the program, a
 * restore that answers Yes, and adding a client as the record window does. Scripted dialogs record
 * every message shown and hand out answers queued beforehand, so each test checks what was shown
 * as well as what changed. Tests of file backup skip on a server, where
 * serverClientBackupAndRestore covers the same ground.
 */
#include <sqlite3.h>

#include <QtTest>
#include <thread>

#include "app/Startup.h"
#include "clients/Backup.h"
#include "clients/ClientFiles.h"
#include "clients/ClientRecords.h"
#include "clients/CurrentAccountingFile.h"
#include "clients/DataCopy.h"
#include "clients/DataDirectory.h"
#include "clients/DirectoryUpgrade.h"
#include "clients/Sessions.h"
#include "clients/TemplateCopy.h"
#include "clients/ui/BackupDialogs.h"
#include "clients/ui/ClientRecordDialogs.h"
#include "clients/ui/DirectoryPreparation.h"
#include "core/DateText.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/BaseDataStep.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/FileCopy.h"
#include "store/Schema.h"
#include "support/DamagedDatabase.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/TestLocations.h"

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    // A failed write fails the test and names the path.
    QVERIFY2(WriteTestFile(path, content), qPrintable(path));
}

QString setting(const QString& section, const QString& key) {
    // Reads the invoice program's settings; "<absent>" marks a missing key, as opposed to one with
    // an empty value.
    return GetSetting(kAppInvoice, section, key, QStringLiteral("<absent>"));
}

int scalarInt(const DatabaseLocation& location, const QString& sql,
              const QVariantList& values = {}) {
    // Each call opens its own connection, so the value is read from the database as it stands; -1
    // means it would not open.
    Database db;
    if (!db.open(location))
        return -1;
    return db.scalar(sql, values).toInt();
}

int scalarInt(const QString& dbPath, const QString& sql, const QVariantList& values = {}) {
    return scalarInt(DatabaseLocation::file(dbPath), sql, values);
}

// Files of the data directory kept from before a restore.
QStringList keptBeforeRestore(const QString& dataDirectory) {
    // Matches every entry whose name contains -before-restore-.
    return QDir(dataDirectory).entryList({"*-before-restore-*"});
}

// Every entry below the folder, links as the path they point to (never followed), files with
// their content.
QMap<QString, QByteArray> folderTree(const QString& folder) {
    // Keys are paths relative to the folder, so trees under different roots can be compared.
    // isSymLink is tested first because isFile would also be true for a link to a file.
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString name = QDir(folder).relativeFilePath(entry.filePath());
        if (entry.isSymLink())
            tree.insert(name, "link to " + entry.symLinkTarget().toUtf8());
        else if (entry.isFile())
            tree.insert(name, ReadTestFile(entry.filePath()));
        else
            tree.insert(name, "folder");
    }
    return tree;
}

// A started sample installation with the directory database open.
struct Installation : SampleInstallation {
    QString data(const QString& name) const { return env.dataDirectory() + "/" + name; }

    // A complete backup of client 1 with a template, made by the program, in <root>/<name>.
    QString backup(const QString& name) {
        // Writing a template first gives the backup a template folder with a file in it.
        writeFile(data("Mand_1.tpl/Rechnung.rtf"), "{\\rtf1 R}");
        const QString folder = env.root() + "/" + name;
        QDir().mkpath(folder);
        BackupClient(folder);
        // BackupClient shows its own message; clearing the recorded dialogs lets a test see only
        // what follows.
        dialogs.clear();
        return folder;
    }
    // Restores from the folder, answering the question whether to overwrite with Yes.
    QString restore(const QString& folder) {
        // Queues the file dialog's answer, the backup's client database, and Yes for the overwrite
        // question.
        dialogs.answerPath(folder + "/Mand_1.mdb");
        dialogs.answer(MsgResult::Yes);
        RestoreClient();
        // Returns the last prompt shown, which is the outcome or the refusal, or an empty string
        // when nothing was shown.
        return dialogs.messages().isEmpty() ? QString() : dialogs.messages().last().prompt;
    }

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
    void companyFileIsAssignedOnce();
    void damagedAccountingFileIsNotAssigned_data();
    void damagedAccountingFileIsNotAssigned();
    void clientOneCannotBeDeleted();
    void deletingAskesAndCancelChangesNothing();
    void deletingKeepsFilesAndMakesSampleCurrent();
    void failedDeletionIsReportedAndChangesNothing_data();
    void failedDeletionIsReportedAndChangesNothing();
    void reusedNumberKeepsFilesOfDeletedClient();
    void templatesOfSourceClientArriveWhenListCloses();
    void moveToEmptyFolderCopiesEverything();
    void moveToCompleteFolderOverwritesNothing();
    void backupIntoMissingFolder();
    void backupStartsInLastBackupFolder();
    void backupRefusesDamagedDatabase();
    void backupPassesOverOnlyMissingLayouts_data();
    void backupPassesOverOnlyMissingLayouts();
    void restoreRefusedInsideDataDirectory();
    void restoreAsksBeforeOverwriting();
    void restoreReportsWhatCouldNotBeRestored();
    void restoreChecksEverySourceFirst_data();
    void restoreChecksEverySourceFirst();
    void restoreReportsEachFileAndKeepsReplacedOnes();
    void restorePutsDirectoryBackWhenClientDatabaseFails();
    void serverClientBackupAndRestore();
    void otherWorkstationsKeepTheClient();
    void serverRestoreChecksTheBackupFirst();
    void linksAreNeverFollowed_data();
    void linksAreNeverFollowed();
    void copyNeverFollowsLinks_data();
    void copyNeverFollowsLinks();
    void templateCopyPassesOverLinks();
    void copyOfDatabaseBeingWrittenIsConsistent();
    void copyNeverReplacesDatabaseWithOtherFile();
};

void TestClients::newClientGetsNextNumberAndFreshDatabase() {
    Installation in;
    // Client 7 exists with two defaults set, so the next number is 8 and the new client takes its
    // defaults from client 7.
    QVERIFY(
        in.directory.exec("INSERT INTO Mandat (Nr, Name, DBName, UnserZeichDefault, DokTypDefault) "
                          "VALUES (7, 'Sieben AG', 'Mand_7.mdb', 'hm', 'Rechnung')"));
    QCOMPARE(NextClientNumber(in.directory), 8);
    QCOMPARE(ClientDatabaseName(8), QString("Mand_8.mdb"));
    const ClientRecord r = in.addClient("Acht GmbH");
    QCOMPARE(r.Nr, 8);
    QCOMPARE(r.DBName, QString("Mand_8.mdb"));
    // A copy of the empty database: its countries, nothing else.
    const int countries = scalarInt(DatabaseLocation::file(in.env.startDirectory() + "/empty.mdb"),
                                    "SELECT count(*) FROM Countries");
    QVERIFY(countries > 0);
    // The new client database has exactly as many countries as the empty template and no
    // addresses.
    QCOMPARE(scalarInt(in.database("Mand_8.mdb"), "SELECT count(*) FROM Countries"), countries);
    QCOMPARE(scalarInt(in.database("Mand_8.mdb"), "SELECT count(*) FROM Adressen"), 0);
    // Saving a new client makes it the current one.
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
    // A name of blanks only counts as missing: the one prompt asks for it, no row is added and no
    // database is created.
    record.Name = "   ";
    QVERIFY(!SaveClientRecord(in.directory, record, ClientRecordMode::New, 1, 1).saved);
    QCOMPARE(in.dialogs.prompts(), QStringList({GetText(Text::MissingDescription)}));
    QCOMPARE(in.directory.scalar("SELECT count(*) FROM Mandat").toInt(), 1);
    QVERIFY(!in.hasDatabase("Mand_2.mdb"));
}

void TestClients::clientWithoutAccountingFilesLosesPath() {
    Installation in;
    ClientRecord record = LoadClientRecord(in.directory, 1);
    // The sample client starts with the Bilanzo path.
    QCOMPARE(record.Pfad, QString("Bilanzo"));
    record.Ort = "Bern";
    // The last argument, 0 accounting files, makes the save clear Pfad and say so once as
    // information; the other edit is still saved.
    QVERIFY(SaveClientRecord(in.directory, record, ClientRecordMode::Edit, 1, 0).saved);
    QCOMPARE(in.dialogs.messages().size(), 1);
    QCOMPARE(in.dialogs.messages().first().prompt, GetText(Text::YouHaveNotAllocatedAny));
    QCOMPARE(in.dialogs.messages().first().title, GetText(Text::Information));
    const ClientRecord saved = LoadClientRecord(in.directory, 1);
    QCOMPARE(saved.Pfad, QString());
    QCOMPARE(saved.Ort, QString("Bern"));
}

void TestClients::laterFiscalYearBecomesCurrent() {
    Installation in;
    const ClientRecord r = in.addClient("Zwei AG");
    // Pfad names the folder below the start directory from which the accounting files are listed.
    state().Pfad = "Bilanzo";
    QCOMPARE(AccountingSystemFiles(in.env.startDirectory() + "/Bilanzo"),
             QStringList({"Muster2025.aci", "Muster2026.aci"}));
    // Assigned in the "wrong" order: the later fiscal year still wins.
    QVERIFY(AssignAccountingFile(in.directory, r.Nr, "Muster2026.aci").assigned);
    QVERIFY(AssignAccountingFile(in.directory, r.Nr, "Muster2025.aci").assigned);
    const QList<AssignedAccountingFile> files = AssignedAccountingFiles(in.directory, r.Nr);
    QCOMPARE(files.size(), 2);
    // Files come back ordered by fiscal year: 2025's first, starting 1 January 2025, and 2026's
    // last, ending 31 December 2026.
    QCOMPARE(files.first().fileName, QString("Muster2025.aci"));
    QCOMPARE(files.first().from, QDate(2025, 1, 1));
    QCOMPARE(files.last().to, QDate(2026, 12, 31));
    state().MandNr = r.Nr;
    // The current file is the one with the latest fiscal year, whatever the order of assignment;
    // after it is removed, 2025's file becomes current.
    QCOMPARE(DetermineCurrentAccountingFile(in.directory), QString("Muster2026.aci"));
    QVERIFY(RemoveAccountingFile(in.directory, files.last().rowId));
    QCOMPARE(DetermineCurrentAccountingFile(in.directory), QString("Muster2025.aci"));
}

void TestClients::companyFileIsAssignedOnce() {
    Installation in;
    const ClientRecord r = in.addClient("Zwei AG");
    state().Pfad = "Bilanzo";
    // The sample client has the file too: that is no hindrance for another client.
    QVERIFY(AssignAccountingFile(in.directory, r.Nr, "Muster2026.aci").assigned);
    QVERIFY(in.dialogs.messages().isEmpty());
    // A second assignment of the same file to the same client is refused, and the message is
    // returned rather than shown.
    const AccountingFileAssignment again =
        AssignAccountingFile(in.directory, r.Nr, "Muster2026.aci");
    QVERIFY(!again.assigned);
    QCOMPARE(again.message.text, GetText(Text::BilanzoFileAlreadyAssignedClient));
    QVERIFY(in.dialogs.messages().isEmpty());  // the client record window shows it
    QCOMPARE(AssignedAccountingFiles(in.directory, r.Nr).size(), 1);
}

void TestClients::damagedAccountingFileIsNotAssigned_data() {
    QTest::addColumn<QByteArray>("content");
    // The first row is a short line that cannot be a valid file. The second keeps only the first
    // tenth of the shipped sample, which the row's name says still holds the fiscal year.
    QTest::newRow("impossible key") << QByteArray("\"x\",\"short\",3\n");
    QFile sample(TestEnvironment::builtProgramDirectory() + "/Bilanzo/Muster2026.aci");
    QVERIFY(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();
    QTest::newRow("cut off after the fiscal year") << bytes.left(bytes.size() / 10);
}

// The file is named once: as the reading tells it, with no second message of the assignment.
void TestClients::damagedAccountingFileIsNotAssigned() {
    QFETCH(QByteArray, content);
    Installation in;
    writeFile(in.env.startDirectory() + "/Bilanzo/Kaputt.aci", content);
    state().Pfad = "Bilanzo";
    const AccountingFileAssignment assignment = AssignAccountingFile(in.directory, 1, "Kaputt.aci");
    QVERIFY(!assignment.assigned);
    QVERIFY(assignment.message.text.contains("Kaputt.aci"));
    QVERIFY(in.dialogs.messages().isEmpty());
    // No BilanzoFiles row is written for the damaged file.
    QCOMPARE(
        in.directory.scalar("SELECT count(*) FROM BilanzoFiles WHERE BilanzoFile = 'Kaputt.aci'")
            .toInt(),
        0);
}

void TestClients::clientOneCannotBeDeleted() {
    Installation in;
    state().MandNr = 1;
    // Client 1 is refused before any question: the refusal is the only prompt and the row stays.
    QVERIFY(!DeleteCurrentClient(in.directory));
    QCOMPARE(in.dialogs.prompts(), QStringList({GetText(Text::SampleClientCannotDeleted)}));
    QCOMPARE(in.directory.scalar("SELECT count(*) FROM Mandat WHERE Nr = 1").toInt(), 1);
}

void TestClients::deletingAskesAndCancelChangesNothing() {
    Installation in;
    const ClientRecord r = in.addClient("Zwei AG");
    // The saved current client is set to 2, so the test can check it is unchanged after the
    // cancel.
    SaveSetting(kAppInvoice, state().installationSection, "MandNr", "2");
    in.dialogs.clear();
    // Cancel answers the question, so the state, the setting and both rows stay as they were.
    in.dialogs.answer(MsgResult::Cancel);
    QVERIFY(!DeleteCurrentClient(in.directory));
    QCOMPARE(in.dialogs.messages().size(), 1);
    QCOMPARE(in.dialogs.messages().first().prompt, GetText(Text::DoYouReallyWantDeleteClient));
    QCOMPARE(in.dialogs.messages().first().buttons, MsgButtons::OkCancel);
    QCOMPARE(state().MandNr, r.Nr);
    QCOMPARE(setting(state().installationSection, "MandNr"), QString("2"));
    QCOMPARE(in.directory.scalar("SELECT count(*) FROM Mandat").toInt(), 2);
}

void TestClients::deletingKeepsFilesAndMakesSampleCurrent() {
    Installation in;
    const ClientRecord r = in.addClient("Zwei AG");
    // Rows in two other tables and a base-data setting belong to client 2, so the deletion has to
    // remove them as well.
    QVERIFY(in.directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname) VALUES (2, 'Brief')"));
    QVERIFY(in.directory.exec(
        "INSERT INTO BilanzoFiles (Mandant_ID, BilanzoFile) VALUES (2, 'x.aci')"));
    SaveSetting(kAppInvoice, state().installationSection, BaseDataSettingKey(2), "Yes");
    in.dialogs.answer(MsgResult::Ok);
    QVERIFY(DeleteCurrentClient(in.directory));
    // The deletion question's default answer is Cancel.
    QCOMPARE(DefaultAnswer(in.dialogs.messages().last()), MsgResult::Cancel);
    for (const char* sql : {"SELECT count(*) FROM Mandat WHERE Nr = 2",
                            "SELECT count(*) FROM DokVorlagen WHERE MandNr = 2",
                            "SELECT count(*) FROM BilanzoFiles WHERE Mandant_ID = 2"})
        QCOMPARE(in.directory.scalar(sql).toInt(), 0);
    // The base-data key saved for client 2 is gone afterwards.
    QCOMPARE(setting(state().installationSection, "2 BaseDataEntered"), QString("<absent>"));
    // The current client falls back to 1, in the setting and in the state.
    QCOMPARE(setting(state().installationSection, "MandNr"), QString("1"));
    QCOMPARE(state().MandNr, 1);
    QCOMPARE(state().DBName, QString("Mand_1.mdb"));
    // A file stays in the data directory; on a server the client's schema is set aside.
    QCOMPARE(in.hasDatabase(r.DBName), !TestLocations::onServer());
    if (TestLocations::onServer())
        QCOMPARE(in.directory
                     .scalar("SELECT count(*) FROM pg_namespace WHERE nspname LIKE ?",
                             {QFileInfo(r.DBName).completeBaseName().toLower() + "\\_deleted\\_%"})
                     .toInt(),
                 1);
}

void TestClients::failedDeletionIsReportedAndChangesNothing_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("directory busy") << "busy";
    QTest::newRow("statement refused") << "statement";
    QTest::newRow("commit refused") << "commit";
}

void TestClients::failedDeletionIsReportedAndChangesNothing() {
    QFETCH(QString, obstacle);
    Installation in;
    in.addClient("Zwei AG");
    QVERIFY(in.directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname) VALUES (2, 'Brief')"));
    SaveSetting(kAppInvoice, state().installationSection, "MandNr", "2");
    // A second connection to the same directory database.
    Database other;
    QVERIFY(other.open(CurrentDirectoryDatabase()));
    if (obstacle == "busy") {
        // A short busy timeout keeps the deletion's wait on the other connection's open
        // transaction brief.
        QVERIFY(in.directory.setBusyTimeout(50));
        QVERIFY(other.transaction());
    } else {
        // A refused statement, or a deferred foreign key that is checked only when the change
        // commits; each engine with its own trigger.
        const bool server = TestLocations::onServer();
        const bool statement = obstacle == "statement";
        QStringList statements;
        // For the commit case, Child refers to Parent through a deferred foreign key, so a trigger
        // that deletes Parent breaks the key only when the change commits.
        if (!statement) {
            if (!server)
                statements << "PRAGMA foreign_keys = ON";
            statements << "CREATE TABLE Parent (id INTEGER PRIMARY KEY)"
                       << "CREATE TABLE Child (p INTEGER REFERENCES Parent (id) "
                          "DEFERRABLE INITIALLY DEFERRED)"
                       << "INSERT INTO Parent VALUES (1)"
                       << "INSERT INTO Child VALUES (1)";
        }
        // The statement case refuses the DokVorlagen delete; the commit case deletes Parent after
        // the Mandat row goes.
        const QString trigger =
            statement ? "keep BEFORE DELETE ON DokVorlagen" : "orphan AFTER DELETE ON Mandat";
        if (server) {
            // On the server the trigger calls a plpgsql function; RETURN NULL is allowed for an
            // AFTER trigger, whose result is ignored.
            const QString action =
                statement ? "RAISE EXCEPTION 'refused';" : "DELETE FROM Parent; RETURN NULL;";
            statements << "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                          "$$BEGIN " +
                              action + " END$$"
                       << "CREATE TRIGGER " + trigger + " FOR EACH ROW EXECUTE FUNCTION refuse()";
        } else {
            const QString action =
                statement ? "SELECT RAISE(ABORT, 'refused');" : "DELETE FROM Parent;";
            statements << "CREATE TRIGGER " + trigger + " BEGIN " + action + " END";
        }
        for (const QString& sql : std::as_const(statements))
            QVERIFY2(in.directory.exec(sql), qPrintable(sql));
    }
    in.dialogs.answer(MsgResult::Ok);
    QVERIFY(!DeleteCurrentClient(in.directory));
    other.close();
    // Two messages are expected: the question, then an error report that starts with the
    // unexpected-error text.
    QCOMPARE(in.dialogs.messages().size(), 2);
    QVERIFY(in.dialogs.messages().last().prompt.startsWith(GetText(Text::UnexpectedErrorOccurred)));
    // Both rows remain whichever step failed, and the current client stays 2 in the state and the
    // setting.
    for (const char* sql : {"SELECT count(*) FROM Mandat WHERE Nr = 2",
                            "SELECT count(*) FROM DokVorlagen WHERE MandNr = 2"})
        QCOMPARE(in.directory.scalar(sql).toInt(), 1);
    QCOMPARE(state().MandNr, 2);
    QCOMPARE(setting(state().installationSection, "MandNr"), QString("2"));
}

void TestClients::reusedNumberKeepsFilesOfDeletedClient() {
    Installation in;
    in.addClient("Zwei AG");
    {
        // The scope closes the connection before the client is deleted.
        Database old;
        QVERIFY(old.open(in.database("Mand_2.mdb")));
        // One customer row lets the old database be told apart from the new empty one.
        QVERIFY(old.exec("INSERT INTO Adressen (KundenNr, Name) VALUES ('1', 'Kundin')"));
    }
    writeFile(TemplateFolder(2) + "/Rechnung.rtf", "{\\rtf1 alt}");
    QVERIFY(SyncCurrentClientFiles().ok);
    in.dialogs.answer(MsgResult::Ok);
    QVERIFY(DeleteCurrentClient(in.directory));
    in.dialogs.clear();

    // Number 2 is free again and is reused. The new database is empty, and the deleted client's
    // template is not carried over.
    const ClientRecord again = in.addClient("Neu AG");
    QCOMPARE(again.Nr, 2);
    QCOMPARE(scalarInt(in.database("Mand_2.mdb"), "SELECT count(*) FROM Adressen"), 0);
    QVERIFY(SyncCurrentClientFiles().ok);
    QVERIFY(!QFileInfo::exists(TemplateFolder(2) + "/Rechnung.rtf"));
    // On a server nothing of the deleted client is kept, so no message is shown.
    if (TestLocations::onServer()) {
        // The deleted client's schema went with its files: nothing of it is left to keep.
        QVERIFY(in.dialogs.messages().isEmpty());
        return;
    }
    // In files, the deleted client's entries stay under Mand_2-deleted-* names. There are two of
    // them, and the .mdb one still holds the customer.
    const QStringList kept = QDir(in.env.dataDirectory()).entryList({"Mand_2-deleted-*"});
    QCOMPARE(kept.size(), 2);
    const QString keptDb = in.env.dataDirectory() + "/" + kept.filter(".mdb").first();
    QCOMPARE(scalarInt(DatabaseLocation::file(keptDb), "SELECT count(*) FROM Adressen"), 1);
    // A single message, starting with the earlier-deleted-client text, names the kept database's
    // path.
    QCOMPARE(in.dialogs.messages().size(), 1);
    QVERIFY(in.dialogs.messages().first().prompt.startsWith(
        GetText(Text::FilesEarlierDeletedClientNumber)));
    QVERIFY(in.dialogs.messages().first().prompt.contains(keptDb));
}

void TestClients::templatesOfSourceClientArriveWhenListCloses() {
    Installation in;
    // Client 3 has a template record and three files in its template folder.
    QVERIFY(in.directory.exec(
        "INSERT INTO Mandat (Nr, Name, DBName) VALUES (3, 'Drei', 'Mand_3.mdb')"));
    QVERIFY(
        in.directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, Buchungstyp, VORLTYP) "
                          "VALUES (3, 'Offerte', 'Offerte', 'OFFER')"));
    writeFile(TemplateFolder(3) + "/Offerte.rtf", "{\\rtf1 O}");
    writeFile(TemplateFolder(3) + "/Liste.grc", "layout");
    writeFile(TemplateFolder(3) + "/notes.txt", "not a template");
    // templateSourceClient makes client 3 the source of templates for the next new client.
    state().templateSourceClient = 3;
    const ClientRecord r = in.addClient("Vier AG");
    QCOMPARE(r.Nr, 4);
    state().locale.countryCode = "41";
    // The templates arrive once the current client is stored and the base data step has run.
    StoreCurrentClientAndReadAccounting();
    QVERIFY(RunBaseDataStep().ran);
    QCOMPARE(setting(state().installationSection, "MandNr"), QString("4"));
    // The .rtf and .grc files arrive; the .txt does not.
    QVERIFY(QFileInfo::exists(TemplateFolder(4) + "/Offerte.rtf"));
    QVERIFY(QFileInfo::exists(TemplateFolder(4) + "/Liste.grc"));
    QVERIFY(!QFileInfo::exists(TemplateFolder(4) + "/notes.txt"));
    // The template record is copied to client 4 with its name and type.
    QCOMPARE(in.directory
                 .scalar("SELECT count(*) FROM DokVorlagen WHERE MandNr = 4 AND "
                         "Dateiname = 'Offerte' AND VORLTYP = 'OFFER'")
                 .toInt(),
             1);
}

void TestClients::moveToEmptyFolderCopiesEverything() {
    Installation in;
    // Clients 2 and 5 each get a database copied from the empty template and a synced template
    // folder.
    for (int n : {2, 5}) {
        QVERIFY(in.directory.exec("INSERT INTO Mandat (Nr, Name, DBName) VALUES (?, 'X', ?)",
                                  {n, ClientDatabaseName(n)}));
        QCOMPARE(
            CreateClientDatabaseFrom(DatabaseLocation::file(in.env.startDirectory() + "/empty.mdb"),
                                     in.database(ClientDatabaseName(n))),
            QString());
        writeFile(TemplateFolder(n) + "/Brief.rtf", "{\\rtf1 B}");
        QVERIFY(SyncClientTemplateFiles(n).ok);
    }
    const QString target = in.env.root() + "/neu/daten";
    // Yes answers whether to create the missing target folder.
    in.dialogs.answer(MsgResult::Yes);
    QCOMPARE(PrepareDirectory(target), DirectoryReadiness::Created);
    // The second argument follows PrepareDirectory's result: true after Created here, false after
    // Existed in the next test.
    const MoveOutcome moved = MoveDataDirectory(target, true);
    QVERIFY(moved.moved());
    // The move asks nothing itself: the dialog shows what it tells.
    QCOMPARE(in.dialogs.prompts(), QStringList({GetText(Text::Directory600) + target + " " +
                                                GetText(Text::DoesNotExistDoYou)}));
    QCOMPARE(moved.messages.size(), 2);
    QCOMPARE(moved.messages[0].text, GetText(Text::DatabaseDirectoryHasBeenCreated));
    QCOMPARE(moved.messages[1].text, GetText(Text::ClientDataHasBeenCopiedInto));
    QCOMPARE(moved.messages[1].icon, MsgIcon::Information);
    QCOMPARE(moved.messages[1].title, GetText(Text::Information));
    // These files must be present in the new folder; Mand_1.tpl holds no files yet, so it is
    // checked only as a folder.
    for (const char* name : {"Mand.mdb", "Mand_1.mdb", "Mand_2.mdb", "Mand_5.mdb", "Kunden.grd",
                             "Artikel.grd", "Mand_2.tpl/Brief.rtf", "Mand_5.tpl/Brief.rtf"})
        QVERIFY2(QFileInfo::exists(target + "/" + name), name);
    QVERIFY(QFileInfo(target + "/Mand_1.tpl").isDir());
    QCOMPARE(state().DataPath, target);
    // The new path is saved for this installation and under Broadcast.
    QCOMPARE(setting(state().installationSection, "DataPath"), target);
    QCOMPARE(setting("Broadcast", "DataPath"), target);
    // The copied directory still lists three clients: 1, 2 and 5.
    QCOMPARE(scalarInt(target + "/Mand.mdb", "SELECT count(*) FROM Mandat"), 3);
}

void TestClients::moveToCompleteFolderOverwritesNothing() {
    Installation in;
    const QString target = in.env.root() + "/kopie";
    QVERIFY(QDir().mkpath(target));
    for (const char* name : {"Mand.mdb", "Mand_1.mdb", "Kunden.grd", "Artikel.grd"})
        QVERIFY(QFile::copy(in.data(name), target + "/" + QString::fromLatin1(name).toLower()));
    // This layout differs from the live one, so an overwrite would show.
    writeFile(target + "/kunden.grd", "their own layout");
    QCOMPARE(PrepareDirectory(target), DirectoryReadiness::Existed);
    const MoveOutcome moved = MoveDataDirectory(target, false);
    QVERIFY(moved.moved());
    // Nothing was created or copied, so there is no message at all.
    QVERIFY(moved.messages.isEmpty());
    QVERIFY(in.dialogs.messages().isEmpty());
    QCOMPARE(ReadTestFile(target + "/kunden.grd"), QByteArray("their own layout"));
    QVERIFY(!QFileInfo::exists(target + "/Kunden.grd"));
    QCOMPARE(state().DataPath, target);
}

void TestClients::backupIntoMissingFolder() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    Installation in;
    writeFile(in.data("Mand_1.tpl/Rechnung.rtf"), "{\\rtf1 R}");
    // Two levels of the folder are missing; PrepareDirectory creates both after Yes.
    const QString target = in.env.root() + "/sicherung/heute";
    in.dialogs.answer(MsgResult::Yes);
    QCOMPARE(PrepareDirectory(target), DirectoryReadiness::Created);
    QVERIFY(BackupClient(target));
    // The message names the client saved and where it went.
    QCOMPARE(in.dialogs.prompts().last(),
             GetText(Text::DataHasBeenSaved) + "\n\n" +
                 GetText(Text::ClientSavedSaveAnotherClient)
                     .arg("1", state().clientName, QDir::toNativeSeparators(target)));
    // The client's name is not empty, so the message comparison above really includes it.
    QVERIFY(!state().clientName.isEmpty());
    for (const char* name :
         {"Mand.mdb", "Mand_1.mdb", "Kunden.grd", "Artikel.grd", "Mand_1.tpl/Rechnung.rtf"})
        QVERIFY2(QFileInfo::exists(target + "/" + name), name);
    // The backed-up client database holds as many addresses as the live one.
    QCOMPARE(scalarInt(target + "/Mand_1.mdb", "SELECT count(*) FROM Adressen"),
             scalarInt(in.data("Mand_1.mdb"), "SELECT count(*) FROM Adressen"));
}

// The next backup starts where the last one went, or at home before the first (and when that
// folder is gone), never at the root of the disk.
void TestClients::backupStartsInLastBackupFolder() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    Installation in;
    // Before any backup, the starting folder is the home folder.
    QCOMPARE(BackupStartDirectory(), QDir::homePath());
    const QString folder = in.backup("sicherung");
    QCOMPARE(BackupStartDirectory(), folder);
    // Once the last backup's folder is gone, the start falls back to home.
    QVERIFY(QDir(folder).removeRecursively());
    QCOMPARE(BackupStartDirectory(), QDir::homePath());
}

// An earlier backup in the folder is not overwritten with a damaged database.
void TestClients::backupRefusesDamagedDatabase() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    Installation in;
    const QString backup = in.backup("sicherung");
    const QByteArray earlier = ReadTestFile(backup + "/Mand_1.mdb");
    // Breaks the Adressen table of the live client database.
    QVERIFY(DamageTable(in.data("Mand_1.mdb"), "Adressen"));
    const BackupOutcome outcome = BackUpClientFiles(backup);
    QVERIFY(!outcome.done);
    // Nothing is shown by the backup itself: the backup dialog tells it.
    QVERIFY(in.dialogs.messages().isEmpty());
    QCOMPARE(outcome.message.icon, MsgIcon::Critical);
    QCOMPARE(outcome.message.title, GetText(Text::Error));
    const QString message = outcome.message.text;
    // The message names the damaged file and ends by saying the earlier backup is kept; the
    // healthy directory database is not named.
    QVERIFY2(message.startsWith(GetText(Text::DamagedDatabaseFilePleaseRestore) + "\n\n" +
                                in.data("Mand_1.mdb") + "\n"),
             qPrintable(message));
    QVERIFY(message.endsWith("\n\n" + GetText(Text::NothingBackedUpEarlierBackup)));
    QVERIFY(!message.contains(in.data("Mand.mdb")));
    QCOMPARE(ReadTestFile(backup + "/Mand_1.mdb"), earlier);
}

void TestClients::backupPassesOverOnlyMissingLayouts_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("backedUp");
    // A missing layout file is passed over and the backup succeeds; a missing client database
    // makes it fail.
    QTest::newRow("layout never saved") << "Kunden.grd" << true;
    QTest::newRow("client database") << "Mand_1.mdb" << false;
}

void TestClients::backupPassesOverOnlyMissingLayouts() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    QFETCH(QString, missing);
    QFETCH(bool, backedUp);
    Installation in;
    QVERIFY(QFile::remove(in.data(missing)));
    const QString target = in.env.root() + "/sicherung";
    QVERIFY(QDir().mkpath(target));
    QCOMPARE(BackupClient(target), backedUp);
    // Either way there is exactly one message: the success note or the copy error.
    QCOMPARE(in.dialogs.messages().size(), 1);
    if (backedUp) {
        QCOMPARE(in.dialogs.prompts().size(), 1);
        QVERIFY(in.dialogs.prompts().first().startsWith(GetText(Text::DataHasBeenSaved)));
        for (const char* name : {"Mand.mdb", "Mand_1.mdb", "Artikel.grd"})
            QVERIFY2(QFileInfo::exists(target + "/" + name), name);
        QVERIFY(!QFileInfo::exists(target + "/" + missing));
    } else {
        QVERIFY(in.dialogs.messages().first().prompt.startsWith(
            GetText(Text::ErrorWhenTryingCopyFile)));
        QCOMPARE(in.dialogs.messages().first().title, GetText(Text::Error));
    }
}

void TestClients::restoreRefusedInsideDataDirectory() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    Installation in;
    const QByteArray before = ReadTestFile(in.data("Mand_1.mdb"));
    // The path differs from the live file only in case and is still refused, with no overwrite
    // question built.
    const RestorePlan plan = PlanRestore(in.data("mand_1.MDB"));
    QVERIFY(!plan.proceed);
    QCOMPARE(plan.refusal.text, GetText(Text::NotBackupFile));
    QVERIFY(plan.question.isEmpty());
    QVERIFY(in.dialogs.messages().isEmpty());

    // Through RestoreClient the refusal is the only prompt, and the live file keeps its bytes.
    in.dialogs.answerPath(in.data("mand_1.MDB"));
    RestoreClient();
    QCOMPARE(in.dialogs.prompts(), QStringList({GetText(Text::NotBackupFile)}));
    QCOMPARE(ReadTestFile(in.data("Mand_1.mdb")), before);
}

void TestClients::restoreAsksBeforeOverwriting() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    Installation in;
    const QString backup = in.env.root() + "/sicherung";
    QVERIFY(QDir().mkpath(backup));
    writeFile(in.data("Mand_1.tpl/Rechnung.rtf"), "{\\rtf1 R}");
    QVERIFY(BackupClient(backup));
    {
        Database live;
        QVERIFY(live.open(in.data("Mand_1.mdb")));
        // Emptying the live addresses makes the effect of a restore visible.
        QVERIFY(live.exec("DELETE FROM Adressen"));
    }
    in.dialogs.clear();
    in.dialogs.answerPath(backup + "/Mand_1.mdb");
    // No: the question is the only message, and the empty table stays empty.
    in.dialogs.answer(MsgResult::No);
    RestoreClient();
    QCOMPARE(in.dialogs.messages().size(), 1);
    const MessageRequest& question = in.dialogs.messages().first();
    // It says that the client's whole data is replaced, by a backup of which date.
    const QDateTime made = QFileInfo(backup + "/Mand_1.mdb").lastModified();
    // The prompt joins three texts. The backup's date is the file's modification time, written in
    // the client's locale with hours and minutes added, followed by the client's number and name.
    QCOMPARE(question.prompt,
             GetText(Text::FileAlreadyExisting) + ". " +
                 GetText(Text::BackupReplacesAllDataClient)
                     .arg(TodayText(made.date(), state().locale) + made.toString(" HH:mm"), "1",
                          state().clientName) +
                 "\n\n" + GetText(Text::DoYouWantOverwrite));
    // The question's default button is index 1.
    QCOMPARE(question.defaultButton, 1);
    QCOMPARE(scalarInt(in.data("Mand_1.mdb"), "SELECT count(*) FROM Adressen"), 0);

    // Yes restores, also while a window holds the database open.
    Database window;
    QVERIFY(window.open(in.data("Mand_1.mdb")));
    in.dialogs.clear();
    in.dialogs.answerPath(backup + "/Mand_1.mdb");
    in.dialogs.answer(MsgResult::Yes);
    RestoreClient();
    QCOMPARE(in.dialogs.prompts().last(), GetText(Text::DataHasBeenRestored));
    // The open connection sees the restored rows, more than 20 in the sample.
    QVERIFY(window.scalar("SELECT count(*) FROM Adressen").toInt() > 20);
    // A complete restore needs none of the copies of the replaced files.
    QCOMPARE(keptBeforeRestore(in.env.dataDirectory()), QStringList());
}

void TestClients::restoreReportsWhatCouldNotBeRestored() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    Installation in;
    // A backup made for client 2: client 1's database and templates are not in it.
    const QString backup = in.env.root() + "/sicherung2";
    QVERIFY(QDir().mkpath(backup));
    QVERIFY(QFile::copy(in.data("Mand.mdb"), backup + "/Mand.mdb"));
    QVERIFY(QFile::copy(in.env.startDirectory() + "/empty.mdb", backup + "/Mand_2.mdb"));
    // The chosen file belongs to client 2, but the restore looks for the current client 1's files
    // and reports them as not restorable.
    in.dialogs.answerPath(backup + "/Mand_2.mdb");
    RestoreClient();
    QCOMPARE(in.dialogs.messages().size(), 1);
    const QString report = in.dialogs.messages().first().prompt;
    QVERIFY(report.startsWith(GetText(Text::FollowingFilesCouldNotRestored)));
    QVERIFY(report.contains(backup + "/Mand_1.mdb"));
    QVERIFY(report.contains(backup + "/Mand_1.tpl"));
    QVERIFY(!in.dialogs.shown(GetText(Text::DataHasBeenRestored)));
}

void TestClients::restoreChecksEverySourceFirst_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("spoil");
    QTest::newRow("directory database is text") << "Mand.mdb"
                                                << "text";
    QTest::newRow("client database is text") << "Mand_1.mdb"
                                             << "text";
    QTest::newRow("client database of another program") << "Mand_1.mdb"
                                                        << "foreign";
    QTest::newRow("client database as directory database") << "Mand.mdb"
                                                           << "client";
    QTest::newRow("client database damaged") << "Mand_1.mdb"
                                             << "damaged";
}

// One unusable source and nothing is restored: the live files stay exactly as they were.
void TestClients::restoreChecksEverySourceFirst() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    QFETCH(QString, file);
    QFETCH(QString, spoil);
    Installation in;
    const QString backup = in.backup("sicherung");
    const QString spoilt = backup + "/" + file;
    // text is not a database, foreign is a database without the program's tables, client puts a
    // client database where the directory database belongs, and damaged breaks Adressen.
    if (spoil == "text") {
        writeFile(spoilt, "Kunde;Ort\n1001;Bern\n");
    } else if (spoil == "foreign") {
        QVERIFY(QFile::remove(spoilt));
        Database foreign;
        QVERIFY(foreign.create(spoilt));
        QVERIFY(foreign.exec("CREATE TABLE Notizen (Text TEXT)"));
    } else if (spoil == "client") {
        QVERIFY(QFile::remove(spoilt));
        QVERIFY(QFile::copy(backup + "/Mand_1.mdb", spoilt));
    } else {
        QVERIFY(DamageTable(spoilt, "Adressen"));
    }
    // The live data change after the backup and the directory connection is closed, so the byte
    // comparisons read settled files.
    QVERIFY(in.directory.exec("UPDATE Mandat SET Name = 'Nach der Sicherung'"));
    in.directory.close();
    writeFile(in.data("Mand_1.tpl/Rechnung.rtf"), "{\\rtf1 neu}");
    const QByteArray directoryBefore = ReadTestFile(in.data("Mand.mdb"));
    const QByteArray clientBefore = ReadTestFile(in.data("Mand_1.mdb"));

    const QString report = in.restore(backup);
    // The report names the spoilt file first and ends by saying nothing was restored.
    QVERIFY2(
        report.startsWith(GetText(Text::FollowingFilesCouldNotRestored) + "\n\n" + spoilt + ": "),
        qPrintable(report));
    QVERIFY(report.endsWith(GetText(Text::NothingRestoredDataUnchanged)));
    QCOMPARE(ReadTestFile(in.data("Mand.mdb")), directoryBefore);
    QCOMPARE(ReadTestFile(in.data("Mand_1.mdb")), clientBefore);
    QCOMPARE(ReadTestFile(in.data("Mand_1.tpl/Rechnung.rtf")), QByteArray("{\\rtf1 neu}"));
    // No before-restore copies are left behind.
    QCOMPARE(keptBeforeRestore(in.env.dataDirectory()), QStringList());
    // The next start finds usable databases.
    QCOMPARE(ResolveDataAndClient(), StartupResult::Continue);
}

// A restore that gets only part of the way names what was restored and what was not, and
// keeps the files it replaced.
void TestClients::restoreReportsEachFileAndKeepsReplacedOnes() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    Installation in;
    // Brief.rtf is included in the backup and is later replaced live by a folder of that name.
    writeFile(in.data("Mand_1.tpl/Brief.rtf"), "{\\rtf1 B}");
    const QString backup = in.backup("sicherung");
    const int addresses = scalarInt(in.data("Mand_1.mdb"), "SELECT count(*) FROM Adressen");
    QVERIFY(in.directory.exec("DELETE FROM DokVorlagen"));
    {
        Database live;
        QVERIFY(live.open(in.data("Mand_1.mdb")));
        QVERIFY(live.exec("DELETE FROM Adressen"));
    }
    writeFile(in.data("Mand_1.tpl/Rechnung.rtf"), "{\\rtf1 neu}");
    // A folder where the template was cannot be replaced by the file.
    QVERIFY(QFile::remove(in.data("Mand_1.tpl/Brief.rtf")));
    QVERIFY(QDir().mkpath(in.data("Mand_1.tpl/Brief.rtf")));

    // The report splits into four paragraphs: the header, the single failure, the restored files
    // and the kept copies.
    const QStringList parts = in.restore(backup).split("\n\n");
    const QStringList kept = keptBeforeRestore(in.env.dataDirectory());
    // Three copies are kept: the directory database, the client database and the template folder.
    QCOMPARE(kept.size(), 3);
    const QString keptDirectory = in.data(kept.filter(QRegularExpression("^Mand-.*mdb$")).value(0));
    const QString keptClient = in.data(kept.filter(QRegularExpression("^Mand_1-.*mdb$")).value(0));
    const QString keptTemplates = in.data(kept.filter(".tpl").value(0));
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts[0], GetText(Text::FollowingFilesCouldNotRestored));
    // The failure entry takes a single line.
    QVERIFY2(parts[1].startsWith(backup + "/Mand_1.tpl/Brief.rtf: ") && !parts[1].contains('\n'),
             qPrintable(parts[1]));
    QCOMPARE(parts[2], GetText(Text::TheseFilesWereRestored) + "\n" + in.data("Mand.mdb") + "\n" +
                           in.data("Mand_1.mdb") + "\n" + in.data("Mand_1.tpl/Rechnung.rtf"));
    QCOMPARE(parts[3], GetText(Text::ReplacedFilesHaveBeenKept) + "\n" + keptDirectory + "\n" +
                           keptClient + "\n" + keptTemplates + "/Rechnung.rtf");
    // The restored database has its addresses back, while its kept copy holds the emptied table.
    QCOMPARE(scalarInt(in.data("Mand_1.mdb"), "SELECT count(*) FROM Adressen"), addresses);
    QCOMPARE(scalarInt(keptClient, "SELECT count(*) FROM Adressen"), 0);
    QCOMPARE(ReadTestFile(keptTemplates + "/Rechnung.rtf"), QByteArray("{\\rtf1 neu}"));
    QCOMPARE(ReadTestFile(in.data("Mand_1.tpl/Rechnung.rtf")), QByteArray("{\\rtf1 R}"));
}

// The two databases come from one backup or stay as they were: when the client database
// cannot be restored, the directory database already restored is put back.
void TestClients::restorePutsDirectoryBackWhenClientDatabaseFails() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    Installation in;
    const QString backup = in.backup("sicherung");
    // The name changed after the backup shows whether the directory database ends up restored or
    // put back.
    QVERIFY(in.directory.exec("UPDATE Mandat SET Name = 'Nach der Sicherung'"));
    // A folder where the client database was cannot be replaced by the file.
    QVERIFY(QFile::remove(in.data("Mand_1.mdb")));
    QVERIFY(QDir().mkpath(in.data("Mand_1.mdb")));

    const QString report = in.restore(backup);
    QVERIFY2(report.startsWith(GetText(Text::FollowingFilesCouldNotRestored) + "\n\n" + backup +
                               "/Mand_1.mdb: "),
             qPrintable(report));
    // The report also lists the backup's other sources as not restored, says nothing was restored,
    // and names the kept copies.
    QVERIFY(report.contains("\n" + backup + "/Mand.mdb\n" + backup + "/Mand_1.tpl\n\n" +
                            GetText(Text::NothingRestoredDataUnchanged) + "\n\n" +
                            GetText(Text::ReplacedFilesHaveBeenKept) + "\n"));
    // The name from after the backup is still there, so the directory database was put back.
    QCOMPARE(in.directory.scalar("SELECT Name FROM Mandat WHERE Nr = 1").toString(),
             QString("Nach der Sicherung"));
    // Exactly one before-restore copy remains.
    QCOMPARE(keptBeforeRestore(in.env.dataDirectory()).size(), 1);
}

// A client on a server is backed up as a data directory of files: the backup replaces an
// earlier one in the folder whole, opens as files, copies to a fresh server, and restores the
// client's rows, its directory record and its files on the server.
void TestClients::serverClientBackupAndRestore() {
    if (!TestLocations::onServer())
        QSKIP("a client on a server");
    Installation in;
    writeFile(TemplateFolder(1) + "/Notiz.rtf", "{\\rtf1 Notiz}");
    // A nested folder checks that subfolders of the templates are backed up and restored too.
    writeFile(TemplateFolder(1) + "/Archiv/Rechnung-1.pdf", "%PDF archived");
    QVERIFY(SyncCurrentClientFiles().ok);
    const int addresses = in.client.scalar("SELECT count(*) FROM Adressen").toInt();
    QVERIFY(addresses > 20);

    const QString target = in.env.root() + "/sicherung";
    QVERIFY(QDir().mkpath(target));
    // A stale file from an earlier backup; the folder is replaced whole, so the file must be gone.
    writeFile(target + "/Mand_1.tpl/Alt.rtf", "an earlier backup's template");
    QVERIFY(BackupClient(target));
    QVERIFY(BackupClient(target));  // the second replaces the first
    QCOMPARE(in.dialogs.prompts().last(),
             GetText(Text::DataHasBeenSaved) + "\n\n" +
                 GetText(Text::ClientSavedSaveAnotherClient)
                     .arg("1", state().clientName, QDir::toNativeSeparators(target)));
    // The folder holds exactly the five entries of a data directory of files, and nothing else.
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Artikel.grd", "Kunden.grd", "Mand.mdb", "Mand_1.mdb", "Mand_1.tpl"}));
    QCOMPARE(ReadTestFile(target + "/Mand_1.tpl/Notiz.rtf"), QByteArray("{\\rtf1 Notiz}"));
    QCOMPARE(ReadTestFile(target + "/Mand_1.tpl/Archiv/Rechnung-1.pdf"),
             QByteArray("%PDF archived"));
    QVERIFY(!QFileInfo::exists(target + "/Mand_1.tpl/Alt.rtf"));
    QCOMPARE(scalarInt(target + "/Mand_1.mdb", "SELECT count(*) FROM Adressen"), addresses);
    QCOMPARE(scalarInt(target + "/Mand.mdb", "SELECT count(*) FROM Mandat WHERE Nr = 1"), 1);
    // The backup is a data directory of files, which goes to a fresh server as it is.
    const DataCopyOutcome copy = CopyDataDirectory(target, in.locations.freshServerDataDirectory());
    QVERIFY2(copy.complete(), qPrintable(copy.error));

    // The client changes after the backup; the restore brings back the backup's state.
    QVERIFY(in.client.exec("DELETE FROM Adressen"));
    QVERIFY(in.directory.exec("UPDATE Mandat SET Name = 'Nach der Sicherung' WHERE Nr = 1"));
    QVERIFY(QFile::remove(TemplateFolder(1) + "/Notiz.rtf"));
    writeFile(TemplateFolder(1) + "/Neu.rtf", "{\\rtf1 Neu}");
    QVERIFY(SyncCurrentClientFiles().ok);
    in.dialogs.clear();
    QCOMPARE(in.restore(target), GetText(Text::DataHasBeenRestored));
    // The overwrite question was asked first.
    QCOMPARE(in.dialogs.messages().first().prompt.left(GetText(Text::FileAlreadyExisting).size()),
             GetText(Text::FileAlreadyExisting));
    QCOMPARE(in.client.scalar("SELECT count(*) FROM Adressen").toInt(), addresses);
    QVERIFY(in.directory.scalar("SELECT Name FROM Mandat WHERE Nr = 1").toString() !=
            "Nach der Sicherung");
    QCOMPARE(ReadTestFile(TemplateFolder(1) + "/Notiz.rtf"), QByteArray("{\\rtf1 Notiz}"));
    // A template added after the backup is removed by the restore.
    QVERIFY(!QFileInfo::exists(TemplateFolder(1) + "/Neu.rtf"));
    QCOMPARE(ReadTestFile(TemplateFolder(1) + "/Archiv/Rechnung-1.pdf"),
             QByteArray("%PDF archived"));
}

// A backup with a damaged database restores nothing on a server either.
void TestClients::serverRestoreChecksTheBackupFirst() {
    if (!TestLocations::onServer())
        QSKIP("a client on a server");
    Installation in;
    const QString target = in.env.root() + "/sicherung";
    QVERIFY(QDir().mkpath(target));
    QVERIFY(BackupClient(target));
    // The backup's copy is damaged after it was made.
    QVERIFY(DamageTable(target + "/Mand_1.mdb", "Adressen"));
    const int addresses = in.client.scalar("SELECT count(*) FROM Adressen").toInt();
    // A live change to check against: Artikel stays empty, so nothing from the backup was written.
    QVERIFY(in.client.exec("DELETE FROM Artikel"));
    const RestoreOutcome outcome = RestoreClientFiles(target);
    // With one unusable source, restored stays empty and notRestored holds a single entry, for the
    // client database.
    QVERIFY(outcome.restored.isEmpty());
    QVERIFY2(outcome.notRestored.size() == 1, qPrintable(outcome.notRestored.join("\n")));
    QVERIFY(outcome.notRestored.first().startsWith(target + "/Mand_1.mdb: "));
    QCOMPARE(in.client.scalar("SELECT count(*) FROM Adressen").toInt(), addresses);
    QCOMPARE(in.client.scalar("SELECT count(*) FROM Artikel").toInt(), 0);
}

// Another workstation that has the client open keeps restoring and deleting it from this one,
// and is named; a workstation without a sign of life for minutes no longer counts.
void TestClients::otherWorkstationsKeepTheClient() {
    Installation in;
    const QString backup = in.backup("sicherung");
    // This installation's own session is not listed among the others.
    QVERIFY(KeepSession(in.directory, 1));
    QVERIFY(OtherSessions(in.directory, 1).isEmpty());
    // Inserts a session for another workstation that started, and last gave a sign of life,
    // secondsAgo in the past, as UTC ISO text.
    const auto otherDesk = [&](const QString& key, int client, int secondsAgo) {
        const QString time =
            QDateTime::currentDateTimeUtc().addSecs(-secondsAgo).toString(Qt::ISODate);
        QVERIFY(
            in.directory.exec("INSERT INTO Sitzungen (Kennung, Arbeitsplatz, Benutzer, "
                              "MandNr, Seit, Lebenszeichen) VALUES (?, ?, ?, ?, ?, ?)",
                              {key, "kasse-" + key, "anna", client, time, time}));
    };
    otherDesk("2", 1, 30);
    otherDesk("3", 1, 600);  // ended without a word ten minutes ago
    const QList<Session> others = OtherSessions(in.directory, 1);
    // Only the session seen 30 seconds ago counts, and neither session is on client 2.
    QCOMPARE(others.size(), 1);
    QCOMPARE(others.first().workstation, QString("kasse-2"));
    QVERIFY(OtherSessions(in.directory, 2).isEmpty());

    const QString refused = in.restore(backup);
    // The restore is refused before any question, naming kasse-2 and its user.
    QVERIFY2(refused.startsWith(GetText(Text::OtherWorkstationsWorkingClientCan) +
                                "\n\nkasse-2 (anna), "),
             qPrintable(refused));
    QCOMPARE(in.dialogs.messages().size(), 1);  // no question, nothing restored

    const ClientRecord second = in.addClient("Zweigstelle");
    // With client 2 current, a workstation active on it at this moment blocks its deletion.
    MakeClientCurrent(in.directory, second.Nr);
    otherDesk("4", second.Nr, 0);
    in.dialogs.clear();
    QVERIFY(!DeleteCurrentClient(in.directory));
    QVERIFY(
        in.dialogs.prompts().first().startsWith(GetText(Text::OtherWorkstationsWorkingClientCan)));
    QCOMPARE(in.directory.scalar("SELECT count(*) FROM Mandat WHERE Nr = ?", {second.Nr}).toInt(),
             1);
    // Once that session is gone, the deletion goes ahead after Ok.
    QVERIFY(in.directory.exec("DELETE FROM Sitzungen WHERE Kennung = '4'"));
    in.dialogs.answer(MsgResult::Ok);
    QVERIFY(DeleteCurrentClient(in.directory));
    EndSession(in.directory);
    // Ending this session removes its row, leaving the sessions of workstations 2 and 3.
    QCOMPARE(in.directory.scalar("SELECT count(*) FROM Sitzungen").toInt(), 2);

    // Bringing an older directory up to date waits for them as well; a current directory has
    // nothing to wait for.
    QVERIFY(DirectoryUpgradeRefusal(in.directory).isEmpty());
    // Dropping Mandat's last schema column makes the directory look older, so an upgrade is
    // needed.
    QVERIFY(
        in.directory.exec("ALTER TABLE Mandat DROP COLUMN " + Schema::Mandat().fields.last().name));
    const QString waits = DirectoryUpgradeRefusal(in.directory);
    QVERIFY2(waits.startsWith(GetText(Text::UpgradeWaitsForOthers) + "\n\nkasse-2 (anna), "),
             qPrintable(waits));
    QVERIFY(in.directory.exec("DELETE FROM Sitzungen"));
    // With no sessions left, nothing holds the upgrade back, and afterwards no upgrade is needed.
    QVERIFY(DirectoryUpgradeRefusal(in.directory).isEmpty());
    QVERIFY(DirectoryNeedsUpgrade(in.directory));
    QVERIFY(UpgradeDirectoryDatabase(in.directory));
    QVERIFY(!DirectoryNeedsUpgrade(in.directory));
}

void TestClients::linksAreNeverFollowed_data() {
    QTest::addColumn<bool>("backup");    // the operation: backup, else restore
    QTest::addColumn<bool>("dataSide");  // the link is in the data directory, else in the backup
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("dangling");  // the link points at nothing
    const QString folder = "Mand_1.tpl";
    const QString file = "Mand_1.tpl/Rechnung.rtf";
    QTest::newRow("backup: live template folder") << true << true << folder << false;
    QTest::newRow("backup: live template") << true << true << file << false;
    QTest::newRow("backup: live directory database") << true << true << "Mand.mdb" << false;
    QTest::newRow("backup: template folder of the backup") << true << false << folder << false;
    QTest::newRow("backup: client database of the backup")
        << true << false << "Mand_1.mdb" << false;
    QTest::newRow("restore: template folder of the backup") << false << false << folder << false;
    QTest::newRow("restore: template of the backup") << false << false << file << false;
    QTest::newRow("restore: client database of the backup")
        << false << false << "Mand_1.mdb" << false;
    QTest::newRow("restore: live template") << false << true << file << false;
    // Brief.rtf is not in the data directory, so nothing is moved out and the link points at
    // nothing.
    QTest::newRow("restore: live template pointing at nothing")
        << false << true << "Mand_1.tpl/Brief.rtf" << true;
    QTest::newRow("restore: live template folder") << false << true << folder << false;
    QTest::newRow("restore: live directory database") << false << true << "Mand.mdb" << false;
}

// A link on either side of a backup or restore is named and nothing is copied: no file of the
// data directory, the backup or the place the link points to changes.
void TestClients::linksAreNeverFollowed() {
    if (TestLocations::onServer())
        QSKIP("backup and restore of files (a server's client: serverClientBackupAndRestore)");
    QFETCH(bool, backup);
    QFETCH(bool, dataSide);
    QFETCH(QString, path);
    QFETCH(bool, dangling);
    Installation in;
    const QString backupFolder = in.backup("sicherung");
    // Brief.rtf exists only in the backup.
    writeFile(backupFolder + "/Mand_1.tpl/Brief.rtf", "{\\rtf1 B}");
    // The live data differ from the backup, so that a copy through the link would change it.
    QVERIFY(in.directory.exec("UPDATE Mandat SET Name = 'Nach der Sicherung'"));
    in.directory.close();
    {
        Database live;
        QVERIFY(live.open(in.data("Mand_1.mdb")));
        QVERIFY(live.exec("DELETE FROM Adressen"));
    }
    writeFile(in.data("Mand_1.tpl/Rechnung.rtf"), "{\\rtf1 live}");

    // The entry moves out of its folder and a link takes its place.
    const QString outside = in.env.root() + "/outside";
    QVERIFY(QDir().mkpath(outside));
    const QString link = (dataSide ? in.env.dataDirectory() : backupFolder) + "/" + path;
    const QString pointee = outside + "/" + QFileInfo(path).fileName();
    // A folder moved out gets one more file, so a copy through the link would show in the trees.
    if (!dangling) {
        QVERIFY(QDir().rename(link, pointee));
        if (QFileInfo(pointee).isDir())
            writeFile(pointee + "/passwd", "root:x:0:0");
    }
    QVERIFY(QFile::link(pointee, link));

    // Snapshots of the three places, compared after the operation.
    const auto dataBefore = folderTree(in.env.dataDirectory());
    const auto backupBefore = folderTree(backupFolder);
    const auto outsideBefore = folderTree(outside);
    if (backup) {
        // The backup fails, names the link, and says the earlier backup is kept.
        QVERIFY(!BackupClient(backupFolder));
        QCOMPARE(in.dialogs.messages().size(), 1);
        const QString message = in.dialogs.messages().first().prompt;
        QCOMPARE(message, GetText(Text::FilesNeverCopiedThroughSymbolic) + "\n\n" + link + "\n\n" +
                              GetText(Text::NothingBackedUpEarlierBackup));
    } else {
        const QString report = in.restore(backupFolder);
        QCOMPARE(report, GetText(Text::FollowingFilesCouldNotRestored) + "\n\n" + link + ": " +
                             GetText(Text::SymbolicLinkNotFollowed) + "\n\n" +
                             GetText(Text::NothingRestoredDataUnchanged));
    }
    // No entry changed in the data directory, the backup or the outside folder.
    QCOMPARE(folderTree(in.env.dataDirectory()), dataBefore);
    QCOMPARE(folderTree(backupFolder), backupBefore);
    QCOMPARE(folderTree(outside), outsideBefore);
}

void TestClients::copyNeverFollowsLinks_data() {
    QTest::addColumn<bool>("sourceIsLink");
    QTest::addColumn<bool>("dangling");
    QTest::newRow("source") << true << false;
    QTest::newRow("target") << false << false;
    QTest::newRow("target pointing at nothing") << false << true;
}

// Whoever copies (moving the data directory, a new client): a link is never read or written
// through.
void TestClients::copyNeverFollowsLinks() {
    QFETCH(bool, sourceIsLink);
    QFETCH(bool, dangling);
    const TestEnvironment env;
    const QString pointee = env.root() + "/elsewhere.txt";
    const QString file = env.root() + "/file.txt";
    const QString link = env.root() + "/link.txt";
    writeFile(file, "file");
    if (!dangling)
        writeFile(pointee, "elsewhere");
    QVERIFY(QFile::link(pointee, link));
    // A link on either side makes the copy fail with SymbolicLink and name the link; neither file
    // is changed, and a dangling target is not created.
    const CopyResult result =
        sourceIsLink ? CopyFileConsistently(link, file) : CopyFileConsistently(file, link);
    QCOMPARE(result.error, CopyError::SymbolicLink);
    QVERIFY(result.detail.contains(link));
    QCOMPARE(ReadTestFile(file), QByteArray("file"));
    QCOMPARE(QFileInfo::exists(pointee), !dangling);
    if (!dangling)
        QCOMPARE(ReadTestFile(pointee), QByteArray("elsewhere"));
}

// A client's templates given to another client: linked templates are passed over, and a linked
// template folder on either side gets nothing.
void TestClients::templateCopyPassesOverLinks() {
    const TestEnvironment env;
    const QString data = env.dataDirectory();
    const QString outside = env.root() + "/outside";
    writeFile(outside + "/passwd", "root:x:0:0");
    writeFile(data + "/Mand_1.tpl/Rechnung.rtf", "{\\rtf1 R}");
    writeFile(data + "/Mand_1.tpl/Brief.rtf", "{\\rtf1 B}");
    QVERIFY(QFile::link(outside + "/passwd", data + "/Mand_1.tpl/System.rtf"));
    QVERIFY(QDir().mkpath(data + "/Mand_2.tpl"));
    QVERIFY(QFile::link(outside + "/passwd", data + "/Mand_2.tpl/Brief.rtf"));
    // The target number comes first. Only Rechnung.rtf is copied: System.rtf is a link in the
    // source, and Brief.rtf is a link in the target.
    QCOMPARE(CopyTemplates(2, 1, data, data), 1);
    QCOMPARE(ReadTestFile(data + "/Mand_2.tpl/Rechnung.rtf"), QByteArray("{\\rtf1 R}"));
    QVERIFY(!QFileInfo::exists(data + "/Mand_2.tpl/System.rtf"));
    QCOMPARE(ReadTestFile(outside + "/passwd"), QByteArray("root:x:0:0"));

    // A linked target folder receives nothing.
    QVERIFY(QFile::link(outside, data + "/Mand_3.tpl"));
    QCOMPARE(CopyTemplates(3, 1, data, data), 0);
    // From a linked source folder nothing is copied, and Mand_5.tpl is not even created.
    QVERIFY(QFile::link(outside, data + "/Mand_4.tpl"));
    QCOMPARE(CopyTemplates(5, 4, data, data), 0);
    // The outside folder still holds only its own file.
    QCOMPARE(QDir(outside).entryList(QDir::Files), QStringList{"passwd"});
    QVERIFY(!QFileInfo::exists(data + "/Mand_5.tpl"));
}

// Another workstation is in the middle of a large change: the copy waits for it and holds the
// committed state, complete and undamaged.
void TestClients::copyOfDatabaseBeingWrittenIsConsistent() {
    if (TestLocations::onServer())
        QSKIP("copies database files; a server keeps its databases as schemas");
    Installation in;
    const QString path = in.data("Mand_1.mdb");
    const int before = scalarInt(path, "SELECT count(*) FROM Adressen");
    // A raw SQLite handle writes to the file directly, beside the program's own connection.
    sqlite3* writer = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
    // A small cache makes the writer spill uncommitted pages into the file.
    sqlite3_exec(writer, "PRAGMA cache_size = 10; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // 3000 rows with 200-character memos keep the transaction open long after ten cache pages have
    // filled.
    for (int i = 0; i < 3000; ++i) {
        const QByteArray sql = QByteArray("INSERT INTO Adressen (KundenNr, Memo) VALUES ('x") +
                               QByteArray::number(i) + "', '" + QByteArray(200, 'm') + "')";
        QCOMPARE(sqlite3_exec(writer, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Commits 300 ms later on another thread while the copy is waiting.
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
    // The copy holds all 3000 new rows: the committed state.
    QCOMPARE(db.scalar("SELECT count(*) FROM Adressen").toInt(), before + 3000);
}

void TestClients::copyNeverReplacesDatabaseWithOtherFile() {
    if (TestLocations::onServer())
        QSKIP("copies database files; a server keeps its databases as schemas");
    Installation in;
    const QString text = in.env.root() + "/notiz.mdb";
    writeFile(text, "keine Datenbank");
    const QByteArray before = ReadTestFile(in.data("Mand_1.mdb"));
    // Copying a file that is no database over a database fails, and the target keeps its bytes.
    const CopyResult result = CopyFileConsistently(text, in.data("Mand_1.mdb"));
    QVERIFY(!result.ok());
    QCOMPARE(ReadTestFile(in.data("Mand_1.mdb")), before);
    // The other way round the file that is none is replaced, in one step.
    QVERIFY(CopyFileConsistently(in.data("Mand_1.mdb"), text).ok());
    QCOMPARE(scalarInt(text, "SELECT count(*) FROM Adressen"),
             scalarInt(in.data("Mand_1.mdb"), "SELECT count(*) FROM Adressen"));
    // No file with the .copying suffix is left next to the target.
    QVERIFY(!QFileInfo::exists(text + ".copying"));
}

QTEST_GUILESS_MAIN(TestClients)
#include "tst_clients.moc"
