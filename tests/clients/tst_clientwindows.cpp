/*
 * Tests for the client list, the client record, the path dialog and the server dialog, driven the
 * way a user would drive them. Each test starts a sample installation, finds widgets by object
 * name with child<>, and lets the scripted dialogs answer message boxes and record what they
 * showed. Results are then checked in the program state, the stored settings and the rows of the
 * directory database. Tests that need the test server skip themselves unless
 * TestLocations::onServer() holds, and the one that damages an SQLite file skips itself on the
 * server.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <functional>

#include "app/Startup.h"
#include "clients/Backup.h"
#include "clients/ClientPayment.h"
#include "clients/ClientRecords.h"
#include "clients/CurrentClient.h"
#include "clients/DataCopy.h"
#include "clients/Sessions.h"
#include "clients/ui/frmMandant.h"
#include "clients/ui/frmMandanten.h"
#include "clients/ui/frmPath.h"
#include "clients/ui/frmServer.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/BaseDataStep.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/ServerLogin.h"
#include "support/Children.h"
#include "support/DamagedDatabase.h"
#include "support/ModalDialogs.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/ServerLogins.h"
#include "support/TabChain.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

namespace {

// A started sample installation.
struct Installation : SampleInstallation {
    // Full path of a file in the environment's data directory, used to damage a client file or to
    // name it in an expected message.
    QString data(const QString& name) const { return env.dataDirectory() + "/" + name; }

    // A second client as an earlier session would have left it: its row and its database.
    void addClientRow(int number, const QString& name) {
        // A QVERIFY failure inside this void helper returns from it early, so a later step of the
        // test fails on the missing client rather than on this line.
        Database db;
        QVERIFY(db.open(CurrentDirectoryDatabase()));
        // The file name follows the pattern the list and state() report. Number 2 gives
        // Mand_2.mdb, which other tests expect in the "DB Name" column and in state().DBName.
        const QString fileName = QStringLiteral("Mand_%1.mdb").arg(number);
        // Pfad is left empty, so the new client has no accounting folder of its own.
        QVERIFY(db.exec("INSERT INTO Mandat (Nr, Name, DBName, Pfad) VALUES (?, ?, ?, '')",
                        {number, name, fileName}));
        // The client database is copied from empty.mdb in the start directory. An empty return
        // value means success, which is what the QVERIFY2 below requires.
        const QString error = CreateClientDatabaseFrom(
            DatabaseLocation::file(env.startDirectory() + "/empty.mdb"), database(fileName));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Returns -1 when the directory database does not open, so a comparison against a count of 0
    // or 1 fails instead of passing by chance.
    int scalar(const QString& sql, const QVariantList& values = {}) {
        Database db;
        return db.open(CurrentDirectoryDatabase()) ? db.scalar(sql, values).toInt() : -1;
    }
};

// Header texts in column order, so the whole set of headings is compared in one QCOMPARE.
QStringList headings(const QAbstractItemModel* model) {
    QStringList list;
    for (int column = 0; column < model->columnCount(); ++column)
        list << model->headerData(column, Qt::Horizontal).toString();
    return list;
}

// Reads through the view's model, so after a heading click row 0 is the first row in sorted order.
QString cell(const QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

// Types a server's URI and a password into a window's server fields, TLS where the server
// offers it (the test server may have none).
void typeServer(QWidget* window, const QString& uri, const QString& password) {
    // An empty optional means the URI names no server location, and the QVERIFY stops the helper
    // there.
    const std::optional<DatabaseLocation> server = DatabaseLocation::server(uri, "directory");
    QVERIFY(server);
    child<QLineEdit>(window, "txtServer")->setText(server->host());
    // A URI without a port gives 0 or less here, and the port then comes from PGPORT, the same
    // source the test server uses.
    child<QSpinBox>(window, "spinPort")
        ->setValue(server->port() > 0 ? server->port() : qEnvironmentVariableIntValue("PGPORT"));
    child<QLineEdit>(window, "txtDatenbank")->setText(server->database());
    child<QLineEdit>(window, "txtBenutzer")->setText(server->user());
    child<QLineEdit>(window, "txtKennwort")->setText(password);
    auto* tls = child<QComboBox>(window, "comboTls");
    // TLS is chosen by the item's data rather than its text, so the helper does not depend on the
    // language of the labels.
    tls->setCurrentIndex(tls->findData("prefer"));
}

// The URI the server fields make of the test server's database named in `uri`.
QString typedUri(const QString& uri) {
    const std::optional<DatabaseLocation> server = DatabaseLocation::server(uri, "directory");
    // Uses the same port fallback and the same "prefer" TLS value as typeServer, so the URI built
    // here equals the one the dialog builds from the typed fields.
    return DatabaseLocation::serverUri(
        server->host(),
        server->port() > 0 ? server->port() : qEnvironmentVariableIntValue("PGPORT"),
        server->database(), server->user(), "prefer");
}

}  // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the test of the same
// name, which reads them with QFETCH.
class TestClientWindows : public QObject {
    Q_OBJECT
private slots:
    void clientListShowsClientsInGerman();
    void choosingRowMakesClientCurrent();
    void checkButtonNamesDamagedFile_data();
    void checkButtonNamesDamagedFile();
    void headingSortsIgnoringLetterCase();
    void newClientIsProposedAndSaved();
    void closingListStoresClientAndLoadsBaseData();
    void cancelledNewClientLeavesNoAssignments();
    void paymentDataCheckedOnEntry();
    void pathDialogStartsInModeFolder_data();
    void pathDialogStartsInModeFolder();
    void okNeedsPath();
    void declinedFolderKeepsDialogOpen();
    void dataModeMovesDataDirectory();
    void dataModeSwitchesToServer_data();
    void dataModeSwitchesToServer();
    void serverTestSaysWhy_data();
    void serverTestSaysWhy();
    void clientListCopiesDataBothWays();
};

// A second session row for client 1 shows up in the last column as "workstation (user)".
void TestClientWindows::clientListShowsClientsInGerman() {
    Installation inst;
    // Another workstation has the client open.
    QVERIFY(KeepSession(inst.directory, 1));
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    QVERIFY(
        inst.directory.exec("INSERT INTO Sitzungen (Kennung, Arbeitsplatz, Benutzer, MandNr, "
                            "Seit, Lebenszeichen) VALUES ('b', 'kasse-2', 'anna', 1, ?, ?)",
                            {now, now}));
    frmMandanten list;
    list.show();
    QCOMPARE(list.windowTitle(), QString("Mandantenliste"));
    // Eleven columns. Column 8 is the data path, column 9 the database file and column 10 the open
    // sessions, as the cell checks below rely on.
    QCOMPARE(headings(list.grid()->model()),
             QStringList({"Nr.", "Bezeichnung", "Anschrift", "PLZ", "Ort", "Land", "Telefon", "Fax",
                          "Datenpfad", "DB Name", "Geöffnet an"}));
    QCOMPARE(list.grid()->model()->rowCount(), 1);
    QCOMPARE(cell(list.grid(), 0, 0), QString("1"));
    QCOMPARE(cell(list.grid(), 0, 1), state().clientName);
    // Bilanzo is the sample client's Pfad and is shown in the "Datenpfad" column.
    QCOMPARE(cell(list.grid(), 0, 8), QString("Bilanzo"));
    QCOMPARE(cell(list.grid(), 0, 9), QString("Mand_1.mdb"));
    QCOMPARE(cell(list.grid(), 0, 10), QString("kasse-2 (anna)"));
    // On opening, the first row is current, editing and deleting are enabled, and "new" is the
    // default button.
    QCOMPARE(list.grid()->currentIndex().row(), 0);
    QVERIFY(child<QPushButton>(&list, "cmdAendern")->isEnabled());
    QVERIFY(child<QPushButton>(&list, "cmdLoeschen")->isEnabled());
    QVERIFY(child<QPushButton>(&list, "cmdNeu")->isDefault());
}

// Moving the current index alone, with no button clicked, makes the row's client current in
// state().
void TestClientWindows::choosingRowMakesClientCurrent() {
    Installation inst;
    inst.addClientRow(2, "Zweite GmbH");
    frmMandanten list;
    list.show();
    QCOMPARE(list.grid()->currentIndex().row(), 0);
    // Row 1 is the client added with number 2, because the list starts in client-number order with
    // the sample client first.
    list.grid()->setCurrentIndex(list.grid()->model()->index(1, 1));
    QCOMPARE(state().MandNr, 2);
    QCOMPARE(state().clientName, QString("Zweite GmbH"));
    QCOMPARE(state().DBName, QString("Mand_2.mdb"));
    // Re-reading the list keeps the chosen client's row selected.
    QVERIFY(list.refresh());
    // clientNumberAt maps a view row back to a client number, so the check holds whatever row the
    // refresh puts client 2 in.
    QCOMPARE(list.clientNumberAt(list.grid()->currentIndex().row()), 2);
}

// Runs the check once on an intact file and once on a client file with a damaged table.
void TestClientWindows::checkButtonNamesDamagedFile_data() {
    QTest::addColumn<bool>("damaged");
    QTest::newRow("intact") << false;
    QTest::newRow("damaged") << true;
}

// The chosen client's files are checked when the user asks for it.
void TestClientWindows::checkButtonNamesDamagedFile() {
    QFETCH(bool, damaged);
    if (damaged && TestLocations::onServer())
        QSKIP("damages an SQLite file");
    Installation inst;
    inst.addClientRow(2, "Zweite GmbH");
    if (damaged)
        QVERIFY(DamageTable(inst.data("Mand_2.mdb"), "Adressen"));
    frmMandanten list;
    list.show();
    list.grid()->setCurrentIndex(list.grid()->model()->index(1, 1));
    // Choosing a row checks nothing, so no message exists before the button is clicked.
    QVERIFY(inst.dialogs.messages().isEmpty());
    child<QPushButton>(&list, "cmdPruefen")->click();
    // Either way the check ends in exactly one message.
    QCOMPARE(inst.dialogs.messages().size(), 1);
    const MessageRequest& message = inst.dialogs.messages().first();
    if (damaged) {
        // Only the start is compared: the text, a blank line, the damaged file's path and a
        // newline. Whatever follows is not checked.
        QVERIFY2(message.prompt.startsWith(GetText(Text::DamagedDatabaseFilePleaseRestore) +
                                           "\n\n" + inst.data("Mand_2.mdb") + "\n"),
                 qPrintable(message.prompt));
        QCOMPARE(message.title, GetText(Text::Error));
    } else {
        // An intact check lists the directory database first and then the chosen client's
        // database, each display name on its own line.
        QCOMPARE(message.prompt, GetText(Text::DatabaseFilesIntact) + "\n" +
                                     inst.database("Mand.mdb").displayName() + "\n" +
                                     inst.database("Mand_2.mdb").displayName());
    }
}

void TestClientWindows::headingSortsIgnoringLetterCase() {
    Installation inst;
    inst.addClientRow(2, QString::fromUtf8("ändern & co"));
    inst.addClientRow(3, "Zeta AG");
    frmMandanten list;
    list.show();
    QHeaderView* heading = list.grid()->horizontalHeader();
    // Column 1 holds the client names, which here are the sample client's, "ändern & co" and "Zeta
    // AG".
    heading->setSortIndicator(1, Qt::AscendingOrder);
    // "ändern" sorts with the a's, before "Muster" and "Zeta", though a byte order would put
    // small letters and umlauts last.
    QCOMPARE(cell(list.grid(), 0, 0), QString("2"));
    // Of three rows in ascending order, "Zeta AG" (client 3) comes last, with the sample client in
    // the middle.
    QCOMPARE(cell(list.grid(), 2, 0), QString("3"));
    // Clicking the same heading the other way reverses the order, so Zeta now leads.
    heading->setSortIndicator(1, Qt::DescendingOrder);
    QCOMPARE(cell(list.grid(), 0, 0), QString("3"));
    // Column 0 sorts by client number, so client 1 comes first again.
    heading->setSortIndicator(0, Qt::AscendingOrder);
    QCOMPARE(cell(list.grid(), 0, 0), QString("1"));
    // Sorting does not change the current client.
    QCOMPARE(state().MandNr, 1);
    QCOMPARE(list.clientNumberAt(list.grid()->currentIndex().row()), 1);
}

// With clients 1 and 7, the proposed number is 8 and not 2, so a gap in the numbering is not
// filled.
void TestClientWindows::newClientIsProposedAndSaved() {
    Installation inst;
    inst.addClientRow(7, "Sieben AG");
    frmMandanten list;
    list.show();
    bool ran = false;
    whenModal<frmMandant>(
        [](frmMandant* record) {
            // whenModal runs this callback against the frmMandant that the "new" click opens
            // modally, and sets ran once it has run.
            QCOMPARE(record->mode(), ClientRecordMode::New);
            QCOMPARE(record->windowTitle(), QString("Mandant"));
            QCOMPARE(child<QLineEdit>(record, "txtboxNr")->text(), QString("8"));
            QVERIFY(child<QLineEdit>(record, "txtboxNr")->isReadOnly());
            // The template source offers the two existing client numbers, 1 and 7, and starts on
            // client 1, the current one.
            auto* source = child<QComboBox>(record, "comboTemplateSource");
            QCOMPARE(source->currentText(), QString("1"));
            QCOMPARE(source->count(), 2);
            source->setCurrentIndex(source->findText("7"));
            // Picking a source changes state() at once, before the record is saved.
            QCOMPARE(state().templateSourceClient, 7);
            // Without a name the window stays open with the name field to fill in.
            child<QPushButton>(record, "cmdOK")->click();
            QVERIFY(record->isVisible());
            child<QLineEdit>(record, "txtboxName")->setText("Neue Kunden GmbH");
            child<QLineEdit>(record, "txtboxOrt")->setText("Bern");
            child<QPushButton>(record, "cmdOK")->click();
        },
        &ran);
    child<QPushButton>(&list, "cmdNeu")->click();
    QVERIFY(ran);
    // Both notes appear during the exchange: the one for the missing name and the one saying
    // nothing was allocated.
    QVERIFY(inst.dialogs.shown(GetText(Text::MissingDescription)));
    QVERIFY(inst.dialogs.shown(GetText(Text::YouHaveNotAllocatedAny)));
    // The row is stored with the typed place, and a database file named by the same pattern is
    // created for it.
    QCOMPARE(inst.scalar("SELECT count(*) FROM Mandat WHERE Nr = 8 AND Ort = 'Bern'"), 1);
    QVERIFY(inst.hasDatabase("Mand_8.mdb"));
    // The saved client is current and its row is selected in the re-read list.
    QCOMPARE(state().MandNr, 8);
    // The list now holds clients 1, 7 and 8.
    QCOMPARE(list.grid()->model()->rowCount(), 3);
    QCOMPARE(list.clientNumberAt(list.grid()->currentIndex().row()), 8);
}

void TestClientWindows::closingListStoresClientAndLoadsBaseData() {
    Installation inst;
    inst.addClientRow(2, "Zweite GmbH");
    frmMandanten list;
    list.show();
    // Row 1, column 0 is client 2. Choosing it is enough, because closing stores whichever client
    // is current.
    list.grid()->setCurrentIndex(list.grid()->model()->index(1, 0));
    child<QPushButton>(&list, "cmdSchliessen")->click();
    QVERIFY(!list.isVisible());
    // The chosen client number is kept in the installation's section of the invoice settings.
    QCOMPARE(GetSetting(kAppInvoice, state().installationSection, "MandNr"), QString("2"));
    // The base data step is recorded as done for client 2 under its own key, so it runs once per
    // client.
    QCOMPARE(GetSetting(kAppInvoice, state().installationSection, BaseDataSettingKey(2)),
             QString("Yes"));
}

// A wrong entry is named and the cursor goes to the field; the window stays open until the
// payment data are consistent.
void TestClientWindows::paymentDataCheckedOnEntry() {
    Installation inst;
    // Edit mode on the sample client 1, whose payment data are filled in.
    frmMandant record(ClientRecordMode::Edit, 1);
    record.show();
    auto* iban = child<QLineEdit>(&record, "txtboxPaymentIban");
    auto* currency = child<QComboBox>(&record, "comboPaymentCurrency");
    auto* code = child<QComboBox>(&record, "comboPaymentCode");
    QCOMPARE(iban->text(), QString("CH44 3199 9123 0008 8901 2"));
    // The combo's index equals the PaymentCodeKind value, so index and enum convert directly both
    // here and below.
    QCOMPARE(code->currentIndex(), int(PaymentCodeKind::QrBill));

    // Tab goes through the form as it reads, the payment fields row by row.
    QVERIFY(QTest::qWaitForWindowExposed(&record));
    // A whole IBAN is readable in its field.
    QVERIFY(iban->contentsRect().width() > iban->fontMetrics().horizontalAdvance(iban->text()));
    // TabChain gives the object names in focus order. The payment fields go in pairs, as they
    // stand in rows: IBAN and currency, holder and code, then the bank.
    QCOMPARE(TabChain(&record), QStringList({"txtboxName",
                                             "txtboxAnschrift",
                                             "txtboxPLZ",
                                             "txtboxOrt",
                                             "txtboxLand",
                                             "txtboxKontaktperson",
                                             "txtboxTelefon",
                                             "txtboxFax",
                                             "txtboxEmail",
                                             "txtboxPaymentIban",
                                             "comboPaymentCurrency",
                                             "txtboxPaymentHolder",
                                             "comboPaymentCode",
                                             "txtboxPaymentBank",
                                             "txtboxVatId",
                                             "chkboxEInvoice",
                                             "txtboxPfad",
                                             "cmdPfad",
                                             "lstFiles",
                                             "cmdRemove",
                                             "grdFiles",
                                             "cmdOK",
                                             "cmdCancel",
                                             "cmdHelp"}));

    // Changing only the last digit of a valid IBAN breaks its check digits.
    iban->setText("CH44 3199 9123 0008 8901 3");
    child<QPushButton>(&record, "cmdOK")->click();
    QVERIFY(inst.dialogs.shown(GetText(Text::CheckDigitsIBANDoNot)));
    QVERIFY(record.isVisible());
    // After the error, focus is put on the faulty field so it can be corrected at once.
    QCOMPARE(record.focusWidget(), iban);

    // A valid German IBAN with the EPC code passes the IBAN check. What it rejects next is the
    // currency, as the focus check shows.
    iban->setText("DE89 3704 0044 0532 0130 00");
    code->setCurrentIndex(int(PaymentCodeKind::Epc));
    child<QPushButton>(&record, "cmdOK")->click();
    QVERIFY(inst.dialogs.shown(GetText(Text::EPCQRCodeSEPAPayments)));
    QCOMPARE(record.focusWidget(), currency);

    // Clears the recorded messages, since only the closing of the window and the stored row are
    // checked from here.
    inst.dialogs.clear();
    currency->setCurrentText("EUR");
    child<QPushButton>(&record, "cmdOK")->click();
    QVERIFY(!record.isVisible());
    // The row keeps the IBAN with its spaces as typed, the new currency and the new code.
    QCOMPARE(inst.scalar("SELECT count(*) FROM Mandat WHERE Nr = 1 AND PaymentCode = 2 AND "
                         "PaymentCurrency = 'EUR' AND PaymentIban = 'DE89 3704 0044 0532 0130 00'"),
             1);
}

void TestClientWindows::cancelledNewClientLeavesNoAssignments() {
    Installation inst;
    // Kept to show at the end that looking at folders for an unsaved client does not touch the
    // current client's Pfad.
    const QString pfadBefore = state().Pfad;
    frmMandant record(ClientRecordMode::New, 0);
    // With only client 1 present, the proposed number is 2, and the assignments below are stored
    // under Mandant_ID 2.
    QCOMPARE(child<QLineEdit>(&record, "txtboxNr")->text(), QString("2"));
    auto* files = child<QListWidget>(&record, "lstFiles");
    auto* assign = child<QPushButton>(&record, "cmdAssign");
    auto* remove = child<QPushButton>(&record, "cmdRemove");
    auto* grid = child<QTableWidget>(&record, "grdFiles");
    // Without a folder there are no files, and both assigning and removing are off.
    QCOMPARE(files->count(), 0);
    QVERIFY(!assign->isEnabled());
    QVERIFY(!remove->isEnabled());

    // Setting the accounting folder fills the path field and lists the two sample files in it.
    record.setAccountingDirectory("Bilanzo");
    QCOMPARE(child<QLineEdit>(&record, "txtboxPfad")->text(), QString("Bilanzo"));
    QCOMPARE(files->count(), 2);
    // Assigning stays off until a file row is chosen.
    QVERIFY(!assign->isEnabled());
    files->setCurrentRow(1);
    QVERIFY(assign->isEnabled());
    assign->click();
    files->setCurrentRow(0);
    assign->click();
    QCOMPARE(grid->rowCount(), 2);
    // Row 1 was assigned first, yet the grid's first row holds Muster2025.aci. Column 0 holds the
    // new client's number.
    QCOMPARE(grid->item(0, 1)->text(), QString("Muster2025.aci"));
    QCOMPARE(grid->item(0, 0)->text(), QString("2"));
    QVERIFY(remove->isEnabled());
    // The assignments are written to BilanzoFiles straight away, before the record is saved. This
    // is why cancelling has to delete them again.
    QCOMPARE(inst.scalar("SELECT count(*) FROM BilanzoFiles WHERE Mandant_ID = 2"), 2);

    // Removing the first row leaves the second one current.
    grid->setCurrentCell(0, 1);
    remove->click();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(grid->currentRow(), 1)->text(), QString("Muster2026.aci"));

    // Reassigning the removed file brings the grid back to two rows, so the cancel below has two
    // assignments to undo.
    files->setCurrentRow(0);
    assign->click();
    QCOMPARE(grid->rowCount(), 2);
    record.reject();
    // Rejecting removes every assignment of the unsaved client, while client 1's two stay as they
    // were.
    QCOMPARE(inst.scalar("SELECT count(*) FROM BilanzoFiles WHERE Mandant_ID = 2"), 0);
    QCOMPARE(inst.scalar("SELECT count(*) FROM BilanzoFiles WHERE Mandant_ID = 1"), 2);
    // The folder looked at for the unsaved client is not the current client's.
    QCOMPARE(state().Pfad, pfadBefore);
}

void TestClientWindows::pathDialogStartsInModeFolder_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("accountingSetting");
    QTest::addColumn<int>("caption");
    // Each row gives the dialog mode, the client's Pfad, the accounting program's "Location"
    // setting, the text id of the expected title and the expected starting folder.
    QTest::addColumn<QString>("expected");  // relative to the test root; "<backup>" for backup

    using M = PathDialogMode;
    // The client's own folder wins over the accounting program's setting: Pfad Bilanzo starts in
    // program/Bilanzo, though the setting names /elsewhere.
    QTest::newRow("client's folder") << int(M::AccountingDirectory) << "Bilanzo"
                                     << "/elsewhere" << 1312 << "program/Bilanzo";
    // Without a Pfad, the setting is used. "@/acc" stands for acc under the test root, which the
    // test creates first.
    QTest::newRow("accounting program's folder") << int(M::AccountingDirectory) << ""
                                                 << "@/acc" << 1312 << "acc";
    // With neither a Pfad nor a setting, the dialog starts in the start directory.
    QTest::newRow("start directory") << int(M::AccountingDirectory) << ""
                                     << "" << 1312 << "program";
    QTest::newRow("data directory") << int(M::DataDirectory) << "Bilanzo"
                                    << "" << 1316 << "program/data";
    // Backup mode starts where BackupStartDirectory() points, so the expected folder is worked out
    // at run time.
    QTest::newRow("backup") << int(M::Backup) << ""
                            << "" << 2720 << "<backup>";
}

void TestClientWindows::pathDialogStartsInModeFolder() {
    QFETCH(int, mode);
    QFETCH(QString, pfad);
    QFETCH(QString, accountingSetting);
    QFETCH(int, caption);
    QFETCH(QString, expected);
    // A data directory on a server is no folder: the dialog starts in the start directory.
    if (TestLocations::onServer() && expected == "program/data")
        expected = "program";
    Installation inst;
    const QString root = inst.env.root();
    // Set before the dialog is built, since the dialog picks its starting folder when it is
    // constructed.
    state().Pfad = pfad;
    // The '@' prefix is replaced by the test root, and the folder is made so that the setting
    // names a folder that exists.
    if (accountingSetting.startsWith('@')) {
        accountingSetting = root + accountingSetting.mid(1);
        QDir().mkpath(accountingSetting);
    }
    SaveSetting(kAppAccounting, "Data files", "Location", accountingSetting);

    frmPath dialog(static_cast<PathDialogMode>(mode));
    dialog.show();
    QCOMPARE(dialog.windowTitle(), GetText(caption));
    const QString start = expected == "<backup>" ? BackupStartDirectory() : root + "/" + expected;
    auto* path = child<QLineEdit>(&dialog, "txtboxPath");
    // cleanPath on both sides keeps separators and trailing slashes from failing an otherwise
    // equal path.
    QCOMPARE(QDir::cleanPath(path->text()), QDir::cleanPath(start));
    // The whole path starts selected, so typing replaces it.
    QCOMPARE(path->selectedText(), path->text());
    // The volume list shows the volume that holds the folder.
    const QString volume = child<QComboBox>(&dialog, "comboVolume")->currentData().toString();
    QVERIFY2(QDir::cleanPath(start).startsWith(volume), qPrintable(volume));
#ifndef Q_OS_WIN
    // The note on network paths of Windows means nothing here.
    QVERIFY(!dialog.findChild<QLabel*>("lblNote"));
#endif
}

// Backup mode starts with a path filled in, so OK is enabled until the field is emptied.
void TestClientWindows::okNeedsPath() {
    Installation inst;
    frmPath dialog(PathDialogMode::Backup);
    auto* path = child<QLineEdit>(&dialog, "txtboxPath");
    auto* ok = child<QPushButton>(&dialog, "cmdOK");
    QVERIFY(ok->isEnabled());
    path->clear();
    QVERIFY(!ok->isEnabled());
    // Typing any path enables OK again. The path is not checked for existence at this point.
    QTest::keyClicks(path, "/tmp");
    QVERIFY(ok->isEnabled());
}

void TestClientWindows::declinedFolderKeepsDialogOpen() {
    Installation inst;
    // The folder does not exist, so OK first asks whether to create it.
    const QString folder = inst.env.root() + "/accounting/2026";
    frmPath dialog(PathDialogMode::AccountingDirectory);
    dialog.show();
    child<QLineEdit>(&dialog, "txtboxPath")->setText(folder);
    // The queued "No" answers that question. The dialog stays open, creates nothing and reports no
    // chosen path.
    inst.dialogs.answer(MsgResult::No);
    child<QPushButton>(&dialog, "cmdOK")->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(dialog.chosenPath().isEmpty());

    // With "Yes", the folder is created and the dialog is accepted with that path.
    inst.dialogs.answer(MsgResult::Yes);
    child<QPushButton>(&dialog, "cmdOK")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(dialog.chosenPath(), folder);
    // Afterwards the process's current directory is back at the start directory.
    QCOMPARE(QDir::currentPath(), QDir(state().startDirectory).absolutePath());
}

void TestClientWindows::dataModeMovesDataDirectory() {
    Installation inst;
    const QString moved = inst.env.root() + "/moved data";
    frmPath dialog(PathDialogMode::DataDirectory);
    dialog.show();
    // A data directory on a server opens the dialog on the server's fields.
    child<QRadioButton>(&dialog, "optOrdner")->click();
    // The target is a new folder with a space in its name.
    child<QLineEdit>(&dialog, "txtboxPath")->setText(moved);
    // The queued "Yes" agrees to the move that OK asks about.
    inst.dialogs.answer(MsgResult::Yes);
    child<QPushButton>(&dialog, "cmdOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(state().DataPath, moved);
    // Both the directory database and the client database are moved into the new folder.
    QVERIFY(QFile::exists(moved + "/Mand.mdb"));
    QVERIFY(QFile::exists(moved + "/Mand_1.mdb"));
    // The new data directory is also stored in the installation's settings, not only in state().
    QCOMPARE(GetSetting(kAppInvoice, state().installationSection, "DataPath"), moved);
    QVERIFY(inst.dialogs.shown(GetText(Text::DatabaseDirectoryHasBeenCreated)));
}

// The data directory dialog offers a server instead of a folder. OK on a server that holds the
// data makes it the data directory: the setting keeps its URI and never the password, which is
// kept for the session or, when asked for, in the user's password file only.
void TestClientWindows::dataModeSwitchesToServer_data() {
    QTest::addColumn<bool>("remember");
    QTest::newRow("for the session") << false;
    QTest::newRow("remembered") << true;
}

void TestClientWindows::dataModeSwitchesToServer() {
    QFETCH(bool, remember);
    if (!TestLocations::onServer())
        QSKIP("asks the test server");
    Installation inst;
    // The password file lies under the test root, so whether it exists shows whether the password
    // was remembered.
    const QString passwordFile = inst.env.root() + "/pgpass";
    // Only the typed password opens the server.
    ServerLogins logins(passwordFile, false);
    const QString password = logins.serverPassword();
    // An empty password would make the checks below on settings and the password file prove
    // nothing.
    QVERIFY(!password.isEmpty());
    // Built the way the dialog builds its URI from the fields, so it can be compared with
    // state().DataPath and the stored setting.
    const QString uri = typedUri(state().DataPath);

    frmPath dialog(PathDialogMode::DataDirectory);
    dialog.show();
    // With data on a server, the dialog opens with the server option chosen.
    QVERIFY(child<QRadioButton>(&dialog, "optServer")->isChecked());
    // Switching to folder hides the server fields and shows the path field. Switching back
    // restores the server fields.
    child<QRadioButton>(&dialog, "optOrdner")->click();
    QVERIFY(!child<QLineEdit>(&dialog, "txtServer")->isVisible());
    QVERIFY(child<QLineEdit>(&dialog, "txtboxPath")->isVisible());
    child<QRadioButton>(&dialog, "optServer")->click();
    QVERIFY(child<QLineEdit>(&dialog, "txtServer")->isVisible());
    typeServer(&dialog, uri, password);
    child<QCheckBox>(&dialog, "chkKennwortMerken")->setChecked(remember);
    child<QPushButton>(&dialog, "cmdOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    QCOMPARE(state().DataPath, uri);
    QCOMPARE(GetSetting(kAppInvoice, state().installationSection, "DataPath"), uri);
    QCOMPARE(state().DBName, QString("Mand_1.mdb"));
    // Every file in the settings folder is read and searched for the password's bytes. An empty
    // folder would make the loop prove nothing, hence the check before it.
    const QFileInfoList settings = QDir(SettingsFolder()).entryInfoList(QDir::Files);
    QVERIFY(!settings.isEmpty());
    for (const QFileInfo& file : settings)
        QVERIFY2(!ReadTestFile(file.filePath()).contains(password.toUtf8()),
                 qPrintable(file.filePath()));
    // The password file is written only when remembering was asked for.
    QCOMPARE(QFile::exists(passwordFile), remember);
    if (remember) {
        // The entry ends in ":" plus the password and a newline, the last field of a PostgreSQL
        // password file line.
        QVERIFY(ReadTestFile(passwordFile).endsWith(":" + password.toUtf8() + "\n"));
        // The mask keeps the owner, group and other bits of QFile::Permissions and leaves out Qt's
        // separate user bits. Only read and write for the owner may remain set.
        QCOMPARE(QFile::permissions(passwordFile) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Resets the password kept for this server location to empty once the checks are done.
    KeepSessionPassword(*DatabaseLocation::server(uri, "directory"), QString());
}

// "Test connection" says in the dialog why no connection came about; OK then keeps the dialog
// open and the data directory as it was.
void TestClientWindows::serverTestSaysWhy_data() {
    QTest::addColumn<QString>("password");
    // The text id is the reason expected at the start of the result label. A port of 0 keeps the
    // server's own port.
    QTest::addColumn<int>("port");  // 0: the server's
    QTest::addColumn<int>("text");
    // A wrong password on the right port.
    QTest::newRow("wrong password") << "falsch" << 0 << 534;
    // Port 1 has no listener, so the connection fails before any password is asked for.
    QTest::newRow("nobody at the port") << "" << 1 << 536;
}

void TestClientWindows::serverTestSaysWhy() {
    QFETCH(QString, password);
    QFETCH(int, port);
    QFETCH(int, text);
    if (!TestLocations::onServer())
        QSKIP("asks the test server");
    Installation inst;
    const QString before = state().DataPath;
    frmPath dialog(PathDialogMode::DataDirectory);
    dialog.show();
    // On the server, the current data directory is a server URI, so it serves as the URI to type.
    typeServer(&dialog, before, password);
    if (port > 0)
        child<QSpinBox>(&dialog, "spinPort")->setValue(port);
    child<QPushButton>(&dialog, "cmdTesten")->click();
    const QString result = child<QLabel>(&dialog, "lblErgebnis")->text();
    // The label starts with the reason's text and a space, followed by details that are not
    // compared.
    QVERIFY2(result.startsWith(GetText(text) + ' '), qPrintable(result));
    // OK after a failed test keeps the dialog open and leaves the data directory unchanged.
    child<QPushButton>(&dialog, "cmdOK")->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(state().DataPath, before);
}

// The client list copies the data directory from a server into a folder and from a folder to a
// server, with the rows and files of each client told at the end; it offers to make the target
// the data directory, and refuses a server that holds data already.
void TestClientWindows::clientListCopiesDataBothWays() {
    if (!TestLocations::onServer())
        QSKIP("asks the test server");
    Installation inst;
    // The test server's password comes from PGPASSWORD, the same variable PostgreSQL clients read.
    const QString password = qEnvironmentVariable("PGPASSWORD");
    const QString clientName = ReadCurrentClientRow()->Name;
    const QString folder = inst.env.root() + "/copied";
    frmMandanten list;
    list.show();
    // With the data on a server, only copying into a folder is offered.
    QVERIFY(child<QPushButton>(&list, "cmdDateiKopie")->isVisible());
    QVERIFY(!child<QPushButton>(&list, "cmdServerKopie")->isVisible());
    // Answers are queued in the order they are asked: the target folder, OK on the counts message,
    // then "Yes" to making the folder the data directory.
    inst.dialogs.answerPath(folder);
    inst.dialogs.answer(MsgResult::Ok);
    inst.dialogs.answer(MsgResult::Yes);
    child<QPushButton>(&list, "cmdDateiKopie")->click();
    const QString counts = inst.dialogs.messages().value(0).prompt;
    QVERIFY2(counts.startsWith(GetText(Text::DataHaveBeenCopied)), qPrintable(counts));
    // The counts message holds a line per client, made from Client558 with the number and name and
    // followed by ": " and the counts.
    QVERIFY2(counts.contains(GetText(Text::Client558).arg(1).arg(clientName) + ": "),
             qPrintable(counts));
    QCOMPARE(inst.dialogs.messages().value(1).prompt,
             GetText(Text::ShallDataDirectoryNow).arg(folder));
    QCOMPARE(state().DataPath, folder);
    QCOMPARE(GetSetting(kAppInvoice, state().installationSection, "DataPath"), folder);
    QVERIFY(QFile::exists(folder + "/Mand_1.mdb"));
    // Once the data lie in a folder, the offer turns round: only copying to a server is shown.
    QVERIFY(child<QPushButton>(&list, "cmdServerKopie")->isVisible());
    QVERIFY(!child<QPushButton>(&list, "cmdDateiKopie")->isVisible());
    QCOMPARE(list.grid()->model()->rowCount(), 1);

    // To a new server database, staying with the folder.
    const QString server = typedUri(inst.locations.freshServerDataDirectory());
    // refused says whether OK should keep the frmServer dialog open. When it does, reject() closes
    // it so the copy button's click can return.
    const auto toServer = [&](bool refused) {
        bool ran = false;
        whenModal<frmServer>(
            [&](frmServer* dialog) {
                typeServer(dialog, server, password);
                child<QPushButton>(dialog, "cmdOK")->click();
                QCOMPARE(dialog->isVisible(), refused);
                if (refused)
                    dialog->reject();
            },
            &ran);
        child<QPushButton>(&list, "cmdServerKopie")->click();
        QVERIFY(ran);
    };
    // OK on the counts message, then "No" to switching, so the data directory stays the folder.
    inst.dialogs.clear();
    inst.dialogs.answer(MsgResult::Ok);
    inst.dialogs.answer(MsgResult::No);
    toServer(false);
    QVERIFY2(inst.dialogs.messages().value(0).prompt.startsWith(GetText(Text::DataHaveBeenCopied)),
             qPrintable(inst.dialogs.prompts().join('\n')));
    QCOMPARE(state().DataPath, folder);
    Database copied;
    // The copied client database must open from the server location.
    QVERIFY2(copied.open(ClientDatabaseLocation(server, "Mand_1.mdb")),
             qPrintable(copied.errorText()));

    // Once more: that server holds the data now.
    inst.dialogs.clear();
    // The second copy to the same server is refused, with one message naming that server's URI as
    // already holding data.
    toServer(true);
    QCOMPARE(inst.dialogs.prompts(),
             QStringList{GetText(Text::AlreadyHoldsDataProgramData).arg(server)});
}

// Builds a main() that creates the Qt application the widgets need and runs every test slot.
QTEST_MAIN(TestClientWindows)
#include "tst_clientwindows.moc"
