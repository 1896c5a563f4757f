#include <QtTest>

#include <QSqlQuery>

#include <QTableView>

#include "clients/ClientFiles.h"
#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ui/frmArtikelliste.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/FileStore.h"
#include "support/NumberedItems.h"
#include "support/SampleInstallation.h"
#include "support/TestFiles.h"
#include "templates/ListPrintTable.h"
#include "templates/ReportExport.h"
#include "templates/ReportLayout.h"
#include "templates/ui/GridPrinterDialog.h"
#include "templates/ui/frmListeDrucken.h"

namespace {

constexpr int kItems = 600;  // more than two pages of the list's grid

// A phone list of the address list as a German interface saves it.
const QByteArray kPhoneList =
    "\"A4\"\r\n\"quer\"\r\n0\r\n0\r\n0\r\n0\r\n"
    "\"01 Firma\",2500\r\n\"05 Ort\",1800\r\n\"09 Telefon\",1600\r\n";

// A report of the current client as the other workstations get it: the file in the template
// folder, on a server the client's stored file (empty when it is not there).
QByteArray sharedReport(Database& client, const QString& name) {
    if (!TestLocations::onServer())
        return ReadTestFile(TemplateFolder(state().MandNr) + '/' + name);
    return FileStore(client).read(name).value_or(QByteArray());
}

}  // namespace

class TestReportLayouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fileRoundTrip();
    void olderFilesAndDamagedLines();
    void reportPaths();
    void unreadableLines_data();
    void unreadableLines();
    void damagedOrHugeReportIsTold();
    void widthLimits_data();
    void widthLimits();
    void newReportPrintsEveryRowInListOrder();
    void cloneAndLanguage();

private:
    SampleInstallation* in_ = nullptr;
    TestEnvironment* env_ = nullptr;
    ScriptedDialogs* dialogs_ = nullptr;
};

void TestReportLayouts::initTestCase() {
    in_ = new SampleInstallation;
    env_ = &in_->env;
    dialogs_ = &in_->dialogs;
    QVERIFY(ReplaceItemsWithNumbered(kItems));
}

void TestReportLayouts::cleanupTestCase() {
    delete in_;
}

void TestReportLayouts::fileRoundTrip() {
    const QString path = env_->root() + "/Telefonliste.grc";
    QVERIFY(WriteTestFile(path, kPhoneList));
    const ReportReadResult read = ReadReportLayout(path);
    QVERIFY(read.ok);
    QVERIFY(read.skippedLines.isEmpty());
    QCOMPARE(int(read.layout.paper), int(ReportPaper::A4));
    QCOMPARE(read.layout.orientationWord, QStringLiteral("quer"));
    QCOMPARE(read.layout.columns.size(), 3);
    QCOMPARE(read.layout.columns[1].entry, QStringLiteral("05 Ort"));
    QCOMPARE(read.layout.columns[2].widthTwips, 1600);
    QCOMPARE(ReportLayoutBytes(read.layout), kPhoneList);

    const QString copy = env_->root() + "/Kopie.grc";
    QString error;
    QVERIFY(WriteReportLayout(copy, read.layout, &error));
    QCOMPARE(ReadTestFile(copy), kPhoneList);
    // A folder that does not exist is reported, not taken for success.
    QVERIFY(!WriteReportLayout(env_->root() + "/none/x.grc", read.layout, &error));
    QVERIFY(!error.isEmpty());
}

void TestReportLayouts::olderFilesAndDamagedLines() {
    const QString path = env_->root() + "/Alt.grc";
    // Windows-1252 "Straße", a cut-off line and a width that is no number.
    QVERIFY(WriteTestFile(path,
                          "\"US Letter\"\r\n\"hoch\"\r\n0\r\n0\r\n0\r\n0\r\n"
                          "\"03 Stra\xdf"
                          "e\",2000\r\n\"04 PLZ,900\r\n\"05 Ort\",breit\r\n\"06 Land\",700"));
    const ReportReadResult read = ReadReportLayout(path);
    QVERIFY(read.ok);
    QCOMPARE(int(read.layout.paper), int(ReportPaper::USLetter));
    QCOMPARE(read.layout.columns.size(), 2);
    QCOMPARE(read.layout.columns[0].entry, QStringLiteral("03 Straße"));
    QCOMPARE(read.layout.columns[1].entry, QStringLiteral("06 Land"));
    QCOMPARE(read.skippedLines, QList<int>({8, 9}));
    QVERIFY(!ReadReportLayout(env_->root() + "/missing.grc").ok);
}

// A report's file stays in the client's folder: a name that cannot be a file name (the one
// rule of FileNameFaultOf, tested with the common helpers) gives no path at all.
void TestReportLayouts::reportPaths() {
    const QString folder = QStringLiteral("/daten/Mand_1.tpl");
    QCOMPARE(ReportLayoutPath(folder, "Adressliste mit Email ä", ".grc"),
             folder + "/Adressliste mit Email ä.grc");
    for (const char* name : {"..\\..\\x", "../x", "..", "a\tb", "C:x", ""})
        QVERIFY2(ReportLayoutPath(folder, name, ".grc").isEmpty(), name);
}

void TestReportLayouts::unreadableLines_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("skipped");
    QTest::addColumn<int>("columns");
    const QByteArray header = "\"A4\"\r\n\"quer\"\r\n0\r\n0\r\n0\r\n0\r\n";
    const QByteArray column = "\"01 Firma\",2500\r\n";
    QTest::newRow("empty file") << QByteArray() << QList<int>{1, 2, 3, 4, 5, 6} << 0;
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                               << QList<int>{1, 2, 3, 4, 5, 6} << 0;
    QTest::newRow("unknown paper") << "\"A5\"" + header.mid(4) + column << QList<int>{1} << 1;
    QTest::newRow("orientation without quotes")
        << "\"A4\"\r\nquer" + header.mid(12) + column << QList<int>{2} << 1;
    QTest::newRow("letters for a number")
        << header.left(17) + "x" + header.mid(18) + column << QList<int>{4} << 1;
    QTest::newRow("header only") << header << QList<int>{} << 0;
}

// Every line that cannot be read is named, the header's too, so that the window can tell
// the user instead of opening a damaged report as if it were empty.
void TestReportLayouts::unreadableLines() {
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, skipped);
    QFETCH(int, columns);
    const QString path = env_->root() + "/Damaged.grc";
    QVERIFY(WriteTestFile(path, content));
    const ReportReadResult read = ReadReportLayout(path);
    QVERIFY(read.ok);
    QCOMPARE(read.skippedLines, skipped);
    QCOMPARE(read.layout.columns.size(), columns);
}

// Through the window: a damaged report names its unreadable lines, and a report too large to
// be one is not read at all.
void TestReportLayouts::damagedOrHugeReportIsTold() {
    const QString folder = TemplateFolder(state().MandNr);
    const QString damaged = folder + "/Kaputt.gra";
    QVERIFY(WriteTestFile(damaged,
                          "\"A4\"\r\n\"quer\"\r\n0\r\n0\r\n0\r\n0\r\n\"01 X\",breit\r\n"
                          "\"02 Y\",100\r\n\x01\x02\r\n"));
    const QString huge = folder + "/Riesig.gra";
    QVERIFY(WriteTestFile(huge, QByteArray(MaxReportFileBytes + 1, '0')));
    QVERIFY(!ReadReportLayout(huge).ok);
    QVERIFY(ReadReportLayout(huge).tooLarge);

    frmArtikelliste list;
    list.show();
    auto* window = new frmListeDrucken(&list);
    window->show();
    dialogs_->clear();
    window->chooseReport(QStringLiteral("Kaputt.gra"));
    QCOMPARE(dialogs_->prompts(),
             QStringList{GetText(Text::SomeLinesReportCouldNot) + " 7, 9\n" + damaged});
    dialogs_->clear();
    window->chooseReport(QStringLiteral("Riesig.gra"));
    QCOMPARE(dialogs_->prompts().size(), 1);
    QVERIFY2(dialogs_->prompts().first().startsWith(GetText(Text::ReportTooLargeNotOpened)),
             qPrintable(dialogs_->prompts().first()));
    for (const frmListeDrucken::Entry& e : window->entries())
        QVERIFY(!e.shown);
    window->close();
    QFile::remove(damaged);
    QFile::remove(huge);
}

void TestReportLayouts::widthLimits_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<bool>>("fits");
    const int portrait = QPageLayout::Portrait;
    const int landscape = QPageLayout::Landscape;
    // Four columns of 4000 twips: 16000 in all.
    QTest::newRow("A4 landscape") << int(ReportPaper::A4) << landscape << 15037
                                  << QList<bool>{true, true, true, false};
    QTest::newRow("A4 portrait") << int(ReportPaper::A4) << portrait << 10700
                                 << QList<bool>{true, true, false, false};
    QTest::newRow("Letter landscape")
        << int(ReportPaper::USLetter) << landscape << 14145 << QList<bool>{true, true, true, false};
    QTest::newRow("A3 landscape") << int(ReportPaper::A3) << landscape << 22500
                                  << QList<bool>{true, true, true, true};
    QTest::newRow("A3 portrait") << int(ReportPaper::A3) << portrait << 15600
                                 << QList<bool>{true, true, true, false};
}

void TestReportLayouts::widthLimits() {
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(int, limit);
    QFETCH(QList<bool>, fits);
    const ReportPageFormat format =
        ReportPageFormatFor(ReportPaper(paper), QPageLayout::Orientation(orientation));
    QCOMPARE(format.widthLimitTwips, limit);
    const ReportFit fit = ReportColumnsFit({4000, 4000, 4000, 4000}, limit);
    QCOMPARE(fit.fits, fits);
    QCOMPARE(fit.tooWide, fits.contains(false));
    // Exactly at the limit still fits.
    QVERIFY(!ReportColumnsFit({limit}, limit).tooWide);
}

void TestReportLayouts::newReportPrintsEveryRowInListOrder() {
    frmArtikelliste list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // By description: "Artikel 1", "Artikel 10", "Artikel 100"... differs from the numbers' order.
    list.sortByColumn(1);
    auto* window = new frmListeDrucken(&list);
    window->show();
    QVERIFY(list.isListLocked());
    QVERIFY(!list.grid()->isEnabled());

    dialogs_->answerText(QStringLiteral("Preisliste"));
    window->newReport();
    QVERIFY(window->unsaved());
    QVERIFY(list.grid()->isEnabled());  // widths can be changed while editing
    const QList<frmListeDrucken::Entry>& entries = window->entries();
    QVERIFY(entries.size() >= 3);
    window->showEntry(entries[0].entry);
    window->showEntry(entries[1].entry);
    QVERIFY(window->saveReport());
    QVERIFY(!window->unsaved());
    const QByteArray saved =
        ReadTestFile(TemplateFolder(state().MandNr) + QStringLiteral("/Preisliste.gra"));
    QVERIFY(saved.startsWith("\"A4\""));
    QCOMPARE(sharedReport(in_->client, "Preisliste.gra"), saved);
    QCOMPARE(window->reportNames(), QStringList({"Preisliste.gra"}));

    window->chooseReport(QStringLiteral("Preisliste.gra"));
    QCOMPARE(window->reportTitle(), QStringLiteral("Preisliste - ") + state().clientName);
    const ListPrintTable table = window->printTable();
    QCOMPARE(table.columns.size(), 2);
    QCOMPARE(table.rows.size(), list.recordCount());
    QVERIFY(table.rows.size() >= kItems);
    QCOMPARE(table.rows.first().first(), list.model()->index(0, 0).data());
    QCOMPARE(table.rows.last().first(), list.model()->index(list.recordCount() - 1, 0).data());

    const QString pdf = env_->root() + "/Preisliste.pdf";
    GridPrintJob job;
    job.title = window->reportTitle();
    QVERIFY(PrintGridToPdf(pdf, table, job, ListOrientation::Portrait,
                           ReportPageSize(window->paper())) > 5);

    // The export writes the same rows with the report's headings, amounts exactly.
    QList<ListColumn> columns{entries[0].column, entries[1].column};
    for (const frmListeDrucken::Entry& e : entries)
        if (e.column.amount) {
            columns.append(e.column);
            break;
        }
    QStringList fields;
    for (const ListColumn& c : columns)
        fields.append(c.field);
    QSqlQuery rows = list.allRows(fields);
    GridExportOptions options;
    options.delimiter = QStringLiteral(";");
    const QString exportPath = env_->root() + "/Preisliste.txt";
    QVERIFY(ExportReportRows(rows, columns, {"Nr", "Text", "Betrag"}, exportPath, options).ok);
    const QList<QByteArray> lines = ReadTestFile(exportPath).split('\n');
    QCOMPARE(lines.first(), QByteArray("Nr;Text;Betrag;\r"));
    QCOMPARE(lines.size() - 2, list.recordCount());  // the title, and nothing after the last
    QVERIFY(lines.at(1).startsWith(list.model()->index(0, 0).data().toString().toUtf8() + ';'));
    QVERIFY(lines.contains("A100001;Artikel 1;1.2345\r"));

    // Too wide: all columns on A4 portrait mark the layout.
    window->changeReport();
    window->showAll();
    window->setOrientation(QPageLayout::Portrait);
    for (const frmListeDrucken::Entry& e : window->entries())
        QVERIFY(e.shown);
    QVERIFY(window->tooWide());
    // The stock flag prints as the list shows it, "ja"/"nein", not as the stored -1/0.
    QVERIFY(in_->client.exec("UPDATE Artikel SET LagerVerbuchung = ? WHERE ArtikelNr = ?",
                             {-1, QStringLiteral("A100001")}));
    QVERIFY(in_->client.exec("UPDATE Artikel SET LagerVerbuchung = ? WHERE ArtikelNr = ?",
                             {0, QStringLiteral("A100002")}));
    const ListPrintTable all = window->printTable();
    qsizetype flagColumn = -1;
    for (const frmListeDrucken::Entry& e : window->entries())
        for (qsizetype c = 0; c < all.columns.size(); ++c)
            if (e.column.field == QLatin1String("LagerVerbuchung") &&
                all.columns.at(c).heading == ReportColumnHeading(e.entry))
                flagColumn = c;
    QVERIFY(flagColumn >= 0);
    QSet<QString> flags;
    for (const QVariantList& row : all.rows)
        flags.insert(ListPrintValueText(row.at(flagColumn)));
    QVERIFY2(flags.contains(GetText(Text::No98)),
             qPrintable(QStringList(flags.values()).join(',')));
    QVERIFY2(!flags.contains(QStringLiteral("-1")) && !flags.contains(QStringLiteral("0")),
             qPrintable(QStringList(flags.values()).join(',')));
    dialogs_->answer(MsgResult::Cancel);  // text 1448 on closing: stay open
    window->close();
    QVERIFY(window->isVisible());
    dialogs_->answer(MsgResult::No);
    window->close();
    QVERIFY(!list.isListLocked());
}

void TestReportLayouts::cloneAndLanguage() {
    const QString folder = TemplateFolder(state().MandNr);
    QVERIFY(WriteTestFile(folder + "/Telefonliste.gra", kPhoneList));
    QVERIFY(WriteTestFile(folder + "/Kopie.gra", "\"A4\"\r\n"));
    QVERIFY(SyncCurrentClientFiles().ok);
    frmArtikelliste list;
    list.show();
    auto* window = new frmListeDrucken(&list);
    window->show();
    window->chooseReport(QStringLiteral("Telefonliste.gra"));
    // Cloning to a name that exists says so and copies nothing.
    dialogs_->clear();
    dialogs_->answerText(QStringLiteral("Kopie"));
    window->cloneReport();
    QVERIFY(dialogs_->shown(GetText(Text::FileAlreadyExisting)));
    QCOMPARE(ReadTestFile(folder + "/Kopie.gra"), QByteArray("\"A4\"\r\n"));
    // A name that would leave the folder is refused, and so is one that cannot be a file name.
    const QStringList reports = QDir(folder).entryList(QDir::Files);
    for (const QString name : {"../../Kopie", "Zeilen\numbruch"}) {
        dialogs_->clear();
        dialogs_->answerText(name);
        window->cloneReport();
        QCOMPARE(dialogs_->prompts(),
                 QStringList{GetText(Text::NameCannotServeFileName) + ' ' + name});
    }
    QVERIFY(!QFileInfo::exists(folder + "/../Kopie.gra"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), reports);
    // A clone is shared at once, and so is its removal.
    dialogs_->answerText(QStringLiteral("Zweite"));
    window->cloneReport();
    QCOMPARE(sharedReport(in_->client, "Zweite.gra"), kPhoneList);
    window->cancelEditing();
    window->chooseReport(QStringLiteral("Zweite.gra"));
    dialogs_->answer(MsgResult::Yes);
    window->deleteReport();
    QVERIFY(!QFileInfo::exists(folder + "/Zweite.gra"));
    QCOMPARE(sharedReport(in_->client, "Zweite.gra"), QByteArray());
    QCOMPARE(QDir(folder).entryList(QDir::Files), reports);
    window->chooseReport(QStringLiteral("Telefonliste.gra"));

    // A German report read with the English interface finds none of its columns and keeps the
    // orientation, because both are stored as words of the language.
    const QString germanEntry = window->entries().first().entry;
    QVERIFY(WriteTestFile(folder + "/Deutsch.gra", "\"A4\"\r\n\"quer\"\r\n0\r\n0\r\n0\r\n0\r\n\"" +
                                                       germanEntry.toUtf8() + "\",2000\r\n"));
    window->chooseReport(QStringLiteral("Deutsch.gra"));
    QVERIFY(window->entries().first().shown);
    QCOMPARE(int(window->orientation()), int(QPageLayout::Landscape));
    window->setOrientation(QPageLayout::Portrait);
    window->close();
    SetLanguage(1);
    auto* english = new frmListeDrucken(&list);
    english->setOrientation(QPageLayout::Portrait);
    english->chooseReport(QStringLiteral("Deutsch.gra"));
    QCOMPARE(int(english->orientation()), int(QPageLayout::Portrait));
    for (const frmListeDrucken::Entry& e : english->entries())
        QVERIFY(!e.shown);
    english->close();
    SetLanguage(0);
}

QTEST_MAIN(TestReportLayouts)
#include "tst_reportlayouts.moc"
