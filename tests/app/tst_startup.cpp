/*
 * Tests the start-up path that resolves the data directory and the client, the upgrades of older
 * directory and client databases, and the base-data step that loads country-specific postal codes
 * and tax rates. Each test builds its own sample installation or program environment, scripts the
 * dialogs the start would show, and then checks the StartupResult, the messages, the program state
 * and the settings written back. Some situations exist only with a data folder of files or only
 * with a database server, so those tests skip themselves in the other kind of run.
 */
#include <QtTest>

#include "app/Startup.h"
#include "clients/ClientFiles.h"
#include "clients/DataCopy.h"
#include "clients/DirectoryUpgrade.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentHeader.h"
#include "masterdata/BaseDataStep.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/FileStore.h"
#include "store/SchemaSetup.h"
#include "store/ServerLogin.h"
#include "support/SampleInstallation.h"
#include "support/ServerLogins.h"

namespace {

// Settings go to the invoice program's current installation section, where the start reads them,
// so a test can choose which data directory or client the start uses.
void writeSetting(const QString& key, const QString& value) {
    SaveSetting(kAppInvoice, state().installationSection, key, value);
}

QString readSetting(const QString& key) {
    // The default "<absent>" tells a key that was never written apart from one written with an
    // empty value.
    return GetSetting(kAppInvoice, state().installationSection, key, QStringLiteral("<absent>"));
}

// Each call opens its own Database and returns -1 when it cannot be opened, so a count comparison
// fails on an unopenable database instead of reading stale numbers.
int count(const DatabaseLocation& location, const QString& sql, const QVariantList& values = {}) {
    Database db;
    if (!db.open(location))
        return -1;
    return db.scalar(sql, values).toInt();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Missing parent folders are created first. A failing QVERIFY in this void helper returns only
    // from the helper, so the calling test runs on and fails at a later check.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A client's database of the sample data directory, by its file name: the file of the
// folder, or the server's schema in a _pg run.
DatabaseLocation clientDatabase(const SampleDataDirectory& data, int number) {
    // Client databases are named Mand_ plus the client number, so 2 gives Mand_2.mdb.
    return ClientDatabaseLocation(data.location, QStringLiteral("Mand_%1.mdb").arg(number));
}

// What a message names a missing client database by.
QString missing(const SampleDataDirectory& data, int number) {
    // Built the same way as the start's own message, the display name, a space and the
    // missing-file text, so prompts can be compared exactly.
    return clientDatabase(data, number).displayName() + ' ' + GetText(Text::MissingDBFile);
}

// The sample installation started with a Swiss locale, as the base-data step finds it.
struct SwissStart {
    // Members are built in declaration order, so the sample installation and the scripted dialogs
    // exist before the constructor body runs the start.
    SampleDataDirectory data;
    TestEnvironment& env = data.env;
    ScriptedDialogs dialogs;
    StartupResult started;
    DatabaseLocation client;

    SwissStart() {
        started = ResolveDataAndClient();
        // The country code is set after the start, replacing whatever the start read, and before
        // any base-data step runs.
        state().locale.countryCode = "41";
        // Read after the start, so it is the database of the client the start chose.
        client = CurrentClientDatabase();
    }
};

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void germanStartReadsSampleClient();
    void firstEnglishStartCopiesEnglishSeeds();
    void englishSeedsAreNotUsedByAGermanStart();
    void missingClientDatabaseFallsBackToSampleClient();
    void missingSampleClientEndsProgram();
    void unreachableDataDirectoryFallsBack();
    // Each _data slot fills rows for the test of the same name, and QTest runs that test once per
    // row.
    void unreachableServerOffersLocalData_data();
    void unreachableServerOffersLocalData();
    void serverPasswordIsAskedAtStart_data();
    void serverPasswordIsAskedAtStart();
    void foreignDirectoryDatabaseIsReportedNotCrashed();
    void oldTemplateTableIsUpgraded();
    void currentTemplateTableIsLeftAlone();
    void olderClientDatabaseGainsNewColumns();
    void baseDataStepLoadsOnceForSwitzerland();
    void baseDataStepForUnknownCountryWritesTaxRows();
    void baseDataStepTakesOverTemplatesOfSourceClient();
    void baseDataStepReportsDamagedClientDatabase();
    void baseDataStepTellsAboutBadDataFiles_data();
    void baseDataStepTellsAboutBadDataFiles();
};

void TestStartup::germanStartReadsSampleClient() {
    SampleDataDirectory data;
    ScriptedDialogs dialogs;
    QCOMPARE(ResolveDataAndClient(), StartupResult::Continue);
    // On failure the prompts are joined into the message, so the log shows what the start asked.
    QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.prompts().join('|')));
    QCOMPARE(state().DataPath, data.location);
    QCOMPARE(state().MandNr, 1);
    QCOMPARE(state().DBName, QString("Mand_1.mdb"));
    QVERIFY(!state().clientName.isEmpty());
    QCOMPARE(state().Pfad, QString("Bilanzo"));
    // The sample client's later fiscal year is its current accounting file.
    QCOMPARE(state().currentAccountingFile, QString("Muster2026.aci"));
}

void TestStartup::firstEnglishStartCopiesEnglishSeeds() {
    // Only a data folder of files can receive copied seed databases, hence the skip on a server.
    if (TestLocations::onServer())
        QSKIP("copies seed files inside the data folder");
    TestEnvironment env;
    env.installProgram(/*english=*/true);
    writeSetting("Sprache", "1");
    // The language setting must be read before the start, so the text offset of 4000 that value 1
    // gives is in effect when the start copies seeds.
    ReadLanguageSetting();
    QCOMPARE(state().languageOffset, 4000);
    ScriptedDialogs dialogs;
    QCOMPARE(ResolveDataAndClient(), StartupResult::Continue);
    QVERIFY(QFileInfo::exists(env.startDirectory() + "/empty.mdb"));
    QVERIFY(QFileInfo::exists(env.dataDirectory() + "/Mand.mdb"));
    QVERIFY(QFileInfo::exists(env.dataDirectory() + "/Mand_1.mdb"));
    QVERIFY(dialogs.messages().isEmpty());
    QCOMPARE(state().MandNr, 1);
}

void TestStartup::englishSeedsAreNotUsedByAGermanStart() {
    if (TestLocations::onServer())
        QSKIP("looks for the directory database among the files of the data folder");
    TestEnvironment env;
    env.installProgram(/*english=*/true);
    ScriptedDialogs dialogs;
    // The language setting stays at its default, so the start copies no English seeds, finds no
    // directory database Mand.mdb and ends with one error that names it.
    QCOMPARE(ResolveDataAndClient(), StartupResult::EndProgram);
    QVERIFY(!QFileInfo::exists(env.startDirectory() + "/empty.mdb"));
    QCOMPARE(dialogs.messages().size(), 1);
    const MessageRequest& m = dialogs.messages().first();
    QCOMPARE(m.prompt, env.dataDirectory() + "/Mand.mdb " + GetText(Text::MissingDBFile));
    QCOMPARE(m.title, GetText(Text::Error));
}

void TestStartup::missingClientDatabaseFallsBackToSampleClient() {
    SampleDataDirectory data;
    writeSetting("MandNr", "7");
    ScriptedDialogs dialogs;
    QCOMPARE(ResolveDataAndClient(), StartupResult::Continue);
    // Client 7 has no database, so the start first reports it missing and then announces the
    // sample client before loading client 1.
    QCOMPARE(dialogs.prompts(), QStringList({missing(data, 7), GetText(Text::LoadingSampleDB)}));
    QCOMPARE(state().MandNr, 1);
    // The fallback is saved, so the setting now names client 1.
    QCOMPARE(readSetting("MandNr"), QString("1"));
    QCOMPARE(state().DBName, QString("Mand_1.mdb"));
}

// Client 3 is not there at all; the sample client keeps its row in the directory, but its
// database is gone (a file removed, a server schema set aside).
void TestStartup::missingSampleClientEndsProgram() {
    SampleDataDirectory data;
    if (TestLocations::onServer()) {
        Database sample;
        QVERIFY(sample.open(clientDatabase(data, 1)));
        // A server has no file to delete, so the sample client's schema is set aside; its
        // directory row stays but its database counts as missing.
        QVERIFY(sample.setAsideServerSchema());
    } else {
        QVERIFY(QFile::remove(data.env.dataDirectory() + "/Mand_1.mdb"));
    }
    writeSetting("MandNr", "3");
    ScriptedDialogs dialogs;
    QCOMPARE(ResolveDataAndClient(), StartupResult::EndProgram);
    // Client 3 is tried first and then the fallback to client 1, giving two missing-database
    // prompts in that order; there is no further fallback, so the program ends.
    QCOMPARE(dialogs.prompts(), QStringList({missing(data, 3), missing(data, 1)}));
}

void TestStartup::unreachableDataDirectoryFallsBack() {
    if (TestLocations::onServer())
        QSKIP("a folder as the data directory");
    TestEnvironment env;
    env.installProgram();
    // The folder under the test root is never created, so it stands for a share that cannot be
    // reached.
    const QString share = env.root() + "/offline-share/data";
    writeSetting("DataPath", share);
    ScriptedDialogs dialogs;
    QCOMPARE(ResolveDataAndClient(), StartupResult::Continue);
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(dialogs.messages().first().prompt, GetText(Text::DataDirectoryCannotAccessed) + share +
                                                    "\n\n" + GetText(Text::SettingDataDirectory) +
                                                    env.dataDirectory());
    QCOMPARE(state().DataPath, env.dataDirectory());
    // The local folder is used for this run only: the saved DataPath still names the share.
    QCOMPARE(readSetting("DataPath"), share);
}

// A data directory on a server that cannot be read is named with the server's reason; the local
// data directory is used only when the user says so: the default answer ends the program.
void TestStartup::unreachableServerOffersLocalData_data() {
    QTest::addColumn<bool>("workLocally");
    QTest::newRow("works locally") << true;
    QTest::newRow("default answer") << false;
}

void TestStartup::unreachableServerOffersLocalData() {
    QFETCH(bool, workLocally);
    if (!TestLocations::onServer())
        QSKIP("asks the test server");
    TestEnvironment env;
    env.installProgram();
    // The server answers, but holds no such database.
    QString uri = TestLocations::serverUri();
    // Everything up to and including the last slash is kept and only the database name is
    // replaced, so a URI ending in /db becomes one ending in /absent.
    uri.truncate(uri.lastIndexOf('/') + 1);
    uri += QStringLiteral("absent");
    writeSetting("DataPath", uri);
    ScriptedDialogs dialogs;
    // Without a scripted answer the dialog returns its default, which must end the program.
    if (workLocally)
        dialogs.answer(MsgResult::Yes);
    QCOMPARE(ResolveDataAndClient(),
             workLocally ? StartupResult::Continue : StartupResult::EndProgram);
    QCOMPARE(dialogs.messages().size(), 1);
    const QString prompt = dialogs.messages().first().prompt;
    // The prompt has three parts: the server's name on its first line, the server's reason quoting
    // the database name, and the offer to use the local data directory.
    QVERIFY2(prompt.startsWith(GetText(Text::DatabaseServerCannotReachedHolds)
                                   .arg(DirectoryDatabaseLocation(uri).serverName()) +
                               "\n"),
             qPrintable(prompt));
    QVERIFY2(prompt.contains("\"absent\""), qPrintable(prompt));
    QVERIFY2(
        prompt.endsWith("\n\n" + GetText(Text::WorkLocalDataDirectory).arg(env.dataDirectory())),
        qPrintable(prompt));
    // Whatever the answer, the saved DataPath keeps the server URI.
    QCOMPARE(readSetting("DataPath"), uri);
    if (workLocally) {
        QCOMPARE(state().DataPath, env.dataDirectory());
        QCOMPARE(state().DBName, QString("Mand_1.mdb"));
    }
}

// A server that asks for a password libpq does not know gets it asked for before the main
// window, as often as the user types a wrong one; without one the start ends as for a server that
// cannot be reached.
void TestStartup::serverPasswordIsAskedAtStart_data() {
    // The placeholder exists because the real password is known only once ServerLogins is set up
    // in the test.
    QTest::addColumn<QStringList>("typed");  // "<right>" for the server's password
    QTest::addColumn<bool>("started");
    QTest::newRow("right password") << QStringList{"<right>"} << true;
    QTest::newRow("wrong, then right") << QStringList{"falsch", "<right>"} << true;
    QTest::newRow("none") << QStringList{} << false;
}

void TestStartup::serverPasswordIsAskedAtStart() {
    QFETCH(QStringList, typed);
    QFETCH(bool, started);
    if (!TestLocations::onServer())
        QSKIP("asks the test server");
    SampleDataDirectory data;
    ServerLogins logins(data.env.root() + "/pgpass", false);
    ScriptedDialogs dialogs;
    for (const QString& password : std::as_const(typed))
        dialogs.answerText(password == "<right>" ? logins.serverPassword() : password);
    QCOMPARE(ResolveDataAndClient(), started ? StartupResult::Continue : StartupResult::EndProgram);

    const DatabaseLocation directory = DirectoryDatabaseLocation(data.location);
    const QList<InputRequest>& asked = dialogs.inputs();
    // A successful start asks once per typed answer; with nothing scripted, the start asks once
    // and then gives up.
    QCOMPARE(asked.size(), started ? typed.size() : 1);
    for (int i = 0; i < asked.size(); ++i) {
        QVERIFY(asked[i].secret);
        // The first prompt says the server asks for a password and each later one says the last
        // was wrong; each is followed by a line naming the server.
        QCOMPARE(asked[i].prompt, GetText(i == 0 ? Text::ServerAsksPassword : Text::PasswordWrong) +
                                      "\n" +
                                      GetText(Text::Password540).arg(directory.serverName()));
    }
    if (started) {
        QCOMPARE(state().DataPath, data.location);
        QCOMPARE(state().DBName, QString("Mand_1.mdb"));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.prompts().join('\n')));
    } else {
        QCOMPARE(dialogs.messages().size(), 1);
        // The failure reads like the message for an unreachable server, with the password request
        // as its reason.
        QVERIFY2(dialogs.messages().first().prompt.startsWith(
                     GetText(Text::DatabaseServerCannotReachedHolds).arg(directory.serverName()) +
                     "\n" + GetText(Text::ServerAsksPassword) + ' '),
                 qPrintable(dialogs.messages().first().prompt));
    }
    // Clears the password kept for this session so it does not carry over to the next row or test.
    KeepSessionPassword(directory, QString());
}

void TestStartup::foreignDirectoryDatabaseIsReportedNotCrashed() {
    if (TestLocations::onServer())
        QSKIP("a damaged file of the data folder");
    TestEnvironment env;
    env.installProgram();
    QFile::remove(env.dataDirectory() + "/Mand.mdb");
    // The directory database is replaced by a file with other letter case whose content is not a
    // usable database. The explicit length keeps the embedded zero bytes. The start must report
    // that path in a single message and end.
    writeFile(env.dataDirectory() + "/mand.MDB", QByteArray("Standard Jet DB\0\0\0garbage", 25));
    ScriptedDialogs dialogs;
    QCOMPARE(ResolveDataAndClient(), StartupResult::EndProgram);
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages().first().prompt.contains(env.dataDirectory() + "/mand.MDB"));
}

void TestStartup::oldTemplateTableIsUpgraded() {
    TestEnvironment env;
    TestLocations locations{env.root()};
    Database db;
    QVERIFY(db.create(locations.fresh("Mand")));
    // The table as releases before the document types made it.
    QVERIFY(db.createTable({"DokVorlagen",
                            {{"ID", FieldKind::Counter},
                             {"MandNr", FieldKind::Int32},
                             {"Dateiname", FieldKind::Text, 255},
                             {"Buchungstyp", FieldKind::Text, 50}},
                            {}}));
    // Covers each known booking type, a lower-case variant and a NULL, so rows that match and rows
    // that do not are both checked.
    const QStringList names{"Rechnung", "Credit note", "Dok. ohne Art.daten",
                            "Etikette", "rechnung",    QString()};
    for (const QString& name : names)
        QVERIFY(
            db.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, Buchungstyp) VALUES (1, 'x', ?)",
                    {name.isNull() ? QVariant() : QVariant(name)}));
    // The upgrade adds VORLTYP and TYP and fills VORLTYP from Buchungstyp; rows without an exact
    // match, the NULL one included, read back empty.
    QVERIFY(UpgradeDirectoryDatabase(db));
    // A file names the columns as declared, the server in lower case.
    QCOMPARE(db.fieldNames("DokVorlagen").join(',').toLower(),
             QString("id,mandnr,dateiname,buchungstyp,vorltyp,typ"));
    QStringList codes;
    QSqlQuery q = db.query("SELECT VORLTYP FROM DokVorlagen ORDER BY ID");
    while (q.next())
        codes << q.value(0).toString();
    // The comparison is exact: "rechnung" in lower case matches nothing.
    QCOMPARE(codes, QStringList({"INVOICE", "CREDNOTE", "DOCWITHOUTITEMS", "ADRLABEL", "", ""}));
}

void TestStartup::currentTemplateTableIsLeftAlone() {
    TestEnvironment env;
    TestLocations locations{env.root()};
    Database db;
    QVERIFY(db.create(locations.fresh("Mand")));
    QVERIFY(CreateDirectorySchema(db));
    QVERIFY(
        db.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, Buchungstyp, VORLTYP) "
                "VALUES (1, 'Brief', 'Rechnung', 'DOCWITHOUTITEMS')"));
    // A table already in the current layout gains no column and stays at six. An existing VORLTYP
    // is kept even where Buchungstyp would map to another type.
    QVERIFY(UpgradeDirectoryDatabase(db));
    QCOMPARE(db.fieldNames("DokVorlagen").size(), 6);
    QCOMPARE(db.scalar("SELECT VORLTYP FROM DokVorlagen").toString(), QString("DOCWITHOUTITEMS"));
}

// A client database made before HEAD.RechnungNr existed gains it when the client is loaded;
// its documents read as naming no invoice and can name one from then on.
void TestStartup::olderClientDatabaseGainsNewColumns() {
    SampleDataDirectory data;
    ScriptedDialogs dialogs;
    QCOMPARE(ResolveDataAndClient(), StartupResult::Continue);
    {
        Database client;
        QVERIFY(client.open(CurrentClientDatabase()));
        // Dropping the column imitates an older database, and the inserted reminder is a row that
        // existed before the upgrade.
        QVERIFY(client.exec("ALTER TABLE HEAD DROP COLUMN RechnungNr"));
        QVERIFY(client.exec("INSERT INTO HEAD (DokNr, DokTyp) VALUES (77, 'PAYMREM')"));
    }
    // Loading the client again is when the missing column is added, and it shows no message.
    QCOMPARE(ResolveDataAndClient(), StartupResult::Continue);
    QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.prompts().join('|')));
    Database client;
    QVERIFY(client.open(CurrentClientDatabase()));
    // The added column comes last in the table.
    QCOMPARE(client.fieldNames("HEAD").last().toLower(), QString("rechnungnr"));
    std::optional<DocumentHeader> reminder = ReadDocumentHeader(client, 77);
    QVERIFY(reminder);
    // For a row from before the upgrade the new column reads as an empty invoice number.
    QCOMPARE(reminder->RechnungNr, QString());
    reminder->RechnungNr = QStringLiteral("1000");
    // UpdateDocumentHeader returns the number of rows it changed, one here.
    QCOMPARE(UpdateDocumentHeader(client, *reminder, 77, 77), 1);
    QCOMPARE(ReadDocumentHeader(client, 77)->RechnungNr, QString("1000"));
}

void TestStartup::baseDataStepLoadsOnceForSwitzerland() {
    SwissStart start;
    QCOMPARE(start.started, StartupResult::Continue);
    const DatabaseLocation& client = start.client;
    const ScriptedDialogs& dialogs = start.dialogs;
    QStringList progress;
    // The progress callback gets the loading text and then an empty string when the step finishes.
    QVERIFY(RunBaseDataStep([&](const QString& text) { progress << text; }).ran);
    QCOMPARE(progress, QStringList({GetText(Text::LoadingCountrySpecificBaseData), QString()}));
    // Once the step has run, this setting marks the base data of client 1 as entered.
    QCOMPARE(readSetting("1 BaseDataEntered"), QString("Yes"));
    // Swiss and Liechtenstein codes, and none of the other listed countries.
    QVERIFY(count(client, "SELECT count(*) FROM Post WHERE Land = 'CH'") > 4000);
    // Thirteen is exactly the number of FL postal codes the step loads.
    QCOMPARE(count(client, "SELECT count(*) FROM Post WHERE Land = 'FL'"), 13);
    QCOMPARE(count(client, "SELECT count(*) FROM Post WHERE Land NOT IN ('CH', 'FL')"), 0);
    QCOMPARE(count(client, "SELECT count(*) FROM Post WHERE PLZ = 'CH-8001' AND Ort = 'Zürich'"),
             1);
    // The Swiss load writes exactly four tax rates, one of them MW81 at 8.1 percent.
    QCOMPARE(count(client, "SELECT count(*) FROM STSATZ"), 4);
    QCOMPARE(count(client, "SELECT count(*) FROM STSATZ WHERE ID = 'MW81' AND Prozent = 8.1"), 1);
    QVERIFY(dialogs.messages().isEmpty());

    // A second start does nothing, even when the tables were changed meanwhile.
    {
        Database db;
        QVERIFY(db.open(client));
        QVERIFY(db.exec("DELETE FROM STSATZ"));
    }
    // The marker setting alone decides, so the step does not run again although STSATZ is now
    // empty.
    QVERIFY(!RunBaseDataStep().ran);
    QCOMPARE(count(client, "SELECT count(*) FROM STSATZ"), 0);
}

void TestStartup::baseDataStepForUnknownCountryWritesTaxRows() {
    SampleDataDirectory data;
    ScriptedDialogs dialogs;
    QCOMPARE(ResolveDataAndClient(), StartupResult::Continue);
    const DatabaseLocation client = CurrentClientDatabase();
    const int postBefore = count(client, "SELECT count(*) FROM Post");
    // Code 42 has no base data of its own, so Post is left as it was and only placeholder tax rows
    // are written.
    state().locale.countryCode = "42";  // Liechtenstein's 423
    QVERIFY(RunBaseDataStep().ran);
    QCOMPARE(count(client, "SELECT count(*) FROM Post"), postBefore);
    // In LIKE the underscore matches exactly one character, so six rows named Tax plus one
    // character, with 0 percent and account '-', are expected.
    QCOMPARE(count(client,
                   "SELECT count(*) FROM STSATZ WHERE ID LIKE 'Tax_' AND Prozent = 0 "
                   "AND Konto = '-'"),
             6);
}

// On a server the clients' folders are working copies of their files there.
void TestStartup::baseDataStepTakesOverTemplatesOfSourceClient() {
    SampleDataDirectory data;
    ScriptedDialogs dialogs;
    QCOMPARE(ResolveDataAndClient(), StartupResult::Continue);
    // Client 1 has a template; client 2 is new and takes client 1's templates over.
    const QString folder = CurrentDataFolder();
    // An older folder of files may spell it in lower case; the working copy of a server has
    // made it at start-up already.
    const QString source = TestLocations::onServer() ? TemplateFolder(1) : folder + "/mand_1.tpl";
    writeFile(source + "/Rechnung.rtf", "{\\rtf1 R}");
    writeFile(source + "/Adressliste.GRA", "layout");
    // Client 1's files are synchronised before the new client exists.
    QVERIFY(SyncCurrentClientFiles().ok);
    // The new client already has its own invoice template under another spelling, and that file
    // must not be overwritten by the source's Rechnung.rtf.
    writeFile(folder + "/Mand_2.tpl/rechnung.RTF", "{\\rtf1 own}");
    // An empty string from CreateClientDatabaseFrom means the database was created.
    QCOMPARE(
        CreateClientDatabaseFrom(DatabaseLocation::file(data.env.startDirectory() + "/empty.mdb"),
                                 clientDatabase(data, 2)),
        QString());
    const DatabaseLocation directory = CurrentDirectoryDatabase();
    {
        Database db;
        QVERIFY(db.open(directory));
        // Client 1's registrations are this one only, not the shipped set.
        QVERIFY(db.exec("DELETE FROM DokVorlagen"));
        QVERIFY(
            db.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, Buchungstyp, VORLTYP) VALUES "
                    "(1, 'Rechnung', 'Rechnung', 'INVOICE')"));
        QVERIFY(
            db.exec("INSERT INTO Mandat (Nr, Name, DBName) VALUES (2, 'Neu AG', 'Mand_2.mdb')"));
    }
    // The state is switched to client 2 by hand, with client 1 as its template source and
    // Germany's code, so the step loads German postal codes.
    state().MandNr = 2;
    state().DBName = "Mand_2.mdb";
    state().templateSourceClient = 1;
    state().locale.countryCode = "49";
    QVERIFY(RunBaseDataStep().ran);
    // The client's own file of the same name stays; the missing one arrives.
    QFile own(folder + "/Mand_2.tpl/rechnung.RTF");
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("{\\rtf1 own}"));
    QVERIFY(QFileInfo::exists(folder + "/Mand_2.tpl/Adressliste.GRA"));
    if (TestLocations::onServer()) {
        // Both went to the new client's files on the server.
        Database client;
        QVERIFY(client.open(clientDatabase(data, 2)));
        // Only the names differing in case from the source's are stored, each with its own
        // content.
        QCOMPARE(FileStore(client).read("rechnung.RTF"), QByteArray("{\\rtf1 own}"));
        QCOMPARE(FileStore(client).read("Adressliste.GRA"), QByteArray("layout"));
    }
    QCOMPARE(count(directory,
                   "SELECT count(*) FROM DokVorlagen WHERE MandNr = 2 AND "
                   "Dateiname = 'Rechnung' AND VORLTYP = 'INVOICE'"),
             1);
    QCOMPARE(count(clientDatabase(data, 2), "SELECT count(*) FROM Post WHERE Land = 'D'"), 16477);

    // The source client itself gets no repeated registrations.
    state().MandNr = 1;
    state().DBName = "Mand_1.mdb";
    // Running the step on the source client itself must not duplicate its single registration.
    QVERIFY(RunBaseDataStep().ran);
    QCOMPARE(count(directory, "SELECT count(*) FROM DokVorlagen WHERE MandNr = 1"), 1);
}

void TestStartup::baseDataStepReportsDamagedClientDatabase() {
    if (TestLocations::onServer())
        QSKIP("a damaged file of the data folder");
    SwissStart start;
    QCOMPARE(start.started, StartupResult::Continue);
    // 4096 bytes of 'x' overwrite the client database, so it can no longer be opened.
    writeFile(start.client.path(), QByteArray(4096, 'x'));
    const BaseDataStepOutcome outcome = RunBaseDataStep();
    QVERIFY(!outcome.ran);
    // The step shows nothing itself: its caller tells the user.
    QVERIFY(start.dialogs.messages().isEmpty());
    QCOMPARE(outcome.messages.size(), 1);
    // The message names the damaged file's path and is critical.
    QVERIFY(outcome.messages.first().text.contains(start.client.path()));
    QCOMPARE(outcome.messages.first().icon, MsgIcon::Critical);
    // Not marked as loaded: the next start tries again.
    QCOMPARE(readSetting("1 BaseDataEntered"), QString("<absent>"));
}

void TestStartup::baseDataStepTellsAboutBadDataFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("message");  // 150: refused, 153: loaded without its bad lines
    QTest::newRow("empty Post.txt") << "Post.txt" << QByteArray() << 150;
    QTest::newRow("empty steuersatz.txt") << "steuersatz.txt" << QByteArray() << 150;
    // Three valid tab-separated lines and one bad one: the loader keeps the three, which the count
    // check below expects.
    QTest::newRow("bad line in Post.txt")
        << "Post.txt"
        << QByteArray("Bern\tCH-3000\tCH\r\nBasel\tCH-4000\tCH\r\nVaduz\tFL-9490\tFL\r\nx\r\n")
        << 153;
}

void TestStartup::baseDataStepTellsAboutBadDataFiles() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, message);
    SwissStart start;
    QCOMPARE(start.started, StartupResult::Continue);
    const QString countRows =
        file == "Post.txt" ? "SELECT count(*) FROM Post" : "SELECT count(*) FROM STSATZ";
    const int before = count(start.client, countRows);
    // The data files are read from the start directory, so writing there replaces the shipped file
    // for this run.
    const QString path = start.env.startDirectory() + "/" + file;
    writeFile(path, content);

    const BaseDataStepOutcome outcome = RunBaseDataStep();
    QVERIFY(outcome.ran);
    QVERIFY(start.dialogs.messages().isEmpty());
    QCOMPARE(outcome.messages.size(), 1);
    const UserMessage& m = outcome.messages.first();
    // The message number selects the text the warning must begin with.
    QVERIFY2(m.text.startsWith(GetText(message)), qPrintable(m.text));
    QVERIFY2(m.text.contains(path), qPrintable(m.text));
    QCOMPARE(m.title, GetText(Text::Warning));
    if (message == 150) {
        // The table stays, and the next start tries again.
        QCOMPARE(count(start.client, countRows), before);
        QCOMPARE(readSetting("1 BaseDataEntered"), QString("<absent>"));
    } else {
        // Exactly the three good lines of the file were loaded, and the base data count as
        // entered.
        QCOMPARE(count(start.client, countRows), 3);
        QCOMPARE(readSetting("1 BaseDataEntered"), QString("Yes"));
    }
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
