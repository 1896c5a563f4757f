/*
 * Drives the stock-keeping windows as a user would: the switch dialog, the stock-receipt dialog on
 * its own and from an item window, and the inventory report window. For the report it covers the
 * grid, sorting, export, printing, item editing and order generation. Each test starts from a
 * fresh Installation whose item table is emptied, so the grid holds only the items the test adds,
 * and finds controls by object name. Modal windows opened by a button are filled from a zero-timer
 * callback that runs inside their event loop; message boxes and file choices come from scripted
 * dialogs set up beforehand.
 */
#include <QtTest>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "accounting/InventoryReport.h"
#include "accounting/StockSwitch.h"
#include "accounting/ui/frmLagerBestand.h"
#include "accounting/ui/frmLagerVerbuchung.h"
#include "accounting/ui/frmLagerbestErhoehen.h"
#include "app/Startup.h"
#include "core/Amount.h"
#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/LineColumns.h"
#include "masterdata/ui/frmArtikel.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "templates/ui/GridPrinterDialog.h"

namespace {

// The sample installation with its client 1 and a connection to its client database.
struct Installation : SampleInstallation {
    // Deleting every item makes grid rows and counts depend only on what each test adds; the
    // switch defaults to 2, with warnings.
    explicit Installation(int stockSwitch = StockSwitch::WithWarnings) {
        SetLanguage(0);
        state().LagerBuchhaltung = stockSwitch;
        client.exec(QStringLiteral("DELETE FROM Artikel"));
    }

    void addItem(const QString& number, double stock, double minimum, double target,
                 const QString& vendor = {}) {
        // Every item keeps stock (flag −1) and is described as Artikel plus its number; the need
        // stored is target minus stock.
        QVERIFY2(client.exec("INSERT INTO Artikel (ArtikelNr, BezeichnungD1, MengenEinheitD, "
                             "LagerVerbuchung, Lagerbestand, Reserviert, Verkauft, BonusProzent, "
                             "BezeichnungF1) VALUES (?, ?, 'Stk', -1, ?, ?, ?, ?, ?)",
                             {number, QStringLiteral("Artikel ") + number, stock, minimum, target,
                              target - stock, vendor}),
                 qPrintable(client.errorText()));
    }
};

// Display texts of one grid column, top to bottom, in the model's current order.
QStringList column(const QTableView* grid, int c) {
    QStringList texts;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        texts.append(grid->model()->index(r, c).data().toString());
    return texts;
}

// A cell counts as highlighted when the model gives it any background brush; with no background
// role the default QBrush has style Qt::NoBrush.
bool highlighted(const QTableView* grid, int row, int c) {
    return grid->model()->index(row, c).data(Qt::BackgroundRole).value<QBrush>().style() !=
           Qt::NoBrush;
}

}  // namespace

class TestStockWindows : public QObject {
    Q_OBJECT
private slots:
    void switchDialogStoresTheChoice_data();
    void switchDialogStoresTheChoice();
    void receiptWithoutPriceStaysOpen();
    void receiptAveragesIntoTheResult();
    void plusButtonWritesTheReceiptIntoTheItemWindow();
    void inventoryShowsNeedAndHighlighting();
    void inventoryWithoutStockKeepingHighlightsNothing();
    void inventorySortsByClickedHeading();
    void inventoryExportsAllOrSelectedRows();
    void inventoryPrintsToPdf();
    void itemOpenedFromARowIsShownAgain();
    void orderFollowsTheCurrentRowsVendor();
    void closingEmptiesTheWorkTable();
};

void TestStockWindows::switchDialogStoresTheChoice_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("ok");
    QTest::newRow("none to warnings, OK") << 0 << 2 << true;
    QTest::newRow("warnings to silent, OK") << 2 << 1 << true;
    QTest::newRow("silent to none, cancelled") << 1 << 0 << false;
}

void TestStockWindows::switchDialogStoresTheChoice() {
    QFETCH(int, stored);
    QFETCH(int, chosen);
    QFETCH(bool, ok);
    Installation inst;
    // A separate connection to the directory database, to read the switch back apart from the
    // dialog.
    Database directory;
    QVERIFY(directory.open(CurrentDirectoryDatabase()));
    QVERIFY(WriteStockSwitch(directory, state().MandNr, stored));

    frmLagerVerbuchung dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Lager-Verbuchung"));
    auto* shown =
        dialog.findChild<QRadioButton*>(QStringLiteral("optLagerVerbuchung%1").arg(stored));
    QVERIFY(shown && shown->isChecked());
    QCOMPARE(shown->text(), GetText(Text::NoInventoryAccounting3150 + stored));
    dialog.findChild<QRadioButton*>(QStringLiteral("optLagerVerbuchung%1").arg(chosen))->click();
    dialog.findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel")->click();

    // Cancel must leave both the stored and the in-memory switch at the old value.
    const int expected = ok ? chosen : stored;
    QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(ReadStockSwitch(directory, state().MandNr), expected);
    QCOMPARE(state().LagerBuchhaltung, expected);
}

void TestStockWindows::receiptWithoutPriceStaysOpen() {
    Installation inst;
    // Current stock 10, average 4.00; true means the item keeps stock, so a price is required.
    frmLagerbestErhoehen dialog(QStringLiteral("10"), QStringLiteral("4.00"), true);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), GetText(Text::ChangeStock));
    dialog.findChild<QLineEdit*>("txtboxMenge")->setText(QStringLiteral("30"));
    dialog.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(inst.dialogs.prompts(), QStringList{GetText(Text::UnitPriceMissing)});
    QCOMPARE(inst.dialogs.messages().first().title, GetText(Text::Error));
    // After the error the dialog stays open and offers no receipt.
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.receipt());
}

void TestStockWindows::receiptAveragesIntoTheResult() {
    Installation inst;
    frmLagerbestErhoehen dialog(QStringLiteral("10"), QStringLiteral("4.00"), true);
    dialog.show();
    dialog.findChild<QLineEdit*>("txtboxMenge")->setText(QStringLiteral("30"));
    dialog.findChild<QLineEdit*>("txtboxPreis")->setText(QStringLiteral("6.00"));
    dialog.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.receipt().has_value());
    QCOMPARE(dialog.receipt()->stock, 40.0);
    // 10 at 4.00 plus 30 at 6.00 averages to 220 / 40 = 5.50.
    QCOMPARE(dialog.receipt()->averageCost, Amount::parse(QStringLiteral("5.50")));
    QCOMPARE(dialog.receipt()->currentCostText, QStringLiteral("6.00"));
}

void TestStockWindows::plusButtonWritesTheReceiptIntoTheItemWindow() {
    Installation inst;
    inst.addItem("A1", 10, 5, 20);
    // Both prices become 4.00 in ticks, the base the receipt averages from.
    QVERIFY(inst.client.exec("UPDATE Artikel SET EPmix = 40000, EPaktuell = 40000"));
    frmArtikel item(ItemMode::Edit, QStringLiteral("A1"));
    item.show();
    auto* plus = item.findChild<QPushButton*>("cmdLagerPlus");
    QVERIFY(plus->isEnabled());
    bool filled = false;
    // click() blocks in the receipt dialog's own event loop, and the zero timer fires inside it to
    // fill quantity and price and confirm. If the active modal widget is no receipt dialog, filled
    // stays false and the check below fails.
    QTimer::singleShot(0, [&filled] {
        auto* receipt = qobject_cast<frmLagerbestErhoehen*>(QApplication::activeModalWidget());
        if (!receipt)
            return;
        receipt->findChild<QLineEdit*>("txtboxMenge")->setText(QStringLiteral("30"));
        receipt->findChild<QLineEdit*>("txtboxPreis")->setText(QStringLiteral("6.00"));
        receipt->findChild<QPushButton*>("cmdOK")->click();
        filled = true;
    });
    plus->click();
    QVERIFY(filled);
    // The item window shows the new stock and both prices with two decimals.
    QCOMPARE(item.findChild<QLineEdit*>("txtboxLagerbestand")->text(), QStringLiteral("40"));
    QCOMPARE(item.findChild<QLineEdit*>("txtboxEPmix")->text(), QStringLiteral("5.50"));
    QCOMPARE(item.findChild<QLineEdit*>("txtboxEPaktuell")->text(), QStringLiteral("6.00"));
    // Nothing is stored before the item is saved.
    QCOMPARE(inst.client.scalar("SELECT Lagerbestand FROM Artikel").toDouble(), 10.0);
}

void TestStockWindows::inventoryShowsNeedAndHighlighting() {
    Installation inst;
    inst.addItem("A1", 25, 5, 20);  // more than the target: need 0
    inst.addItem("A2", 3, 5, 10);   // below the minimum
    inst.addItem("A3", 5, 5, 8);    // at the minimum
    frmLagerBestand w;
    auto* grid = w.findChild<QTableView*>("grdInventory");
    QCOMPARE(column(grid, 0), QStringList({"A1", "A2", "A3"}));
    // Need is shown with two decimals, and the negative need 20 − 25 as 0.00.
    QCOMPARE(column(grid, 7), QStringList({"0.00", "7.00", "3.00"}));
    QCOMPARE(column(grid, 8), QStringList({"ja", "ja", "ja"}));
    // Columns 4, 5, 7 and 9 are expected highlighted for A2 (below) and A3 (at the minimum), the
    // item number column never.
    for (int c : {4, 5, 7, 9}) {
        QVERIFY(!highlighted(grid, 0, c));
        QVERIFY(highlighted(grid, 1, c));
        QVERIFY(highlighted(grid, 2, c));
    }
    QVERIFY(!highlighted(grid, 1, 0));
    // The legend explains the highlighting while stock keeping is on, and otherwise says the
    // function is off.
    QCOMPARE(w.findChild<QLabel*>("lblLegende")->text(), GetText(Text::WhereStockMinimumAllowed));
    QCOMPARE(w.windowTitle(), GetText(Text::InventoryReport) + " - " + state().clientName);
}

void TestStockWindows::inventoryWithoutStockKeepingHighlightsNothing() {
    Installation inst(StockSwitch::None);
    inst.addItem("A2", 3, 5, 10);
    frmLagerBestand w;
    auto* grid = w.findChild<QTableView*>("grdInventory");
    QCOMPARE(column(grid, 8), QStringList{"nein"});
    QVERIFY(!highlighted(grid, 0, 4));
    QCOMPARE(w.findChild<QLabel*>("lblLegende")->text(),
             GetText(Text::FunctionInventoryAccountingNotActivated));
}

void TestStockWindows::inventorySortsByClickedHeading() {
    Installation inst;
    inst.addItem("A1", 25, 5, 20);
    inst.addItem("b2", 3, 5, 10);
    inst.addItem("C3", 5, 5, 8);
    frmLagerBestand w;
    auto* grid = w.findChild<QTableView*>("grdInventory");
    w.sortBy(7);  // need: 0, 3, 7
    QCOMPARE(column(grid, 0), QStringList({"A1", "C3", "b2"}));
    w.sortBy(0);  // item numbers ignore letter case
    QCOMPARE(column(grid, 0), QStringList({"A1", "b2", "C3"}));
}

void TestStockWindows::inventoryExportsAllOrSelectedRows() {
    Installation inst;
    inst.addItem("A1", 25, 5, 20);
    inst.addItem("A2", 3, 5, 10);
    inst.addItem("A3", 5, 5, 8);
    QTemporaryDir dir;

    // Each pass builds a new window with row 2 (A3) selected; all writes a heading plus three
    // rows, selected a heading plus A3.
    for (bool selectedOnly : {false, true}) {
        frmLagerBestand w;
        w.show();
        auto* grid = w.findChild<QTableView*>("grdInventory");
        grid->selectRow(2);
        if (selectedOnly)
            w.findChild<QRadioButton*>("optExportMarkiert")->click();
        const QString path = dir.filePath(selectedOnly ? "selected.txt" : "all.txt");
        inst.dialogs.clear();
        inst.dialogs.answerPath(path);
        w.findChild<QPushButton*>("cmdExport")->click();
        QCOMPARE(inst.dialogs.prompts(), QStringList{GetText(Text::DataHasBeenExported)});
        // A successful export confirms with one message and closes the window.
        QVERIFY(!w.isVisible());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is read as Latin-1 and split on CRLF.
        const QStringList lines =
            QString::fromLatin1(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), selectedOnly ? 2 : 4);
        QVERIFY(lines.first().startsWith(GetText(Text::ItemNo1386) + "\t" +
                                         GetText(Text::Description1201)));
        // Export values are unformatted, stock 5 and need 3 instead of the grid's 5.00 and 3.00,
        // with a blank for the empty location.
        QVERIFY2(lines.last().startsWith("A3\tArtikel A3\t \tStk\t5\t5\t8\t3\tja"),
                 qPrintable(lines.last()));
    }

    // A file that cannot be written: the user is told and the window stays.
    frmLagerBestand w;
    w.show();
    inst.dialogs.clear();
    inst.dialogs.answerPath(dir.filePath("missing/folder/x.txt"));
    w.findChild<QPushButton*>("cmdExport")->click();
    QCOMPARE(inst.dialogs.messages().size(), 1);
    QVERIFY(
        inst.dialogs.messages().first().prompt.contains(GetText(Text::ErrorWritingFile).trimmed()));
    QVERIFY(w.isVisible());
}

void TestStockWindows::inventoryPrintsToPdf() {
    Installation inst;
    // 120 items with stock 0 to 6 against minimum 3, enough for more than one landscape page.
    for (int i = 0; i < 120; ++i)
        inst.addItem(QStringLiteral("N%1").arg(i, 3, 10, QChar('0')), i % 7, 3, 10);
    frmLagerBestand w;
    const ListPrintTable all = w.printTable();
    QCOMPARE(all.rows.size(), 120);
    QCOMPARE(all.columns.size(), 11);
    // Row 1 is N001 with stock 1 % 7 = 1, printed with two decimals.
    QCOMPARE(all.rows.at(1).at(4).toString(), QStringLiteral("1.00"));

    QTemporaryDir dir;
    const QString path = dir.filePath("inventory.pdf");
    const int pages = PrintGridToPdf(path, all, w.printJob(), ListOrientation::Landscape);
    QVERIFY(pages > 1);
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with the %PDF- header.
    QVERIFY(pdf.read(5) == "%PDF-");

    w.findChild<QTableView*>("grdInventory")->selectRow(4);
    w.findChild<QRadioButton*>("optDruckenMarkiert")->click();
    // With the selected-only option the print table holds just the selected row, N004.
    QCOMPARE(w.printTable().rows.size(), 1);
    QCOMPARE(w.printTable().rows.first().first().toString(), QStringLiteral("N004"));
}

void TestStockWindows::itemOpenedFromARowIsShownAgain() {
    Installation inst;
    inst.addItem("A1", 25, 5, 20);
    inst.addItem("A2", 8, 5, 10);
    inst.addItem("A3", 9, 5, 10);
    frmLagerBestand w;
    w.show();
    auto* grid = w.findChild<QTableView*>("grdInventory");
    // Row 1 is A2 with stock 8 above minimum 5, so it starts unhighlighted.
    grid->selectRow(1);
    bool saved = false;
    // Runs inside the item window's modal loop: sets stock 2 and a sale price, saves, and rejects
    // the window if saving left it open.
    QTimer::singleShot(0, [&saved] {
        auto* item = qobject_cast<frmArtikel*>(QApplication::activeModalWidget());
        if (!item)
            return;
        item->findChild<QLineEdit*>("txtboxLagerbestand")->setText(QStringLiteral("2"));
        item->findChild<QLineEdit*>("txtboxVP1")->setText(QStringLiteral("9.80"));
        item->save();
        saved = item->result() == QDialog::Accepted;
        if (item->isVisible())
            item->reject();
    });
    w.findChild<QPushButton*>("cmdArtikel")->click();
    QVERIFY2(saved, qPrintable(inst.dialogs.prompts().join(" | ")));
    // The report is built again from the stored item and stays on its row.
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(grid->model()->index(1, 4).data().toString(), QStringLiteral("2.00"));
    // 2 is now below the minimum 5, so the rebuilt row is highlighted.
    QVERIFY(highlighted(grid, 1, 4));
}

void TestStockWindows::orderFollowsTheCurrentRowsVendor() {
    Installation inst;
    // An empty Bestellung.rtf in the client's template folder, so the template box can offer
    // Bestellung.
    QFile templateFile(QDir(TemplateFolder(state().MandNr)).filePath("Bestellung.rtf"));
    QVERIFY(QDir().mkpath(TemplateFolder(state().MandNr)));
    QVERIFY(templateFile.open(QIODevice::WriteOnly));
    templateFile.close();
    inst.addItem("A1", 3, 5, 10, "1001");
    inst.addItem("A2", 3, 5, 10);
    frmLagerBestand w;
    w.show();
    auto* grid = w.findChild<QTableView*>("grdInventory");
    auto* frame = w.findChild<QGroupBox*>("frameBestellung");
    // A2 has no vendor, so the order frame is disabled; A1's vendor 1001 enables it, and the
    // caption comes from the vendor column.
    grid->selectRow(1);
    QVERIFY(!frame->isEnabled());
    grid->selectRow(0);
    QVERIFY(frame->isEnabled());
    QCOMPARE(frame->title(), OrderFrameCaption(grid->model()->index(0, 9).data().toString()));

    QList<StockOrder> orders;
    QString chosenTemplate;
    connect(&w, &frmLagerBestand::orderGenerated,
            [&](const StockOrder& order, const QString& name) {
                orders.append(order);
                chosenTemplate = name;
            });
    // At-or-below-minimum choice: only A1, the current vendor's item, is expected, with need 10 −
    // 3 = 7.
    w.findChild<QRadioButton*>("optMindestbestand")->click();
    w.findChild<QComboBox*>("comboVorlage")->setCurrentText("Bestellung");
    // The result arrives through the orderGenerated signal, caught by the lambda above.
    w.generateOrder();
    QCOMPARE(orders.size(), 1);
    QCOMPARE(chosenTemplate, QStringLiteral("Bestellung"));
    QCOMPARE(orders.first().header.address.KundenNr, QStringLiteral("1001"));
    QCOMPARE(orders.first().lines.size(), 1);
    QCOMPARE(orders.first().lines.first().at(LineColumn::ArtNr), QStringLiteral("A1"));
    QCOMPARE(orders.first().lines.first().at(LineColumn::Menge).toDouble(), 7.0);
}

void TestStockWindows::closingEmptiesTheWorkTable() {
    Installation inst;
    inst.addItem("A1", 25, 5, 20, "1001");
    {
        frmLagerBestand w;
        w.show();
        // The report's rows are its own run's: the window shows them, the client file and
        // every other connection see no work table.
        QCOMPARE(w.findChild<QTableView*>("grdInventory")->model()->rowCount(), 1);
        QVERIFY(!inst.client.tableExists(QStringLiteral("Inventory")));
        // The order command waits for the document entry form.
        QVERIFY(!w.findChild<QPushButton*>("cmdBestellung")->isEnabled());
        w.close();
    }
    QCOMPARE(inst.client.scalar("SELECT COUNT(*) FROM Inventory").toInt(), 0);
}

// Widgets need a full QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestStockWindows)
#include "tst_stockwindows.moc"
