/*
 * Tests the posting window frmVerbuchen on the sample client. The Installation stores five
 * documents; the grid lists four of them, leaving out the unposted offer, and colours the posted
 * rows, which cannot be selected. Tests select rows, click buttons found by object name through
 * child<>, and check the HEAD status and the messages recorded by the installation's scripted
 * dialogs.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "accounting/ui/frmVerbuchen.h"
#include "clients/AccountingData.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "support/Children.h"
#include "support/SampleInstallation.h"

namespace {

// The sample client with an invoice posted in English, an unposted invoice and credit note,
// an offer (not listed) and a posted offer (listed).
struct Installation : SampleInstallation {
    // The invoice date lets one test place invoice 1001 outside every fiscal year. The DMY order
    // and "." make dates read like "15.03.2024" in titles.
    explicit Installation(const QString& invoiceDate = "2026-03-15") {
        SetLanguage(0);
        state().locale.dateOrder = "DMY";
        state().locale.dateSeparator = ".";
        client.exec("DELETE FROM HEAD");
        client.exec("DELETE FROM POSI");
        // 1000 carries the English mark and 1004 the German one; every document gets one position
        // of 100000 ticks on account 3200.
        const std::tuple<int, const char*, QString, const char*> documents[] = {
            {1000, "INVOICE", "2026-03-01", "posted"}, {1001, "INVOICE", invoiceDate, ""},
            {1002, "CREDNOTE", "2026-03-20", ""},      {1003, "OFFER", "2026-03-20", ""},
            {1004, "OFFER", "2026-03-21", "verbucht"},
        };
        for (const auto& [number, type, date, status] : documents) {
            client.exec(
                "INSERT INTO HEAD (DokNr, DokTyp, DokDat, Status, DebiKto, Firma) "
                "VALUES (?, ?, ?, ?, '1100', 'Muster AG')",
                {number, type, date, status});
            client.exec(
                "INSERT INTO POSI (DokNr, ArtNr, Menge, BetragMitMwSt, ErtragsKonto) "
                "VALUES (?, 'A1', 1, 100000, '3200')",
                {number});
        }
    }

    QString status(int number) {
        return client.scalar("SELECT Status FROM HEAD WHERE DokNr = ?", {number}).toString();
    }
};

}  // namespace

class TestPostingWindow : public QObject {
    Q_OBJECT
private slots:
    void postedRowsAreRedAndNeverSelected();
    void postsTheSelection();
    void withoutAccountingSystemOnlyMarks();
    void noFiscalYearChangesNothing();
    void opensWithNothingSelected();
    void selectAllUnpostedIsOneRange();
    void companyFileNotReadWholeIsShown();
};

void TestPostingWindow::postedRowsAreRedAndNeverSelected() {
    Installation i;
    frmVerbuchen w;
    w.show();
    // Rows 1000, 1001, 1002 and 1004 are listed, in that order.
    QCOMPARE(w.rowCount(), 4);
    QCOMPARE(w.windowTitle(), GetText(Text::PostDocuments));
    QCOMPARE(child<QPushButton>(&w, "cmdVerbuchen")->text(),
             GetText(Text::CreateTransactionFileBilanzo));
    QVERIFY(child<QLabel>(&w, "lblHinweis")->text().isEmpty());
    QList<int> posted;
    for (int row = 0; row < w.rowCount(); ++row) {
        if (w.rowColour(row).isValid())
            posted << row;
    }
    // Rows 0 and 3 are 1000 and 1004, the posted ones.
    QCOMPARE(posted, (QList<int>{0, 3}));
    QVERIFY(!child<QPushButton>(&w, "cmdVerbuchen")->isEnabled());
    w.selectRows({0, 3});
    QVERIFY(w.selectedRows().isEmpty());
    QVERIFY(!child<QPushButton>(&w, "cmdVerbuchen")->isEnabled());
    // Selects exactly the unposted rows, 1001 and 1002, and enables posting.
    child<QPushButton>(&w, "cmdAlleMarkieren")->click();
    QCOMPARE(w.selectedRows(), (QList<int>{1, 2}));
    QVERIFY(child<QPushButton>(&w, "cmdVerbuchen")->isEnabled());
}

void TestPostingWindow::postsTheSelection() {
    Installation i;
    frmVerbuchen w;
    w.show();
    // Row 2 is credit note 1002. After posting it is marked and coloured, the selection is
    // cleared, and no message is shown.
    w.selectRows({2});
    child<QPushButton>(&w, "cmdVerbuchen")->click();
    QCOMPARE(i.status(1002), QString("verbucht"));
    QCOMPARE(i.status(1001), QString());
    QVERIFY(w.selectedRows().isEmpty());
    QVERIFY(w.rowColour(2).isValid());
    QVERIFY(i.dialogs.messages().isEmpty());
}

void TestPostingWindow::withoutAccountingSystemOnlyMarks() {
    Installation i;
    state().currentAccountingFile.clear();
    frmVerbuchen w;
    w.show();
    // With no company file, both the command's text and the hint change.
    QCOMPARE(child<QPushButton>(&w, "cmdVerbuchen")->text(), GetText(Text::MarkDocumentsPosted));
    QCOMPARE(child<QLabel>(&w, "lblHinweis")->text(), GetText(Text::NoBilanzoAccountingFilesHave));
    w.selectRows({1});
    child<QPushButton>(&w, "cmdVerbuchen")->click();
    QCOMPARE(i.status(1001), QString("verbucht"));
}

// A date outside every fiscal year: the document is named in the title and nothing changes.
void TestPostingWindow::noFiscalYearChangesNothing() {
    Installation i("2024-03-15");
    frmVerbuchen w;
    w.show();
    w.selectRows({1, 2});
    child<QPushButton>(&w, "cmdVerbuchen")->click();
    QVERIFY(i.dialogs.shown(GetText(Text::NameBilanzoAccountingSystemFiscal)));
    // The title names document 1001 and its date in the DMY form.
    QCOMPARE(i.dialogs.messages().first().title,
             GetText(Text::DocumentNo3108) + " 1001 " + GetText(Text::Dated) + " 15.03.2024");
    QCOMPARE(i.status(1001), QString());
    QCOMPARE(i.status(1002), QString());
}

// One click on the post command right after opening, filtering or sorting must not post a
// document the user never chose: no row is selected, and the command is off.
void TestPostingWindow::opensWithNothingSelected() {
    Installation i;
    // Unmarks 1000 so that a selectable row exists before anything is chosen.
    i.client.exec("UPDATE HEAD SET Status = '' WHERE DokNr = 1000");
    frmVerbuchen w;
    w.show();
    QPushButton* post = child<QPushButton>(&w, "cmdVerbuchen");
    QVERIFY(!w.grid()->selectionModel()->hasSelection());
    QVERIFY(!post->isEnabled());
    w.sortByColumn(3);
    w.refresh();
    QVERIFY(!w.grid()->selectionModel()->hasSelection());
    QVERIFY(!post->isEnabled());
    // The disabled command does nothing, so 1000 stays unmarked.
    post->click();
    QCOMPARE(i.status(1000), QString());
    w.selectRows({0});
    QVERIFY(post->isEnabled());
}

// The unposted rows between posted ones become one range of the selection (the grid asks every
// range for each row it shows): the posted rows inside it do not count as selected and are
// not posted again.
void TestPostingWindow::selectAllUnpostedIsOneRange() {
    Installation i;
    i.client.exec(
        "INSERT INTO HEAD (DokNr, DokTyp, DokDat, Status, DebiKto, Firma) "
        "VALUES (1005, 'INVOICE', '2026-03-22', '', '1100', 'Muster AG')");
    i.client.exec(
        "INSERT INTO POSI (DokNr, ArtNr, Menge, BetragMitMwSt, ErtragsKonto) "
        "VALUES (1005, 'A1', 1, 100000, '3200')");
    frmVerbuchen w;
    w.show();
    child<QPushButton>(&w, "cmdAlleMarkieren")->click();
    // Rows 1, 2 and 4 are 1001, 1002 and 1005. The range covers rows 1–4, but row 3 (1004) is not
    // counted as selected.
    QCOMPARE(w.selectedRows(), (QList<int>{1, 2, 4}));
    QCOMPARE(w.grid()->selectionModel()->selection().size(), 1);
    QVERIFY(!w.grid()->selectionModel()->isRowSelected(3, {}));
    child<QPushButton>(&w, "cmdVerbuchen")->click();
    for (int number : {1001, 1002, 1005})
        QCOMPARE(i.status(number), QString("verbucht"));
    QCOMPARE(i.status(1000), QString("posted"));
    QCOMPARE(i.status(1004), QString("verbucht"));
    QVERIFY(!w.grid()->selectionModel()->hasSelection());
}

void TestPostingWindow::companyFileNotReadWholeIsShown() {
    Installation i;
    // An empty completeFile counts as a company file not read whole; posting then names that file
    // and marks nothing.
    accountingData().completeFile.clear();
    frmVerbuchen w;
    w.show();
    w.selectRows({1});
    child<QPushButton>(&w, "cmdVerbuchen")->click();
    QVERIFY(i.dialogs.shown(GetText(Text::BilanzoAccountingFileNotRead)));
    QVERIFY(i.dialogs.shown(state().currentAccountingFile));
    QCOMPARE(i.status(1001), QString());
}

QTEST_MAIN(TestPostingWindow)
#include "tst_postingwindow.moc"
