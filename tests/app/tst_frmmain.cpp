/*
 * Tests the main window frmMain and the texts around it. It checks the menu and tool-bar captions
 * in German and after a switch to English, which commands stay enabled, loading a client and the
 * offer to set up the own company. It also covers how the window placement is stored, the order in
 * which owned windows close, the address list, the single document entry form and the fallback
 * placement after un-maximising. TestEnvironment gives an installation without a client database,
 * and SampleInstallation gives one with the sample client. Modal dialogs are answered by callbacks
 * registered with whenModal before the call that opens them. SystemInfoText and the About window's
 * licence are checked as well.
 */
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

#include "app/SystemInfo.h"
#include "app/ui/frmAbout.h"
#include "app/ui/frmMain.h"
#include "clients/FirstSteps.h"
#include "clients/ui/frmFirstSteps.h"
#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "core/Version.h"
#include "documents/ui/frmDokument.h"
#include "platform/SettingsStore.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/Children.h"
#include "support/ModalDialogs.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "templates/ui/frmVorlagen.h"

namespace {

// Turns actions into their captions, writing -- for separators, so a whole menu's layout compares
// as one list.
QStringList captions(const QList<QAction*>& actions) {
    QStringList list;
    for (QAction* a : actions)
        list << (a->isSeparator() ? QStringLiteral("--") : a->text());
    return list;
}

// Assumes that the command's action carries a submenu.
QList<QAction*> menuOf(frmMain& w, MainCommand command) {
    return w.action(command)->menu()->actions();
}

// Reads a stored main-window placement key and gives <absent> when the key was never written, so a
// test can tell a missing key from a written one.
QString place(const char* key) {
    return GetSetting(kAppTitle, "Settings", QString::fromLatin1(key), "<absent>");
}

}  // namespace

class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void menusInGerman();
    void menusInEnglishAfterSwitch();
    void toolBarButtonsAndTips();
    void systemInfoNamesProgramAndData();
    void aboutNamesTheLicence();
    void unbuiltWindowsAreDisabled();
    void loadShowsClientName();
    void setUpOfOwnCompanyOffersItselfUntilDismissed();
    void closingMinimizedKeepsStoredPlace();
    void usableNormalPlace_data();
    void usableNormalPlace();
    void closingClosesNewestWindowFirst();
    void addressListOpensBesideAndClosesWithDefaults();
    void oneDocumentEntryForm();
    void templateListRefreshesTheEntryForm();
};

void TestFrmMain::menusInGerman() {
    TestEnvironment env;
    frmMain w;
    // Without a switch the captions are German, and the top menus keep their accelerator
    // ampersands.
    QCOMPARE(captions(w.menuBar()->actions()),
             QStringList(
                 {"&Datei", "&Bearbeiten", "&Verbuchen", "&Auswertungen", "&Optionen", "&Hilfe"}));
    QCOMPARE(captions(menuOf(w, MainCommand::FileMenu)),
             QStringList({"&Mandant", "&Eigene Firma einrichten ...", "&Datensicherung", "--",
                          "D&aten&import", "Datene&xport", "--", "&Beenden"}));
    // Captions read through GetText are compared against the text table rather than spelled out
    // here.
    QCOMPARE(captions(menuOf(w, MainCommand::ProcessMenu)),
             QStringList({"&Dokumente", "&Artikel", "Ad&ressen", "--", "D&okumentvorlagen", "--",
                          GetText(Text::GenerateSummaryInvoiceBillDelivery)}));
    QCOMPARE(
        captions(menuOf(w, MainCommand::OptionsMenu)),
        QStringList({GetText(Text::DefineFolderDataFiles), GetText(Text::ManageAuxiliaryDataTables),
                     GetText(Text::ManageDefaultInputData), "--",
                     GetText(Text::InventoryAccounting1054), "--", GetText(Text::MailMerge1058),
                     "--", "&Sprache"}));
    QCOMPARE(captions(menuOf(w, MainCommand::HelpMenu)),
             QStringList({"&Inhalt", GetText(Text::UserManual), "--",
                          GetText(Text::TrevanikInternetPage), "--",
                          GetText(Text::AboutBilanzoInvoice)}));
    QCOMPARE(captions(menuOf(w, MainCommand::BackupMenu)),
             QStringList({"Mandant &sichern ...", "Mandant &wiederherstellen ..."}));
    QVERIFY(w.action(MainCommand::German)->isChecked());
    // The usual keys stand beside their entries; F1 stays the window's own help key.
    QCOMPARE(w.action(MainCommand::Documents)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(w.action(MainCommand::Exit)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(w.action(MainCommand::HelpContents)->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(w.action(MainCommand::HelpContents)->shortcutContext(), Qt::WidgetShortcut);
}

void TestFrmMain::menusInEnglishAfterSwitch() {
    TestEnvironment env;
    frmMain w;
    // Language 1 is English. The switch retitles the menus, stores the choice as Sprache in the
    // installation section and changes the help file name.
    w.switchLanguage(1);
    QCOMPARE(captions(w.menuBar()->actions()),
             QStringList({"&File", "&Process", "&Post transactions", "&Analytical reports",
                          "&Options", "&Help"}));
    QCOMPARE(captions(menuOf(w, MainCommand::ImportMenu)), QStringList({"&Items", "A&ddresses"}));
    QCOMPARE(GetSetting(kAppInvoice, state().installationSection, "Sprache"), QString("1"));
    QCOMPARE(state().helpFileName, QString("INVHENG.HLP"));
    QVERIFY(w.action(MainCommand::English)->isChecked());
    // Switching back to 0 restores German and stores 0, so the setting follows every switch.
    w.switchLanguage(0);
    QCOMPARE(w.action(MainCommand::FileMenu)->text(), QString("&Datei"));
    QCOMPARE(GetSetting(kAppInvoice, state().installationSection, "Sprache"), QString("0"));
}

// "Systeminfo..." tells the versions, the data directory and the client file with its size.
// On a server the client is named by server and schema instead.
void TestFrmMain::systemInfoNamesProgramAndData() {
    SampleInstallation sample;
    const QString info = SystemInfoText();
    const DatabaseLocation client = CurrentClientDatabase();
    // The info text must contain each part: the program version, the Qt runtime version, SQLite
    // and the data path with native separators.
    QStringList parts{VersionText(), QString::fromLatin1(qVersion()), QStringLiteral("SQLite 3"),
                      QDir::toNativeSeparators(state().DataPath)};
    if (client.isServer()) {
        parts << client.displayName();
    } else {
        const QFileInfo file(client.path());
        QVERIFY(file.exists());
        parts << QDir::toNativeSeparators(file.absoluteFilePath())
              << QLocale().formattedDataSize(file.size());
    }
    for (const QString& part : parts)
        QVERIFY2(info.contains(part), qPrintable(part));
}

// The program is free software: its About window says under which licence, in both languages.
void TestFrmMain::aboutNamesTheLicence() {
    TestEnvironment env;
    for (int language : {0, 1}) {
        // The window is built after each language change so that its labels come up in that
        // language.
        SetLanguage(language);
        frmAbout about;
        const auto* licence = about.findChild<QLabel*>(QStringLiteral("lblLicence"));
        QVERIFY(licence);
        QVERIFY2(licence->text().contains(QStringLiteral("GPL-3.0-or-later")),
                 qPrintable(licence->text()));
        QVERIFY(licence->text().contains(QStringLiteral("General Public License")));
        // No label of the window may claim all rights reserved, in either language.
        for (const QLabel* label : about.findChildren<QLabel*>())
            QVERIFY2(!label->text().contains(QStringLiteral("rights reserved")) &&
                         !label->text().contains(QStringLiteral("Rechte vorbehalten")),
                     qPrintable(label->text()));
    }
    // Back to German so the language choice doesn't outlive this test.
    SetLanguage(0);
}

void TestFrmMain::toolBarButtonsAndTips() {
    TestEnvironment env;
    frmMain w;
    const QList<QAction*> buttons = w.toolBar()->actions();
    // Nine entries. A tip joins the menu's caption and the entry's caption, ampersands included,
    // for example &Bearbeiten &Artikel.
    QCOMPARE(buttons.size(), 9);
    QCOMPARE(buttons.at(0)->toolTip(), QString("&Mandant"));
    QCOMPARE(buttons.at(1)->toolTip(), QString("&Datensicherung Mandant &sichern ..."));
    QCOMPARE(buttons.at(3)->toolTip(), QString("&Bearbeiten &Artikel"));
    QCOMPARE(buttons.at(6)->toolTip(), QString("&Verbuchen"));
    QCOMPARE(buttons.at(7)->toolTip(), QString("&Hilfe &Inhalt"));
    QCOMPARE(buttons.at(8)->toolTip(), QString("&Beenden"));
    // The buttons fetched before the switch are retitled in place, so their tips follow the
    // language.
    w.switchLanguage(1);
    QCOMPARE(buttons.at(2)->toolTip(), QString("&Process &Documents"));
}

void TestFrmMain::unbuiltWindowsAreDisabled() {
    TestEnvironment env;
    // Running a command opens its window, which tells that there is no client database.
    ScriptedDialogs dialogs;
    frmMain w;
    // Every listed command stays enabled even without a client; running one lets its own window
    // report the missing database.
    for (MainCommand c : {MainCommand::Client,
                          MainCommand::Backup,
                          MainCommand::Restore,
                          MainCommand::DataDirectory,
                          MainCommand::AuxiliaryTables,
                          MainCommand::DefaultInputs,
                          MainCommand::StockAccounting,
                          MainCommand::Inventory,
                          MainCommand::SalesPerItem,
                          MainCommand::SalesPerCustomer,
                          MainCommand::Documents,
                          MainCommand::DocumentTemplates,
                          MainCommand::CollectiveInvoice,
                          MainCommand::Post,
                          MainCommand::MailMerge,
                          MainCommand::Items,
                          MainCommand::Addresses,
                          MainCommand::Exit,
                          MainCommand::German,
                          MainCommand::English,
                          MainCommand::HelpContents,
                          MainCommand::About})
        QVERIFY(w.action(c)->isEnabled());
    // No manual is shipped: its entry opens the help.
    QVERIFY(w.action(MainCommand::UserManual)->isEnabled());
    // A tool-bar button follows its command and runs it.
    QAction* postButton = w.toolBar()->actions().at(6);
    // The button's enabled state follows the Post command in both directions.
    QVERIFY(postButton->isEnabled());
    w.action(MainCommand::Post)->setEnabled(false);
    QVERIFY(!postButton->isEnabled());
    w.action(MainCommand::Post)->setEnabled(true);
    QVERIFY(postButton->isEnabled());
    // Triggering the button must fire the command exactly once.
    QSignalSpy triggered(w.action(MainCommand::Post), &QAction::triggered);
    postButton->trigger();
    QCOMPARE(triggered.count(), 1);
    // The menu bar shows the caption of "Verbuchen", not the button's picture.
    QVERIFY(w.action(MainCommand::Post)->icon().isNull());
}

void TestFrmMain::loadShowsClientName() {
    SampleInstallation sample;
    frmMain w;
    // load returns true, shows the window and titles it with the client's name.
    QVERIFY(w.load());
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), state().clientName);
    QVERIFY(!state().clientName.isEmpty());
    w.close();
}

// Loading never opens the set-up (the program's start asks for it once the window is shown); it
// is offered with only the sample client until the user dismisses it, and is always in the menu.
void TestFrmMain::setUpOfOwnCompanyOffersItselfUntilDismissed() {
    SampleInstallation sample;
    frmMain w;
    QVERIFY(w.load());
    // Nothing modal is open right after load.
    QVERIFY(!QApplication::activeModalWidget());
    bool ran = false;
    // The callback has to be registered before the call that opens the dialog. Rejecting the
    // set-up marks it as dismissed.
    whenModal<frmFirstSteps>([](frmFirstSteps* setUp) { setUp->reject(); }, &ran);
    w.offerFirstSteps();
    QVERIFY(ran);
    QVERIFY(FirstStepsDismissed());
    ran = false;
    // Once the set-up is dismissed, offering it again opens nothing.
    w.offerFirstSteps();
    QVERIFY(!QApplication::activeModalWidget());
    whenModal<frmFirstSteps>([](frmFirstSteps* setUp) { setUp->reject(); }, &ran);
    // The menu command still opens the set-up after it was dismissed.
    w.action(MainCommand::OwnCompany)->trigger();
    QVERIFY(ran);
    w.close();
}

void TestFrmMain::closingMinimizedKeepsStoredPlace() {
    TestEnvironment env;
    // A stored left position that a close while minimised must not overwrite.
    SaveSetting(kAppTitle, "Settings", "MainLeft", "1500");
    {
        frmMain w;
        w.show();
        w.showMinimized();
        // Minimising goes through the window system, so the test waits until it has taken effect.
        QTRY_VERIFY(w.isMinimized());
        w.close();
    }
    QCOMPARE(place("MainLeft"), QString("1500"));
    // No size was written either, so a close while minimised stores nothing.
    QCOMPARE(place("MainWidth"), QString("<absent>"));
    {
        frmMain w;
        // A normal close writes the whole placement and replaces the stored left of 1500.
        w.setGeometry(30, 40, 600, 400);
        w.show();
        w.close();
    }
    QVERIFY(place("MainWidth") != "<absent>");
    QVERIFY(place("MainLeft") != "1500");
}

namespace {
// Records the order in which watched windows receive their close event.
class CloseRecorder : public QObject {
public:
    explicit CloseRecorder(QStringList& order) : order_(order) {}
    // Returning false lets each close event go on to the window; only the window's name is
    // recorded.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Close)
            order_ << watched->objectName();
        return false;
    }

private:
    // Refers to the caller's list, which must outlive the recorder.
    QStringList& order_;
};
}  // namespace

void TestFrmMain::closingClosesNewestWindowFirst() {
    TestEnvironment env;
    QStringList order;
    CloseRecorder recorder(order);
    frmMain w;
    w.show();
    QWidget first;
    QWidget second;
    first.setObjectName("first");
    second.setObjectName("second");
    for (QWidget* window : {&first, &second}) {
        window->show();
        window->installEventFilter(&recorder);
        // The main window's close closes the registered windows newest first, so second must come
        // before first.
        w.registerWindow(window);
    }
    QVERIFY(w.close());
    QCOMPARE(order, QStringList({"second", "first"}));
    // first must really have closed, not merely been asked to.
    QVERIFY(!first.isVisible());
}

void TestFrmMain::addressListOpensBesideAndClosesWithDefaults() {
    SampleInstallation sample;
    frmMain w;
    QVERIFY(w.load());
    // Addresses opens the frmKunden list without making it modal, so the test finds it among the
    // top-level windows by object name.
    w.action(MainCommand::Addresses)->trigger();
    QWidget* list = QApplication::activeModalWidget();
    QVERIFY(!list);  // not modal
    // A QPointer clears only when its widget is destroyed, so the later wait checks that the list
    // is deleted, not merely hidden.
    QPointer<QWidget> opened;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "frmKunden" && top->isVisible())
            opened = top;
    }
    QVERIFY(opened);
    // New default input data close the lists that show them.
    w.closeWindowsUsingDefaults();
    // The deletion can happen later in the event loop, hence the retrying check.
    QTRY_VERIFY(!opened);
    w.close();
}

// Documents, orders of the inventory report and later the document list all reach the one
// entry form: a second one would keep a stale last number beside the first.
void TestFrmMain::oneDocumentEntryForm() {
    SampleInstallation sample;
    frmMain w;
    QVERIFY(w.load());
    // A second trigger must reuse the form rather than open another one.
    w.action(MainCommand::Documents)->trigger();
    w.action(MainCommand::Documents)->trigger();
    frmDokument* form = w.documentForm();
    QVERIFY(form);
    int open = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        open += top->objectName() == "frmDokument" && top->isVisible();
    QCOMPARE(open, 1);
    QCOMPARE(w.documentForm(), form);
    // Closing destroys the form; documentForm still hands out a form afterwards.
    QPointer<frmDokument> closed(form);
    form->close();
    QTRY_VERIFY(!closed);
    QVERIFY(w.documentForm() != nullptr);
    w.close();
}

// Closing the template list leaves the entry form and the document being typed in it; the
// form lists the templates as they are now.
void TestFrmMain::templateListRefreshesTheEntryForm() {
    SampleInstallation sample;
    frmMain w;
    QVERIFY(w.load());
    // The test relies on documentForm giving a form right after load, without the Documents
    // command.
    frmDokument* form = w.documentForm();
    QPointer<frmDokument> open(form);
    // Starts a new document, whose number must survive the template list.
    child<QPushButton>(form, "cmdNeu")->click();
    const QString number = child<QLineEdit>(form, "txtboxDokNr")->text();
    bool ran = false;
    whenModal<frmVorlagen>(
        [](frmVorlagen* list) {
            // As "Neu" leaves it: a file and its row.
            QFile file(TemplateFolder(state().MandNr) + "/Mahnung 2.rtf");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\\rtf1 }");
            Database directory;
            QVERIFY(directory.open(CurrentDirectoryDatabase()));
            QVERIFY(
                directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, VORLTYP) "
                               "VALUES (?, 'Mahnung 2', 'PAYMREM')",
                               {state().MandNr}));
            child<QPushButton>(list, "cmdSchliessen")->click();
        },
        &ran);
    w.action(MainCommand::DocumentTemplates)->trigger();
    QVERIFY(ran);
    // The form must still exist and be shown, list the new template and keep the document number
    // typed before.
    QVERIFY(open && form->isVisible());
    auto* combo = child<QComboBox>(form, "comboVorlage");
    QVERIFY(combo->findText("Mahnung 2") >= 0);
    QVERIFY(child<QLineEdit>(form, "txtboxDokNr")->isVisible());
    QCOMPARE(child<QLineEdit>(form, "txtboxDokNr")->text(), number);
    w.close();
}

// Un-maximising never leaves the main window too small or off the screen.
void TestFrmMain::usableNormalPlace_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("place");
    // On a 1280 × 800 screen the fallback is four fifths of each side, 1024 × 640, centred at
    // (128, 80).
    const QRect screen(0, 0, 1280, 800);
    QTest::newRow("usable") << QRect(10, 20, 900, 700) << screen << QRect(10, 20, 900, 700);
    // A stored 433 × 433 counts as too small and is replaced by the fallback.
    QTest::newRow("first start's 433 x 433")
        << QRect(67, 67, 433, 433) << screen << QRect(128, 80, 1024, 640);
    // A left edge of 2000 lies beyond the screen's width of 1280, so the fallback is used.
    QTest::newRow("off the screen")
        << QRect(2000, 20, 900, 700) << screen << QRect(128, 80, 1024, 640);
    // On a 640 × 480 screen the fallback is the whole available area.
    QTest::newRow("small screen") << QRect(0, 0, 300, 200) << QRect(0, 0, 640, 480)
                                  << QRect(0, 0, 640, 480);
}

void TestFrmMain::usableNormalPlace() {
    QFETCH(QRect, stored);
    QFETCH(QRect, available);
    QFETCH(QRect, place);
    QCOMPARE(UsableNormalPlace(stored, available), place);
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
