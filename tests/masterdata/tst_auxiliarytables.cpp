/*
 * Drives the auxiliary tables window: the VAT rate grid with its tax accounts, the postal-code tab
 * whose country boxes reload the Post table from Post.txt, and simple one-column lists such as
 * units and shipping methods. Each test builds an Installation, opens the window on a tab and
 * edits its grid through typeInto, chooseAccount and moveToRow, which move the cursor and open
 * editors as a user would. Grid rows are written when the cursor leaves them, so most checks move
 * off the row before reading the client database, the recorded dialogs and the grid's current
 * cell.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "app/Startup.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/AuxTableModel.h"
#include "masterdata/AuxiliaryTables.h"
#include "masterdata/ui/frmHilfstabellen.h"
#include "store/Database.h"
#include "store/SqlNames.h"
#include "support/Children.h"
#include "support/SampleInstallation.h"

namespace {

// The sample installation, started as the program starts: client 1 with its accounting
// files in "Bilanzo", or without any when `withAccountingFile` is false.
struct Installation : SampleInstallation {
    // Without the accounting file the client's BilanzoFiles rows are removed and data and client
    // are resolved again, as at program start. The locale is then set to fixed values, and the
    // dialog recorder is cleared last so setup messages stay out of the checks.
    explicit Installation(bool withAccountingFile = true) {
        if (!withAccountingFile) {
            // Started again without its accounting files, as the program starts then.
            directory.exec("DELETE FROM BilanzoFiles WHERE Mandant_ID = 1");
            ResolveDataAndClient();
        }
        state().locale = {"41", "DMY", ".", ".", "'", "0"};
        dialogs.clear();
    }

    // Collects the first column of every result row as text; a query with no rows gives an empty
    // list.
    QStringList column(const QString& sql, const QVariantList& values = {}) {
        QStringList result;
        QSqlQuery q = client.query(sql, values);
        while (q.next())
            result << q.value(0).toString();
        return result;
    }

    // Truncates Post.txt in the start directory and writes the lines in UTF-8, each ended by CR
    // LF, including the last.
    void writePostFile(const QStringList& lines) {
        QFile file(env.startDirectory() + "/Post.txt");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join("\r\n") + "\r\n").toUtf8());
    }

    // Replaces the whole Post table; each row is city, code and country separated by tabs, in that
    // order.
    void fillPost(const QStringList& rows) {
        QVERIFY(client.exec("DELETE FROM Post"));
        for (const QString& row : rows) {
            const QStringList f = row.split('\t');
            QVERIFY(client.exec("INSERT INTO Post (Ort, PLZ, Land) VALUES (?, ?, ?)",
                                {f[0], f[1], f[2]}));
        }
    }
};

// Returns the first row whose display text in the column equals the value, or -1 if none does.
int rowWithValue(QTableView* grid, int column, const QString& value) {
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (grid->model()->index(row, column).data().toString() == value)
            return row;
    }
    return -1;
}

// Types into a cell as the user does: the cursor moves there, the editor opens, keys arrive.
// `shown` receives what the editor held before the cursor left the cell.
void typeInto(QTableView* grid, int row, int column, const QString& text,
              QString* shown = nullptr) {
    // Setting the current index before edit places the cursor in the cell first, as a click would,
    // so the row is entered before the editor opens.
    const QModelIndex index = grid->model()->index(row, column);
    grid->setFocus();
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    QVERIFY2(editor, "no line editor opened");
    // Select-all makes the typed text replace the cell's old value.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // The editor's text is captured before Tab, showing what the editor accepted, such as text cut
    // off at a length limit.
    if (shown)
        *shown = editor->text();
    QTest::keyClick(editor, Qt::Key_Tab);  // leaves the cell, takes the text
    // Processing events lets queued handlers for leaving the cell run before the caller checks
    // anything.
    QCoreApplication::processEvents();
}

// Picks a tax account from the drop-down of the VAT grid's account cell.
void chooseAccount(QTableView* grid, int row, const QString& account) {
    // Opens the drop-down editor of the account cell in the given row.
    const QModelIndex index = grid->model()->index(row, VatColumn::Konto);
    grid->setFocus();
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* combo = qobject_cast<QComboBox*>(grid->indexWidget(index));
    QVERIFY2(combo, "no drop-down opened");
    const int choice = combo->findText(account);
    QVERIFY2(choice >= 0, qPrintable(account));
    combo->setCurrentIndex(choice);
    // setCurrentIndex alone does not emit activated, which is sent for user choices, so it is
    // emitted here to act like a pick from the list.
    emit combo->activated(choice);
    QCoreApplication::processEvents();
}

// Moving to column 0 of another row leaves the current one, which is when the grid writes it.
void moveToRow(QTableView* grid, int row) {
    grid->setCurrentIndex(grid->model()->index(row, 0));
    QCoreApplication::processEvents();
}

}  // namespace

class TestAuxiliaryTables : public QObject {
    Q_OBJECT

private slots:
    void taxAccountListFollowsAccountingFile_data();
    void taxAccountListFollowsAccountingFile();
    void vatRowWithoutAccount_data();
    void vatRowWithoutAccount();
    void duplicateCodeIsRefused_data();
    void duplicateCodeIsRefused();
    void netTaxRateFollowsAccount_data();
    void netTaxRateFollowsAccount();
    void postalCodesFollowTickedCountries();
    void postUntouchedUnlessBoxClickedAndClosedByButton_data();
    void postUntouchedUnlessBoxClickedAndClosedByButton();
    void postFileProblemIsReported_data();
    void postFileProblemIsReported();
    void unwritableRowIsReported();
    void typingStopsAtFieldLength_data();
    void typingStopsAtFieldLength();
    void deleteRemovesRowWithoutAsking_data();
    void deleteRemovesRowWithoutAsking();
};

// Without an accounting file the tax account list holds only "-"; with the sample file it also
// holds its three tax accounts, whose numbers begin with a space.
void TestAuxiliaryTables::taxAccountListFollowsAccountingFile_data() {
    QTest::addColumn<bool>("withAccountingFile");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no accounting file") << false << QStringList{"-|-"};
    QTest::newRow("sample accounting file")
        << true
        << QStringList{"-|-", " 2200|Geschuldete MWST Normalsatz",
                       " 2201|Geschuldete MWST reduzierter Satz",
                       " 2202|Geschuldete MWST Saldosteuersatz"};
}

void TestAuxiliaryTables::taxAccountListFollowsAccountingFile() {
    QFETCH(bool, withAccountingFile);
    QFETCH(QStringList, expected);
    Installation inst(withAccountingFile);
    // A list left from an earlier chart must not survive.
    QVERIFY(inst.client.exec("INSERT INTO KONTEN (Konto, Bezeichnung) VALUES (' 9999', 'Alt')"));

    // Only constructing the window rebuilds the account list; it is never shown.
    frmHilfstabellen window;
    QStringList rows;
    QSqlQuery q = inst.client.query("SELECT Konto, Bezeichnung FROM KONTEN");
    while (q.next())
        rows << q.value(0).toString() + '|' + q.value(1).toString();
    QCOMPARE(rows, expected);
}

// Without an accounting file a row with no rate is stored with rate 0; with one, a typed rate is
// stored as typed.
void TestAuxiliaryTables::vatRowWithoutAccount_data() {
    QTest::addColumn<bool>("withAccountingFile");
    QTest::addColumn<QString>("typedRate");
    QTest::addColumn<double>("storedRate");
    QTest::newRow("no accounting file, empty rate") << false << "" << 0.0;
    QTest::newRow("accounting file") << true << "7.7" << 7.7;
}

void TestAuxiliaryTables::vatRowWithoutAccount() {
    QFETCH(bool, withAccountingFile);
    QFETCH(QString, typedRate);
    QFETCH(double, storedRate);
    Installation inst(withAccountingFile);
    frmHilfstabellen window(TabSTSATZ);
    window.show();
    QCOMPARE(window.tabs()->currentIndex(), int(TabSTSATZ));
    QTableView* grid = window.grid(TabSTSATZ);
    AuxTableModel* model = window.model(TabSTSATZ);

    // The New button puts the cursor in the row for new entries.
    child<QPushButton>(&window, "cmdNeuSTSATZ")->click();
    const int row = grid->currentIndex().row();
    QCOMPARE(row, model->newEntryRow());
    typeInto(grid, row, VatColumn::ID, "NEU");
    if (!typedRate.isEmpty())
        typeInto(grid, row, VatColumn::Prozent, typedRate);
    // Going back to row 0 leaves the new row and so tries to write it.
    moveToRow(grid, 0);

    if (!withAccountingFile) {
        // Without an accounting file the row is written with "-" as account, and closing succeeds
        // without any message.
        QCOMPARE(inst.column("SELECT Konto FROM STSATZ WHERE ID = 'NEU'"), QStringList{"-"});
        child<QPushButton>(&window, "cmdSchliessen")->click();
        QVERIFY(!window.isVisible());
        QVERIFY(inst.dialogs.messages().isEmpty());
    } else {
        // The row is not written, and the cursor returns to its tax account.
        QVERIFY(inst.column("SELECT Konto FROM STSATZ WHERE ID = 'NEU'").isEmpty());
        QCOMPARE(grid->currentIndex().row(), row);
        QCOMPARE(grid->currentIndex().column(), VatColumn::Konto);
        // A row with a code but no account is held back and its account cell shows the
        // placeholder.
        QCOMPARE(model->index(row, VatColumn::Konto).data().toString(), QString("????????"));

        // Closing from another tab with the row still held back keeps the window open, names the
        // missing tax account, and goes back to the VAT tab with the cursor at the start of that
        // row.
        window.tabs()->setCurrentIndex(TabAnrede);
        QCoreApplication::processEvents();
        child<QPushButton>(&window, "cmdSchliessen")->click();
        QVERIFY(window.isVisible());
        QCOMPARE(inst.dialogs.prompts(), QStringList{GetText(Text::MissingTaxAccount)});
        QCOMPARE(window.tabs()->currentIndex(), int(TabSTSATZ));
        QCOMPARE(grid->currentIndex(), model->index(row, 0));

        // Once an account is chosen the row can be written, and closing succeeds.
        chooseAccount(grid, row, " 2200");
        child<QPushButton>(&window, "cmdSchliessen")->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(inst.column("SELECT Konto FROM STSATZ WHERE ID = 'NEU'"), QStringList{" 2200"});
    }
    const QVariant rate = inst.client.scalar("SELECT Prozent FROM STSATZ WHERE ID = 'NEU'");
    // The rate is never left null: an empty rate is stored as 0 in the first row of data.
    QVERIFY(!rate.isNull());
    QCOMPARE(rate.toDouble(), storedRate);
}

// Codes are compared without regard to letter case against other rows, but a stored code may be
// retyped in another letter case.
void TestAuxiliaryTables::duplicateCodeIsRefused_data() {
    QTest::addColumn<QString>("rowCode");  // empty: the row for new entries
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("new code already used") << ""
                                           << "MW81" << true;
    QTest::newRow("new code used in other letter case") << ""
                                                        << "mw81" << true;
    QTest::newRow("stored code renamed to a used one") << "MW0"
                                                       << "MW26" << true;
    QTest::newRow("stored code in other letter case") << "MW0"
                                                      << "mw0" << false;
}

void TestAuxiliaryTables::duplicateCodeIsRefused() {
    QFETCH(QString, rowCode);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    Installation inst;
    frmHilfstabellen window(TabSTSATZ);
    window.show();
    QTableView* grid = window.grid(TabSTSATZ);
    AuxTableModel* model = window.model(TabSTSATZ);
    const int rows = model->rowCount();
    const int row = rowCode.isEmpty() ? model->newEntryRow() : rowWithValue(grid, 0, rowCode);
    QVERIFY(row >= 0);

    // Typing the rate first puts the cursor in the row, so the code is then typed into a row
    // already being edited.
    typeInto(grid, row, VatColumn::Prozent, "5");  // the cursor then stands in the row
    typeInto(grid, row, VatColumn::ID, typed);
    QCOMPARE(inst.dialogs.prompts(),
             refused ? QStringList{GetText(Text::CodeAlreadyUsedPleaseEnter)} : QStringList{});
    if (refused) {
        // A refused code puts back the row's old code, empty for the new-entry row, and keeps the
        // cursor in the code cell.
        QCOMPARE(model->index(row, VatColumn::ID).data().toString(), rowCode);
        QCOMPARE(grid->currentIndex(), model->index(row, VatColumn::ID));
    } else {
        QCOMPARE(model->index(row, VatColumn::ID).data().toString(), typed);
    }
    // Nothing but the typed rate is waiting, and no second row with the code appears.
    moveToRow(grid, rowCode.isEmpty() ? 0 : model->newEntryRow());
    const QString stored = refused ? rowCode : typed;
    // Exactly one row with the kept code is stored; when the new-entry row's code was refused
    // there is no code to look for.
    if (!stored.isEmpty())
        QCOMPARE(inst.column("SELECT ID FROM STSATZ WHERE ID = ?", {stored}), QStringList{stored});
    // Using the new-entry row adds a row to the model because the typed rate is written; renaming
    // a stored row keeps the count.
    QCOMPARE(model->rowCount(), rowCode.isEmpty() ? rows + 1 : rows);
}

// Only the net-tax-rate account sets the mark to -1 and gives a rate; the other two leave mark 0
// and no rate.
void TestAuxiliaryTables::netTaxRateFollowsAccount_data() {
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("saldo");
    QTest::addColumn<QVariant>("rate");
    QTest::newRow("net-tax-rate account") << " 2202" << -1 << QVariant(-6.1);
    QTest::newRow("agreed-rate account") << " 2200" << 0 << QVariant();
    QTest::newRow("no tax account") << "-" << 0 << QVariant();
}

void TestAuxiliaryTables::netTaxRateFollowsAccount() {
    QFETCH(QString, account);
    QFETCH(int, saldo);
    QFETCH(QVariant, rate);
    Installation inst;
    // A mark that does not fit the account must give way to the chosen account's mark.
    QVERIFY(
        inst.client.exec("UPDATE STSATZ SET Konto = ' 2201', Saldosteuersatz = -1, "
                         "SdoStProzent = -9.9 WHERE ID = 'MW81'"));
    frmHilfstabellen window(TabSTSATZ);
    window.show();
    QTableView* grid = window.grid(TabSTSATZ);
    const int row = rowWithValue(grid, VatColumn::ID, "MW81");
    QVERIFY(row >= 0);

    chooseAccount(grid, row, account);
    const QModelIndex mark = grid->model()->index(row, VatColumn::Saldosteuersatz);
    // The mark shows checked exactly when a nonzero mark is expected.
    QCOMPARE(mark.data(Qt::CheckStateRole).toInt(), saldo ? int(Qt::Checked) : int(Qt::Unchecked));
    // Leaving for another row writes the changed row before it is read back.
    moveToRow(grid, row == 0 ? 1 : 0);

    QSqlQuery q = inst.client.query(
        "SELECT Konto, Saldosteuersatz, SdoStProzent FROM STSATZ WHERE ID = 'MW81'");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), account);
    QCOMPARE(q.value(1).toInt(), saldo);
    QCOMPARE(q.value(2).isNull(), rate.isNull());
    if (!rate.isNull())
        QCOMPARE(q.value(2).toDouble(), rate.toDouble());
}

// The Close button reloads Post from the file for the ticked countries only.
void TestAuxiliaryTables::postalCodesFollowTickedCountries() {
    Installation inst;
    inst.writePostFile({"Berlin\t10115\tD", "Wien\t1010\tA", "Zürich\t8001\tCH", "Vaduz\t9490\tFL",
                        "Roma\t00100\tI", "Bern\t3000\tCH"});
    inst.fillPost({"Altstadt\t1\tD", "Altdorf\t6460\tCH", "Schaan\t9494\tFL"});
    frmHilfstabellen window(TabPost);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.tabs()->currentIndex(), int(TabPost));
    // On opening, a box is ticked for each country that has rows in Post, and not for the others
    // tried here.
    for (const char* code : {"D", "CH", "FL"})
        QVERIFY2(window.countryBox(code)->isChecked(), code);
    for (const char* code : {"A", "NL", "B", "L", "DK"})
        QVERIFY2(!window.countryBox(code)->isChecked(), code);

    // Unticking CH drops both CH lines of the file from the reload.
    QTest::mouseClick(window.countryBox("CH"), Qt::LeftButton);
    QVERIFY(!window.countryBox("CH")->isChecked());
    child<QPushButton>(&window, "cmdSchliessen")->click();

    QVERIFY(!window.isVisible());
    // The stored codes are compared as text, so "00100" sorts before "10115", which sorts before
    // "9490".
    QCOMPARE(inst.column("SELECT Ort FROM Post ORDER BY PLZ"),
             (QStringList{"Roma", "Berlin", "Vaduz"}));
    // After the reload the status line shows the loaded message in bold and Close is usable again.
    QCOMPARE(window.statusLine()->text(), GetText(Text::ZIPCodesHaveBeenLoaded));
    QVERIFY(window.statusLine()->font().bold());
    QVERIFY(child<QPushButton>(&window, "cmdSchliessen")->isEnabled());
}

// Post may only change when a box was clicked and the Close button was used; the other two ways
// out leave it as it was.
void TestAuxiliaryTables::postUntouchedUnlessBoxClickedAndClosedByButton_data() {
    QTest::addColumn<bool>("clickBox");
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("no box clicked, Close button") << false << "button";
    QTest::newRow("no box clicked, Escape") << false << "escape";
    QTest::newRow("box clicked, window's close box") << true << "close box";
}

void TestAuxiliaryTables::postUntouchedUnlessBoxClickedAndClosedByButton() {
    QFETCH(bool, clickBox);
    QFETCH(QString, closeBy);
    Installation inst;
    // The rows include a country code with no box, to show Post is left fully intact.
    const QStringList before{"Nirgendwo\t0000\tCH", "Irgendwo\t1111\tXX"};
    inst.fillPost(before);
    frmHilfstabellen window(TabPost);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (clickBox) {
        QTest::mouseClick(window.countryBox("D"), Qt::LeftButton);
        QVERIFY(window.countryBox("D")->isChecked());
    }

    if (closeBy == "button")
        child<QPushButton>(&window, "cmdSchliessen")->click();
    else if (closeBy == "escape")
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        window.close();

    QVERIFY(!window.isVisible());
    // Each row is joined with tabs in the same form as fillPost takes, and "0000" sorts before
    // "1111", matching the order of the rows given.
    QCOMPARE(inst.column("SELECT Ort || '\t' || PLZ || '\t' || Land FROM Post ORDER BY PLZ"),
             before);
}

// Each row gives the file's lines, empty meaning the file is removed; the text id the message must
// start with, 0 meaning the file system's own message; and the cities Post holds afterwards.
void TestAuxiliaryTables::postFileProblemIsReported_data() {
    QTest::addColumn<QStringList>("lines");  // empty: no file
    QTest::addColumn<int>("message");        // 0: the file system's message
    QTest::addColumn<QStringList>("post");
    QTest::newRow("missing file") << QStringList() << 0 << QStringList{"Altdorf"};
    QTest::newRow("no valid line")
        << QStringList{"", "\t9490\tFL"} << 150 << QStringList{"Altdorf"};
    // The line without tabs is refused, but the good lines are still loaded; Bern comes in because
    // the CH box was ticked from the CH row already in Post.
    QTest::newRow("a bad line among good ones")
        << QStringList{"Berlin\t10115\tD", "Berlin", "Bern\t3000\tCH"} << 153
        << QStringList{"Berlin", "Bern"};
}

void TestAuxiliaryTables::postFileProblemIsReported() {
    QFETCH(QStringList, lines);
    QFETCH(int, message);
    QFETCH(QStringList, post);
    Installation inst;
    if (lines.isEmpty())
        QVERIFY(QFile::remove(inst.env.startDirectory() + "/Post.txt"));
    else
        inst.writePostFile(lines);
    inst.fillPost({"Altdorf\t6460\tCH"});
    frmHilfstabellen window(TabPost);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.countryBox("D"), Qt::LeftButton);
    QVERIFY(window.countryBox("D")->isChecked());
    child<QPushButton>(&window, "cmdSchliessen")->click();

    // Exactly one message is shown, naming Post.txt, and the window still closes.
    QCOMPARE(inst.dialogs.messages().size(), 1);
    const QString prompt = inst.dialogs.messages().first().prompt;
    QVERIFY2(prompt.contains("Post.txt"), qPrintable(prompt));
    if (message != 0)
        QVERIFY2(prompt.startsWith(GetText(message)), qPrintable(prompt));
    QCOMPARE(inst.column("SELECT Ort FROM Post ORDER BY PLZ"), post);
    QVERIFY(!window.isVisible());
}

// A row that cannot be written is reported, keeps the cursor, and stops the first close; the
// second close gives the row up.
void TestAuxiliaryTables::unwritableRowIsReported() {
    Installation inst;
    frmHilfstabellen window(TabVersandart);
    window.show();
    QTableView* grid = window.grid(TabVersandart);
    const int row = window.model(TabVersandart)->newEntryRow();
    // The table goes away under the window (another program, a damaged file).
    QVERIFY(inst.client.exec("DROP TABLE Versandart"));

    // Versandart has a single column, so Tab leaves both the cell and the row and the write is
    // tried at once.
    typeInto(grid, row, 0, "Bahnfracht");  // Tab leaves the only cell, and so the row
    QCOMPARE(inst.dialogs.messages().size(), 1);
    QCOMPARE(inst.dialogs.messages().first().title, GetText(Text::Error));
    QCOMPARE(grid->currentIndex().row(), row);

    window.tabs()->setCurrentIndex(TabPost);
    QCoreApplication::processEvents();
    child<QPushButton>(&window, "cmdSchliessen")->click();
    QVERIFY(window.isVisible());
    QCOMPARE(window.tabs()->currentIndex(), int(TabVersandart));
    // Told twice now (leaving the row, closing); the row is given up and closing succeeds.
    QCOMPARE(inst.dialogs.messages().size(), 3);
    child<QPushButton>(&window, "cmdSchliessen")->click();
    QVERIFY(!window.isVisible());
}

// Each row names a tab, a column and the most characters that column takes.
void TestAuxiliaryTables::typingStopsAtFieldLength_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("limit");
    QTest::newRow("salutation") << int(TabAnrede) << 0 << 40;
    QTest::newRow("letter salutation") << int(TabAnrede) << 1 << 60;
    QTest::newRow("shipping method") << int(TabVersandart) << 0 << 30;
    QTest::newRow("unit") << int(TabMgEinheit) << 0 << 8;
    QTest::newRow("storage location") << int(TabLagerort) << 0 << 30;
    QTest::newRow("payment terms") << int(TabZahlbed) << 0 << 31;
}

void TestAuxiliaryTables::typingStopsAtFieldLength() {
    QFETCH(int, tab);
    QFETCH(int, column);
    QFETCH(int, limit);
    Installation inst;
    frmHilfstabellen window(tab);
    window.show();
    QTableView* grid = window.grid(tab);
    // Five characters more than the limit are typed; 72 characters are available, enough for the
    // largest limit of 60.
    const QString typed =
        QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").repeated(2).left(limit + 5);
    QString shown;
    typeInto(grid, window.model(tab)->newEntryRow(), column, typed, &shown);
    // The editor stops taking characters at the limit, and the stored value is the same cut text.
    QCOMPARE(shown, typed.left(limit));
    child<QPushButton>(&window, "cmdSchliessen")->click();
    QVERIFY(!window.isVisible());

    const AuxTableDef& def = AuxGridTable(tab);
    const QString field = def.columns[column].field;
    // LIKE 'ABC%' finds the typed row, since every typed text starts with ABC.
    QCOMPARE(inst.column(QString("SELECT %1 FROM %2 WHERE %1 LIKE 'ABC%'")
                             .arg(SqlName(field), SqlName(def.table))),
             QStringList{typed.left(limit)});
}

// Each row names a tab, the first-column value to delete, empty meaning the new-entry row, and the
// first-column value of the row current afterwards.
void TestAuxiliaryTables::deleteRemovesRowWithoutAsking_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("deleted");  // empty: the row for new entries
    QTest::addColumn<QString>("nextCurrent");
    QTest::newRow("a unit in the middle") << int(TabMgEinheit) << "kg"
                                          << "Lizenz";
    QTest::newRow("the last unit") << int(TabMgEinheit) << "Tag"
                                   << "Stk";
    QTest::newRow("VAT code") << int(TabSTSATZ) << "MW26"
                              << "MW38";
    QTest::newRow("VAT row for new entries") << int(TabSTSATZ) << ""
                                             << "";
}

void TestAuxiliaryTables::deleteRemovesRowWithoutAsking() {
    QFETCH(int, tab);
    QFETCH(QString, deleted);
    QFETCH(QString, nextCurrent);
    Installation inst;
    const AuxTableDef& def = AuxGridTable(tab);
    const QString countSql = QString("SELECT count(*) FROM %1").arg(SqlName(def.table));
    const int before = inst.client.scalar(countSql).toInt();
    frmHilfstabellen window(tab);
    window.show();
    QTableView* grid = window.grid(tab);
    const int row =
        deleted.isEmpty() ? window.model(tab)->newEntryRow() : rowWithValue(grid, 0, deleted);
    QVERIFY(row >= 0);
    moveToRow(grid, row);

    // The delete button's name is "cmdLoeschen" followed by the table's name.
    child<QPushButton>(&window, QString("cmdLoeschen" + def.table).toLatin1().constData())->click();

    // Deleting asks no question.
    QVERIFY(inst.dialogs.messages().isEmpty());
    // Deleting from the new-entry row removes nothing, so the count stays as before; a stored row
    // lowers it by one.
    QCOMPARE(inst.client.scalar(countSql).toInt(), deleted.isEmpty() ? before : before - 1);
    if (!deleted.isEmpty()) {
        QVERIFY(inst.column(QString("SELECT %1 FROM %2 WHERE %1 = ?")
                                .arg(SqlName(def.columns[0].field), SqlName(def.table)),
                            {deleted})
                    .isEmpty());
    }
    // The current row after deleting is read from its first column, which stays empty when the
    // new-entry row is still current.
    QCOMPARE(grid->currentIndex().sibling(grid->currentIndex().row(), 0).data().toString(),
             nextCurrent);
}

QTEST_MAIN(TestAuxiliaryTables)
#include "tst_auxiliarytables.moc"
