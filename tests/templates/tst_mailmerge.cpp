/*
 * Tests mail merge: filling a letter with one address, printing every address of a filtered list
 * into one PDF, counting failed prints, and putting the label template onto label sheets. The
 * window tests insert 305 addresses and filter them through the window's filter frame down to the
 * 300 in one town. They copy a shipped RTF template into client 1's template folder and pick it.
 * printToPdf returns printed and failed counts, which the tests compare with the PDF's page count.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include "core/DateText.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ui/FilterFrame.h"
#include "store/DataLocations.h"
#include "support/Children.h"
#include "support/PdfPages.h"
#include "support/SampleInstallation.h"
#include "templates/LabelSheet.h"
#include "templates/MailMerge.h"
#include "templates/ui/frmSerienbrief.h"

namespace {

constexpr int kMerged = 300;  // more than one page of the grid (256 rows)

// kMerged addresses in "Serienort" (every two sharing an address number) and a few elsewhere.
void addAddresses(Database& client) {
    // All rows go in through one transaction, committed once at the end.
    Transaction tx(client);
    QVERIFY(tx.active());
    for (int i = 0; i < kMerged + 5; ++i) {
        QVERIFY(client.exec(
            "INSERT INTO Adressen (KundenNr, Firma, Name, Ort, Briefanrede) VALUES (?, ?, ?, ?, ?)",
            {QString("S%1").arg(i / 2), QString("Firma %1").arg(i), QString("Name %1").arg(i),
             i < kMerged ? "Serienort" : "Anderswo", QString("Guten Tag %1").arg(i)}));
    }
    QVERIFY(tx.commit());
}

void filterByTown(frmSerienbrief& window) {
    FilterFrame* frame = window.filterFrame();
    QComboBox* column = frame->columnChoice(0);
    // The column is looked up by its shown, translated name.
    column->setCurrentIndex(column->findText(GetText(Text::City1117)));
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so it is
    // emitted here for the filter frame to react.
    emit column->activated(column->currentIndex());
    frame->operatorChoice(0)->setCurrentIndex(frame->operatorChoice(0)->findText("="));
    frame->valueField(0)->setText("Serienort");
    window.applyFilter();
}

}  // namespace

class TestMailMerge : public QObject {
    Q_OBJECT
private slots:
    void everyAddressOfTheFilteredListIntoOnePdf();
    void addressesReadFromTheirOwnRows();
    void failedAddressesAreCounted();
    void letterFill();
    void labelsFillLabelSheets_data();
    void labelsFillLabelSheets();
};

void TestMailMerge::everyAddressOfTheFilteredListIntoOnePdf() {
    SampleInstallation sample;
    addAddresses(sample.client);
    QVERIFY(TestEnvironment::copyShipped("../seed/Mand_1.tpl/Brief.rtf",
                                         TemplateFolder(1) + "/Brief.rtf"));
    frmSerienbrief window;
    window.show();
    filterByTown(window);
    // Only the 300 addresses in the town pass the filter, more than one page of the grid.
    QCOMPARE(window.recordCount(), kMerged);
    // Printing stays disabled until a template is chosen.
    QVERIFY(!child<QPushButton>(&window, "cmdDrucken")->isEnabled());
    window.templateList()->setCurrentText("Brief");
    QVERIFY(child<QPushButton>(&window, "cmdDrucken")->isEnabled());

    const QString pdf = QDir(sample.env.root()).filePath("letters.pdf");
    const MailMergeOutcome outcome = window.printToPdf(pdf);

    QCOMPARE(outcome.printed, kMerged);
    QCOMPARE(outcome.failed, 0);
    // The letter template gives one page per address, so 300 addresses give 300 pages.
    QCOMPARE(PdfPageCount(pdf), kMerged);
    // sample.dialogs records the message shown when the print job completes.
    QVERIFY(sample.dialogs.shown(GetText(Text::PrintJobHasBeenCompleted)));
    window.close();
}

void TestMailMerge::addressesReadFromTheirOwnRows() {
    SampleInstallation sample;
    addAddresses(sample.client);
    frmSerienbrief window;
    window.show();
    FilterFrame* frame = window.filterFrame();
    QComboBox* column = frame->columnChoice(0);
    column->setCurrentIndex(column->findText(GetText(Text::AddrNo)));
    emit column->activated(column->currentIndex());
    frame->operatorChoice(0)->setCurrentIndex(frame->operatorChoice(0)->findText("="));
    frame->valueField(0)->setText("S7");
    window.applyFilter();
    const QList<MailMergeAddress> addresses = window.listAddresses();
    // Two rows share "S7", and each must keep its own salutation, that of address 14 and of 15,
    // rather than one read from the first match.
    QCOMPARE(addresses.size(), 2);
    QCOMPARE(addresses[0].Briefanrede, QString("Guten Tag 14"));
    QCOMPARE(addresses[1].Briefanrede, QString("Guten Tag 15"));
    window.close();
}

void TestMailMerge::failedAddressesAreCounted() {
    SampleInstallation sample;
    QTextDocument letter;
    letter.setPlainText("[Firma RA]");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The PDF goes into a folder that does not exist, so printing cannot succeed.
    printer.setOutputFileName(QDir(sample.env.root()).filePath("missing/letter.pdf"));
    PrinterMailMergeOutput output(printer);
    // Three empty addresses are enough: each failure is counted and the first error text is kept.
    const MailMergeOutcome outcome = RunMailMerge(letter, QList<MailMergeAddress>(3), output);
    QCOMPARE(outcome.printed, 0);
    QCOMPARE(outcome.failed, 3);
    QVERIFY(!outcome.firstError.isEmpty());
}

void TestMailMerge::letterFill() {
    SampleInstallation sample;
    QTextDocument letter;
    letter.setPlainText(
        "[Firma RA] [Firma RA] [Firma RA] [Firma RA]\n[PLZ/Ort RA]\n"
        "[Vorname Name RA]\n[Zahlungsbedingungen]|\n[Company IA]\n[Strasse2 RA]\n[Dok.-Datum]\n"
        "[Adr.-Anrede RA] [Vorname Name RA]");
    MailMergeAddress address;
    address.Firma = "Muster AG";
    address.VornameName = "Muster";
    address.PLZOrt = "Zürich";
    FillMailMergeLetter(letter, address);
    const QStringList lines = letter.toPlainText().split('\n');
    // Of four copies of one placeholder on a line, the first three are filled and the fourth stays
    // as written.
    QCOMPARE(lines[0], QString("Muster AG Muster AG Muster AG [Firma RA]"));
    QCOMPARE(lines[1], QString("Zürich"));
    QCOMPARE(lines[2], QString("Muster"));
    // An empty value is replaced by blanks of the placeholder's length, 21 for
    // "[Zahlungsbedingungen]", so the "|" after it keeps its column.
    QCOMPARE(lines[3], QString(21, ' ') + "|");
    // A placeholder the fill does not know is left untouched.
    QCOMPARE(lines[4], QString("[Company IA]"));
    // No gap for the missing second street; the letter is dated today.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[5].trimmed(), TodayText(QDate::currentDate(), state().locale));
    // Without a title the name line starts with the name.
    QCOMPARE(lines[6], QString("Muster"));
    QTextCursor town(letter.findBlockByNumber(1));
    // charFormat gives the format of the character before the cursor, so moving one character
    // reads the first letter of the filled town.
    town.movePosition(QTextCursor::NextCharacter);
    QVERIFY(town.charFormat().fontUnderline());
    QCOMPARE(town.charFormat().fontWeight(), int(QFont::Bold));
}

void TestMailMerge::labelsFillLabelSheets_data() {
    QTest::addColumn<int>("sheet");
    // The sheet is an index into the label combo box. Pages round up: 300 / 24 = 12.5 gives 13,
    // and 300 / 14 ≈ 21.4 gives 22.
    QTest::addColumn<int>("pages");
    QTest::newRow("3 x 8") << 0 << 13;  // 300 labels, 24 a sheet
    QTest::newRow("2 x 7") << 3 << 22;  // 14 a sheet
}

// The label template prints its copies side by side on label sheets, not one to a sheet.
void TestMailMerge::labelsFillLabelSheets() {
    QFETCH(int, sheet);
    QFETCH(int, pages);
    SampleInstallation sample;
    addAddresses(sample.client);
    QVERIFY(TestEnvironment::copyShipped("../seed/Mand_1.tpl/Adressetiketten.rtf",
                                         TemplateFolder(1) + "/Adressetiketten.rtf"));
    frmSerienbrief window;
    window.show();
    filterByTown(window);
    auto* sheets = child<QComboBox>(&window, "comboEtiketten");
    // The sheet choice is shown only once a label template is chosen.
    QVERIFY(sheets->isHidden());
    window.templateList()->setCurrentText("Adressetiketten");
    QVERIFY(!sheets->isHidden());
    sheets->setCurrentIndex(sheet);

    const QString pdf = QDir(sample.env.root()).filePath("labels.pdf");
    const MailMergeOutcome outcome = window.printToPdf(pdf);
    QCOMPARE(outcome.printed, kMerged);
    QCOMPARE(PdfPageCount(pdf), pages);
    const QString text = PdfText(pdf);
    // The first and the last merged company must both appear in the printed labels.
    QVERIFY(text.contains("Firma 0") && text.contains("Firma 299"));
    // The choice is kept for the client.
    QCOMPARE(LabelSheetChoice(state().MandNr), sheet);
}

QTEST_MAIN(TestMailMerge)
#include "tst_mailmerge.moc"
