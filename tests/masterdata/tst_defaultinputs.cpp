/*
 * Tests the window for a client's default input data and the functions behind it that read, write
 * and list those defaults. Each test builds an Installation, in which client 1's row of the
 * directory database's Mandat table holds the defaults. It then either drives frmDefaultInputs
 * through its named child widgets with shown, type and closeWithButton, or calls ReadDefaultInputs
 * and WriteDefaultInputs directly. Stored values are checked by reading Mandat again through a
 * fresh connection, so a change the window never wrote cannot be hidden by its own connection. The
 * drop-down lists come from the client's accounting file, the client's tables and the template
 * folder.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/Startup.h"
#include "clients/AccountingData.h"
#include "clients/ClientRow.h"
#include "clients/CurrentClient.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/DefaultInputs.h"
#include "masterdata/ui/frmDefaultInputs.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/Children.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace {

// The label text for an account or cost centre that has no name; it comes from the text table, so
// it follows the current language.
QString notFound() {
    return GetText(Text::NotFound);
}

// The sample installation with client 1 current; its accounting directory "Bilanzo" holds
// two company files, the later one current. Each read and change of the directory goes through
// a connection of its own, as another window's would.
struct Installation : SampleInstallation {
    // A file or folder of the data folder (on a server its working copy).
    QString data(const QString& name) const { return CurrentDataFolder() + "/" + name; }

    // A new connection is opened for each call, so each read sees what other connections have
    // written. If the directory database cannot be opened, an invalid QVariant comes back, and the
    // caller's comparison then fails; client defaults to 1.
    QVariant mandat(const QString& field, int client = 1) {
        Database db;
        if (!db.open(CurrentDirectoryDatabase()))
            return {};
        // The field name comes from the test's own tables.
        return db.scalar(QStringLiteral("SELECT %1 FROM Mandat WHERE Nr = ?").arg(field), {client});
    }
    // Runs a statement on the directory database.
    bool exec(const QString& sql, const QVariantList& values = {}) {
        Database db;
        // Returns false both when the database cannot be opened and when the statement fails; the
        // tests wrap each call in QVERIFY.
        return db.open(CurrentDirectoryDatabase()) && db.exec(sql, values);
    }
};

// What a field shows, whatever kind of field it is.
QString shown(QWidget* window, const QString& name) {
    // A combo box is looked up first. A name that matches neither kind gives a warning and an
    // empty string, and the caller's comparison then fails.
    if (auto* combo = window->findChild<QComboBox*>(name))
        return combo->currentText();
    if (auto* edit = window->findChild<QLineEdit*>(name))
        return edit->text();
    qWarning("no field %s", qPrintable(name));
    return {};
}

// setEditText changes an editable combo's text without choosing a list entry, as typing would;
// namesFollowFields relies on this difference.
void type(QWidget* window, const QString& name, const QString& text) {
    if (auto* combo = window->findChild<QComboBox*>(name))
        combo->setEditText(text);
    else if (auto* edit = window->findChild<QLineEdit*>(name))
        edit->setText(text);
    else
        qWarning("no field %s", qPrintable(name));
}

// One column of a drop-down's list.
QStringList column(QComboBox* combo, int index) {
    // The combo's model is read directly, so columns other than the shown one can be checked too;
    // index is the model column.
    QStringList values;
    for (int row = 0; row < combo->model()->rowCount(); ++row)
        values << combo->model()->index(row, index).data().toString();
    return values;
}

// The button is clicked rather than close() being called, so the button's own handler runs.
void closeWithButton(frmDefaultInputs& window) {
    child<QPushButton>(&window, "cmdClose")->click();
}

}  // namespace

class TestDefaultInputs : public QObject {
    Q_OBJECT
private slots:
    void captionsInBothLanguages_data();
    void captionsInBothLanguages();
    void showsClientRow_data();
    void showsClientRow();
    void editIsWrittenAndShownAgain_data();
    void editIsWrittenAndShownAgain();
    void roundingSwitchIsStoredPerClientAndInState();
    void roundingSwitchReadAlike_data();
    void roundingSwitchReadAlike();
    void listsComeFromAccountingFileAndClientTables();
    void namesFollowFields_data();
    void namesFollowFields();
    void clientWithoutAccountingFile();
    void documentTypesAreTemplateFiles();
    void closingWritesThenAsksOtherWindowsToClose_data();
    void closingWritesThenAsksOtherWindowsToClose();
    void writeKeepsOtherWorkstationsChanges();
    void writtenTextsFitTheirFields();
};

// Row names give 0 as German and 1 as English. The captions are, in order, the window title, the
// three tab texts and the close button's text.
void TestDefaultInputs::captionsInBothLanguages_data() {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QStringList>("captions");
    // clang-format off
    QTest::newRow("German")  << 0 << QStringList{"Default-Eingebedaten definieren", "Für Dokumente", "Für Artikel", "Für Adressen", "Schliessen"};
    QTest::newRow("English") << 1 << QStringList{"Manage default input data", "For Documents", "For Items/Services", "For Addresses", "Close"};
    // clang-format on
}

void TestDefaultInputs::captionsInBothLanguages() {
    QFETCH(int, sprache);
    QFETCH(QStringList, captions);
    Installation inst;
    SetLanguage(sprache);
    frmDefaultInputs window;
    auto* tabs = child<QTabWidget>(&window, "tabDefaults");
    QCOMPARE(QStringList({window.windowTitle(), tabs->tabText(0), tabs->tabText(1),
                          tabs->tabText(2), child<QPushButton>(&window, "cmdClose")->text()}),
             captions);
    // The first tab is open when the window opens, in either language.
    QCOMPARE(tabs->currentIndex(), 0);
    // The caption of the checkbox is only required to contain 0.05.
    QVERIFY(child<QCheckBox>(&window, "chkboxOLEVerbindung")->text().contains("0.05"));
}

// A null name means the field has no label beside it to check; notFound() means the field has a
// label but no name to show.
void TestDefaultInputs::showsClientRow_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");  // beside the field; null where there is none
    // clang-format off
    QTest::newRow("document type")  << "comboDokTyp"         << "Rechnung"      << QString();
    QTest::newRow("shipping")       << "comboVersandart"     << "A-Post"        << QString();
    QTest::newRow("our sign")       << "txtboxUnserZeich"    << "HM"            << QString();
    QTest::newRow("VAT code")       << "comboMwStCode"       << "MW81"          << QString();
    QTest::newRow("revenue")        << "comboErtragsKonto"   << "3000"          << "Handelserlöse";
    QTest::newRow("EU revenue")     << "comboBranche"        << "3400"          << "Ertrag EU-Lieferungen steuerfrei";
    QTest::newRow("export revenue") << "comboMWStNr"         << "3410"          << "Ertrag Export";
    QTest::newRow("storage")        << "comboLagerort"       << "Hauptlager"    << QString();
    QTest::newRow("unit")           << "comboMengenEinh"     << "Stk"           << QString();
    // 0 is no cost centre, which has no name.
    QTest::newRow("cost centre")    << "comboKstProj"        << "0"             << notFound();
    QTest::newRow("debtor")         << "comboDebitorenkonto" << "1100"          << "Debitoren";
    QTest::newRow("payment terms")  << "comboZahlungsbed"    << "30 Tage netto" << QString();
    // clang-format on
}

void TestDefaultInputs::showsClientRow() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, name);
    Installation inst;
    frmDefaultInputs window;
    QCOMPARE(shown(&window, field), text);
    if (!name.isNull()) {
        // The label's name is derived from the field's: "comboErtragsKonto".mid(5) is
        // "ErtragsKonto", which gives "lblErtragsKontoName".
        const QString label = "lbl" + field.mid(5) + "Name";
        QCOMPARE(child<QLabel>(&window, label)->text(), name);
    }
    // In the sample client row the checkbox's switch is off.
    QVERIFY(!child<QCheckBox>(&window, "chkboxOLEVerbindung")->isChecked());
}

// field is the Mandat column written; the EU and export revenue fields write Branche and MWStNr,
// which lack the Default suffix. "not in the list" shows that a value outside the drop-down is
// stored as typed, and "emptied" shows that an empty text is stored.
void TestDefaultInputs::editIsWrittenAndShownAgain_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // clang-format off
    QTest::newRow("document type")             << "comboDokTyp"         << "DokTypDefault"         << "Offerte";
    QTest::newRow("shipping")                  << "comboVersandart"     << "VersandartDefault"     << "Kurier";
    QTest::newRow("our sign, apostrophe kept") << "txtboxUnserZeich"    << "UnserZeichDefault"     << "O'Neill";
    QTest::newRow("VAT code")                  << "comboMwStCode"       << "MwStCodeDefault"       << "MW38";
    QTest::newRow("revenue")                   << "comboErtragsKonto"   << "ErtragsKontoDefault"   << "3200";
    QTest::newRow("EU revenue")                << "comboBranche"        << "Branche"               << "3000";
    QTest::newRow("export revenue")            << "comboMWStNr"         << "MWStNr"                << "3200";
    QTest::newRow("storage")                   << "comboLagerort"       << "LagerortDefault"       << "Regal A";
    QTest::newRow("unit")                      << "comboMengenEinh"     << "MengenEinhDefault"     << "kg";
    QTest::newRow("cost centre")               << "comboKstProj"        << "KstProjDefault"        << "31";
    QTest::newRow("debtor")                    << "comboDebitorenkonto" << "DebitorenkontoDefault" << "1180";
    QTest::newRow("payment terms")             << "comboZahlungsbed"    << "ZahlungsbedDefault"    << "Vorauskasse";
    QTest::newRow("not in the list")           << "comboZahlungsbed"    << "ZahlungsbedDefault"    << "45 Tage";
    QTest::newRow("emptied")                   << "comboDebitorenkonto" << "DebitorenkontoDefault" << "";
    // clang-format on
}

void TestDefaultInputs::editIsWrittenAndShownAgain() {
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(QString, value);
    Installation inst;
    // Every text default is read before the edit, so the check afterwards can show that only the
    // edited column changed.
    const QStringList fields = DefaultInputTextFields();
    QHash<QString, QString> before;
    for (const QString& name : fields)
        before[name] = inst.mandat(name).toString();
    {
        frmDefaultInputs window;
        window.show();
        type(&window, control, value);
        closeWithButton(window);
        QVERIFY(!window.isVisible());
    }
    // The edited field holds the new value, every other one what it held.
    for (const QString& name : fields)
        QCOMPARE(inst.mandat(name).toString(), name == field ? value : before.value(name));
    // Editing a text field must leave the switch stored as 0.
    QCOMPARE(inst.mandat("OLEVerbindung").toInt(), 0);

    // A new window must show the stored value, so the value makes the round trip through Mandat
    // rather than through widget state.
    frmDefaultInputs again;
    QCOMPARE(shown(&again, control), value);
}

// Client 2 is added with the switch off, to show that checking the box writes only client 1's row.
// The program state follows the stored switch both on and off, and closing with Escape also writes
// the unchecked box.
void TestDefaultInputs::roundingSwitchIsStoredPerClientAndInState() {
    Installation inst;
    QVERIFY(
        inst.exec("INSERT INTO Mandat (Nr, Name, DBName, OLEVerbindung) VALUES (2, 'Zwei', "
                  "'Mand_2.mdb', 0)"));
    QVERIFY(!state().OLEVerbindung);
    {
        frmDefaultInputs window;
        window.show();
        child<QCheckBox>(&window, "chkboxOLEVerbindung")->setChecked(true);
        closeWithButton(window);
    }
    QVERIFY(inst.mandat("OLEVerbindung").toInt() != 0);
    QCOMPARE(inst.mandat("OLEVerbindung", 2).toInt(), 0);
    QVERIFY(state().OLEVerbindung);

    frmDefaultInputs window;
    window.show();
    auto* box = child<QCheckBox>(&window, "chkboxOLEVerbindung");
    QVERIFY(box->isChecked());
    box->setChecked(false);
    // Escape closes the window and still writes: the switch turned off here is stored as 0.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(inst.mandat("OLEVerbindung").toInt(), 0);
    QVERIFY(!state().OLEVerbindung);
}

// The default-input window, the program state and the entry form (which reads the row
// itself) see the same switch, also as older releases stored it (words).
void TestDefaultInputs::roundingSwitchReadAlike_data() {
    // "-1" counts as on, alongside the words "Wahr" and "Falsch".
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("Wahr") << "Wahr" << true;
    QTest::newRow("Falsch") << "Falsch" << false;
    QTest::newRow("-1") << "-1" << true;
}

void TestDefaultInputs::roundingSwitchReadAlike() {
    QFETCH(QString, stored);
    QFETCH(bool, on);
    bool number = false;
    // The value is converted only to tell a number from a word. Words cannot be stored on a
    // server, so those rows are skipped there.
    stored.toInt(&number);
    if (TestLocations::onServer() && !number)
        QSKIP("the server's integer column cannot hold a word");
    Installation inst;
    QVERIFY(inst.exec("UPDATE Mandat SET OLEVerbindung = ? WHERE Nr = 1", {stored}));
    Database db;
    QVERIFY(db.open(CurrentDirectoryDatabase()));
    QCOMPARE(ReadClientRow(db, 1)->OLEVerbindung, on);
    QCOMPARE(ReadDefaultInputs(db, 1)->OLEVerbindung, on);
    QVERIFY(LoadClientIntoState(db, 1));
    QCOMPARE(state().OLEVerbindung, on);
}

void TestDefaultInputs::listsComeFromAccountingFileAndClientTables() {
    Installation inst;
    // The window reads the accounting file itself, whatever was read before.
    ClearAccountingData();
    // With a comma as the decimal separator, the VAT rates show as "2,6", "3,8" and "8,1".
    state().locale.decimalSeparator = ",";
    frmDefaultInputs window;

    const QStringList revenue{"3000", "3200", "3400", "3410"};
    // The three revenue fields share one list: the same four accounts, with the same name in row
    // 1.
    for (const char* name : {"comboErtragsKonto", "comboBranche", "comboMWStNr"}) {
        auto* combo = child<QComboBox>(&window, name);
        QCOMPARE(column(combo, 0), revenue);
        QCOMPARE(column(combo, 1).at(1), QString("Dienstleistungsertrag"));
    }
    auto* debtors = child<QComboBox>(&window, "comboDebitorenkonto");
    QCOMPARE(column(debtors, 0),
             QStringList({"1100", "1101", "1102", "1103", "1104", "1105", "1180"}));
    QCOMPARE(column(debtors, 1).last(), QString("Kunden-Sammelkonto"));
    auto* costCentres = child<QComboBox>(&window, "comboKstProj");
    // The cost-centre list begins with a blank entry, which writtenTextsFitTheirFields shows is
    // stored as no cost centre.
    QCOMPARE(column(costCentres, 0), QStringList({" ", "10", "20", "30", "31", "40"}));
    QCOMPARE(column(costCentres, 1).at(4), QString("Projekt Überbauung Seefeld"));

    auto* vat = child<QComboBox>(&window, "comboMwStCode");
    QCOMPARE(column(vat, 0), QStringList({"MW0", "MW26", "MW38", "MW81"}));
    QCOMPARE(column(vat, 1), QStringList({"0", "2,6", "3,8", "8,1"}));
    QCOMPARE(vat->model()->headerData(1, Qt::Horizontal).toString(), QString("MwSt.-Satz [%]"));
    QCOMPARE(vat->model()->headerData(2, Qt::Horizontal).toString(), QString("Saldosteuer"));

    // Only the counts are checked for the lists that come from the client's tables.
    QCOMPARE(child<QComboBox>(&window, "comboVersandart")->count(), 8);
    QCOMPARE(child<QComboBox>(&window, "comboLagerort")->count(), 5);
    QCOMPARE(child<QComboBox>(&window, "comboMengenEinh")->count(), 9);
    auto* terms = child<QComboBox>(&window, "comboZahlungsbed");
    QCOMPARE(terms->count(), 7);
    // The first payment term is checked by its exact text.
    QCOMPARE(terms->itemText(0), QString("10 Tage 2% Skonto, 30 T. netto"));
}

void TestDefaultInputs::namesFollowFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // Chosen rows select the entry with findText and setCurrentIndex; the others set the text with
    // setEditText. "typed with blanks" shows that spaces around a number are ignored when its name
    // is looked up.
    QTest::addColumn<bool>("chosen");  // chosen from the list instead of typed
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("typed revenue")       << "ErtragsKonto"   << "3200"   << false << "Dienstleistungsertrag";
    QTest::newRow("typed with blanks")   << "MWStNr"         << " 3400 " << false << "Ertrag EU-Lieferungen steuerfrei";
    QTest::newRow("unknown account")     << "Branche"        << "4711"   << false << notFound();
    QTest::newRow("not a number")        << "Branche"        << "abc"    << false << notFound();
    // The field started at 1000 ("Kasse"); emptying it leaves that name.
    QTest::newRow("emptied keeps name")  << "ErtragsKonto"   << ""       << false << "Kasse";
    QTest::newRow("chosen revenue")      << "MWStNr"         << "3000"   << true  << "Handelserlöse";
    QTest::newRow("chosen debtor")       << "Debitorenkonto" << "1104"   << true  << "Debitor Bäckerei Müller";
    QTest::newRow("typed cost centre")   << "KstProj"        << "10"     << false << "Verkauf";
    QTest::newRow("chosen cost centre")  << "KstProj"        << "31"     << true  << "Projekt Überbauung Seefeld";
    QTest::newRow("blank cost centre")   << "KstProj"        << " "      << true  << notFound();
    QTest::newRow("emptied cost centre") << "KstProj"        << ""       << false << notFound();
    // clang-format on
}

void TestDefaultInputs::namesFollowFields() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, chosen);
    QFETCH(QString, name);
    Installation inst;
    frmDefaultInputs window;
    auto* combo = child<QComboBox>(&window, "combo" + field);
    auto* label = child<QLabel>(&window, "lbl" + field + "Name");
    // Start from a field with a known name that differs from the expected one.
    combo->setEditText(field == "KstProj" ? "40" : "1000");
    if (chosen) {
        const int index = combo->findText(text);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
    } else {
        combo->setEditText(text);
    }
    QCOMPARE(label->text(), name);
}

// Deleting client 1's BilanzoFiles rows leaves it with no accounting file. The account lists are
// then empty and the cost-centre list holds only the blank entry. Every label shows notFound(),
// even for numbers that had names before.
void TestDefaultInputs::clientWithoutAccountingFile() {
    Installation inst;
    QVERIFY(inst.exec("DELETE FROM BilanzoFiles WHERE Mandant_ID = 1"));
    frmDefaultInputs window;
    for (const char* name :
         {"comboErtragsKonto", "comboBranche", "comboMWStNr", "comboDebitorenkonto"})
        QCOMPARE(child<QComboBox>(&window, name)->count(), 0);
    QCOMPARE(column(child<QComboBox>(&window, "comboKstProj"), 0), QStringList({" "}));
    // The stored numbers stay, without names.
    QCOMPARE(shown(&window, "comboErtragsKonto"), QString("3000"));
    QCOMPARE(child<QLabel>(&window, "lblErtragsKontoName")->text(), notFound());
    child<QComboBox>(&window, "comboDebitorenkonto")->setEditText("1101");
    QCOMPARE(child<QLabel>(&window, "lblDebitorenkontoName")->text(), notFound());
    child<QComboBox>(&window, "comboKstProj")->setEditText("10");
    QCOMPARE(child<QLabel>(&window, "lblKstProjName")->text(), notFound());
}

// Only files ending in .rtf, in any letter case, become document types. They are named without the
// extension and sorted; folders, other extensions and ".rtf.bak" are left out. The window's
// current entry is the one stored in the client row.
void TestDefaultInputs::documentTypesAreTemplateFiles() {
    Installation inst;
    // The folder as another system spelled it; a server's working copy is the program's own,
    // made in its own spelling.
    const QString folder =
        TestLocations::onServer() ? TemplateFolder(1) : inst.data(QStringLiteral("mand_1.TPL"));
    // A directory named Alt.rtf is made, to show that a folder is left out even with a matching
    // ending.
    QVERIFY(QDir().mkpath(folder + "/Alt.rtf"));  // a folder, not a template
    for (const char* name : {"Rechnung.rtf", "Offerte.RTF", "Notiz.txt", "Lieferschein.rtf.bak"}) {
        QFile file(folder + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(DocumentTypeNames(folder), QStringList({"Offerte", "Rechnung"}));
    // The folder "Mand_9.tpl" is never created, so a missing folder gives an empty list.
    QVERIFY(DocumentTypeNames(inst.data("Mand_9.tpl")).isEmpty());

    frmDefaultInputs window;
    auto* types = child<QComboBox>(&window, "comboDokTyp");
    QCOMPARE(column(types, 0), QStringList({"Offerte", "Rechnung"}));
    QCOMPARE(types->currentText(), QString("Rechnung"));
}

// Each of the three ways of closing must write the defaults and emit the signal exactly once.
void TestDefaultInputs::closingWritesThenAsksOtherWindowsToClose_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Close button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "closebox";
}

void TestDefaultInputs::closingWritesThenAsksOtherWindowsToClose() {
    QFETCH(QString, how);
    Installation inst;
    frmDefaultInputs window;
    window.show();
    // The lambda reads Mandat through a new connection while the signal is being handled, so it
    // proves the write happened before the signal was emitted.
    QSignalSpy spy(&window, &frmDefaultInputs::closeWindowsUsingDefaults);
    // A window that re-reads the defaults as it is told to close must find the new ones.
    QString seenByOtherWindow;
    connect(&window, &frmDefaultInputs::closeWindowsUsingDefaults, this,
            [&] { seenByOtherWindow = inst.mandat("VersandartDefault").toString(); });
    type(&window, "comboVersandart", "Kurier");
    if (how == "button")
        closeWithButton(window);
    else if (how == "escape")
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(seenByOtherWindow, QString("Kurier"));
    // Return in a field does not close the window.
    frmDefaultInputs again;
    again.show();
    QSignalSpy againSpy(&again, &frmDefaultInputs::closeWindowsUsingDefaults);
    QTest::keyClick(child<QComboBox>(&again, "comboVersandart")->lineEdit(), Qt::Key_Return);
    QVERIFY(again.isVisible());
    QCOMPARE(againSpy.count(), 0);
}

// WriteDefaultInputs is given the values as read and as edited. The other workstation's change to
// ZahlungsbedDefault survives, so only the fields that differ between read and edited are written.
void TestDefaultInputs::writeKeepsOtherWorkstationsChanges() {
    Installation inst;
    Database db;
    QVERIFY(db.open(CurrentDirectoryDatabase()));
    const DefaultInputs read = *ReadDefaultInputs(db, 1);
    // Meanwhile another workstation changes the payment terms.
    QVERIFY(inst.exec("UPDATE Mandat SET ZahlungsbedDefault = 'Vorauskasse'"));
    DefaultInputs edited = read;
    edited.DokTypDefault = "Offerte";
    edited.OLEVerbindung = true;
    QVERIFY(WriteDefaultInputs(db, 1, read, edited));
    const DefaultInputs now = *ReadDefaultInputs(db, 1);
    QCOMPARE(now.DokTypDefault, QString("Offerte"));
    QVERIFY(now.OLEVerbindung);
    QCOMPARE(now.ZahlungsbedDefault, QString("Vorauskasse"));
    // Nothing changed: nothing to write, which succeeds.
    QVERIFY(WriteDefaultInputs(db, 1, now, now));
    // A client number with no Mandat row reads as an empty optional.
    QVERIFY(!ReadDefaultInputs(db, 99).has_value());
}

// The write trims the blank cost centre to empty and trims spaces from the debtor number. It cuts
// the sign down to DefaultInputLength but keeps the shipping text's spaces.
void TestDefaultInputs::writtenTextsFitTheirFields() {
    Installation inst;
    Database db;
    QVERIFY(db.open(CurrentDirectoryDatabase()));
    const DefaultInputs read = *ReadDefaultInputs(db, 1);
    DefaultInputs edited = read;
    edited.KstProjDefault = " ";  // the blank entry of the cost-centre list: no cost centre
    edited.DebitorenkontoDefault = " 1101 ";
    edited.UnserZeichDefault = QString(50, 'x');
    edited.VersandartDefault = " Kurier ";  // a text is stored as typed
    QVERIFY(WriteDefaultInputs(db, 1, read, edited));
    const DefaultInputs now = *ReadDefaultInputs(db, 1);
    QCOMPARE(now.KstProjDefault, QString(""));
    QCOMPARE(now.DebitorenkontoDefault, QString("1101"));
    QCOMPARE(now.UnserZeichDefault, QString(DefaultInputLength("UnserZeichDefault"), 'x'));
    QCOMPARE(now.VersandartDefault, QString(" Kurier "));

    // The window's fields take no more than their fields hold.
    frmDefaultInputs window;
    // The limits of the window's fields equal the stored lengths, so the window cannot take more
    // text than the write keeps.
    QCOMPARE(child<QLineEdit>(&window, "txtboxUnserZeich")->maxLength(),
             DefaultInputLength("UnserZeichDefault"));
    const QList<std::pair<const char*, const char*>> combos{
        {"comboDokTyp", "DokTypDefault"},
        {"comboVersandart", "VersandartDefault"},
        {"comboMwStCode", "MwStCodeDefault"},
        {"comboErtragsKonto", "ErtragsKontoDefault"},
        {"comboBranche", "Branche"},
        {"comboMWStNr", "MWStNr"},
        {"comboLagerort", "LagerortDefault"},
        {"comboMengenEinh", "MengenEinhDefault"},
        {"comboKstProj", "KstProjDefault"},
        {"comboDebitorenkonto", "DebitorenkontoDefault"},
        {"comboZahlungsbed", "ZahlungsbedDefault"}};
    for (const auto& [control, field] : combos) {
        // A positive length is required for each column before it is compared with the line edit's
        // limit.
        QVERIFY(DefaultInputLength(field) > 0);
        QCOMPARE(child<QComboBox>(&window, control)->lineEdit()->maxLength(),
                 DefaultInputLength(field));
    }
}

// QTEST_MAIN creates a full application object, which the widgets need; the loader tests make do
// with the GUI-less variant.
QTEST_MAIN(TestDefaultInputs)
#include "tst_defaultinputs.moc"
