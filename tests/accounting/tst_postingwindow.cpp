#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "accounting/ui/frmVerbuchen.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "support/Children.h"
#include "support/SampleInstallation.h"

namespace {

// The sample client with an invoice posted in English, an unposted invoice and credit note,
// an offer (not listed) and a posted offer (listed).
struct Installation : SampleInstallation {
    explicit Installation(const QString& invoiceDate = "2026-03-15") {
        SetLanguage(0);
        state().locale.dateOrder = "DMY";
        state().locale.dateSeparator = ".";
        client.exec("DELETE FROM HEAD");
        client.exec("DELETE FROM POSI");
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
};

void TestPostingWindow::postedRowsAreRedAndNeverSelected() {
    Installation i;
    frmVerbuchen w;
    w.show();
    QCOMPARE(w.rowCount(), 4);
    QCOMPARE(w.windowTitle(), GetText(3101));
    QCOMPARE(child<QPushButton>(&w, "cmdVerbuchen")->text(), GetText(3103));
    QVERIFY(child<QLabel>(&w, "lblHinweis")->text().isEmpty());
    QList<int> posted;
    for (int row = 0; row < w.rowCount(); ++row) {
        if (w.rowColour(row).isValid())
            posted << row;
    }
    QCOMPARE(posted, (QList<int>{0, 3}));
    QVERIFY(!child<QPushButton>(&w, "cmdVerbuchen")->isEnabled());
    w.selectRows({0, 3});
    QVERIFY(w.selectedRows().isEmpty());
    QVERIFY(!child<QPushButton>(&w, "cmdVerbuchen")->isEnabled());
    child<QPushButton>(&w, "cmdAlleMarkieren")->click();
    QCOMPARE(w.selectedRows(), (QList<int>{1, 2}));
    QVERIFY(child<QPushButton>(&w, "cmdVerbuchen")->isEnabled());
}

void TestPostingWindow::postsTheSelection() {
    Installation i;
    frmVerbuchen w;
    w.show();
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
    QCOMPARE(child<QPushButton>(&w, "cmdVerbuchen")->text(), GetText(3111));
    QCOMPARE(child<QLabel>(&w, "lblHinweis")->text(), GetText(3112));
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
    QVERIFY(i.dialogs.shown(GetText(3109)));
    QCOMPARE(i.dialogs.messages().first().title,
             GetText(3108) + " 1001 " + GetText(3110) + " 15.03.2024");
    QCOMPARE(i.status(1001), QString());
    QCOMPARE(i.status(1002), QString());
}

QTEST_MAIN(TestPostingWindow)
#include "tst_postingwindow.moc"
