/*
 * Checks that the start page of the main window shows the figures ReadStartFigures computes for
 * the sample client, and that it reacts to changes and to the user. The first test builds the
 * expected figures itself and compares them with the chart, label, button and tables it finds by
 * object name. It then inserts a document, notifies DocumentChanges and waits for the page to
 * refresh before it tries the double click and the posting button. The second test turns the
 * start-page setting off and on and has MainBackground show the page again.
 */
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "analyses/StartFigures.h"
#include "app/ui/MainBackground.h"
#include "app/ui/StartPage.h"
#include "app/ui/frmMain.h"
#include "core/DocumentChanges.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "documents/ui/frmDokument.h"
#include "masterdata/ItemStock.h"
#include "platform/DisplaySettings.h"
#include "support/Children.h"
#include "support/SampleInstallation.h"

// The start page on the main window with the sample client's data.
class StartPageTest : public QObject {
    Q_OBJECT

    static StartPage* pageOf(frmMain& w) {
        // The page is found by its object name, so both tests break if that name changes;
        // findChild returns null when nothing matches, which the first test catches with QVERIFY.
        auto* page = w.findChild<StartPage*>(QStringLiteral("StartPage"));
        return page;
    }

private slots:
    void showsTheClientsFigures() {
        SampleInstallation sample;
        frmMain w;
        QVERIFY(w.load());
        StartPage* page = pageOf(w);
        QVERIFY(page);
        QVERIFY(page->isVisible());
        // The expected figures come from the same reader with today's date, so the checks below
        // test how the page presents them, not the figures themselves.
        const StartFigures expected =
            ReadStartFigures(sample.client, QDate::currentDate(), ClientKeepsStock());
        QVERIFY(expected.ok);
        // The recent list must not be empty, because the checks below read its first entry and row
        // 0 of the table.
        QVERIFY(!expected.recent.isEmpty());

        auto* view = child<QChartView>(page, "chtUmsatz");
        const auto series = view->chart()->series();
        QCOMPARE(series.size(), 1);
        const auto sets = qobject_cast<QBarSeries*>(series.first())->barSets();
        QCOMPARE(sets.size(), 2);
        // Set 0 is last year and set 1 this year, each labelled with its year number: an
        // expected.year of 2026 gives the labels 2025 and 2026.
        QCOMPARE(sets[0]->label(), QString::number(expected.year - 1));
        QCOMPARE(sets[1]->label(), QString::number(expected.year));
        // Each set holds one bar per month, index 0 being the first month, and each bar is
        // compared as a double with the stored amount.
        for (int m = 0; m < 12; ++m) {
            QCOMPARE(sets[0]->at(m), expected.lastYear[m].toDouble());
            QCOMPARE(sets[1]->at(m), expected.thisYear[m].toDouble());
        }
        QVERIFY(child<QLabel>(page, "lblUnposted")
                    ->text()
                    .contains(AmountText(expected.unpostedTotal)));
        // The posting button is enabled exactly when at least one document is unposted.
        QCOMPARE(child<QPushButton>(page, "cmdVerbuchen")->isEnabled(), expected.unpostedCount > 0);
        auto* recent = child<QTableWidget>(page, "grdRecent");
        QCOMPARE(recent->rowCount(), int(expected.recent.size()));
        QCOMPARE(recent->item(0, 0)->text(), QString::number(expected.recent.first().number));
        // The stock table sits in a parent container that is shown only for clients that keep
        // stock; isVisibleTo checks it relative to the page.
        QCOMPARE(child<QTableWidget>(page, "grdStock")->parentWidget()->isVisibleTo(page),
                 expected.stockKept);

        // A saved document shows at once: the page reads its figures again when told.
        const int number = expected.recent.first().number + 1;
        // The new number is one above the latest shown, so the new document must come first in the
        // recent list; the test also expects it to add one to the unposted count.
        QVERIFY(sample.client.exec(
            QStringLiteral("INSERT INTO HEAD (DokNr, DokTyp, DokDat, Firma, TotalDok) VALUES "
                           "(?, 'INVOICE', ?, 'Neu AG', 1230000)"),
            {number, QDate::currentDate().toString(Qt::ISODate)}));
        // Only this notification makes the page reload, and the reload may come later, so
        // QTRY_COMPARE keeps running the event loop until the first row changes.
        DocumentChanges::notify();
        QTRY_COMPARE(recent->item(0, 0)->text(), QString::number(number));
        QCOMPARE(page->figures().unpostedCount, expected.unpostedCount + 1);

        // A double click opens the document in the entry form, to change it.
        emit recent->cellDoubleClicked(0, 0);
        // The form may be created after the event loop runs, so the test waits for it before
        // asking which document it opened.
        QTRY_VERIFY(w.findChild<frmDokument*>());
        QCOMPARE(w.documentForm()->openDocumentNumber(), number);

        // The posting button opens the posting window as the menu does.
        QSignalSpy post(w.action(MainCommand::Post), &QAction::triggered);
        // The spy counts triggers of the main window's Post action, so the button passes only if
        // it triggers that same action.
        child<QPushButton>(page, "cmdVerbuchen")->click();
        QCOMPARE(post.count(), 1);
        w.close();
    }

    // The setting shows the plain background instead; the page comes back when it is set.
    void settingShowsPlainBackground() {
        SampleInstallation sample;
        // The setting is written before the window is created, so load() already starts with the
        // plain background.
        SetShowStartPage(false);
        frmMain w;
        QVERIFY(w.load());
        QVERIFY(!pageOf(w)->isVisible());
        SetShowStartPage(true);
        // Changing the setting alone does not switch a running window; the background must be told
        // to show the page again.
        w.findChild<MainBackground*>()->showStartPage(ShowStartPage());
        QVERIFY(pageOf(w)->isVisible());
        QVERIFY(pageOf(w)->figures().ok);
        w.close();
    }
};

QTEST_MAIN(StartPageTest)
#include "tst_startpage.moc"
