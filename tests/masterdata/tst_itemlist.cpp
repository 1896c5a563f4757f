/*
 * Qt Test suite for the article list: its column definition, the per-row rule for stock keeping,
 * need and highlighting, a price filter that survives reopening the window, price formatting by
 * locale, cloning an item, taking an item over into a document, and the vendor check on purchase
 * orders. Each test builds an Installation sample database and drives a frmArtikelliste window or
 * the underlying model. The helpers cell and columnOf read values from the grid's current row and
 * map field names to model column indices. Data-driven tests pair a _data slot with a test that
 * reads each row through QFETCH.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>

#include "app/Startup.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ItemList.h"
#include "masterdata/ListRowsModel.h"
#include "masterdata/ui/FilterFrame.h"
#include "masterdata/ui/frmArtikel.h"
#include "masterdata/ui/frmArtikelliste.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/Children.h"
#include "support/ModalDialogs.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace {

struct Installation : SampleInstallation {
    // The remembered filter for "Artikel" is cleared on every installation. numberFilterOnPrice
    // shows that a filter persists into the next list window, so a filter left over from an
    // earlier test would otherwise already apply when a list opens.
    Installation() { FilterMemoryOf(QStringLiteral("Artikel")) = FilterMemory(); }

    // A purchase-order template "Bestellung" of the client.
    void addOrderTemplate() {
        // The template row carries the client's MandNr. The purchase-order tests call this before
        // opening the list for a "bestellung" document.
        Database directory;
        QVERIFY(directory.open(CurrentDirectoryDatabase()));
        QVERIFY(
            directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, VORLTYP) "
                           "VALUES (?, 'Bestellung', 'ORDER')",
                           {state().MandNr}));
    }
};

// Reads from the row under the grid's current index, so a selectKey call must come first to move
// the selection. The column is a model column index, for example one returned by columnOf.
QVariant cell(const frmArtikelliste& list, int column, int role = Qt::DisplayRole) {
    const QModelIndex current = list.grid()->currentIndex();
    return list.model()->index(current.row(), column).data(role);
}

// Returns the first column whose field matches, in definition order, or -1 when no column matches.
// Combo box indices in the filter frame are this value plus one, because the choice starts with an
// empty entry.
int columnOf(const QString& field) {
    const QList<ListColumn> columns = ItemListDefinition().columns;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).field == field)
            return c;
    }
    return -1;
}

}  // namespace

class TestItemList : public QObject {
    Q_OBJECT
private slots:
    void columnsAndFilterTypes();
    void rowDisplay_data();
    void rowDisplay();
    void lowStockRowIsHighlighted();
    void numberFilterOnPrice();
    void pricesInTheLocale_data();
    void pricesInTheLocale();
    void cloneOpensNumberedCopy();
    void takeOverForDocument();
    void purchaseOrderAsksForOtherVendor_data();
    void purchaseOrderAsksForOtherVendor();
};

void TestItemList::columnsAndFilterTypes() {
    const ListDefinition d = ItemListDefinition();
    QCOMPARE(d.columns.size(), 18);
    QCOMPARE(d.layoutFile, QString("Artikel.grd"));
    QStringList numberFields;
    for (const ListColumn& c : d.columns) {
        if (c.filterType == FilterType::Number)
            numberFields << c.field;
    }
    // QStringList comparison is order-sensitive, so this also fixes the definition order of the
    // eight number-filtered fields.
    QCOMPARE(numberFields, QStringList({"LagerVerbuchung", "Lagerbestand", "Reserviert", "Verkauft",
                                        "BonusProzent", "VP1", "VP2", "Kostenstelle"}));
    QVERIFY(d.columns.at(columnOf("VP1")).amount);
    QVERIFY(d.extraFilterColumns.isEmpty());
    // The named column constants must agree with their positions in the definition; these checks
    // catch a reordered column list.
    QCOMPARE(d.columns.at(ItemColBonusProzent).field, QString("BonusProzent"));
    QCOMPARE(d.columns.at(ItemColLagerVerbuchung).field, QString("LagerVerbuchung"));
}

void TestItemList::rowDisplay_data() {
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("target");
    QTest::addColumn<bool>("clientKeepsStock");
    QTest::addColumn<QString>("shownFlag");  // "" when the stored value is shown
    QTest::addColumn<QString>("need");       // "" when the stored need is shown
    QTest::addColumn<bool>("highlighted");
    // In this row the stock of 4 is below the minimum of 5, and the need of 6 matches the target
    // of 10 minus the stock of 4. With a target of 0, as in the next row, the need is 0 and the
    // row is not marked.
    QTest::newRow("below minimum") << QVariant(-1) << 4.0 << 5.0 << 10.0 << true << "ja"
                                   << "6" << true;
    QTest::newRow("no target, no mark") << QVariant(-1) << 4.0 << 5.0 << 0.0 << true << "ja"
                                        << "0" << false;
    QTest::newRow("imported flag 1") << QVariant(1) << 20.0 << 5.0 << 10.0 << true << "ja"
                                     << "0" << false;
    QTest::newRow("item without stock") << QVariant(0) << 4.0 << 5.0 << 10.0 << true << "nein"
                                        << "" << false;
    QTest::newRow("client without stock") << QVariant(-1) << 4.0 << 5.0 << 10.0 << false << "nein"
                                          << "" << false;
    // An invalid flag leaves both optional results unset, so neither the stored flag nor the
    // stored need is replaced.
    QTest::newRow("other value unchanged") << QVariant() << 4.0 << 5.0 << 10.0 << true << ""
                                           << "" << false;
}

void TestItemList::rowDisplay() {
    QFETCH(QVariant, flag);
    QFETCH(double, stock);
    QFETCH(double, minimum);
    QFETCH(double, target);
    QFETCH(bool, clientKeepsStock);
    QFETCH(QString, shownFlag);
    QFETCH(QString, need);
    QFETCH(bool, highlighted);
    TestEnvironment env;
    const ItemRowView view = ItemRowDisplay(flag, stock, minimum, target, clientKeepsStock);
    // value_or maps an unset optional to an empty string, which is how the "" rows assert that the
    // stored value is shown.
    QCOMPARE(view.stockKeeping.value_or(QString()), shownFlag);
    QCOMPARE(view.need.value_or(QString()), need);
    QCOMPARE(view.highlighted, highlighted);
}

void TestItemList::lowStockRowIsHighlighted() {
    Installation inst;
    // As the expected cells show, the grid reads Reserviert as the minimum, Verkauft as the target
    // and BonusProzent as the need. For item 2003 that gives a shown need of 6, which is 10 minus
    // 4.
    QVERIFY(
        inst.client.exec("UPDATE Artikel SET Lagerbestand = 4, Reserviert = 5, Verkauft = 10, "
                         "BonusProzent = 6 WHERE ArtikelNr IN ('2003', '2005')"));
    QVERIFY(inst.client.exec("UPDATE Artikel SET Verkauft = 0 WHERE ArtikelNr = '2005'"));
    frmArtikelliste list;
    list.show();
    // This is the background expected on the stock, minimum and need columns of a highlighted row.
    const QColor low(255, 224, 192);

    QVERIFY(list.selectKey("2003"));
    QCOMPARE(cell(list, ItemColLagerVerbuchung).toString(), GetText(Text::Yes));
    QCOMPARE(cell(list, ItemColBonusProzent).toString(), QString("6"));
    for (int column : {ItemColLagerbestand, ItemColReserviert, ItemColBonusProzent})
        QCOMPARE(cell(list, column, Qt::BackgroundRole).value<QBrush>().color(), low);
    // The target and price columns carry no background role, even on a highlighted row.
    QVERIFY(!cell(list, ItemColVerkauft, Qt::BackgroundRole).isValid());
    QVERIFY(!cell(list, columnOf("VP1"), Qt::BackgroundRole).isValid());

    // Without a target there is nothing to order, however low the stock.
    QVERIFY(list.selectKey("2005"));
    // The stored BonusProzent for 2005 is 6, but 0 is shown, so the need is computed from the
    // target of 0 and not read from storage.
    QCOMPARE(cell(list, ItemColBonusProzent).toString(), QString("0"));
    QVERIFY(!cell(list, ItemColLagerbestand, Qt::BackgroundRole).isValid());
}

void TestItemList::numberFilterOnPrice() {
    Installation inst;
    // Entering 100 in the filter must match stored VP1 values above 1000000, which suggests a
    // stored scale of 10000. pricesInTheLocale agrees: a stored 12345000 is shown as 1234.50.
    const int expected =
        inst.client.scalar("SELECT COUNT(*) FROM Artikel WHERE VP1 > 1000000").toInt();
    // The expected count must lie strictly between zero and the total, so the check proves the
    // filter narrows the list.
    QVERIFY(expected > 0);
    QVERIFY(expected < inst.client.scalar("SELECT COUNT(*) FROM Artikel").toInt());
    {
        frmArtikelliste list;
        list.show();
        FilterFrame* frame = list.filterFrame();
        // The choice lists the grid's headers after an empty entry.
        QComboBox* column = frame->columnChoice(0);
        // The header text for Text::SP11190 has to belong to the VP1 column, as the next line
        // confirms.
        column->setCurrentIndex(column->findText(GetText(Text::SP11190)));
        QCOMPARE(column->currentIndex(), columnOf("VP1") + 1);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the
        // frame react as it would to a user's choice.
        emit column->activated(column->currentIndex());
        QStringList operators;
        for (int i = 0; i < frame->operatorChoice(0)->count(); ++i)
            operators << frame->operatorChoice(0)->itemText(i);
        // Empty entries are dropped so that only the offered operators are compared.
        operators.removeAll(QString());
        QCOMPARE(operators, QStringList({"=", "<>", ">", "<", ">=", "<="}));
        frame->operatorChoice(0)->setCurrentIndex(frame->operatorChoice(0)->findText(">"));
        frame->valueField(0)->setText("100");
        list.applyFilter();
        QVERIFY(list.filterInForce());
        QCOMPARE(list.recordCount(), expected);
        for (int row = 0; row < list.rowCount(); ++row)
            QVERIFY(list.model()->rawData(row, columnOf("VP1")).toLongLong() > 1000000);
        QVERIFY(list.titleText().contains(GetText(Text::Filtered)));
        // Closing through cmdSchliessen keeps the filter for the next list, which the reopened
        // window below relies on.
        child<QPushButton>(&list, "cmdSchliessen")->click();
    }
    // Opened again, the list applies the same filter at once, ">" still meaning "greater".
    frmArtikelliste again;
    again.show();
    QVERIFY(again.filterInForce());
    QCOMPARE(again.recordCount(), expected);
    QCOMPARE(again.filterFrame()->operatorChoice(0)->currentText(), QString(">"));
}

void TestItemList::pricesInTheLocale_data() {
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("shown");
    // Each row shows the stored 12345000 formatted with the given separators.
    QTest::newRow("Swiss") << "."
                           << "'"
                           << "1'234.50";
    QTest::newRow("German") << ","
                            << "."
                            << "1.234,50";
    // A locale that does not group shows no separator, as everywhere else.
    QTest::newRow("no grouping") << "."
                                 << ""
                                 << "1234.50";
}

void TestItemList::pricesInTheLocale() {
    QFETCH(QString, decimal);
    QFETCH(QString, thousands);
    QFETCH(QString, shown);
    Installation inst;
    QVERIFY(inst.client.exec("UPDATE Artikel SET VP1 = 12345000 WHERE ArtikelNr = '2003'"));
    // The separators are set on the shared program state before the model is built, so the model
    // formats prices with them.
    state().locale.decimalSeparator = decimal;
    state().locale.thousandsSeparator = thousands;
    ListRowsModel model(inst.client, ItemListDefinition());
    QVERIFY(model.select(nullptr, QStringLiteral("ArtikelNr")));
    const qint64 rowId =
        inst.client.scalar("SELECT rowid FROM Artikel WHERE ArtikelNr = '2003'").toLongLong();
    // rowOf maps the SQLite rowid of item 2003 to its row in the model.
    QCOMPARE(model.index(model.rowOf(rowId), columnOf("VP1")).data().toString(), shown);
}

void TestItemList::cloneOpensNumberedCopy() {
    Installation inst;
    frmArtikelliste list;
    list.show();
    QVERIFY(list.selectKey("2003"));
    bool ran = false;
    // The handler runs once the clone's frmArtikel opens modally, and it sets ran. The clone opens
    // as a new record with the next number, 2044, and copied fields, and saving it lets the list
    // continue.
    whenModal<frmArtikel>(
        [](frmArtikel* window) {
            QCOMPARE(window->mode(), ItemMode::New);
            const ItemRecord r = window->record();
            QCOMPARE(r.ArtikelNr, QString("2044"));
            QCOMPARE(r.BezeichnungD1, QString("Bundesordner A4, 8 cm"));
            QCOMPARE(r.Lagerbestand, QString("140"));
            QCOMPARE(r.EPmix, r.EPaktuell);  // the current cost stands for the weighted one
            QCOMPARE(r.BonusProzent, QString("60"));
            window->save();
        },
        &ran);
    child<QPushButton>(&list, "cmdKlonen")->click();
    QVERIFY(ran);
    // After the save the list is positioned on the new item, and the description now exists twice:
    // once on the original and once on the copy.
    QCOMPARE(list.currentKey(), QString("2044"));
    QCOMPARE(inst.client
                 .scalar("SELECT COUNT(*) FROM Artikel WHERE BezeichnungD1 = "
                         "'Bundesordner A4, 8 cm'")
                 .toInt(),
             2);
}

void TestItemList::takeOverForDocument() {
    Installation inst;
    {
        // Opened without a calling form, the list offers delete but no take-over, and New is the
        // default button.
        frmArtikelliste fromMenu;
        fromMenu.show();
        QVERIFY(!child<QPushButton>(&fromMenu, "cmdUebernehmen")->isVisible());
        QVERIFY(child<QPushButton>(&fromMenu, "cmdLoeschen")->isVisible());
        QVERIFY(child<QPushButton>(&fromMenu, "cmdNeu")->isDefault());
        QCOMPARE(fromMenu.windowTitle(), GetText(Text::ListItemsServices));
    }
    // Opened from frmDokument for an invoice, take-over becomes visible and the default button,
    // and delete is hidden.
    frmArtikelliste list(QStringLiteral("frmDokument"),
                         ItemListDocument{"Rechnung", "1001", "Muster AG"});
    list.show();
    QVERIFY(!list.purchaseOrderContext());
    auto* takeOver = child<QPushButton>(&list, "cmdUebernehmen");
    QVERIFY(takeOver->isVisible());
    QVERIFY(takeOver->isDefault());
    QVERIFY(!child<QPushButton>(&list, "cmdLoeschen")->isVisible());
    QVERIFY(list.selectKey("2003"));
    takeOver->click();
    // Take-over accepts the dialog, and chosenItem holds the raw stored fields, such as EPaktuell
    // 23000.
    QCOMPARE(list.result(), int(QDialog::Accepted));
    QCOMPARE(list.chosenItem().value("ArtikelNr").toString(), QString("2003"));
    QCOMPARE(list.chosenItem().value("EPaktuell").toLongLong(), 23000);
    // For a document that is not an order, no message is shown.
    QVERIFY(inst.dialogs.prompts().isEmpty());
}

void TestItemList::purchaseOrderAsksForOtherVendor_data() {
    QTest::addColumn<QString>("vendor");  // the order's vendor
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("taken");
    // Item 2003's preferred vendor is 1021, so only a different order vendor triggers the
    // question. The answer then decides whether the item is taken over.
    QTest::newRow("preferred vendor") << "1021" << int(MsgResult::Yes) << false << true;
    QTest::newRow("other vendor, order anyway") << "1001" << int(MsgResult::Yes) << true << true;
    QTest::newRow("other vendor, declined") << "1001" << int(MsgResult::No) << true << false;
}

void TestItemList::purchaseOrderAsksForOtherVendor() {
    QFETCH(QString, vendor);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, taken);
    Installation inst;
    inst.addOrderTemplate();
    // The scripted dialogs give this answer to the message box before it appears, so the test
    // never blocks on input.
    inst.dialogs.answer(MsgResult(answer));
    frmArtikelliste list(QStringLiteral("frmDokument"),
                         ItemListDocument{"bestellung", vendor, "Lieferant AG"});
    list.show();
    QVERIFY(list.purchaseOrderContext());
    QCOMPARE(list.windowTitle(), GetText(Text::ListItemsServices) + " - bestellung, " +
                                     GetText(Text::AddrNo) + " " + vendor + ", Lieferant AG");
    QVERIFY(list.selectKey("2003"));  // preferred vendor 1021
    child<QPushButton>(&list, "cmdUebernehmen")->click();
    QCOMPARE(inst.dialogs.shown(GetText(Text::ChosenVendorNotPreferredVendor)), asked);
    QCOMPARE(list.result() == QDialog::Accepted, taken);
    // An accepted take-over closes the window; when the user declines, the list stays open.
    QCOMPARE(list.isVisible(), !taken);
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestItemList)
#include "tst_itemlist.moc"
