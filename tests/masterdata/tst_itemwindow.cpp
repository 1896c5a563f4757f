/*
 * Drives the item window frmArtikel as a user would: it fills fields by object name, clicks Save
 * and reads the databases of the sample installation. The tests cover numbering, defaults, the
 * edit mode, duplicate numbers, stock need, a client without stock, account and VAT fields,
 * vendors and the auxiliary tables. Modal windows opened from the item window are handled by
 * whenModal, which runs a lambda on the opened window and records that it ran. Messages go to
 * scripted dialogs, so the texts shown can be compared afterwards.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

#include "app/Startup.h"
#include "clients/AccountingData.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/AuxiliaryTables.h"
#include "masterdata/ItemLookups.h"
#include "masterdata/ui/frmArtikel.h"
#include "masterdata/ui/frmHilfstabellen.h"
#include "masterdata/ui/frmKunden.h"
#include "store/Database.h"
#include "support/Children.h"
#include "support/ModalDialogs.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace {

// The sample installation: client 1 keeps stock, its last item number is 2043 and its item
// defaults are Stk, Hauptlager, MW81, accounts 3000/3400/3410 and cost centre 0.
struct Installation : SampleInstallation {
    // Save updates this column when numbering is on.
    QString lastItemNumber() {
        return directory.scalar("SELECT LetzteArtikelNr FROM Mandat WHERE Nr = ?", {state().MandNr})
            .toString();
    }
};

// Fields are found by object name: a line edit first, otherwise a combo box, so one helper reads
// both kinds.
QString text(QObject* window, const char* name) {
    if (auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name)))
        return edit->text();
    return child<QComboBox>(window, name)->currentText();
}

// On a combo box setEditText changes the typed text without choosing a list entry.
void setText(QObject* window, const char* name, const QString& value) {
    if (auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name)))
        edit->setText(value);
    else
        child<QComboBox>(window, name)->setEditText(value);
}

void clickSave(QObject* window) {
    // Clicking the button runs the checks and the write as the user's Save does.
    child<QPushButton>(window, "cmdSave")->click();
}

}  // namespace

class TestItemWindow : public QObject {
    Q_OBJECT
private slots:
    void newItemTakesNumberAndDefaults();
    void numberingSwitch_data();
    void numberingSwitch();
    void editModeHidesNumbering();
    void duplicateNumberKeepsWindowOpen();
    void stockNeedFollowsStockAndTarget();
    void clientWithoutStockKeepsNoItemStock();
    void accountsTakeDigitsOnly();
    void vatRateShownForCode();
    void vatCodeChoicesShowRatesAsTheVatTable();
    void vendorWithoutAddressLosesDescription();
    void vendorChosenFromAddressList();
    void auxiliaryTablesOpenOnTheirTab_data();
    void auxiliaryTablesOpenOnTheirTab();
    void typedFiguresAreStoredAsMeant_data();
    void typedFiguresAreStoredAsMeant();
};

void TestItemWindow::newItemTakesNumberAndDefaults() {
    Installation inst;
    // New mode with an empty key: the window proposes a number and fills the defaults.
    frmArtikel w(ItemMode::New, QString());
    w.show();
    QCOMPARE(w.windowTitle(), GetText(Text::ItemService));
    // 2043 + 1 = 2044.
    QCOMPARE(text(&w, "txtboxArtikelNr"), QString("2044"));
    QVERIFY(child<QCheckBox>(&w, "chkboxAutoNr")->isVisible());
    QVERIFY(child<QCheckBox>(&w, "chkboxAutoNr")->isChecked());
    QCOMPARE(text(&w, "comboMengenEinheit"), QString("Stk"));
    QCOMPARE(text(&w, "comboLagerort"), QString("Hauptlager"));
    QCOMPARE(text(&w, "comboMwstCode"), QString("MW81"));
    QCOMPARE(text(&w, "comboErtragsKonto"), QString("3000"));
    QCOMPARE(text(&w, "comboKontoEU"), QString("3400"));
    QCOMPARE(text(&w, "comboKontoExport"), QString("3410"));
    QCOMPARE(text(&w, "comboKostenstelle"), QString("0"));
    // The accounts' names come from the accounting file.
    QCOMPARE(text(&w, "txtboxErtragsKontoName"), AccountName(3000));
    // 3000 must be in the chart, so the comparison above is not between two "not found" texts.
    QVERIFY(text(&w, "txtboxErtragsKontoName") != GetText(Text::NotFound));
    // Cost centre 0 has no name.
    QCOMPARE(text(&w, "txtboxKostenstelleName"), GetText(Text::NotFound));
    QVERIFY(child<QRadioButton>(&w, "optLagerFuehren")->isChecked());
    QVERIFY(child<QRadioButton>(&w, "optRabattJa")->isChecked());
    // An item that keeps stock can receive stock.
    QVERIFY(child<QPushButton>(&w, "cmdLagerPlus")->isEnabled());

    setText(&w, "txtboxBezeichnungD1", "Locher");
    // 1'212.5 × 10000 = 12125000.
    setText(&w, "txtboxVP1", "1'212.5");
    setText(&w, "txtboxEPaktuell", "7.30");
    clickSave(&w);
    // No prompt comes, since all three accounts are filled.
    QCOMPARE(inst.dialogs.prompts(), QStringList());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(w.savedKey(), QString("2044"));
    QCOMPARE(inst.item("2044", "VP1").toLongLong(), 12125000);
    QCOMPARE(inst.item("2044", "EPaktuell").toLongLong(), 73000);
    // No receipt yet: no weighted cost (shown as the current cost when the item is opened).
    QCOMPARE(inst.item("2044", "EPmix").toLongLong(), 0);
    // Stock keeping and discount are stored as -1 when chosen.
    QCOMPARE(inst.item("2044", "LagerVerbuchung").toInt(), -1);
    QCOMPARE(inst.item("2044", "Rabattgewähren").toInt(), -1);
    QCOMPARE(inst.item("2044", "MwstCode").toString(), QString("MW81"));
    QCOMPARE(inst.item("2044", "BezeichnungF2").toString(), QString("Locher"));
    // The last number moves up to the saved number.
    QCOMPARE(inst.lastItemNumber(), QString("2044"));
}

void TestItemWindow::numberingSwitch_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("last");
    // Ticked: the blanks are trimmed and the typed number becomes the last number.
    QTest::newRow("ticked keeps the number") << true << " Z-7 "
                                             << "Z-7";
    // Unticked: the last number is cleared, which switches numbering off.
    QTest::newRow("unticked switches numbering off") << false << "Z-7"
                                                     << "";
}

void TestItemWindow::numberingSwitch() {
    QFETCH(bool, ticked);
    QFETCH(QString, typed);
    QFETCH(QString, last);
    Installation inst;
    {
        frmArtikel w(ItemMode::New, QString());
        child<QCheckBox>(&w, "chkboxAutoNr")->setChecked(ticked);
        setText(&w, "txtboxArtikelNr", typed);
        setText(&w, "txtboxBezeichnungD1", "Locher");
        setText(&w, "txtboxVP1", "12");
        clickSave(&w);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.savedKey(), QString("Z-7"));
    }
    QCOMPARE(inst.lastItemNumber(), last);

    // The next new item follows the switch.
    frmArtikel next(ItemMode::New, QString());
    QCOMPARE(child<QCheckBox>(&next, "chkboxAutoNr")->isChecked(), ticked);
    // After "Z-7" the next proposal is "Z-8"; with numbering off it is empty.
    QCOMPARE(text(&next, "txtboxArtikelNr"), ticked ? QString("Z-8") : QString());
}

void TestItemWindow::editModeHidesNumbering() {
    Installation inst;
    frmArtikel w(ItemMode::Edit, "2003");
    w.show();
    // isVisible is only meaningful after show().
    QVERIFY(!child<QCheckBox>(&w, "chkboxAutoNr")->isVisible());
    QCOMPARE(text(&w, "txtboxArtikelNr"), QString("2003"));
    QCOMPARE(text(&w, "txtboxVP1"), QString("4.90"));
    // EPmix 22800 is shown as "2.28".
    QCOMPARE(text(&w, "txtboxEPmix"), QString("2.28"));
    QCOMPARE(text(&w, "txtAdrNr"), QString("1021"));
    QVERIFY(!text(&w, "txtboxLieferantName").isEmpty());
    setText(&w, "txtboxVP1", "5.10");
    clickSave(&w);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(inst.item("2003", "VP1").toLongLong(), 51000);
    // The weighted cost is not touched by saving an edit.
    QCOMPARE(inst.item("2003", "EPmix").toLongLong(), 22800);
    QCOMPARE(inst.lastItemNumber(), QString("2043"));
}

void TestItemWindow::duplicateNumberKeepsWindowOpen() {
    Installation inst;
    frmArtikel w(ItemMode::New, QString());
    w.show();
    setText(&w, "txtboxArtikelNr", "2001");
    setText(&w, "txtboxBezeichnungD1", "Kopie");
    setText(&w, "txtboxVP1", "1");
    clickSave(&w);
    // Unlike WriteItem, the window shows the refusal itself.
    QCOMPARE(inst.dialogs.prompts(), QStringList{GetText(Text::ItemNoAlreadyExisting)});
    QVERIFY(w.isVisible());
    // The focus goes back to the number so it can be changed.
    QCOMPARE(w.focusWidget(), child<QLineEdit>(&w, "txtboxArtikelNr"));
    QCOMPARE(inst.client.scalar("SELECT COUNT(*) FROM Artikel WHERE ArtikelNr = '2001'").toInt(),
             1);
    QCOMPARE(inst.lastItemNumber(), QString("2043"));
}

void TestItemWindow::stockNeedFollowsStockAndTarget() {
    Installation inst;
    frmArtikel w(ItemMode::Edit, "2003");
    // 200 - 140 = 60.
    QCOMPARE(w.record().BonusProzent, QString("60"));  // target 200, stock 140
    setText(&w, "txtboxLagerbestand", "4");
    setText(&w, "txtboxVerkauft", "10");
    // record() follows the edits at once: 10 - 4 = 6.
    QCOMPARE(w.record().BonusProzent, QString("6"));
    setText(&w, "txtboxLagerbestand", "12.5");
    // 10 - 12.5 = -2.5.
    QCOMPARE(w.record().BonusProzent, QString("-2.5"));
    clickSave(&w);
    QCOMPARE(inst.item("2003", "BonusProzent").toDouble(), -2.5);
    QCOMPARE(inst.item("2003", "Lagerbestand").toDouble(), 12.5);
}

void TestItemWindow::clientWithoutStockKeepsNoItemStock() {
    Installation inst;
    // The flag is set before the window is built, since the window reads it then.
    state().LagerBuchhaltung = 0;
    frmArtikel w(ItemMode::Edit, "2003");
    QVERIFY(!child<QRadioButton>(&w, "optLagerFuehren")->isEnabled());
    QVERIFY(child<QRadioButton>(&w, "optKeineLager")->isChecked());
    for (const char* field : {"txtboxLagerbestand", "txtboxReserviert", "txtboxVerkauft"})
        QVERIFY2(!child<QLineEdit>(&w, field)->isEnabled(), field);
    QVERIFY(!child<QPushButton>(&w, "cmdLagerPlus")->isEnabled());
    clickSave(&w);
    // The stock flag is saved as 0.
    QCOMPARE(inst.item("2003", "LagerVerbuchung").toInt(), 0);
    // The stock figures themselves are kept.
    QCOMPARE(inst.item("2003", "Lagerbestand").toDouble(), 140.0);
}

void TestItemWindow::accountsTakeDigitsOnly() {
    Installation inst;
    frmArtikel w(ItemMode::New, QString());
    w.show();
    for (const char* name : {"comboErtragsKonto", "comboKostenstelle"}) {
        QLineEdit* edit = child<QComboBox>(&w, name)->lineEdit();
        edit->selectAll();
        // Only the digits 3 and 4 of "a3b4x" are taken.
        QTest::keyClicks(edit, "a3b4x");
        QCOMPARE(edit->text(), QString("34"));
    }
    // Account 34 is not in the chart.
    QCOMPARE(text(&w, "txtboxErtragsKontoName"), GetText(Text::NotFound));
    // An emptied account stays empty, so that Save can ask for it.
    QLineEdit* account = child<QComboBox>(&w, "comboErtragsKonto")->lineEdit();
    account->selectAll();
    QTest::keyClick(account, Qt::Key_Backspace);
    QCOMPARE(account->text(), QString());
    QTest::keyClicks(account, "3000");
    QCOMPARE(account->text(), QString("3000"));
    QCOMPARE(text(&w, "txtboxErtragsKontoName"), AccountName(3000));
}

void TestItemWindow::vatRateShownForCode() {
    Installation inst;
    frmArtikel w(ItemMode::New, QString());
    // The default code MW81 shows 8.10%.
    QCOMPARE(text(&w, "txtboxMwstSatz"), QString("8.10%"));
    // The code is found in lower case too.
    setText(&w, "comboMwstCode", "mw26");
    QCOMPARE(text(&w, "txtboxMwstSatz"), QString("2.60%"));
    setText(&w, "comboMwstCode", "XX");
    QCOMPARE(text(&w, "txtboxMwstSatz"), QString());
}

// The drop-down shows each rate as the VAT table and the default input data do.
void TestItemWindow::vatCodeChoicesShowRatesAsTheVatTable() {
    Installation inst;
    // The rates follow the decimal separator set here.
    state().locale.decimalSeparator = QStringLiteral(",");
    QStringList rates;
    for (const ItemChoice& choice : ItemVatCodeChoices(inst.client))
        rates << choice.columns.value(1);
    // The rate is the second column of each choice.
    QCOMPARE(rates, QStringList({"0", "2,6", "3,8", "8,1"}));
}

void TestItemWindow::vendorWithoutAddressLosesDescription() {
    Installation inst;
    QVERIFY(
        inst.client.exec("UPDATE Artikel SET BezeichnungF1 = '9999', BezeichnungF2 = 'Alt' "
                         "WHERE ArtikelNr = '2003'"));
    frmArtikel w(ItemMode::Edit, "2003");
    QCOMPARE(text(&w, "txtboxBezeichnungF2"), QString());
    QCOMPARE(text(&w, "txtboxLieferantName"), QString());
    clickSave(&w);
    // On save the emptied F2 is filled again from the description.
    QCOMPARE(inst.item("2003", "BezeichnungF2").toString(), inst.item("2003", "BezeichnungD1"));
}

void TestItemWindow::vendorChosenFromAddressList() {
    Installation inst;
    const QString vendor =
        inst.client.scalar("SELECT KundenNr FROM Adressen WHERE Firma <> '' ORDER BY KundenNr DESC")
            .toString();
    QVERIFY(!vendor.isEmpty());
    frmArtikel w(ItemMode::Edit, "2003");
    w.show();
    bool ran = false;
    // The lambda runs when a frmKunden opens modally and sets ran, so the test fails if the list
    // never opens.
    whenModal<frmKunden>(
        [&vendor](frmKunden* list) {
            // The list knows it was opened from the item window.
            QCOMPARE(list->callerMarker(), QString("frmArtikel"));
            QVERIFY(list->selectKey(vendor));
            child<QPushButton>(list, "cmdUebernehmen")->click();
        },
        &ran);
    child<QPushButton>(&w, "cmdLieferant")->click();
    QVERIFY(ran);
    QCOMPARE(text(&w, "txtAdrNr"), vendor);
    QCOMPARE(
        text(&w, "txtboxLieferantName"),
        inst.client.scalar("SELECT Firma FROM Adressen WHERE KundenNr = ?", {vendor}).toString());
}

void TestItemWindow::auxiliaryTablesOpenOnTheirTab_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("insert");
    QTest::newRow("units") << "cmdMengenEinheit" << int(TabMgEinheit) << "comboMengenEinheit"
                           << "INSERT INTO MgEinheit (BezeichnungD) VALUES ('Neu')";
    QTest::newRow("storage locations") << "cmdLagerort" << int(TabLagerort) << "comboLagerort"
                                       << "INSERT INTO Lagerort (Bezeichnung) VALUES ('Neu')";
    QTest::newRow("VAT codes") << "cmdMwstCode" << int(TabSTSATZ) << "comboMwstCode"
                               << "INSERT INTO STSATZ (ID, Prozent, Konto) VALUES ('Neu', 5, '-')";
}

void TestItemWindow::auxiliaryTablesOpenOnTheirTab() {
    QFETCH(QString, button);
    QFETCH(int, tab);
    QFETCH(QString, combo);
    QFETCH(QString, insert);
    Installation inst;
    frmArtikel w(ItemMode::Edit, "2003");
    w.show();
    auto* list = child<QComboBox>(&w, combo.toLatin1().constData());
    // The current value is remembered, since reading the list again must not change it.
    const QString shown = list->currentText();
    QCOMPARE(list->findText("Neu"), -1);
    bool ran = false;
    whenModal<frmHilfstabellen>(
        [&](frmHilfstabellen* tables) {
            QCOMPARE(tables->tabs()->currentIndex(), tab);
            // An entry is added while the tables window is open, then the window is closed with
            // reject().
            QVERIFY(inst.client.exec(insert));
            tables->reject();
        },
        &ran);
    child<QPushButton>(&w, button.toLatin1().constData())->click();
    QVERIFY(ran);
    // The list is read again; the field keeps its value.
    QVERIFY(list->findText("Neu") >= 0);
    QCOMPARE(list->currentText(), shown);
}

// In a Swiss locale a comma can only be the decimal sign; what cannot be read unambiguously,
// or lies outside the field's limits, is refused naming the text and the cursor goes back.
void TestItemWindow::typedFiguresAreStoredAsMeant_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");  // invalid: refused
    QTest::addColumn<QString>("shown");
    QTest::newRow("cost with comma") << "txtboxEPaktuell"
                                     << "EPaktuell"
                                     << "12,5" << QVariant(125000LL) << "12.50";
    QTest::newRow("price grouped") << "txtboxVP1"
                                   << "VP1"
                                   << "1'234,5" << QVariant(12345000LL) << "1234.50";
    QTest::newRow("stock with comma") << "txtboxLagerbestand"
                                      << "Lagerbestand"
                                      << "2,25" << QVariant(2.25) << "2.25";
    QTest::newRow("price of two points") << "txtboxVP1"
                                         << "VP1"
                                         << "1.2.3" << QVariant() << "";
    QTest::newRow("negative stock") << "txtboxLagerbestand"
                                    << "Lagerbestand"
                                    << "-1" << QVariant() << "";
}

void TestItemWindow::typedFiguresAreStoredAsMeant() {
    QFETCH(QString, field);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    Installation inst;
    frmArtikel w(ItemMode::Edit, "2003");
    w.show();
    const QVariant before = inst.item("2003", column);
    auto* edit = child<QLineEdit>(&w, field.toUtf8().constData());
    // The focus is put on the field so the test can see it come back there after a refusal.
    edit->setFocus();
    edit->setText(typed);
    clickSave(&w);
    // An invalid stored value marks a refusal: the message names the typed text, the window is not
    // accepted, the focus returns to the field and the column keeps its value.
    if (!stored.isValid()) {
        QVERIFY(inst.dialogs.shown(typed));
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(w.focusWidget(), edit);
        QCOMPARE(inst.item("2003", column), before);
        return;
    }
    QCOMPARE(inst.dialogs.prompts(), QStringList());
    QCOMPARE(inst.item("2003", column), stored);
    // The field is rewritten in its shown form, for example "12,5" as "12.50".
    QCOMPARE(edit->text(), shown);
}

QTEST_MAIN(TestItemWindow)
#include "tst_itemwindow.moc"
