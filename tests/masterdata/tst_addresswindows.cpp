/*
 * Drives the address edit window and the address list the way a user does, then checks what they
 * show, what they ask through the scripted dialogs and what they write to the client and directory
 * databases. Each test builds its own Sample installation, opens a window, types and clicks with
 * QTest, and reads the results back through the window's accessors, LoadAddressByNumber and plain
 * SQL. Several checks depend on focus moving as it does for a person, so windows are first made
 * active and short waits let the window's focus handlers run before anything is compared. The
 * Sample's dialog recorder, shared by every window the test opens, collects every message so that
 * tests can assert on exact prompts, titles and default answers.
 */
#include <QtTest>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>

#include "app/Startup.h"
#include "core/DateText.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/PostalCodeLoader.h"
#include "masterdata/ui/frmHilfstabellen.h"
#include "masterdata/ui/frmKunden.h"
#include "masterdata/ui/frmKundenEdit.h"
#include "platform/LocaleValues.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/Children.h"
#include "support/ModalDialogs.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TabChain.h"
#include "support/TestEnvironment.h"

namespace {

// The sample installation on a Swiss system, with the Swiss and German postal codes that the
// base-data step would load.
struct Sample : SampleInstallation {
    // The locale is set before any window is built, so windows pick up the Swiss date and number
    // settings when they are constructed. Postal codes for CH and D only are loaded on request.
    // Clearing the dialog recorder last keeps any setup messages out of the assertions.
    explicit Sample(bool postalCodes = false) {
        state().locale = ReadLocaleValues(QLocale(QLocale::German, QLocale::Switzerland));
        if (postalCodes)
            InsertIntoDB(client, env.startDirectory() + "/Post.txt", {"CH", "D"});
        dialogs.clear();
    }

    // Writes the last used address number of client row 1 in the directory database. A new-address
    // window proposes the number after it, as K1009 becomes K1010 or 1025 becomes 1026 in the
    // tests below.
    void setLastAddressNumber(const QString& number) {
        directory.exec("UPDATE Mandat SET LetzteAdressNr = ? WHERE Nr = 1", {number});
    }
    QString lastAddressNumber() {
        return directory.scalar("SELECT LetzteAdressNr FROM Mandat WHERE Nr = 1").toString();
    }
    // Counts the address rows in the client database, so tests can show that a save inserted,
    // updated or wrote nothing.
    int addresses() { return client.scalar("SELECT COUNT(*) FROM Adressen").toInt(); }
};

QLineEdit* line(QObject* parent, const char* name) {
    return child<QLineEdit>(parent, name);
}

// Shows a window and makes it the active one, so that focus moves as for a user.
bool showActive(QWidget* window) {
    // qWaitForWindowActive returns false if the window does not become active within its timeout,
    // and callers wrap this in QVERIFY so such a test fails early.
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Types into the postal-code field and leaves it with the Tab key.
void typePostalCodeAndLeave(QWidget* window, const QString& text) {
    auto* plz = child<QComboBox>(window, "comboPLZ");
    // Select-all before typing makes the keys replace whatever the field already held instead of
    // adding to it.
    plz->lineEdit()->setFocus(Qt::MouseFocusReason);
    plz->lineEdit()->selectAll();
    QTest::keyClicks(plz->lineEdit(), text);
    QTest::keyClick(plz->lineEdit(), Qt::Key_Tab);
    // The window moves the cursor once the focus has left the field.
    QTest::qWait(20);
}

// Chooses a row of a dropped-down list with the keyboard, as Enter does.
void chooseInList(QComboBox* combo, int row) {
    // QVERIFY inside this helper only leaves the helper on failure; the failure is still recorded
    // for the running test.
    QVERIFY(combo->view()->isVisible());
    // The index is built in the combo's model column, because the lists used here keep more than
    // one column and the view's current row must be in the one the combo shows.
    combo->view()->setCurrentIndex(combo->model()->index(row, combo->modelColumn()));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTest::qWait(20);
}

// Reads the display text of a cell straight from the list's grid model, independent of column
// order or hidden columns in the header.
QString cell(const ListWindow& list, int row, int column) {
    return list.grid()->model()->index(row, column).data().toString();
}

}  // namespace

// QtTest runs the private slots in the order declared here; each slot ending in _data fills the
// rows that the slot of the same name without the suffix then runs once per row.
class TestAddressWindows : public QObject {
    Q_OBJECT
private slots:
    void newAddressTakesNumberDefaultsAndEntryDate();
    void savingRecordsTheLastNumberWhenTicked_data();
    void savingRecordsTheLastNumberWhenTicked();
    void editShowsTheAddressAndStampsTheChangeDate();
    void failedCheckKeepsTheWindowOpen();
    void cancelWritesNothing();
    void datesShowWholeAtSmallWidthAndSizeIsKept();
    void enterSavesExceptInTheMemo_data();
    void enterSavesExceptInTheMemo();
    void homeCodeGetsPrefixAndCity();
    void foreignCodeTakesCountryFromCountries();
    void unknownCodeEmptiesTheCity();
    void severalTownsOpenTheCityChooser();
    void untouchedPostalCodeIsNotLookedUp();
    void postalListSearchesCitiesAndTakesChosenRow();
    void leavingTheCityKeepsTheCursorWhereTheUserWent_data();
    void leavingTheCityKeepsTheCursorWhereTheUserWent();
    void letterSalutationAndAccountName();
    void auxiliaryTablesOpenOnTheirTabAndListsAreReadAgain_data();
    void auxiliaryTablesOpenOnTheirTabAndListsAreReadAgain();
    void listButtonsFollowTheCaller_data();
    void listButtonsFollowTheCaller();
    void listDeletesAfterTheQuestion();
    void deletingTheLastRowMakesTheNewLastCurrent();
    void takeOverHandsTheChosenAddressToTheCaller();
    void newAddressFromTheListBecomesCurrent();
    void listLayoutIsSavedAndApplied();
    void defaultLayoutFitsTheTexts();
    void typedDiscountIsStoredAsMeant_data();
    void typedDiscountIsStoredAsMeant();
};

void TestAddressWindows::newAddressTakesNumberDefaultsAndEntryDate() {
    Sample s;
    s.setLastAddressNumber("K1009");
    frmKundenEdit w(AddressMode::New, QString());
    QCOMPARE(w.windowTitle(), QString("Adresse"));
    // Tab goes down the left column, then the right one, then the region choice, the memo and
    // the commands.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The loop below checks only that the names appear in this order, not that they are
    // neighbours, so other widgets may sit between them in the chain.
    const QStringList chain = TabChain(&w);
    const QStringList expected{"txtboxKundenNr", "txtboxFirma",    "comboBriefanrede",
                               "txtboxTelefon1", "cmdZahlungsbed", "txtboxBenutzerdefiniert1",
                               "txtboxMutation", "optInland",      "txtboxMemo",
                               "cmdSpeichern"};
    // Starting at -1 means the first name only has to be present: indexOf gives -1 for a missing
    // widget, and -1 > -1 fails.
    qsizetype at = -1;
    for (const QString& name : expected) {
        const qsizetype found = chain.indexOf(name);
        QVERIFY2(found > at, qPrintable(name + QStringLiteral(": ") + chain.join(' ')));
        at = found;
    }
    // The stored last number K1009 plus one gives the proposed K1010, keeping its letter prefix.
    QCOMPARE(line(&w, "txtboxKundenNr")->text(), QString("K1010"));
    auto* box = child<QCheckBox>(&w, "chkboxWeiterzaehlen");
    // In a new address the count-on box is ticked and visible; an edited address hides it.
    QVERIFY(box->isChecked());
    QVERIFY(!box->isHidden());
    QCOMPARE(line(&w, "txtboxBearbeitung")->text(), TodayText());
    QCOMPARE(line(&w, "txtboxMutation")->text(), QString());
    // The account's name (or "Nicht gefunden") shows from its start in its narrow field.
    auto* debtor = child<QComboBox>(&w, "comboDebiKto");
    const QString account = debtor->currentText();
    // An account number not in the list shows the not-found text, and the cursor at 0 keeps the
    // start of the text in view even when the field is too narrow for all of it.
    debtor->setEditText(QStringLiteral("9999"));
    QCOMPARE(line(&w, "txtboxKontoName")->text(), GetText(Text::NotFound));
    QCOMPARE(line(&w, "txtboxKontoName")->cursorPosition(), 0);
    // The original account is put back so the default checks below see the window's own defaults.
    debtor->setEditText(account);
    // The sample client's defaults: debtor account 1100, 30 days net.
    QCOMPARE(child<QComboBox>(&w, "comboDebiKto")->currentText(), QString("1100"));
    QCOMPARE(line(&w, "txtboxKontoName")->text(), QString("Debitoren"));
    QCOMPARE(child<QComboBox>(&w, "comboZahlungsbed")->currentText(), QString("30 Tage netto"));
    QVERIFY(!child<QRadioButton>(&w, "optVP1")->isChecked());
    QVERIFY(!child<QRadioButton>(&w, "optInland")->isChecked());
    // Only after the window is active does focus land where the window puts it: on the company
    // field, not on the number field first in the Tab chain.
    QVERIFY(showActive(&w));
    QCOMPARE(w.focusWidget(), line(&w, "txtboxFirma"));
    QVERIFY(s.dialogs.messages().isEmpty());
}

// With the box ticked the saved number becomes the new last number; with it cleared the last
// number is written as an empty text.
void TestAddressWindows::savingRecordsTheLastNumberWhenTicked_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("last");
    QTest::newRow("ticked") << true << "K1010";
    QTest::newRow("cleared") << false << "";
}

void TestAddressWindows::savingRecordsTheLastNumberWhenTicked() {
    QFETCH(bool, ticked);
    QFETCH(QString, last);
    Sample s;
    s.setLastAddressNumber("K1009");
    {
        frmKundenEdit w(AddressMode::New, QString());
        line(&w, "txtboxFirma")->setText("Muster AG");
        child<QCheckBox>(&w, "chkboxWeiterzaehlen")->setChecked(ticked);
        w.show();
        QTest::mouseClick(child<QPushButton>(&w, "cmdSpeichern"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // savedKey reports the number the address was stored under, here the proposed one.
        QCOMPARE(w.savedKey(), QString("K1010"));
    }
    QCOMPARE(s.lastAddressNumber(), last);
    const std::optional<AddressRecord> stored = LoadAddressByNumber(s.client, "K1010");
    QVERIFY(stored);
    QCOMPARE(stored->Firma, QString("Muster AG"));
    QCOMPARE(stored->Bearbeitung, TodayText());
    // The change date of a new address, left empty, becomes today by the date check.
    QCOMPARE(stored->Mutation, TodayText());
    // An empty country field is stored as a single space.
    QCOMPARE(stored->Land, QString(" "));
    QCOMPARE(stored->DebiKto, QString("1100"));

    // The next new address follows the switch.
    frmKundenEdit next(AddressMode::New, QString());
    // A recorded K1010 leads to K1011; an empty last number leaves the next number field empty and
    // the box cleared.
    QCOMPARE(line(&next, "txtboxKundenNr")->text(), ticked ? QString("K1011") : QString());
    QCOMPARE(child<QCheckBox>(&next, "chkboxWeiterzaehlen")->isChecked(), ticked);
}

void TestAddressWindows::editShowsTheAddressAndStampsTheChangeDate() {
    Sample s;
    s.setLastAddressNumber("K1009");
    const int before = s.addresses();
    {
        frmKundenEdit w(AddressMode::Edit, QString("1003"));
        QCOMPARE(line(&w, "txtboxKundenNr")->text(), QString("1003"));
        // Edit mode hides the count-on box, since the number of an existing address is not counted
        // on.
        QVERIFY(child<QCheckBox>(&w, "chkboxWeiterzaehlen")->isHidden());
        QCOMPARE(line(&w, "txtboxFirma")->text(), QString("Treuhand Meier GmbH"));
        QCOMPARE(child<QComboBox>(&w, "comboAnrede")->currentText(), QString("Frau"));
        // The postal code is shown with its country prefix, and the home country's name stays out
        // of the country field.
        QCOMPARE(child<QComboBox>(&w, "comboPLZ")->currentText(), QString("CH-6003"));
        QCOMPARE(line(&w, "txtboxOrt")->text(), QString("Luzern"));
        QCOMPARE(line(&w, "txtboxLand")->text(), QString());
        QCOMPARE(line(&w, "txtboxRabatt")->text(), QString("5"));
        QVERIFY(child<QRadioButton>(&w, "optVP1")->isChecked());
        QVERIFY(child<QRadioButton>(&w, "optInland")->isChecked());
        QCOMPARE(line(&w, "txtboxBearbeitung")->text(), QString("21.11.2018"));
        // Opening an existing address already stamps the change date with today, while the entry
        // date keeps its stored value.
        QCOMPARE(line(&w, "txtboxMutation")->text(), TodayText());
        QCOMPARE(child<QPlainTextEdit>(&w, "txtboxMemo")->toPlainText().left(9),
                 QString("Empfiehlt"));

        // The second representative and the foreign option must come back as VPcode "2" and
        // ABCKunde "B" in the stored row.
        child<QRadioButton>(&w, "optVP2")->setChecked(true);
        child<QRadioButton>(&w, "optAusland")->setChecked(true);
        line(&w, "txtboxRabatt")->setText("7.5");
        w.show();
        QTest::mouseClick(child<QPushButton>(&w, "cmdSpeichern"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }
    // Saving an edit updates the row in place: the count is unchanged and the last address number
    // is left as it was.
    QCOMPARE(s.addresses(), before);
    QCOMPARE(s.lastAddressNumber(), QString("K1009"));
    const std::optional<AddressRecord> stored = LoadAddressByNumber(s.client, "1003");
    QCOMPARE(stored->VPcode, QString("2"));
    QCOMPARE(stored->ABCKunde, QString("B"));
    QCOMPARE(stored->PositionenRabatt, QString("7.5"));
    QCOMPARE(stored->Mutation, TodayText());
    QCOMPARE(stored->Bearbeitung, QString("21.11.2018"));
}

// Checks that a refused save keeps the window open with focus on the offending field and nothing
// written.
void TestAddressWindows::failedCheckKeepsTheWindowOpen() {
    Sample s;
    const int before = s.addresses();
    frmKundenEdit w(AddressMode::New, QString());
    QVERIFY(showActive(&w));
    // Number 1001 already exists in the sample data, so the number check refuses it.
    line(&w, "txtboxKundenNr")->setText("1001");
    line(&w, "txtboxFirma")->setText("Doppelt AG");
    QTest::mouseClick(child<QPushButton>(&w, "cmdSpeichern"), Qt::LeftButton);
    QVERIFY(w.isVisible());
    QCOMPARE(s.dialogs.prompts(), QStringList{"Adressnummer schon in DB vorhanden."});
    QCOMPARE(s.dialogs.messages().first().title, QString("Fehler"));
    QCOMPARE(w.focusWidget(), line(&w, "txtboxKundenNr"));

    // The second save keeps the duplicate number but empties the company; only the missing-name
    // prompt appears, so that check stops the save before the number is looked at.
    s.dialogs.clear();
    line(&w, "txtboxFirma")->clear();
    QTest::mouseClick(child<QPushButton>(&w, "cmdSpeichern"), Qt::LeftButton);
    QCOMPARE(s.dialogs.prompts(), QStringList{"Fehlende Firmabezeichnung und/oder Name"});
    QCOMPARE(w.focusWidget(), line(&w, "txtboxFirma"));
    QCOMPARE(s.addresses(), before);
}

// Cancelling an edit after a change must leave the stored row and the last number untouched.
void TestAddressWindows::cancelWritesNothing() {
    Sample s;
    s.setLastAddressNumber("K1009");
    frmKundenEdit w(AddressMode::Edit, QString("1003"));
    w.show();
    line(&w, "txtboxFirma")->setText("Geändert");
    QTest::mouseClick(child<QPushButton>(&w, "cmdAbbrechen"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(LoadAddressByNumber(s.client, "1003")->Firma, QString("Treuhand Meier GmbH"));
    QCOMPARE(s.lastAddressNumber(), QString("K1009"));
}

// The entry and change dates stay whole in a window 800 pixels wide, and the next address
// window opens at the size the user gave the last one, whatever address it shows.
void TestAddressWindows::datesShowWholeAtSmallWidthAndSizeIsKept() {
    Sample s;
    QSize kept;
    {
        frmKundenEdit w(AddressMode::Edit, QString("1003"));
        w.resize(800, 600);
        w.show();
        for (const char* name : {"txtboxBearbeitung", "txtboxMutation"}) {
            QLineEdit* date = line(&w, name);
            // A date is only whole if its field is at least as wide as a sample text a little
            // wider than a date, and its right edge lies inside the window.
            QVERIFY2(date->width() >= date->fontMetrics().horizontalAdvance("00.00.00000"), name);
            QVERIFY2(date->mapTo(&w, QPoint(date->width(), 0)).x() <= w.width(), name);
        }
        // Taking the minimum size plus ten pixels each way gives a size that is valid and differs
        // from the one set above.
        kept = w.minimumSizeHint() + QSize(10, 10);
        w.resize(kept);
        w.close();
    }
    // A different address, never shown, is constructed at the kept size, so the size is taken over
    // when the window is built.
    frmKundenEdit other(AddressMode::Edit, QString("1001"));
    QCOMPARE(other.size(), kept);
}

// Return saves from a text field and from the salutation list, but in the memo it starts a new
// line instead.
void TestAddressWindows::enterSavesExceptInTheMemo_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("saves");
    QTest::newRow("text field") << "txtboxVorname" << true;
    QTest::newRow("salutation list") << "comboAnrede" << true;
    QTest::newRow("memo") << "txtboxMemo" << false;
}

void TestAddressWindows::enterSavesExceptInTheMemo() {
    QFETCH(QString, field);
    QFETCH(bool, saves);
    Sample s;
    frmKundenEdit w(AddressMode::Edit, QString("1003"));
    QVERIFY(showActive(&w));
    QWidget* target = w.findChild<QWidget*>(field);
    // A combo box's keys arrive at its line editor, so focus and the key go there.
    if (auto* combo = qobject_cast<QComboBox*>(target))
        target = combo->lineEdit();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    // A saving Return closes the window as Accepted; in the memo the window stays open and its
    // result stays Rejected.
    QCOMPARE(w.isVisible(), !saves);
    QCOMPARE(w.result(), saves ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (!saves)
        QCOMPARE(child<QPlainTextEdit>(&w, "txtboxMemo")->toPlainText().count('\n'), 1);
}

// A home postal code typed without prefix gets the CH- prefix and the city from the postal table,
// and leaving it moves focus past the filled city to the e-mail field.
void TestAddressWindows::homeCodeGetsPrefixAndCity() {
    Sample s(true);
    frmKundenEdit w(AddressMode::New, QString());
    QVERIFY(showActive(&w));
    line(&w, "txtboxLand")->setText("Schweiz");
    typePostalCodeAndLeave(&w, "8000");
    QCOMPARE(child<QComboBox>(&w, "comboPLZ")->currentText(), QString("CH-8000"));
    QCOMPARE(line(&w, "txtboxOrt")->text(), QString("Zürich"));
    QCOMPARE(w.countryCode(), QString("CH"));
    // The home country is not written on the address.
    QCOMPARE(line(&w, "txtboxLand")->text(), QString());
    QCOMPARE(w.focusWidget(), line(&w, "txtboxEmail"));
}

// A code with a foreign prefix keeps it, takes its city from the table, and fills the country
// field with that country's name.
void TestAddressWindows::foreignCodeTakesCountryFromCountries() {
    Sample s(true);
    frmKundenEdit w(AddressMode::New, QString());
    QVERIFY(showActive(&w));
    typePostalCodeAndLeave(&w, "D-80331");
    QCOMPARE(child<QComboBox>(&w, "comboPLZ")->currentText(), QString("D-80331"));
    QCOMPARE(line(&w, "txtboxOrt")->text(), QString("München"));
    QCOMPARE(w.countryCode(), QString("D"));
    QCOMPARE(line(&w, "txtboxLand")->text(), QString("Deutschland"));
    QCOMPARE(w.focusWidget(), line(&w, "txtboxEmail"));
}

// An unknown code still gets the home prefix, empties any city typed before, and leaves focus in
// the city field for the user to type one.
void TestAddressWindows::unknownCodeEmptiesTheCity() {
    Sample s(true);
    frmKundenEdit w(AddressMode::New, QString());
    QVERIFY(showActive(&w));
    line(&w, "txtboxOrt")->setText("Irgendwo");
    typePostalCodeAndLeave(&w, "0001");
    QCOMPARE(child<QComboBox>(&w, "comboPLZ")->currentText(), QString("CH-0001"));
    QCOMPARE(line(&w, "txtboxOrt")->text(), QString());
    QCOMPARE(w.focusWidget(), line(&w, "txtboxOrt"));
}

// A code shared by two towns swaps the city field for a chooser that is dropped down and focused.
void TestAddressWindows::severalTownsOpenTheCityChooser() {
    Sample s(true);
    frmKundenEdit w(AddressMode::New, QString());
    QVERIFY(showActive(&w));
    typePostalCodeAndLeave(&w, "9315");
    auto* chooser = child<QComboBox>(&w, "comboOrt");
    QVERIFY(chooser->isVisible());
    QVERIFY(!line(&w, "txtboxOrt")->isVisible());
    QCOMPARE(chooser->count(), 2);
    QCOMPARE(chooser->itemText(0), QString("Neukirch (Egnach)"));
    QCOMPARE(chooser->itemText(1), QString("Winden"));
    // The chooser's model keeps the postal code in column 0 while the combo shows the town.
    QCOMPARE(chooser->model()->index(1, 0).data().toString(), QString("CH-9315"));
    QVERIFY(chooser->view()->isVisible());  // dropped down
    QCOMPARE(w.focusWidget(), chooser);

    // Choosing the second town writes it into the city field, brings that field back, hides the
    // chooser and moves on to the e-mail field.
    chooseInList(chooser, 1);
    QCOMPARE(line(&w, "txtboxOrt")->text(), QString("Winden"));
    QVERIFY(line(&w, "txtboxOrt")->isVisible());
    QVERIFY(!chooser->isVisible());
    QCOMPARE(w.focusWidget(), line(&w, "txtboxEmail"));
}

// Only CH and D codes are loaded, so the French code is unknown; passing through the field without
// typing must not look it up, or the city would be emptied.
void TestAddressWindows::untouchedPostalCodeIsNotLookedUp() {
    Sample s(true);
    // An address whose postal code the table does not know keeps its city when the user only
    // passes through the field.
    QVERIFY(s.client.exec(
        "UPDATE Adressen SET PLZ = 'F-75001', Ort = 'Paris' WHERE KundenNr = '1003'"));
    frmKundenEdit w(AddressMode::Edit, QString("1003"));
    QVERIFY(showActive(&w));
    auto* plz = child<QComboBox>(&w, "comboPLZ");
    plz->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(plz->lineEdit(), Qt::Key_Tab);
    QTest::qWait(20);
    QCOMPARE(line(&w, "txtboxOrt")->text(), QString("Paris"));
    // Focus goes on to the city field by Tab order, and the code text stays exactly as stored.
    QCOMPARE(w.focusWidget(), line(&w, "txtboxOrt"));
    QCOMPARE(plz->currentText(), QString("F-75001"));
}

// Leaving the city fills the country from a foreign prefix, replacing the typed home country; a
// code without prefix keeps what was typed.
void TestAddressWindows::leavingTheCityKeepsTheCursorWhereTheUserWent_data() {
    QTest::addColumn<QString>("plz");
    QTest::addColumn<QString>("country");
    QTest::newRow("foreign code") << "D-80331"
                                  << "Deutschland";
    QTest::newRow("code without country") << "8000"
                                          << "Schweiz";
}

void TestAddressWindows::leavingTheCityKeepsTheCursorWhereTheUserWent() {
    QFETCH(QString, plz);
    QFETCH(QString, country);
    Sample s(true);
    frmKundenEdit w(AddressMode::New, QString());
    QVERIFY(showActive(&w));
    child<QComboBox>(&w, "comboPLZ")->setEditText(plz);
    line(&w, "txtboxLand")->setText("Schweiz");
    QLineEdit* city = line(&w, "txtboxOrt");
    city->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(city, "Irgendwo");
    // Both a mouse move and a Tab move out of the city are tried; in each pass the cursor must end
    // on the field the user went to, not on one the window chooses.
    for (Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
        QLineEdit* next = line(&w, reason == Qt::TabFocusReason ? "txtboxTelefon1" : "txtboxName");
        // Focus goes back to the city each time so that every pass really leaves the city field.
        city->setFocus(Qt::MouseFocusReason);
        next->setFocus(reason);
        QTest::qWait(20);
        QCOMPARE(line(&w, "txtboxLand")->text(), country);
        QCOMPARE(w.focusWidget(), next);
    }
}

// The full postal list is searched by city name, and only a row really chosen changes the code,
// the city and the country.
void TestAddressWindows::postalListSearchesCitiesAndTakesChosenRow() {
    Sample s(true);
    frmKundenEdit w(AddressMode::New, QString());
    QVERIFY(showActive(&w));
    auto* plz = child<QComboBox>(&w, "comboPLZ");
    // A city is preset so that an unwanted lookup would show up as a replaced city.
    line(&w, "txtboxOrt")->setText("Irgendwo");
    plz->lineEdit()->setFocus();
    plz->lineEdit()->setText("CH-9315");
    // The list is loaded on its first drop-down; the checks that follow show this keeps the typed
    // code and does not treat a matching row as chosen.
    plz->showPopup();
    QTest::qWait(20);
    // Loading the list on the first drop-down keeps what was typed, and a text that matches a
    // row is no choice of that row.
    QCOMPARE(plz->currentText(), QString("CH-9315"));
    QCOMPARE(line(&w, "txtboxOrt")->text(), QString("Irgendwo"));
    // More than 20000 rows shows the whole postal table was loaded, not just the rows for the
    // typed code.
    QVERIFY(plz->count() > 20000);
    // Keys typed into the open list search column 0, which holds the city here; column 1 holds the
    // code.
    QTest::keyClicks(plz->view(), "winterth");
    QCOMPARE(plz->view()->currentIndex().siblingAtColumn(0).data().toString(),
             QString("Winterthur"));
    // A character that no city continues with is dropped from the search.
    QTest::keyClick(plz->view(), 'q');
    QCOMPARE(plz->view()->currentIndex().siblingAtColumn(0).data().toString(),
             QString("Winterthur"));
    const int row = plz->view()->currentIndex().row();
    const QString code = plz->view()->currentIndex().siblingAtColumn(1).data().toString();
    // The chosen row's code and city are taken and the country code becomes CH, the prefix of the
    // chosen code.
    chooseInList(plz, row);
    QCOMPARE(plz->currentText(), code);
    QCOMPARE(line(&w, "txtboxOrt")->text(), QString("Winterthur"));
    QCOMPARE(w.countryCode(), QString("CH"));
    QCOMPARE(w.focusWidget(), line(&w, "txtboxEmail"));
    // A chosen row is not looked up again when the field is left, and a text that merely
    // matches a row is not taken for a choice.
    line(&w, "txtboxOrt")->setText("Winterthur Altstadt");
    plz->lineEdit()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(plz->lineEdit(), Qt::Key_Tab);
    QTest::qWait(20);
    QCOMPARE(line(&w, "txtboxOrt")->text(), QString("Winterthur Altstadt"));
}

// Choosing a letter salutation appends the typed surname, turning the chosen entry into that entry
// plus the name.
void TestAddressWindows::letterSalutationAndAccountName() {
    Sample s;
    frmKundenEdit w(AddressMode::New, QString());
    QVERIFY(showActive(&w));
    line(&w, "txtboxName")->setText("Muster");
    auto* letter = child<QComboBox>(&w, "comboBriefanrede");
    const int entry = letter->findText("Sehr geehrter Herr");
    QVERIFY(entry >= 0);
    letter->showPopup();
    chooseInList(letter, entry);
    QCOMPARE(letter->currentText(), QString("Sehr geehrter Herr Muster"));
    // The salutation list starts with "[keine]" at index 0.
    QCOMPARE(child<QComboBox>(&w, "comboAnrede")->findText("[keine]"), 0);

    // The account list starts with "-"; its model keeps the account name in column 1, and the name
    // field follows whatever number is typed.
    auto* account = child<QComboBox>(&w, "comboDebiKto");
    QCOMPARE(account->itemText(0), QString("-"));
    QCOMPARE(account->model()->index(2, 1).data().toString(), QString("Debitor Meier Handels AG"));
    account->setEditText("1101");
    QCOMPARE(line(&w, "txtboxKontoName")->text(), QString("Debitor Meier Handels AG"));
    account->setEditText("4711");
    QCOMPARE(line(&w, "txtboxKontoName")->text(), GetText(Text::NotFound));
    // The "-" entry has no name either, so it shows the not-found text like an unknown number.
    account->setEditText("-");
    QCOMPARE(line(&w, "txtboxKontoName")->text(), GetText(Text::NotFound));
}

// Each row names the button, the tab the auxiliary tables window must open on, the list it feeds
// and an insert that adds an entry "Neu" while that window is open.
void TestAddressWindows::auxiliaryTablesOpenOnTheirTabAndListsAreReadAgain_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("insert");
    QTest::newRow("salutations") << "cmdAnrede" << 0 << "comboAnrede"
                                 << "INSERT INTO Anrede (Anrede, Briefanrede) VALUES ('Neu', 'X')";
    QTest::newRow("payment terms") << "cmdZahlungsbed" << 4 << "comboZahlungsbed"
                                   << "INSERT INTO Zahlbed (Text) VALUES ('Neu')";
}

void TestAddressWindows::auxiliaryTablesOpenOnTheirTabAndListsAreReadAgain() {
    QFETCH(QString, button);
    QFETCH(int, tab);
    QFETCH(QString, list);
    QFETCH(QString, insert);
    Sample s;
    frmKundenEdit w(AddressMode::Edit, QString("1003"));
    w.show();
    auto* combo = w.findChild<QComboBox*>(list);
    const QString shown = combo->currentText();
    QCOMPARE(combo->findText("Neu"), -1);
    bool ran = false;
    int openedOn = -1;
    // The handler runs once the modal tables window is up: it records the tab, adds a row through
    // a second connection to the same client database, and closes the window by rejecting it. The
    // flag checked below shows the handler ran.
    whenModal<frmHilfstabellen>(
        [&](frmHilfstabellen* tables) {
            openedOn = tables->tabs()->currentIndex();
            Database other;
            QVERIFY(other.open(CurrentClientDatabase()));
            QVERIFY(other.exec(insert));
            tables->reject();
        },
        &ran);
    QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(openedOn, tab);
    // The list is read again after the tables window closes, even though it was rejected, while
    // the entry shown before stays selected.
    QVERIFY(combo->findText("Neu") >= 0);
    QCOMPARE(combo->currentText(), shown);
}

// Only the main window as caller gets a list for managing addresses; every other caller named here
// gets a list for taking one over.
void TestAddressWindows::listButtonsFollowTheCaller_data() {
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("takeOver");
    QTest::newRow("main window") << "frmMain" << false;
    QTest::newRow("document billing") << "frmDokument_Rech" << true;
    QTest::newRow("document delivery") << "frmDokument_Lief" << true;
    QTest::newRow("collective invoice") << "frmSammelrechnung_Rech" << true;
    QTest::newRow("collective delivery") << "frmSammelrechnung_Lief" << true;
    QTest::newRow("item window") << "frmArtikel" << true;
}

void TestAddressWindows::listButtonsFollowTheCaller() {
    QFETCH(QString, marker);
    QFETCH(bool, takeOver);
    Sample s;
    frmKunden list(marker);
    list.show();
    // The title carries the row count, 25 in the sample, after two spaces.
    QCOMPARE(list.windowTitle(), QString("Adressliste -  25 Einträge"));
    QCOMPARE(list.grid()->model()->headerData(0, Qt::Horizontal).toString(), QString("Adr.-Nr:"));
    QCOMPARE(list.grid()->model()->headerData(18, Qt::Horizontal).toString(), QString("Mutiert:"));
    QCOMPARE(cell(list, 0, 0), QString("1001"));
    auto* cmdTakeOver = child<QPushButton>(&list, "cmdUebernehmen");
    auto* cmdDelete = child<QPushButton>(&list, "cmdLoeschen");
    auto* cmdNew = child<QPushButton>(&list, "cmdNeu");
    // Take-over and Delete are shown for exactly one kind of caller each, and the default button
    // is Take-over for picking and New for the main window.
    QCOMPARE(cmdTakeOver->isVisible(), takeOver);
    QCOMPARE(cmdDelete->isVisible(), !takeOver);
    QCOMPARE(cmdTakeOver->isDefault(), takeOver);
    QCOMPARE(cmdNew->isDefault(), !takeOver);
}

void TestAddressWindows::listDeletesAfterTheQuestion() {
    Sample s;
    frmKunden list;
    list.show();
    // Row 2 holds 1003, since the list starts at 1001 in number order.
    list.grid()->selectRow(2);
    QCOMPARE(list.currentKey(), QString("1003"));

    // With Cancel as the scripted answer the question is asked once, as an OK/Cancel question
    // defaulting to Cancel, and nothing is deleted.
    s.dialogs.answer(MsgResult::Cancel);
    QTest::mouseClick(child<QPushButton>(&list, "cmdLoeschen"), Qt::LeftButton);
    QCOMPARE(s.dialogs.prompts(), QStringList{GetText(Text::DoYouReallyWantDeleteRecord)});
    QCOMPARE(s.dialogs.messages().first().title, QString("Frage"));
    QCOMPARE(s.dialogs.messages().first().buttons, MsgButtons::OkCancel);
    QCOMPARE(DefaultAnswer(s.dialogs.messages().first()), MsgResult::Cancel);
    QCOMPARE(s.addresses(), 25);

    // With OK the row goes, the next row 1004 becomes current, and the count in the title drops to
    // 24.
    s.dialogs.answer(MsgResult::Ok);
    QTest::mouseClick(child<QPushButton>(&list, "cmdLoeschen"), Qt::LeftButton);
    QCOMPARE(s.addresses(), 24);
    QVERIFY(!LoadAddressByNumber(s.client, "1003"));
    QCOMPARE(list.currentKey(), QString("1004"));
    QCOMPARE(list.windowTitle(), QString("Adressliste -  24 Einträge"));

    // The title uses the singular "Eintrag" when one row is left.
    QVERIFY(s.client.exec("DELETE FROM Adressen WHERE KundenNr <> '1001'"));
    list.refresh();
    QCOMPARE(list.windowTitle(), QString("Adressliste -  1 Eintrag"));
}

// Deleting row 24, the last of 25, leaves 1024 as the new last row and the current one.
void TestAddressWindows::deletingTheLastRowMakesTheNewLastCurrent() {
    Sample s;
    frmKunden list;
    list.show();
    list.grid()->selectRow(24);
    QCOMPARE(list.currentKey(), QString("1025"));
    s.dialogs.answer(MsgResult::Ok);
    QTest::mouseClick(child<QPushButton>(&list, "cmdLoeschen"), Qt::LeftButton);
    QCOMPARE(list.currentKey(), QString("1024"));
}

// Take-over closes the list as Accepted and hands over the whole record of the chosen row through
// chosenAddress.
void TestAddressWindows::takeOverHandsTheChosenAddressToTheCaller() {
    Sample s;
    frmKunden list(QStringLiteral("frmDokument_Rech"));
    list.show();
    list.grid()->selectRow(2);
    QTest::mouseClick(child<QPushButton>(&list, "cmdUebernehmen"), Qt::LeftButton);
    QCOMPARE(list.result(), int(QDialog::Accepted));
    QVERIFY(!list.isVisible());
    const AddressRecord& chosen = list.chosenAddress();
    QCOMPARE(chosen.KundenNr, QString("1003"));
    QCOMPARE(chosen.Firma, QString("Treuhand Meier GmbH"));
    QCOMPARE(chosen.Strasse2, QString("Postfach"));
    QCOMPARE(chosen.DebiKto, QString("1100"));
    QCOMPARE(chosen.Konditionen, QString("10 Tage 2% Skonto, 30 T. netto"));
    QCOMPARE(chosen.Briefanrede, QString("Sehr geehrte Frau Meier"));
}

// New from the list opens the edit window modally in New mode; the handler types a name and saves
// it.
void TestAddressWindows::newAddressFromTheListBecomesCurrent() {
    Sample s;
    s.setLastAddressNumber("1025");
    frmKunden list;
    list.show();
    bool ran = false;
    whenModal<frmKundenEdit>(
        [](frmKundenEdit* w) {
            QCOMPARE(w->mode(), AddressMode::New);
            line(w, "txtboxName")->setText("Neumann");
            QTest::mouseClick(child<QPushButton>(w, "cmdSpeichern"), Qt::LeftButton);
        },
        &ran);
    QTest::mouseClick(child<QPushButton>(&list, "cmdNeu"), Qt::LeftButton);
    QVERIFY(ran);
    // The number after 1025 is 1026, which becomes the list's current row and the recorded last
    // number, with the count in the title rising to 26.
    QCOMPARE(list.currentKey(), QString("1026"));
    QCOMPARE(list.windowTitle(), QString("Adressliste -  26 Einträge"));
    QCOMPARE(s.lastAddressNumber(), QString("1026"));
}

namespace {
// Returns the logical column of a field in the list's definition, or -1 if the definition has no
// such field.
int columnOf(frmKunden& list, const char* field) {
    const QList<ListColumn>& columns = list.definition().columns;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).field == QLatin1String(field))
            return c;
    }
    return -1;
}
}  // namespace

// A saved layout (order, widths, hidden columns) is what the list shows when it opens again.
void TestAddressWindows::listLayoutIsSavedAndApplied() {
    Sample s;
    int name = -1;
    int phone = -1;
    {
        frmKunden list;
        list.show();
        name = columnOf(list, "Name");
        phone = columnOf(list, "Telefon1");
        QVERIFY(name >= 0 && phone >= 0);
        QHeaderView* header = list.grid()->horizontalHeader();
        // The name column's logical index is used for the width, while moveSection needs its
        // visual index to put it first.
        header->resizeSection(name, 37);
        header->moveSection(header->visualIndex(name), 0);
        header->setSectionHidden(phone, true);
        // saveLayout reports whether the layout was written; the block then ends this list before
        // a new one reads it.
        QVERIFY(list.saveLayout());
    }
    frmKunden list;
    list.show();
    QHeaderView* header = list.grid()->horizontalHeader();
    // The header is checked by logical index, so width, place and hiding are found on the same
    // columns as before.
    QCOMPARE(header->sectionSize(name), 37);
    QCOMPARE(header->visualIndex(name), 0);
    QVERIFY(header->isSectionHidden(phone));
}

// Without a layout file the columns are as wide as their texts, and the sorted column shows
// the sort indicator.
void TestAddressWindows::defaultLayoutFitsTheTexts() {
    Sample s;
    // Removing the layout file makes the list fall back to its default column widths.
    QFile::remove(ResolveFileName(CurrentDataFolder(), "Kunden.grd"));
    frmKunden list;
    list.show();
    QHeaderView* header = list.grid()->horizontalHeader();
    const int company = columnOf(list, "Firma");
    const QFontMetrics metrics(list.grid()->font());
    // The first ten rows, all present in the 25-row sample, must each fit the company column
    // without being cut.
    for (int row = 0; row < 10; ++row) {
        const QString text = list.model()->index(row, company).data().toString();
        QVERIFY2(header->sectionSize(company) >= metrics.horizontalAdvance(text), qPrintable(text));
    }
    QVERIFY(header->isSortIndicatorShown());
    // Sorting by the company column moves the indicator to it.
    list.sortByColumn(company);
    QCOMPARE(header->sortIndicatorSection(), company);
}

// The discount is typed with either decimal sign and stored as meant; a discount outside 0 to
// 100 % is refused naming the text, with the cursor back in the field.
void TestAddressWindows::typedDiscountIsStoredAsMeant_data() {
    // A comma is stored as a point; values above 100 or below 0 are refused.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // empty: refused
    QTest::newRow("comma") << "5,5"
                           << "5.5";
    QTest::newRow("point") << "7.25"
                           << "7.25";
    QTest::newRow("above 100") << "150"
                               << "";
    QTest::newRow("negative") << "-5"
                              << "";
}

void TestAddressWindows::typedDiscountIsStoredAsMeant() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Sample s;
    frmKundenEdit w(AddressMode::Edit, QString("1003"));
    QVERIFY(showActive(&w));
    QLineEdit* discount = line(&w, "txtboxRabatt");
    // The discount is typed key by key after clearing, so the field sees real typing and not a set
    // text.
    discount->clear();
    QTest::keyClicks(discount, typed);
    QTest::mouseClick(child<QPushButton>(&w, "cmdSpeichern"), Qt::LeftButton);
    // A refused discount keeps the window open, shows a message containing the typed text, puts
    // focus back on the field and leaves the stored 5 in place.
    if (stored.isEmpty()) {
        QVERIFY(w.isVisible());
        QVERIFY(s.dialogs.shown(typed));
        QCOMPARE(w.focusWidget(), discount);
        QCOMPARE(LoadAddressByNumber(s.client, "1003")->PositionenRabatt, QString("5"));
        return;
    }
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(LoadAddressByNumber(s.client, "1003")->PositionenRabatt, stored);
    // The field itself shows the stored form, so a typed comma is replaced by a point.
    QCOMPARE(discount->text(), stored);
}

QTEST_MAIN(TestAddressWindows)
#include "tst_addresswindows.moc"
