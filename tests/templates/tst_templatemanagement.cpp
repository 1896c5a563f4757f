/*
 * Exercises the template functions against a throwaway folder and database. Each test builds a
 * fresh Templates fixture and calls one of CheckTemplateEntry, AddTemplate, StoreTemplateType or
 * DeleteTemplate. It then inspects what the call left behind: the outcome's status and message,
 * file contents compared byte for byte, the DokVorlagen rows of one client, and snapshots of the
 * whole temporary tree taken before and after. Data-driven slots follow the QtTest pairing: each
 * `_data` slot adds named rows of columns that the slot of the same name reads back with QFETCH.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/FileNames.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "support/TestLocations.h"
#include "templates/TemplateManagement.h"

namespace {

// Client number for every row inserted and queried; rows() and types() filter on it. The 3 in the
// folder name Mand_3.tpl is written separately and is not derived from it.
constexpr int kClient = 3;

// A template folder with "Rechnung.rtf" (a row of type INVOICE) and a seed file beside it, and
// a directory database holding only DokVorlagen (a file, or a schema on the server).
struct Templates {
    // Must stay the first member: members are initialised in declaration order, and locations,
    // folder and seed all read root.path(). Everything lives below it, so the whole tree goes when
    // the fixture is destroyed.
    QTemporaryDir root;
    TestLocations locations{root.path()};
    QString folder = root.filePath(QStringLiteral("Mand_3.tpl"));
    QString seed = root.filePath(QStringLiteral("TemplateMain.rt0"));
    Database directory;

    // The folder must exist before Rechnung.rtf is written into it, and the table must exist
    // before the single INVOICE row is inserted.
    Templates() {
        QDir().mkpath(folder);
        write(seed, "{\\rtf1 seed}");
        write(folder + "/Rechnung.rtf", "{\\rtf1 invoice}");
        directory.create(locations.fresh(QStringLiteral("Mand")));
        directory.createTable(Schema::DokVorlagen());
        addRow(QStringLiteral("Rechnung"), QStringLiteral("INVOICE"));
    }
    // QVERIFY inside a helper records the failure and returns from the helper only, so the test
    // goes on and reports later mismatches too.
    static void write(const QString& path, const QByteArray& content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // An unreadable or missing file yields an empty array, so a comparison with expected content
    // fails instead of aborting.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void addRow(const QString& name, const QString& type) {
        QVERIFY(
            directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, VORLTYP) VALUES (?, ?, ?)",
                           {kClient, name, type}));
    }
    // Compares Dateiname exactly, unlike types(), so a test can tell "Brief" rows apart from rows
    // stored under another spelling.
    int rows(const QString& name) {
        return directory
            .scalar("SELECT count(*) FROM DokVorlagen WHERE MandNr = ? AND Dateiname = ?",
                    {kClient, name})
            .toInt();
    }
    QStringList types(const QString& name) {
        QStringList result;
        // The UNOCASE collation is applied to the name comparison. ORDER BY ID makes the list
        // order stable for the equality checks.
        QSqlQuery q = directory.query(
            "SELECT VORLTYP FROM DokVorlagen WHERE MandNr = ? AND Dateiname = ? COLLATE UNOCASE "
            "ORDER BY ID",
            {kClient, name});
        while (q.next())
            result.append(q.value(0).toString());
        return result;
    }
    QStringList files() const {
        // Hidden files are listed too, so a leftover temporary file would break the comparisons.
        // Subfolders are not listed.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Every file and folder below the root, the template folder's among them.
    QStringList everything() const {
        QStringList names;
        // Paths are relative to the root and sorted, so two snapshots compare equal whatever order
        // the iterator visits entries in.
        QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QDir(root.path()).relativeFilePath(it.next());
        names.sort();
        return names;
    }
};

}  // namespace

class TestTemplateManagement : public QObject {
    Q_OBJECT
private slots:
    void entryChecks_data();
    void entryChecks();
    void newTemplateCopiesTheSeedAndStoresItsType();
    void failedStepLeavesNeitherFileNorRow_data();
    void failedStepLeavesNeitherFileNorRow();
    void existingFileIsNeverReplaced();
    void namesThatCannotBeFileNames_data();
    void namesThatCannotBeFileNames();
    void typeChangeUpdatesTheRows_data();
    void typeChangeUpdatesTheRows();
    void deleteRemovesFileAndRows();
    void fileThatCannotBeDeletedKeepsItsRow();
};

// message holds the text id expected in messageText, and 0 means the entry is accepted. For
// example, " rechnung " in Clone mode is expected to hit the existing Rechnung.rtf despite the
// blanks and case, giving 918. In Change mode the same name passes, because it is the template
// being changed.
void TestTemplateManagement::entryChecks_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("message");
    const int fresh = int(TemplateDialogMode::New);
    const int clone = int(TemplateDialogMode::Clone);
    const int change = int(TemplateDialogMode::Change);
    QTest::newRow("slash") << "Rechnung/Schweiz"
                           << "INVOICE" << fresh << 2858;
    QTest::newRow("double quote") << "Brief \"A\""
                                  << "" << fresh << 2858;
    QTest::newRow("empty") << ""
                           << "INVOICE" << fresh << 2856;
    QTest::newRow("blanks") << "   "
                            << "INVOICE" << clone << 2856;
    QTest::newRow("no type") << "Brief"
                             << "" << fresh << 2857;
    QTest::newRow("exists") << "Rechnung"
                            << "INVOICE" << fresh << 918;
    QTest::newRow("exists in other case") << " rechnung "
                                          << "OFFER" << clone << 918;
    QTest::newRow("changing keeps the name") << "Rechnung"
                                             << "OFFER" << change << 0;
    QTest::newRow("accepted") << "Rechnung Englisch"
                              << "INVOICE" << clone << 0;
    QTest::newRow("tab") << "Rechnung\tEnglisch"
                         << "INVOICE" << fresh << 521;
    QTest::newRow("line break") << "Rechnung\nEnglisch"
                                << "INVOICE" << clone << 521;
    QTest::newRow("two dots") << ".."
                              << "INVOICE" << fresh << 521;
    // One character more than MaxFileNameLength, the smallest length that must be refused.
    QTest::newRow("too long") << QString(MaxFileNameLength + 1, 'R') << "INVOICE" << fresh << 521;
}

void TestTemplateManagement::entryChecks() {
    QFETCH(QString, description);
    QFETCH(QString, type);
    QFETCH(int, mode);
    QFETCH(int, message);
    Templates t;
    const TemplateEntryCheck check =
        CheckTemplateEntry(description, type, TemplateDialogMode(mode), t.folder);
    QCOMPARE(check.messageText, message);
    // For 2858 the full message is only the text followed by a blank and an opening quote. For 521
    // the refusal is built from the trimmed description, so " x " and "x" read the same.
    if (message == 2858)
        QCOMPARE(check.message(description), GetText(Text::DescriptionUsedFilenameMustNot) + " \"");
    if (message == 521)
        QCOMPARE(check.message(description), FileNameRefusalMessage(description.trimmed()));
}

void TestTemplateManagement::newTemplateCopiesTheSeedAndStoresItsType() {
    Templates t;
    const TemplateOutcome outcome =
        AddTemplate(t.directory, kClient, t.folder, t.seed, "Freier Brief", "DOCWITHOUTITEMS");
    QVERIFY2(outcome.done(), qPrintable(outcome.message));
    QCOMPARE(Templates::read(t.folder + "/Freier Brief.rtf"), QByteArray("{\\rtf1 seed}"));
    QCOMPARE(t.types("Freier Brief"), QStringList{"DOCWITHOUTITEMS"});
    // Readable like any file the user makes (the workstations share the folder).
    QCOMPARE(QFileInfo(t.folder + "/Freier Brief.rtf").permissions(),
             QFileInfo(t.folder + "/Rechnung.rtf").permissions());
    // No temporary file is left behind.
    QCOMPARE(t.files(), QStringList({"Freier Brief.rtf", "Rechnung.rtf"}));
}

void TestTemplateManagement::failedStepLeavesNeitherFileNorRow_data() {
    // sourceMissing picks which step fails: the copy, or the database insert after a successful
    // copy.
    QTest::addColumn<bool>("sourceMissing");
    QTest::addColumn<int>("status");
    QTest::newRow("copy fails") << true << int(TemplateOutcome::Status::CopyFailed);
    QTest::newRow("row refused") << false << int(TemplateOutcome::Status::DatabaseFailed);
}

void TestTemplateManagement::failedStepLeavesNeitherFileNorRow() {
    QFETCH(bool, sourceMissing);
    QFETCH(int, status);
    Templates t;
    // The client has its row "Rechnung" already: a second row of the client is refused.
    QVERIFY(t.directory.exec("CREATE UNIQUE INDEX refuse ON DokVorlagen (MandNr)"));
    // gone.rtf is never written, so copying from it fails before anything reaches the folder.
    const QString source = sourceMissing ? t.root.filePath("gone.rtf") : t.seed;
    const TemplateOutcome outcome =
        AddTemplate(t.directory, kClient, t.folder, source, "Brief", "DOCWITHOUTITEMS");
    QCOMPARE(int(outcome.status), status);
    QVERIFY(!outcome.message.isEmpty());
    QCOMPARE(t.rows("Brief"), 0);
    QCOMPARE(t.files(), QStringList{"Rechnung.rtf"});
}

void TestTemplateManagement::existingFileIsNeverReplaced() {
    Templates t;
    const TemplateOutcome outcome =
        AddTemplate(t.directory, kClient, t.folder, t.seed, "RECHNUNG", "OFFER");
    QCOMPARE(outcome.status, TemplateOutcome::Status::Exists);
    // Neither the file content nor the type may change when the name is refused as existing.
    QCOMPARE(Templates::read(t.folder + "/Rechnung.rtf"), QByteArray("{\\rtf1 invoice}"));
    QCOMPARE(t.types("Rechnung"), QStringList{"INVOICE"});
}

void TestTemplateManagement::namesThatCannotBeFileNames_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("accepted");
    // Each refused name either leads outside the folder, holds a separator or control character,
    // is a dot name, or is too long. The umlaut name checks that non-ASCII letters are still
    // accepted.
    QTest::newRow("parent folder") << "../outside" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("tab") << "tab\there" << false;
    QTest::newRow("line break") << "line\nbreak" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("two dots") << ".." << false;
    QTest::newRow("too long") << QString(MaxFileNameLength + 1, 'R') << false;
    QTest::newRow("umlauts") << "Bestätigung für Müller" << true;
}

// The functions check the name themselves, whoever calls them: a refused name writes, stores
// and deletes nothing, inside the template folder or beside it.
void TestTemplateManagement::namesThatCannotBeFileNames() {
    QFETCH(QString, description);
    QFETCH(bool, accepted);
    Templates t;
    // What a name leading out of the folder would reach.
    Templates::write(t.root.filePath("outside.rtf"), "{\\rtf1 outside}");
    QVERIFY(QDir().mkpath(t.root.filePath("a")));
    Templates::write(t.root.filePath("a/b.rtf"), "{\\rtf1 b}");
    const QStringList before = t.everything();

    const TemplateOutcome added =
        AddTemplate(t.directory, kClient, t.folder, t.seed, description, "DOCWITHOUTITEMS");
    if (accepted) {
        QVERIFY2(added.done(), qPrintable(added.message));
        QCOMPARE(Templates::read(t.folder + "/" + description + ".rtf"),
                 QByteArray("{\\rtf1 seed}"));
        QCOMPARE(t.rows(description), 1);
        // Deleting right after adding must restore the tree exactly, so the file sits in the
        // folder and nothing else was created.
        QVERIFY(DeleteTemplate(t.directory, kClient, t.folder, description).done());
        QCOMPARE(t.everything(), before);
        return;
    }
    QCOMPARE(added.status, TemplateOutcome::Status::InvalidName);
    QCOMPARE(added.message, FileNameRefusalMessage(description));
    QCOMPARE(t.everything(), before);
    QCOMPARE(t.rows(description), 0);

    // The row is inserted directly, bypassing the name check, to show that DeleteTemplate refuses
    // the name rather than trusting an existing row. The row must survive.
    t.addRow(description, "OFFER");
    const TemplateOutcome deleted = DeleteTemplate(t.directory, kClient, t.folder, description);
    QCOMPARE(deleted.status, TemplateOutcome::Status::InvalidName);
    QCOMPARE(t.everything(), before);
    QCOMPARE(Templates::read(t.root.filePath("outside.rtf")), QByteArray("{\\rtf1 outside}"));
    QCOMPARE(t.rows(description), 1);
}

// Every row of the name gets the new type: the lookup takes the first, so a second row
// would be ignored. A file without a row gets one; a row left without its file is reused.
void TestTemplateManagement::typeChangeUpdatesTheRows_data() {
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<bool>("fromSeed");
    QTest::newRow("one row") << 1 << false;
    QTest::newRow("two rows") << 2 << false;
    QTest::newRow("no row") << 0 << false;
    QTest::newRow("new template over a row without file") << 1 << true;
}

void TestTemplateManagement::typeChangeUpdatesTheRows() {
    QFETCH(int, rowsBefore);
    QFETCH(bool, fromSeed);
    Templates t;
    // Clears the fixture's Rechnung row so that only the "Brief" rows added here exist.
    QVERIFY(t.directory.exec("DELETE FROM DokVorlagen"));
    for (int i = 0; i < rowsBefore; ++i)
        t.addRow("Brief", "INVOICE");
    if (!fromSeed)
        Templates::write(t.folder + "/Brief.rtf", "{\\rtf1 letter}");
    const TemplateOutcome outcome =
        fromSeed ? AddTemplate(t.directory, kClient, t.folder, t.seed, "Brief", "OFFER")
                 : StoreTemplateType(t.directory, kClient, "brief", "OFFER");
    QVERIFY2(outcome.done(), qPrintable(outcome.message));
    // qMax gives the expected count: 0 rows before yields one new row, while 2 rows before yield
    // both updated, i.e. {"OFFER", "OFFER"}.
    QCOMPARE(t.types("Brief"), QStringList(qMax(rowsBefore, 1), "OFFER"));
}

void TestTemplateManagement::deleteRemovesFileAndRows() {
    Templates t;
    // Together with the fixture's row this makes two Rechnung rows, and both must go. The Offerte
    // row has no file and must stay.
    t.addRow("Rechnung", "INVOICE");
    t.addRow("Offerte", "OFFER");
    const TemplateOutcome outcome = DeleteTemplate(t.directory, kClient, t.folder, "Rechnung");
    QVERIFY2(outcome.done(), qPrintable(outcome.message));
    // Rechnung.rtf was the only file in the folder, so the listing is empty once it is deleted.
    QVERIFY(t.files().isEmpty());
    QCOMPARE(t.rows("Rechnung"), 0);
    QCOMPARE(t.rows("Offerte"), 1);
}

void TestTemplateManagement::fileThatCannotBeDeletedKeepsItsRow() {
    Templates t;
    // A folder of the template's name cannot be removed as a file, whoever runs the test.
    QVERIFY(QFile::remove(t.folder + "/Rechnung.rtf"));
    // The "kept" subfolder makes the directory non-empty, so it stays in place whatever removal
    // call is tried on it.
    QVERIFY(QDir().mkpath(t.folder + "/Rechnung.rtf/kept"));
    const TemplateOutcome outcome = DeleteTemplate(t.directory, kClient, t.folder, "Rechnung");
    QCOMPARE(outcome.status, TemplateOutcome::Status::FileNotDeleted);
    QVERIFY(outcome.message.startsWith(GetText(Text::FileDocumentTemplateCouldNot)));
    QVERIFY(outcome.message.contains("Rechnung.rtf"));
    // The row stays because the file could not be removed.
    QCOMPARE(t.types("Rechnung"), QStringList{"INVOICE"});
}

// Runs the tests without a GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestTemplateManagement)
#include "tst_templatemanagement.moc"
