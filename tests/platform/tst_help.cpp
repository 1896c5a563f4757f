/*
 * Tests the help: HelpPagePath maps a topic and the interface language to an HTML page below the
 * installed program's help folder. A topic without a page falls back to the language's contents.
 * ShowHelp opens the page in the shared HelpViewer; F1 in a window asks for that window's topic;
 * and a viewer asked for from a modal dialog becomes that dialog's child. Each test installs the
 * program through TestEnvironment, so the pages exist under startDirectory. Tests that replace or
 * install a viewer reset it with SetHelpViewer({}) at the end.
 */
#include <QtTest>

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "app/MainMenu.h"
#include "app/ui/frmMain.h"
#include "clients/ui/frmPath.h"
#include "core/ProgramState.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/ui/HelpViewer.h"
#include "support/TestEnvironment.h"

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void pageForTopic_data();
    void pageForTopic();
    void viewerShowsPageAndClosesWithMainWindow();
    void everyWindowHasItsOwnPages();
    void f1OpensTheWindowsTopic();
    void helpAskedFromAModalWindowBelongsToIt();
};

void TestHelp::pageForTopic_data() {
    // sprache is the language index: the rows give 0 the folder invhger and 1 the folder invheng.
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("helpFileName");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("page");
    QTest::newRow("German contents") << 0 << "" << 0 << "help/invhger/index.html";
    QTest::newRow("German topic") << 0 << "" << 2 << "help/invhger/topic_2.html";
    // An unknown topic falls back to the contents page; the existence check below ensures the
    // fallback never points at a missing file.
    QTest::newRow("topic without page") << 0 << "" << 999 << "help/invhger/index.html";
    QTest::newRow("English contents") << 1 << "" << 0 << "help/invheng/index.html";
    // With language 1 and the English help file name set, pages come from the English folder.
    QTest::newRow("after language switch")
        << 1 << "INVHENG.HLP" << 3 << "help/invheng/topic_3.html";
}

void TestHelp::pageForTopic() {
    QFETCH(int, sprache);
    QFETCH(QString, helpFileName);
    QFETCH(int, topic);
    QFETCH(QString, page);
    TestEnvironment env;
    env.installProgram();
    SetLanguage(sprache);
    // state() is shared program state, so every row sets its own help file name.
    state().helpFileName = helpFileName;
    QCOMPARE(HelpPagePath(topic), env.startDirectory() + "/" + page);
    QVERIFY(QFileInfo::exists(HelpPagePath(topic)));
}

void TestHelp::viewerShowsPageAndClosesWithMainWindow() {
    TestEnvironment env;
    env.installProgram();
    // Installed before ShowHelp, so that ShowHelp reaches HelpViewer::shared.
    InstallHelpViewer();
    frmMain w;
    w.show();
    ShowHelp(4);
    HelpViewer* viewer = HelpViewer::shared();
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->currentPage(), env.startDirectory() + "/help/invhger/topic_4.html");
    // Without a manual of its own the manual's entry shows the help's contents.
    w.action(MainCommand::UserManual)->trigger();
    QCOMPARE(viewer->currentPage(), env.startDirectory() + "/help/invhger/index.html");
    // Closing the main window hides the viewer.
    QVERIFY(w.close());
    QVERIFY(!viewer->isVisible());
    SetHelpViewer({});
}

void TestHelp::everyWindowHasItsOwnPages() {
    TestEnvironment env;
    env.installProgram();
    QSet<int> topics;
    // Every window topic must be unique, and the failing topic is named in the message.
    for (const int topic : HelpTopic::kWindows) {
        QVERIFY2(!topics.contains(topic), qPrintable(QString::number(topic)));
        topics.insert(topic);
        for (const int sprache : {0, 1}) {
            SetLanguage(sprache);
            state().helpFileName.clear();
            // Each topic must have a page of its own in both languages: ending in topic_N.html
            // rules out the index fallback.
            QVERIFY2(HelpPagePath(topic).endsWith(QString("/topic_%1.html").arg(topic)),
                     qPrintable(HelpPagePath(topic)));
        }
    }
}

void TestHelp::f1OpensTheWindowsTopic() {
    TestEnvironment env;
    env.installProgram();
    QString shown;
    // The viewer is replaced by a lambda that only records the page, so F1 opens no window.
    SetHelpViewer([&shown](const QString& page) { shown = page; });
    frmPath window(PathDialogMode::Backup);
    window.show();
    // The key must reach the active window, so the test waits until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(shown, HelpPagePath(HelpTopic::frmPath));
    SetHelpViewer({});
}

void TestHelp::helpAskedFromAModalWindowBelongsToIt() {
    TestEnvironment env;
    env.installProgram();
    InstallHelpViewer();
    QDialog dialog;
    QPointer<HelpViewer> viewer;
    // The zero timer fires inside dialog.exec's event loop, so ShowHelp runs while the dialog is
    // the modal window; accept then ends exec.
    QTimer::singleShot(0, &dialog, [&dialog, &viewer] {
        ShowHelp(4);
        viewer = HelpViewer::shared();
        dialog.accept();
    });
    dialog.exec();
    // QPointer turns null if the viewer was destroyed; after the dialog closed it must still exist
    // as a visible top-level window whose parent is the dialog.
    QVERIFY(viewer);
    QCOMPARE(viewer->parentWidget(), &dialog);
    QVERIFY(viewer->isWindow());
    QVERIFY(viewer->isVisible());
    // Asked again without a modal window, it is a window of its own.
    ShowHelp(5);
    // Without a modal window the shared viewer has no parent.
    QCOMPARE(HelpViewer::shared()->parentWidget(), nullptr);
    QVERIFY(HelpViewer::shared()->isVisible());
    HelpViewer::shared()->close();
    SetHelpViewer({});
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
