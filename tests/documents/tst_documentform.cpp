/*
 * Drives the document entry form frmDokument through Qt Test slots against a sample installation
 * whose stored documents are emptied, checking what the form shows, enables, stores and prints.
 * Each test first builds a Client fixture, which reseeds VAT rates, templates and the last
 * document number, and replaces the document generator with a recorder so print requests land in
 * `printed`, unless a test installs the program's own generator. The helpers in the anonymous
 * namespace script the modal address and item lists through whenModal before the button that opens
 * them is clicked. fillInvoice chains those helpers into the two-line invoice most tests start
 * from. Assertions then read the form's widgets, its LineList model, the recorded print jobs, the
 * scripted dialogs and the client and directory databases.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include "accounting/StockOrder.h"
#include "app/Startup.h"
#include "core/DateText.h"
#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/CellText.h"
#include "documents/DocumentFill.h"
#include "documents/DocumentForm.h"
#include "documents/LineList.h"
#include "documents/ui/VatTotalsPanel.h"
#include "documents/ui/frmDokument.h"
#include "masterdata/ui/frmArtikelliste.h"
#include "masterdata/ui/frmKunden.h"
#include "platform/LocaleValues.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/Children.h"
#include "support/ModalDialogs.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "templates/ui/frmRechnung.h"

using namespace LineColumn;

namespace {

// Shorthand for the text of the named line edit under `form`, used by most assertions on header
// fields.
QString text(QObject* form, const char* name) {
    return child<QLineEdit>(form, name)->text();
}

// Converts a decimal literal to the Amount's tick count, so expected totals are compared in the
// same unit as computed and stored amounts, e.g. ticks("35.36") against HEAD.TotalDok.
qlonglong ticks(const char* amount) {
    return Amount::parse(QString::fromLatin1(amount)).ticks();
}

// The sample client with VAT rates 8.1 % (items 2001, 2003) and 2.6 % (item 2002), templates
// "Rechnung" (INVOICE, the client's default), "Offerte" (OFFER), "Etikette" (ADRLABEL), and
// `deliveryNotes` templates of type BILLOFDEL, and the last document number 1000; without the
// sample's documents.
struct Client : SampleInstallation {
    // Every DocumentPrintJob handed to the recording generator, in call order; tests count it to
    // tell whether a save printed, and read its template name, delivery-note flag, header and
    // lines.
    QList<DocumentPrintJob> printed;

    // `deliveryNotes` sets how many BILLOFDEL templates exist, named Lieferschein1 to
    // LieferscheinN; deliveryNote passes 0, 1 and 2 to reach the no-template, single-template and
    // choose-a-template cases.
    explicit Client(int deliveryNotes = 1) {
        // Emptying headers and lines lets checks such as DokNr 1001 and count(*) see only what the
        // test itself stores.
        client.exec("DELETE FROM HEAD");
        client.exec("DELETE FROM POSI");
        // Set before any form is built; the expected texts in this file, such as "35.36", use the
        // point as decimal sign, and typedQuantityIsComputedAsShown overrides this per data row.
        state().locale = ReadLocaleValues(QLocale(QLocale::German, QLocale::Switzerland));
        // Set before any form exists; the stock checks in this file, such as the stock of 2001
        // dropping by one on save, run with this value.
        state().LagerBuchhaltung = 1;
        // The rate IDs are also the row labels of the VAT panel, where MW26 sorts before MW81.
        client.exec("INSERT INTO STSATZ (ID, Prozent) VALUES ('MW81', 8.1), ('MW26', 2.6)");
        client.exec("UPDATE Artikel SET MwstCode = 'MW26' WHERE ArtikelNr = '2002'");
        // New numbers continue from this stored value, so the first document saved in a test is
        // 1001 unless the test rewrites it.
        directory.exec("UPDATE Mandat SET LetzteDokumentNr = '1000' WHERE Nr = ?",
                       {state().MandNr});
        // Only the fixture's own templates, not the sample client's shipped set.
        directory.exec("DELETE FROM DokVorlagen");
        // names and types are parallel lists: entry i is written as names[i].rtf and registered
        // with types[i] as VORLTYP.
        QStringList names = {"Rechnung", "Offerte", "Etikette"};
        QStringList types = {"INVOICE", "OFFER", "ADRLABEL"};
        for (int i = 1; i <= deliveryNotes; ++i) {
            names.append(QStringLiteral("Lieferschein%1").arg(i));
            types.append(QStringLiteral("BILLOFDEL"));
        }
        // mkpath creates the client's template folder if needed, so the file writes below have
        // somewhere to go on a fresh directory.
        const QString folder = TemplateFolder(state().MandNr);
        QDir().mkpath(folder);
        for (int i = 0; i < names.size(); ++i) {
            // Each template is a minimal RTF body the form can list; its content matters only in
            // programsGeneratorShowsTheFilledInvoice, which rewrites Rechnung.rtf.
            QFile file(folder + "/" + names.at(i) + ".rtf");
            file.open(QIODevice::WriteOnly);
            file.write("{\\rtf1 }");
            directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, VORLTYP) VALUES (?, ?, ?)",
                           {state().MandNr, names.at(i), types.at(i)});
        }
        // The lambda captures this, so it must not outlive the fixture; the destructor resets the
        // generator for that reason.
        SetDocumentGenerator(
            [this](const DocumentPrintJob& job, QWidget*) { printed.append(job); });
        // Drops anything recorded during setup, so `shown` and `prompts` see only the test's own
        // messages.
        dialogs.clear();
    }
    // Resets the generator so no later code calls the lambda that captured this destroyed fixture.
    ~Client() { SetDocumentGenerator({}); }
};

// Takes over address row `row` of the address list opened by the form's button `button`.
void takeAddress(frmDokument& form, const char* button, int row) {
    // Set by whenModal's callback; checked after the click so a list that never opened fails the
    // test instead of passing without checks.
    bool ran = false;
    // Armed before the click, since the modal list runs while click() is still on the stack and
    // the script must already be waiting.
    whenModal<frmKunden>(
        [row](frmKunden* list) {
            // Rows count from the top of the list's grid; row 2 is address 1003 (Treuhand Meier
            // GmbH) in the sample data, as billingAddressFillsAnEmptyDeliveryAddress checks.
            list->grid()->selectRow(row);
            // cmdUebernehmen hands the selected row back to the form.
            child<QPushButton>(list, "cmdUebernehmen")->click();
        },
        &ran);
    // In this file `button` is cmdRechAdresse for the billing address or cmdLiefAdresse for the
    // delivery address.
    child<QPushButton>(&form, button)->click();
    QVERIFY(ran);
}

void addItem(frmDokument& form, const char* item) {
    bool ran = false;
    whenModal<frmArtikelliste>(
        [item](frmArtikelliste* list) {
            // The item is picked by its key; a QVERIFY failing inside the callback marks the test
            // failed when the sample has no such item.
            QVERIFY(list->selectKey(QString::fromLatin1(item)));
            child<QPushButton>(list, "cmdUebernehmen")->click();
        },
        &ran);
    // Only works once the form has an address, since cmdArtikelHinzufuegen stays disabled before.
    child<QPushButton>(&form, "cmdArtikelHinzufuegen")->click();
    QVERIFY(ran);
}

// A new invoice for address 1003 with one piece of item 2001 (8.1 %) and two of 2002 (2.6 %).
void fillInvoice(frmDokument& form) {
    // The address is taken before any item, because adding items is disabled until the document
    // has one.
    child<QPushButton>(&form, "cmdNeu")->click();
    takeAddress(form, "cmdRechAdresse", 2);
    addItem(form, "2001");
    addItem(form, "2002");
    // Lines are appended in the order added, so row 1 is item 2002; the quantity goes in through
    // the model, the same path as an edit in the grid.
    form.lines().setData(form.lines().index(1, Menge), QStringLiteral("2"));
}

}  // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows that QFETCH reads
// in the slot of the same name without the suffix.
class TestDocumentForm : public QObject {
    Q_OBJECT
private slots:
    void openingShowsOnlyTheDocumentRow();
    void newDocumentTakesTheClientsDefaults();
    void billingAddressFillsAnEmptyDeliveryAddress();
    void linesOfTwoRatesAndAnEditedQuantity();
    void savingAnInvoiceStoresItAndKeepsItOnScreen();
    void saveChecksRefuseBadNumbersAndDates_data();
    void saveChecksRefuseBadNumbersAndDates();
    void deliveryNote_data();
    void deliveryNote();
    void addressLabelRenamesTheSaveCommand();
    void reminderNamesItsInvoice();
    void orderOfTheInventoryReportFillsTheForm();
    void firstDocumentOfANewClient();
    void outOfRangeEditIsRefused();
    void headerFieldsTakeWhatTheirColumnHolds_data();
    void headerFieldsTakeWhatTheirColumnHolds();
    void typedQuantityIsComputedAsShown_data();
    void typedQuantityIsComputedAsShown();
    void numberColumnsAreRightAligned();
    void programsGeneratorShowsTheFilledInvoice_data();
    void programsGeneratorShowsTheFilledInvoice();
    void storedDocumentKeepsItsTypeWithoutItsTemplate_data();
    void storedDocumentKeepsItsTypeWithoutItsTemplate();
};

void TestDocumentForm::openingShowsOnlyTheDocumentRow() {
    // Before cmdNeu the form shows only its document row: grid, template choice and number stay
    // hidden and editing commands stay disabled.
    Client c;
    frmDokument form;
    form.show();
    QCOMPARE(form.windowTitle(), GetText(Text::Document));
    QVERIFY(child<QPushButton>(&form, "cmdNeu")->isEnabled());
    QVERIFY(child<QPushButton>(&form, "cmdDokListe")->isEnabled());
    QVERIFY(!child<QTableView>(&form, "gridPositionen")->isVisible());
    QVERIFY(!child<QComboBox>(&form, "comboVorlage")->isVisible());
    QVERIFY(!child<QLineEdit>(&form, "txtboxDokNr")->isVisible());
    for (const char* name : {"cmdAbbrechen", "cmdArtikelHinzufuegen", "cmdZeileLoeschen",
                             "cmdSpeichern", "cmdLieferschein"})
        QVERIFY2(!child<QPushButton>(&form, name)->isEnabled(), name);
    // Read even though the combo is hidden; the expected list is in alphabetical order, not the
    // order the fixture registered the templates in.
    const QStringList templates = [&] {
        QStringList names;
        auto* combo = child<QComboBox>(&form, "comboVorlage");
        for (int i = 0; i < combo->count(); ++i)
            names.append(combo->itemText(i));
        return names;
    }();
    QCOMPARE(templates, QStringList({"Etikette", "Lieferschein1", "Offerte", "Rechnung"}));
}

void TestDocumentForm::newDocumentTakesTheClientsDefaults() {
    Client c;
    // A number with a prefix: the next proposal increments the digits after the dash and keeps
    // prefix and width, '2004-099' giving '2004-100'.
    c.directory.exec("UPDATE Mandat SET LetzteDokumentNr = '2004-099' WHERE Nr = ?",
                     {state().MandNr});
    frmDokument form;
    form.show();
    child<QPushButton>(&form, "cmdNeu")->click();
    QCOMPARE(text(&form, "txtboxDokNr"), QString("2004-100"));
    QVERIFY(child<QLineEdit>(&form, "txtboxDokNr")->isVisible());
    QCOMPARE(child<QComboBox>(&form, "comboVorlage")->currentText(), QString("Rechnung"));
    QCOMPARE(child<QComboBox>(&form, "comboVersandart")->currentText(), QString("A-Post"));
    QCOMPARE(child<QComboBox>(&form, "comboZahlung")->currentText(), QString("30 Tage netto"));
    // The initials come from the sample installation's data, not from the fixture.
    QCOMPARE(text(&form, "txtboxUZeichen"), QString("HM"));
    QCOMPARE(text(&form, "txtboxDokDat"), TodayText());
    QCOMPARE(text(&form, "txtboxLiefDat"), TodayText());
    QVERIFY(child<QPushButton>(&form, "cmdAbbrechen")->isEnabled());
    QVERIFY(!child<QPushButton>(&form, "cmdNeu")->isEnabled());
    // Without an address nothing can be added or saved yet.
    QVERIFY(!child<QPushButton>(&form, "cmdArtikelHinzufuegen")->isEnabled());
    QVERIFY(!child<QPushButton>(&form, "cmdSpeichern")->isEnabled());

    // Letters do not get into the number or the dates; an emptied date becomes today.
    auto* number = child<QLineEdit>(&form, "txtboxDokNr");
    number->clear();
    // keyClicks types one character at a time through the field's input check, so the letter is
    // dropped and "12a3" ends as "123".
    QTest::keyClicks(number, "12a3");
    QCOMPARE(number->text(), QString("123"));
    auto* date = child<QLineEdit>(&form, "txtboxLiefDat");
    date->clear();
    // The letter is refused, so the field is still empty when editingFinished is emitted by hand,
    // there being no focus change in the test to emit it.
    QTest::keyClicks(date, "x");
    emit date->editingFinished();
    QCOMPARE(date->text(), TodayText());

    // Cancel goes back to the state openingShowsOnlyTheDocumentRow checks.
    child<QPushButton>(&form, "cmdAbbrechen")->click();
    QVERIFY(!number->isVisible());
    QVERIFY(child<QPushButton>(&form, "cmdNeu")->isEnabled());
}

void TestDocumentForm::billingAddressFillsAnEmptyDeliveryAddress() {
    Client c;
    frmDokument form;
    form.show();
    child<QPushButton>(&form, "cmdNeu")->click();
    takeAddress(form, "cmdRechAdresse", 2);
    QCOMPARE(text(&form, "txtboxKdNr"), QString("1003"));
    QCOMPARE(text(&form, "txtboxFirma"), QString("Treuhand Meier GmbH"));
    QCOMPARE(text(&form, "txtboxKdNrL"), QString("1003"));
    QCOMPARE(text(&form, "txtboxFirmaL"), QString("Treuhand Meier GmbH"));
    // The address's own payment terms replace the client default "30 Tage netto" seen in
    // newDocumentTakesTheClientsDefaults.
    QCOMPARE(child<QComboBox>(&form, "comboZahlung")->currentText(),
             QString("10 Tage 2% Skonto, 30 T. netto"));
    QVERIFY(child<QPushButton>(&form, "cmdArtikelHinzufuegen")->isEnabled());
    // An invoice needs a line before it can be saved.
    QVERIFY(!child<QPushButton>(&form, "cmdSpeichern")->isEnabled());
    // The debtor account is taken into the header from the address without a field of its own on
    // the form.
    QCOMPARE(form.currentHeader().DebiKto, QString("1100"));

    // Another delivery address leaves the invoice address; a later invoice address leaves the
    // delivery address that is filled already.
    takeAddress(form, "cmdLiefAdresse", 0);
    const QString deliveryNumber = text(&form, "txtboxKdNrL");
    QVERIFY(deliveryNumber != "1003");
    QCOMPARE(text(&form, "txtboxKdNr"), QString("1003"));
    takeAddress(form, "cmdRechAdresse", 4);
    QVERIFY(text(&form, "txtboxKdNr") != "1003");
    QCOMPARE(text(&form, "txtboxKdNrL"), deliveryNumber);
    // No question was asked before either address was replaced.
    QVERIFY(c.dialogs.prompts().isEmpty());
}

void TestDocumentForm::linesOfTwoRatesAndAnEditedQuantity() {
    Client c;
    frmDokument form;
    form.show();
    fillInvoice(form);
    QCOMPARE(form.lines().rows(), 2);
    QCOMPARE(form.lines().cell(0, ArtNr), QString("2001"));
    QCOMPARE(form.lines().cell(1, MwStProzent), QString("2.6"));
    // Address 1003 gets 5 % off: 2001 at 6.90 + 8.1 % less 5 % = 7.09; 2002 twice at
    // 14.50 + 2.6 % less 5 % = 28.27.
    QCOMPARE(form.totals().total.ticks(), ticks("35.36"));
    // The panel holds one row per VAT rate ID, MW26 (two pieces of 2002 at 28.27) before MW81.
    auto* panel = form.findChild<VatTotalsPanel*>();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->rowTexts(0).value(0), QString("MW26"));
    QCOMPARE(panel->rowTexts(0).value(1), QString("28.27"));
    QCOMPARE(panel->rowTexts(1).value(0), QString("MW81"));
    QCOMPARE(child<QLabel>(&form, "lblTotalDok")->text(), QString("35.36"));

    // Three pieces of 2001 give 3 × 6.90 × 1.081 × 0.95 = 21.2579, rounded to 21.26 rather than 3
    // × 7.09 = 21.27; the total 49.53 is the sum of the rounded line amounts 21.26 + 28.27.
    form.lines().setData(form.lines().index(0, Menge), QStringLiteral("3"));
    QCOMPARE(form.lines().displayText(0, Betrag), QString("21.26"));
    QCOMPARE(form.totals().total.ticks(), ticks("49.53"));
    QCOMPARE(child<QLabel>(&form, "lblTotalDok")->text(), QString("49.53"));

    auto* grid = child<QTableView>(&form, "gridPositionen");
    // Making a cell of row 0 current gives cmdZeileLoeschen the row it removes.
    grid->setCurrentIndex(form.lines().index(0, Menge));
    QVERIFY(child<QPushButton>(&form, "cmdZeileLoeschen")->isEnabled());
    child<QPushButton>(&form, "cmdZeileLoeschen")->click();
    QCOMPARE(form.lines().rows(), 1);
    QCOMPARE(form.totals().total.ticks(), ticks("28.27"));
    // With the MW81 line gone, the panel's second row is empty and the total is the 2002 line
    // alone.
    QCOMPARE(panel->rowTexts(1).value(0), QString());
}

void TestDocumentForm::savingAnInvoiceStoresItAndKeepsItOnScreen() {
    Client c;
    // Read before the save so the check below can show one piece of 2001 booked out of stock.
    const double stockOf2001 =
        c.client.scalar("SELECT Lagerbestand FROM Artikel WHERE ArtikelNr = '2001'").toDouble();
    frmDokument form;
    form.show();
    fillInvoice(form);
    auto* save = child<QPushButton>(&form, "cmdSpeichern");
    QVERIFY(save->isEnabled());
    // The save stores header and lines under the proposed 1001, advances LetzteDokumentNr and
    // prints once through the recorder.
    save->click();
    QCOMPARE(c.client.scalar("SELECT KdNr FROM HEAD WHERE DokNr = 1001").toString(),
             QString("1003"));
    QCOMPARE(c.client.scalar("SELECT DokTyp FROM HEAD WHERE DokNr = 1001").toString(),
             QString("INVOICE"));
    // TotalDok holds ticks, hence toLongLong compared with ticks().
    QCOMPARE(c.client.scalar("SELECT TotalDok FROM HEAD WHERE DokNr = 1001").toLongLong(),
             ticks("35.36"));
    QCOMPARE(c.client.scalar("SELECT count(*) FROM POSI WHERE DokNr = 1001").toInt(), 2);
    QCOMPARE(c.directory.scalar("SELECT LetzteDokumentNr FROM Mandat WHERE Nr = 1").toString(),
             QString("1001"));
    QCOMPARE(c.printed.size(), 1);
    QCOMPARE(c.printed.first().templateName, QString("Rechnung"));
    QVERIFY(!c.printed.first().deliveryNote);
    // The invoice stays for its delivery note.
    QCOMPARE(form.mode(), SaveMode::Existing);
    QVERIFY(child<QPushButton>(&form, "cmdLieferschein")->isEnabled());
    QVERIFY(!save->isEnabled());
    QVERIFY(!child<QComboBox>(&form, "comboVorlage")->isEnabled());
    QVERIFY(!child<QPushButton>(&form, "cmdAbbrechen")->isEnabled());
    QVERIFY(child<QPushButton>(&form, "cmdNeu")->isEnabled());
    // The saved invoice is shown, not changed: no lines to add or delete, no cell to edit.
    QVERIFY(!child<QPushButton>(&form, "cmdArtikelHinzufuegen")->isEnabled());
    auto* grid = child<QTableView>(&form, "gridPositionen");
    // A current row is set to show that even with a selection, deleting stays disabled on a saved
    // invoice.
    grid->setCurrentIndex(form.lines().index(1, Menge));
    QVERIFY(!child<QPushButton>(&form, "cmdZeileLoeschen")->isEnabled());
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(child<QLineEdit>(&form, "txtboxDokNr")->isReadOnly());
    QCOMPARE(
        c.client.scalar("SELECT Lagerbestand FROM Artikel WHERE ArtikelNr = '2001'").toDouble(),
        stockOf2001 - 1);

    // The next document is proposed after the one just saved.
    child<QPushButton>(&form, "cmdNeu")->click();
    // 1002 follows the 1001 just stored in LetzteDokumentNr.
    QCOMPARE(text(&form, "txtboxDokNr"), QString("1002"));
}

void TestDocumentForm::saveChecksRefuseBadNumbersAndDates_data() {
    // Each row names a field, the value put into it, and the message id whose GetText must be
    // among the shown dialogs.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("message");
    QTest::newRow("number with a dash") << "txtboxDokNr"
                                        << "10-1" << 2102;
    // 1000 collides with the header row the test inserts before opening the form.
    QTest::newRow("number taken") << "txtboxDokNr"
                                  << "1000" << 1398;
    // 31 February and month 13 do not exist; the number field keeps its valid proposal in these
    // rows.
    QTest::newRow("no such date") << "txtboxDokDat"
                                  << "31.02.2026" << 96;
    QTest::newRow("no such delivery date") << "txtboxLiefDat"
                                           << "1.13.2026" << 96;
}

void TestDocumentForm::saveChecksRefuseBadNumbersAndDates() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, message);
    Client c;
    // The existing 1000 is what "number taken" hits and makes one header the baseline the refused
    // saves must leave.
    c.client.exec("INSERT INTO HEAD (DokNr, DokTyp) VALUES (1000, 'INVOICE')");
    frmDokument form;
    form.show();
    fillInvoice(form);
    // The field is found by the row's name and filled after fillInvoice, so every other part of
    // the invoice is savable.
    auto* edit = form.findChild<QLineEdit*>(field);
    edit->setText(value);
    child<QPushButton>(&form, "cmdSpeichern")->click();
    QVERIFY(c.dialogs.shown(GetText(message)));
    // A refused save stores nothing, prints nothing and leaves the form in New mode so the user
    // can correct the field.
    QCOMPARE(c.client.scalar("SELECT count(*) FROM POSI").toInt(), 0);
    QCOMPARE(c.client.scalar("SELECT count(*) FROM HEAD").toInt(), 1);
    QVERIFY(c.printed.isEmpty());
    QCOMPARE(form.mode(), SaveMode::New);
}

void TestDocumentForm::deliveryNote_data() {
    QTest::addColumn<int>("templates");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
}

void TestDocumentForm::deliveryNote() {
    QFETCH(int, templates);
    Client c(templates);
    frmDokument form;
    form.show();
    fillInvoice(form);
    // A typed price is what the invoice stores and what its delivery note shows.
    form.lines().setData(form.lines().index(0, VP), QStringLiteral("123.45"));
    child<QPushButton>(&form, "cmdSpeichern")->click();
    QCOMPARE(c.printed.size(), 1);
    // Snapshots of what the saved invoice shows, compared after the delivery note to prove nothing
    // was recomputed.
    const QString storedTotal = child<QLabel>(&form, "lblTotalDok")->text();
    const QStringList storedLine = form.lines().row(0);
    // A rate changed since does not reach the stored invoice when the user goes through its
    // lines.
    c.client.exec("UPDATE STSATZ SET Prozent = 9 WHERE ID = 'MW81'");
    // Moving the current cell is how the test goes through the lines after the rate change.
    child<QTableView>(&form, "gridPositionen")->setCurrentIndex(form.lines().index(0, Menge));
    // Cleared so shown() below sees only the messages of the delivery-note step.
    c.dialogs.clear();
    auto* note = child<QPushButton>(&form, "cmdLieferschein");
    auto* combo = child<QComboBox>(&form, "comboVorlage");
    note->click();
    // With no BILLOFDEL template a message names the missing type, nothing prints and the button
    // is disabled.
    if (templates == 0) {
        QVERIFY(c.dialogs.shown("Es wurde kein Dokument des Typs 'Lieferschein' gefunden"));
        QCOMPARE(c.printed.size(), 1);
        QVERIFY(!note->isEnabled());
        return;
    }
    // With two templates the user is asked to choose: the template combo is enabled again for the
    // choice while saving stays disabled, and a second click prints with the chosen one.
    if (templates == 2) {
        QVERIFY(c.dialogs.shown(GetText(Text::SeveralDocumentsTypeBillDelivery)));
        QCOMPARE(c.printed.size(), 1);
        QVERIFY(combo->isEnabled());
        QVERIFY(note->isEnabled());
        combo->setCurrentIndex(combo->findText("Lieferschein2"));
        // setCurrentIndex does not emit textActivated, which Qt sends only for a user's choice, so
        // it is emitted by hand to run the form's handler.
        emit combo->textActivated("Lieferschein2");
        QVERIFY(!child<QPushButton>(&form, "cmdSpeichern")->isEnabled());
        note->click();
    }
    // Whether one template was found or one was chosen, the second job is the delivery note from
    // Lieferschein<templates>, and the button is disabled afterwards.
    QCOMPARE(c.printed.size(), 2);
    QVERIFY(c.printed.last().deliveryNote);
    QCOMPARE(c.printed.last().templateName, QString("Lieferschein%1").arg(templates));
    QVERIFY(!note->isEnabled());
    QCOMPARE(c.printed.last().lines->cell(0, VP), QString("123.45"));
    // The note carries the stored line unchanged, typed price included, despite the rate changed
    // to 9.
    QCOMPARE(c.printed.last().lines->row(0), storedLine);
    QCOMPARE(child<QLabel>(&form, "lblTotalDok")->text(), storedTotal);
    // The stored invoice is untouched: its template and type stay.
    QCOMPARE(c.client.scalar("SELECT DokBezeichnung FROM HEAD WHERE DokNr = 1001").toString(),
             QString("Rechnung"));
    // All lines of 1001 share one posting type, so DISTINCT yields the single row compared.
    QCOMPARE(c.client.scalar("SELECT DISTINCT Buchungstyp FROM POSI WHERE DokNr = 1001").toString(),
             QString("INVOICE"));
    // After the note the combo shows the invoice's own template again.
    QCOMPARE(combo->currentText(), QString("Rechnung"));
}

// The reminder's field offers the address's invoices, refuses a number that is no stored
// invoice and stores the one named; other types neither show nor store it.
void TestDocumentForm::reminderNamesItsInvoice() {
    Client c;
    // An empty Mahnung.rtf is enough for the template to be listed with type PAYMREM.
    QFile(TemplateFolder(state().MandNr) + "/Mahnung.rtf").open(QIODevice::WriteOnly);
    c.directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, VORLTYP) VALUES (?, ?, ?)",
                     {state().MandNr, "Mahnung", "PAYMREM"});
    frmDokument form;
    form.show();
    // The container of the invoice-number combo; it is shown only for the reminder's type.
    auto* field = child<QWidget>(&form, "remindedInvoice");
    auto* number = child<QComboBox>(&form, "comboRechnungNr");
    fillInvoice(form);
    QVERIFY(!field->isVisible());
    child<QPushButton>(&form, "cmdSpeichern")->click();
    // An invoice stores no reminded invoice number, so the column stays NULL.
    QVERIFY(c.client.scalar("SELECT RechnungNr FROM HEAD WHERE DokNr = 1001").isNull());

    child<QPushButton>(&form, "cmdNeu")->click();
    takeAddress(form, "cmdRechAdresse", 2);
    auto* combo = child<QComboBox>(&form, "comboVorlage");
    // setCurrentIndex alone does not emit textActivated, so it is emitted by hand to switch the
    // form to the reminder's type.
    combo->setCurrentIndex(combo->findText("Mahnung"));
    emit combo->textActivated("Mahnung");
    addItem(form, "2001");
    QVERIFY(field->isVisible());
    // The offered numbers are the address's stored invoices: only 1001 exists at this point.
    QCOMPARE(number->count(), 1);
    QCOMPARE(number->itemText(0), QString("1001"));

    c.dialogs.clear();
    // No header 1000 exists, since the fixture emptied HEAD, so the save is refused with the
    // number in the message and HEAD keeps only 1001.
    number->setCurrentText("1000");
    auto* save = child<QPushButton>(&form, "cmdSpeichern");
    save->click();
    QVERIFY(c.dialogs.shown(GetText(Text::ThereNoInvoiceNoPayment).arg("1000")));
    QCOMPARE(c.client.scalar("SELECT count(*) FROM HEAD").toInt(), 1);

    number->setCurrentText("1001");
    // Choosing 1001 shows its date and total, today and the 35.36 of fillInvoice.
    QCOMPARE(child<QLabel>(&form, "lblRechnung")->text(),
             GetText(Text::OfFor).arg(TodayText(), QStringLiteral("35.36")));
    save->click();
    // The reminder itself gets 1002, the number after the invoice.
    QCOMPARE(c.client.scalar("SELECT RechnungNr FROM HEAD WHERE DokNr = 1002").toInt(), 1001);
    QCOMPARE(c.printed.last().header.RechnungNr, QString("1001"));
}

void TestDocumentForm::addressLabelRenamesTheSaveCommand() {
    Client c;
    frmDokument form;
    form.show();
    child<QPushButton>(&form, "cmdNeu")->click();
    takeAddress(form, "cmdRechAdresse", 2);
    auto* combo = child<QComboBox>(&form, "comboVorlage");
    combo->setCurrentIndex(combo->findText("Etikette"));
    emit combo->textActivated("Etikette");
    // A label takes no item lines.
    QVERIFY(!child<QPushButton>(&form, "cmdArtikelHinzufuegen")->isEnabled());
    auto* save = child<QPushButton>(&form, "cmdSpeichern");
    QCOMPARE(save->text(), GetText(Text::ShowPrintDocument));
    // Unlike an invoice, the label can be printed with an address alone, and the save command is
    // relabeled for that.
    QVERIFY(save->isEnabled());
    save->click();
    QCOMPARE(c.printed.size(), 1);
    QCOMPARE(c.printed.first().templateName, QString("Etikette"));
    // Printed, never kept: no header, no line, no number used.
    QCOMPARE(c.client.scalar("SELECT count(*) FROM HEAD").toInt(), 0);
    QCOMPARE(c.client.scalar("SELECT count(*) FROM POSI").toInt(), 0);
    // LetzteDokumentNr stays at the fixture's 1000: printing the label used no number.
    QCOMPARE(
        c.directory.scalar("SELECT LetzteDokumentNr FROM Mandat WHERE Nr = ?", {state().MandNr})
            .toString(),
        QString("1000"));
    // A label is not kept: the form goes back to idle.
    QVERIFY(!combo->isVisible());
    QVERIFY(child<QPushButton>(&form, "cmdNeu")->isEnabled());
}

void TestDocumentForm::orderOfTheInventoryReportFillsTheForm() {
    Client c;
    // An ORDER template is added so the fill can name it; the file is closed before the form reads
    // the folder.
    QFile file(TemplateFolder(state().MandNr) + "/Bestellung.rtf");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 }");
    file.close();
    c.directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, VORLTYP) VALUES (?, ?, 'ORDER')",
                     {state().MandNr, "Bestellung"});
    // Built from the client database for 1021 with NeedAboveZero; the test needs at least one line
    // to compare.
    const StockOrder order = BuildStockOrder(c.client, "1021", StockOrderChoice::NeedAboveZero);
    QVERIFY(!order.lines.isEmpty());
    frmDokument form;
    form.show();
    // fillDocument returns true when the form takes the fill and shows it as a document being
    // entered.
    QVERIFY(form.fillDocument(DocumentFillForOrder(order, "Bestellung")));
    QCOMPARE(child<QComboBox>(&form, "comboVorlage")->currentText(), QString("Bestellung"));
    QCOMPARE(form.currentHeader().KdNr, QString("1021"));
    QCOMPARE(form.lines().rows(), int(order.lines.size()));
    QCOMPARE(form.lines().cell(0, ArtNr), order.lines.first().at(ArtNr));
    QVERIFY(child<QPushButton>(&form, "cmdSpeichern")->isEnabled());
    QVERIFY(child<QPushButton>(&form, "cmdAbbrechen")->isEnabled());
    // Every filled line is computed at once, not when the user first moves to it: the
    // order's provisional unit price is net, the computed one includes VAT.
    int taxed = 0;
    // Lines without VAT are skipped; each taxed line's computed price must exceed the net price
    // the order supplied.
    for (int row = 0; row < form.lines().rows(); ++row) {
        if (form.lines().number(row, MwStProzent) <= 0)
            continue;
        ++taxed;
        QVERIFY(form.lines().amount(row, Preis) > CellAmount(order.lines.at(row).at(Preis)));
    }
    // Guards against a loop that checked nothing because no line had a rate.
    QVERIFY(taxed > 0);

    // A document being entered is discarded only when the user agrees.
    const int filled = form.lines().rows();
    // The answer is queued before the call, since the question is asked modally inside
    // fillDocument.
    c.dialogs.answer(MsgResult::No);
    // Answering No keeps the lines being entered and makes fillDocument report false.
    QVERIFY(!form.fillDocument(DocumentFillForOrder(order, "Bestellung")));
    QVERIFY(c.dialogs.shown(GetText(Text::DocumentBeingEnteredHasNot)));
    QCOMPARE(form.lines().rows(), filled);
    c.dialogs.clear();
    c.dialogs.answer(MsgResult::Yes);
    // Answering Yes replaces them; the same order gives the same row count.
    QVERIFY(form.fillDocument(DocumentFillForOrder(order, "Bestellung")));
    QVERIFY(c.dialogs.shown(GetText(Text::DocumentBeingEnteredHasNot)));
    QCOMPARE(form.lines().rows(), filled);
}

// A client without documents gets 1 as its first number, and that number can be saved.
void TestDocumentForm::firstDocumentOfANewClient() {
    Client c;
    // NULL stands for a client that has never numbered a document.
    c.directory.exec("UPDATE Mandat SET LetzteDokumentNr = NULL WHERE Nr = ?", {state().MandNr});
    frmDokument form;
    form.show();
    fillInvoice(form);
    // The proposal for a NULL last number is "1", and saving stores it back as the new last
    // number.
    QCOMPARE(text(&form, "txtboxDokNr"), QString("1"));
    child<QPushButton>(&form, "cmdSpeichern")->click();
    QCOMPARE(c.client.scalar("SELECT count(*) FROM HEAD WHERE DokNr = 1").toInt(), 1);
    QCOMPARE(
        c.directory.scalar("SELECT LetzteDokumentNr FROM Mandat WHERE Nr = ?", {state().MandNr})
            .toString(),
        QString("1"));
}

// A quantity or price that takes the line past the range of amounts is refused and the cell
// keeps its value.
void TestDocumentForm::outOfRangeEditIsRefused() {
    Client c;
    frmDokument form;
    form.show();
    fillInvoice(form);
    const QString total = child<QLabel>(&form, "lblTotalDok")->text();
    // Row 1 is item 2002; a quantity of 10000000000000 and a unit price of 999999999999 are each
    // tried on their own, with the dialogs cleared before each.
    for (const auto& [column, value] :
         {std::pair{int(Menge), "10000000000000"}, std::pair{int(VP), "999999999999"}}) {
        const QString before = form.lines().cell(1, column);
        c.dialogs.clear();
        // setData is the same path an edit in the grid takes.
        form.lines().setData(form.lines().index(1, column), QString::fromLatin1(value));
        QVERIFY(c.dialogs.shown(GetText(Text::ValueOutRangeAmountsQuantities)));
        QCOMPARE(form.lines().cell(1, column), before);
        // An unchanged total shows that nothing was recomputed from the refused value.
        QCOMPARE(child<QLabel>(&form, "lblTotalDok")->text(), total);
    }
}

// A quantity typed with the other decimal sign computes with the value it shows, or is refused
// with a message where it is ambiguous; the cell then keeps its value.
void TestDocumentForm::typedQuantityIsComputedAsShown_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("meant");  // the same quantity in the locale's own form; empty:
                                         // refused
    const QLocale swiss(QLocale::German, QLocale::Switzerland);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // In Swiss German 1,5 is taken as 1.5 and redisplayed with the point; in German the point and
    // in English the comma are refused, as are two points and trailing letters.
    QTest::newRow("Swiss comma") << swiss << "1,5"
                                 << "1.5";
    QTest::newRow("German point") << german << "1.5"
                                  << "";
    QTest::newRow("German comma") << german << "1,5"
                                  << "1,5";
    QTest::newRow("English comma") << english << "1,5"
                                   << "";
    QTest::newRow("two points") << swiss << "1.2.3"
                                << "";
    QTest::newRow("letters") << swiss << "1,5x"
                             << "";
}

void TestDocumentForm::typedQuantityIsComputedAsShown() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, meant);
    Client c;
    // Replaces the fixture's Swiss locale before the form is created.
    state().locale = ReadLocaleValues(locale);
    frmDokument form;
    form.show();
    fillInvoice(form);
    LineList& lines = form.lines();
    // For refused rows the expected amount is the current one, two pieces of 2002, which a refused
    // value must leave unchanged.
    Amount expected = lines.amount(1, Betrag);
    if (!meant.isEmpty()) {
        // For accepted rows the expectation comes from entering the locale's own form of 1.5; the
        // quantity then goes back to 2 so the typed value starts from the same state.
        lines.setData(lines.index(1, Menge), meant);
        expected = lines.amount(1, Betrag);
        lines.setData(lines.index(1, Menge), QStringLiteral("2"));
    }
    const QString before = lines.cell(1, Menge);
    c.dialogs.clear();
    lines.setData(lines.index(1, Menge), typed);
    QCOMPARE(lines.amount(1, Betrag), expected);
    // E.g. "Swiss comma": quantity 1.5 displayed "1.5"; a refused row keeps 2 and the cell's
    // previous text.
    QCOMPARE(lines.number(1, Menge), meant.isEmpty() ? 2.0 : 1.5);
    QCOMPARE(lines.data(lines.index(1, Menge)).toString(), meant.isEmpty() ? before : meant);
    // The message is looked up by the typed text, so a refusal quotes the input; an accepted input
    // shows no message containing it.
    QCOMPARE(c.dialogs.shown(typed), meant.isEmpty());
}

// The form is never shown; alignment is read from the model's role, independent of the view.
void TestDocumentForm::numberColumnsAreRightAligned() {
    Client c;
    frmDokument form;
    fillInvoice(form);
    for (const int column : {int(MwStProzent), int(VP), int(Menge), int(Rabatt), int(Betrag)})
        QCOMPARE(form.lines().data(form.lines().index(0, column), Qt::TextAlignmentRole),
                 QVariant(Qt::AlignRight | Qt::AlignVCenter));
}

void TestDocumentForm::programsGeneratorShowsTheFilledInvoice_data() {
    QTest::addColumn<bool>("templateThere");
    QTest::newRow("template") << true;
    QTest::newRow("missing template") << false;
}

void TestDocumentForm::programsGeneratorShowsTheFilledInvoice() {
    QFETCH(bool, templateThere);
    Client c;
    // Replaces the fixture's recorder, so saving opens the frmRechnung preview instead of
    // appending to `printed`.
    InstallDocumentGenerator();
    const QString path = TemplateFolder(state().MandNr) + "/Rechnung.rtf";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A number placeholder plus a BeginBlock/EndBlock pair around the item name; the test
        // expects one copy per line in line order and both markers gone.
        file.write(
            "{\\rtf1\\ansi No. [Dok.-Nr.     ]\\par BeginBlock\\par "
            "[Bezeichnung1                ]\\par EndBlock\\par}");
    }
    frmDokument form;
    form.show();
    fillInvoice(form);
    // Item names are read before the template may be removed, since they come from the lines, not
    // the file.
    const QString firstItem = form.lines().cell(0, Bezeichnung1);
    const QString secondItem = form.lines().cell(1, Bezeichnung1);
    // Gone between choosing the template and saving, as on a shared data directory.
    if (!templateThere)
        QVERIFY(QFile::remove(path));

    QString shown;
    QString caption;
    bool unchanged = false;
    bool ran = false;
    // Armed before saving, as the preview runs modally inside the click.
    whenModal<frmRechnung>(
        [&](frmRechnung* editor) {
            shown = editor->document()->toPlainText();
            caption = editor->windowTitle();
            // The preview is made again from the stored invoice at any time: unchanged, it
            // closes without asking to be saved.
            unchanged = !editor->isChanged();
            editor->reject();
        },
        &ran);
    child<QPushButton>(&form, "cmdSpeichern")->click();

    // The preview opens only when the template file is still there; otherwise a message appears
    // instead.
    QCOMPARE(ran, templateThere);
    QCOMPARE(c.dialogs.shown(GetText(Text::DocumentTemplateMissingCannotRead)), !templateThere);
    if (templateThere) {
        QCOMPARE(caption, GetText(Text::Preview));
        QVERIFY(unchanged);
        QVERIFY(!c.dialogs.shown(GetText(Text::DoYouWantSaveYour)));
        // The number placeholder is replaced by the saved 1001.
        QVERIFY2(shown.contains("No. 1001"), qPrintable(shown));
        QVERIFY(shown.contains(firstItem));
        QVERIFY(shown.indexOf(firstItem) < shown.indexOf(secondItem));
        QVERIFY(!shown.contains("BeginBlock"));
        // The saved invoice stays for its delivery note.
        QVERIFY(child<QPushButton>(&form, "cmdLieferschein")->isEnabled());
        QVERIFY(!child<QComboBox>(&form, "comboVorlage")->isEnabled());
    } else {
        // Nothing is stored; the invoice stays in the form for another template.
        QVERIFY(c.dialogs.shown(QDir::toNativeSeparators(path)));
        QCOMPARE(c.client.scalar("SELECT count(*) FROM HEAD").toInt(), 0);
        QVERIFY(child<QPushButton>(&form, "cmdSpeichern")->isEnabled());
        QVERIFY(child<QComboBox>(&form, "comboVorlage")->isEnabled());
    }
}

void TestDocumentForm::storedDocumentKeepsItsTypeWithoutItsTemplate_data() {
    // Both rows delete the template's DokVorlagen row; only the first also removes Rechnung.rtf.
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("template file and row deleted") << false;
    QTest::newRow("template row deleted") << true;
}

// A stored invoice opened for change after its template was deleted: its type, stock and
// posting never depend on the template. Without the file, saving stops with message 190.
void TestDocumentForm::storedDocumentKeepsItsTypeWithoutItsTemplate() {
    QFETCH(bool, fileThere);
    Client c;
    frmDokument form;
    form.show();
    fillInvoice(form);
    // Saved once first, so 1001 exists with type INVOICE and stock already booked.
    child<QPushButton>(&form, "cmdSpeichern")->click();
    QCOMPARE(c.client.scalar("SELECT DokTyp FROM HEAD WHERE DokNr = 1001").toString(),
             QStringLiteral("INVOICE"));
    // Reads the current stock of an item, queried each time so before and after values can be
    // compared.
    const auto stock = [&c](const char* item) {
        return c.client.scalar("SELECT Lagerbestand FROM Artikel WHERE ArtikelNr = ?", {item})
            .toDouble();
    };
    // Stock after the first save is the baseline a re-save must keep.
    const double stock2001 = stock("2001");
    const double stock2002 = stock("2002");

    QVERIFY(c.directory.exec("DELETE FROM DokVorlagen WHERE Dateiname = 'Rechnung'"));
    if (!fileThere)
        QVERIFY(QFile::remove(TemplateFolder(state().MandNr) + "/Rechnung.rtf"));
    // Rereading the templates drops Rechnung from the form's list before the stored invoice is
    // loaded.
    form.reloadTemplates();
    DocumentFill fill;
    // Loaded for change; fillDocument receives the same use so the form treats it as an existing
    // document.
    fill.stored = LoadStoredDocument(c.client, 1001, StoredDocumentUse::Edit);
    fill.storedUse = StoredDocumentUse::Edit;
    QVERIFY(fill.stored);
    QVERIFY(form.fillDocument(fill));
    c.dialogs.clear();
    // Cleared so the checks below count only what the second save shows and prints.
    c.printed.clear();
    QVERIFY(child<QPushButton>(&form, "cmdSpeichern")->isEnabled());
    child<QPushButton>(&form, "cmdSpeichern")->click();

    QCOMPARE(c.dialogs.shown(GetText(Text::DocumentTemplateMissingCannotRead)), !fileThere);
    // With the file the re-save prints once; without it nothing prints.
    QCOMPARE(c.printed.size(), fileThere ? 1 : 0);
    QCOMPARE(c.client.scalar("SELECT DokTyp FROM HEAD WHERE DokNr = 1001").toString(),
             QStringLiteral("INVOICE"));
    // Unchanged stock shows the re-save booked nothing again.
    QCOMPARE(stock("2001"), stock2001);
    QCOMPARE(stock("2002"), stock2002);
}

// The generated main runs every slot of TestDocumentForm; member definitions after it still
// compile because the class declares them above.
QTEST_MAIN(TestDocumentForm)
void TestDocumentForm::headerFieldsTakeWhatTheirColumnHolds_data() {
    // Each row pairs a header field with the maxLength it must carry, matching what its stored
    // column holds.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    QTest::newRow("our reference") << "txtboxUZeichen" << 40;
    QTest::newRow("your reference") << "txtboxIZeichen" << 40;
    QTest::newRow("payment slip reference") << "txtboxEZRefNummer" << 40;
    QTest::newRow("shipping") << "comboVersandart" << 30;
    QTest::newRow("payment terms") << "comboZahlung" << 31;
    QTest::newRow("company") << "txtboxFirma" << 40;
    QTest::newRow("delivery salutation") << "txtboxAnredeL" << 40;
    QTest::newRow("delivery name") << "txtboxVornameNameL" << 41;
}

void TestDocumentForm::headerFieldsTakeWhatTheirColumnHolds() {
    QFETCH(QString, field);
    QFETCH(int, length);
    Client c;
    frmDokument form;
    // For a combo the limit sits on its line edit, which exists only for an editable combo; a
    // plain field name finds no combo and falls back to the line edit itself.
    auto* combo = form.findChild<QComboBox*>(field);
    QLineEdit* edit = combo ? combo->lineEdit() : child<QLineEdit>(&form, field);
    // Fails here rather than crashing below when neither widget was found.
    QVERIFY(edit);
    QCOMPARE(edit->maxLength(), length);
}

#include "tst_documentform.moc"
