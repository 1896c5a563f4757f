/*
 * Builds the main window from the menu table MainMenuEntries: each entry becomes a menu or an
 * action, entries with a tool-bar number also get an icon button of their own that forwards to it,
 * and connectCommands binds each command to what it opens. Windows opened through openBeside are
 * kept as guarded pointers in windows_, and closeEvent closes them newest first; any one of them
 * can stop the close. load must run after construction: it resolves data and client, restores and
 * shows the window, upgrades the directory, loads base data and starts the session renewal timer.
 * All filling of documents goes through the one entry form from documentForm.
 */
#include "app/ui/frmMain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "accounting/StockOrder.h"
#include "accounting/ui/frmLagerBestand.h"
#include "accounting/ui/frmLagerVerbuchung.h"
#include "accounting/ui/frmVerbuchen.h"
#include "analyses/ui/frmUmsProArtikel.h"
#include "analyses/ui/frmUmsProKunde.h"
#include "app/Startup.h"
#include "app/ui/MainBackground.h"
#include "app/ui/StartPage.h"
#include "app/ui/frmAbout.h"
#include "clients/ClientLocale.h"
#include "clients/FirstSteps.h"
#include "clients/Sessions.h"
#include "clients/ui/BackupDialogs.h"
#include "clients/ui/frmFirstSteps.h"
#include "clients/ui/frmMandanten.h"
#include "clients/ui/frmPath.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentFill.h"
#include "documents/ui/frmDokListe.h"
#include "documents/ui/frmDokument.h"
#include "documents/ui/frmSammelrechnung.h"
#include "exchange/ui/frmDataExport.h"
#include "exchange/ui/frmDataImport.h"
#include "masterdata/ui/BaseDataProgress.h"
#include "masterdata/ui/frmArtikelliste.h"
#include "masterdata/ui/frmDefaultInputs.h"
#include "masterdata/ui/frmHilfstabellen.h"
#include "masterdata/ui/frmKunden.h"
#include "platform/DisplaySettings.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/SettingsStore.h"
#include "platform/WebPage.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/ToolBarIcons.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "templates/ui/frmSerienbrief.h"
#include "templates/ui/frmVorlagen.h"

namespace {

// The settings keys of the window place in the order x, y, width, height; restorePlace and
// savePlace index their value arrays by the same positions.
const char* const kPlaceKeys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    // Menus and actions must exist before connectCommands runs and before the start page's signals
    // are wired to action(...).
    buildMenus();
    connectCommands();
    background_ = new MainBackground(this);
    setCentralWidget(background_);
    StartPage* start = background_->startPage();
    // The start page's buttons trigger the menu actions themselves, so they run the same code as
    // the menu.
    connect(start, &StartPage::postingRequested, action(MainCommand::Post), &QAction::trigger);
    connect(start, &StartPage::inventoryRequested, action(MainCommand::Inventory),
            &QAction::trigger);
    connect(start, &StartPage::documentRequested, this, &frmMain::openStoredDocument);
    AddHelpKey(this, HelpTopic::frmMain);
    // Captions are set here so the window has texts before load runs.
    applyTexts();
}

void frmMain::buildMenus() {
    toolBar_ = addToolBar(QStringLiteral("Main"));
    toolBar_->setObjectName(QStringLiteral("MainToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar_->setIconSize(QSize(28, 28));

    QMap<int, QAction*> buttons;
    // An entry is a menu when any entry names it as parent; the scan covers the whole table. A
    // parent must come before its children in the table, since menus_.value finds only menus
    // already inserted.
    for (const MenuEntry& entry : MainMenuEntries()) {
        const bool isMenu =
            std::any_of(MainMenuEntries().begin(), MainMenuEntries().end(),
                        [&](const MenuEntry& e) { return e.parent == entry.command; });
        QAction* action = nullptr;
        if (isMenu) {
            // Top-level menus go on the menu bar with an empty title; applyTexts sets every
            // caption later from entry.textNumber.
            QMenu* menu =
                entry.parent == MainCommand::None ? menuBar()->addMenu(QString()) : new QMenu(this);
            if (entry.parent != MainCommand::None) {
                QMenu* parentMenu = menus_.value(entry.parent);
                if (entry.separatorBefore)
                    parentMenu->addSeparator();
                parentMenu->addMenu(menu);
            }
            menus_.insert(entry.command, menu);
            // A menu is stored in actions_ by its menuAction, so applyTexts and action() treat
            // menus and commands alike.
            action = menu->menuAction();
        } else {
            action = new QAction(this);
            if (entry.parent == MainCommand::None) {
                menuBar()->addAction(action);
            } else {
                QMenu* parentMenu = menus_.value(entry.parent);
                if (entry.separatorBefore)
                    parentMenu->addSeparator();
                parentMenu->addAction(action);
            }
        }
        // Object names come from the text number, e.g. menu_42 for text 42, so each action has a
        // name that does not change with the language.
        action->setObjectName(QStringLiteral("menu_%1").arg(entry.textNumber));
        if (!entry.shortcut.isEmpty()) {
            // PortableText reads the table's shortcut strings in their untranslated form, such as
            // "Ctrl+S".
            action->setShortcut(QKeySequence(entry.shortcut, QKeySequence::PortableText));
            // F1 is the window's own help key (its topic); the menu only names it.
            if (action->shortcut() == QKeySequence(Qt::Key_F1))
                action->setShortcutContext(Qt::WidgetShortcut);
        }
        // Each action starts enabled only where MainCommandAvailable allows; the tool-bar buttons
        // copy this state below.
        action->setEnabled(MainCommandAvailable(entry.command));
        actions_.insert(entry.command, action);
        // buttons is a QMap, so the tool-bar buttons are added in ascending button number, not in
        // menu order.
        if (entry.toolBarButton > 0)
            buttons.insert(entry.toolBarButton, action);
    }
    // The buttons are actions of their own: an icon on the menu bar's "Verbuchen" command
    // would replace its caption there.
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        QAction* command = it.value();
        // The button is created without text; applyTexts sets its text and tool tip.
        auto* button = new QAction(ToolBarIcon(it.key()), QString(), this);
        button->setObjectName(QStringLiteral("toolbar_%1").arg(it.key()));
        button->setEnabled(command->isEnabled());
        connect(button, &QAction::triggered, command, &QAction::trigger);
        // The button follows every later change of the command's enabled state.
        connect(command, &QAction::enabledChanged, button, &QAction::setEnabled);
        toolBar_->addAction(button);
        toolBarButtons_.insert(it.key(), button);
    }
    auto* languages = new QActionGroup(this);
    // The two language actions form an exclusive group, so checking one unchecks the other.
    for (MainCommand language : {MainCommand::German, MainCommand::English}) {
        actions_.value(language)->setCheckable(true);
        languages->addAction(actions_.value(language));
    }
}

void frmMain::connectCommands() {
    // The generic slot lets one helper take member function pointers and lambdas alike, each
    // connected in this window's context.
    auto on = [this](MainCommand command, auto slot) {
        connect(actions_.value(command), &QAction::triggered, this, slot);
    };
    on(MainCommand::Exit, [this] { close(); });
    // These change the client or the data directory that the caption and background name.
    on(MainCommand::Client, [this] {
        // The client dialog is modal; once it closes, the caption and background are refreshed
        // whatever was chosen.
        frmMandanten clients(this);
        clients.exec();
        showClient();
    });
    on(MainCommand::OwnCompany, &frmMain::setUpOwnCompany);
    on(MainCommand::Backup, [this] { frmPath(PathDialogMode::Backup, this).exec(); });
    on(MainCommand::Restore, [] { RestoreClient(); });
    on(MainCommand::DataDirectory, [this] {
        frmPath(PathDialogMode::DataDirectory, this).exec();
        showClient();
    });
    on(MainCommand::Documents, [this] { documentForm(); });
    // Lists opened with openBeside's default flag are closed when the default inputs change.
    on(MainCommand::Items, [this] { openBeside(new frmArtikelliste(QString(), this)); });
    on(MainCommand::Addresses,
       [this] { openBeside(new frmKunden(QStringLiteral("frmMain"), this)); });
    on(MainCommand::DocumentTemplates, [this] {
        frmVorlagen(this).exec();
        // Closing the entry form would discard a document being typed: it reads the
        // templates again instead.
        if (documentForm_)
            documentForm_->reloadTemplates();
    });
    on(MainCommand::AuxiliaryTables, [this] { frmHilfstabellen(0, this).exec(); });
    on(MainCommand::DefaultInputs, [this] {
        frmDefaultInputs defaults(this);
        // Lists and the document window show the defaults; they are opened again afterwards.
        connect(&defaults, &frmDefaultInputs::closeWindowsUsingDefaults, this,
                &frmMain::closeWindowsUsingDefaults);
        defaults.exec();
        // Whether the start page is shown is read again after the dialog.
        background_->showStartPage(ShowStartPage());
    });
    on(MainCommand::StockAccounting, [this] { frmLagerVerbuchung(this).exec(); });
    on(MainCommand::ImportItems, [this] { frmDataImport(ExchangeKind::Items, this).exec(); });
    on(MainCommand::ImportAddresses,
       [this] { frmDataImport(ExchangeKind::Addresses, this).exec(); });
    on(MainCommand::ExportItems, [this] { frmDataExport(ExchangeKind::Items, this).exec(); });
    on(MainCommand::ExportAddresses,
       [this] { frmDataExport(ExchangeKind::Addresses, this).exec(); });
    on(MainCommand::MailMerge, [this] { openBeside(new frmSerienbrief(this)); });
    on(MainCommand::Inventory, [this] {
        // The report is opened without the default-inputs flag, so changing the defaults leaves it
        // open.
        auto* report = new frmLagerBestand(this);
        // An order of the report opens the entry form; the report waits until it is closed.
        connect(report, &frmLagerBestand::orderGenerated, this,
                [this, report](const StockOrder& order, const QString& templateName) {
                    frmDokument* document = documentForm();
                    // When the entry form refuses the fill, the report stays enabled and nothing
                    // waits.
                    if (!document->fillDocument(DocumentFillForOrder(order, templateName)))
                        return;
                    report->setEnabled(false);
                    // The report can be closed while it waits; the guarded pointer is then null,
                    // so nothing deleted is touched when the entry form goes away.
                    QPointer<frmLagerBestand> waiting(report);
                    // The entry form is deleted on close (WA_DeleteOnClose from openBeside), so
                    // destroyed fires when it is closed.
                    connect(document, &QObject::destroyed, this, [waiting] {
                        if (waiting)
                            waiting->setEnabled(true);
                    });
                });
        openBeside(report, false);
    });
    on(MainCommand::Post, [this] { openBeside(new frmVerbuchen(this), false); });
    on(MainCommand::CollectiveInvoice, [this] {
        auto* window = new frmSammelrechnung(this);
        // The window's work is done once the entry form holds the document.
        connect(window, &frmSammelrechnung::collectiveInvoiceReady, this,
                [this, window](const DocumentFill& fill) {
                    // The window closes only when the fill succeeded; after a refused fill it
                    // stays open as it was.
                    if (documentForm()->fillDocument(fill))
                        window->close();
                });
        openBeside(window, false);
    });
    // The analyses are modal: their details open on top of them.
    auto openModal = [this](QWidget* window) {
        // openBeside still deletes the analysis on close and registers it for closing with the
        // main window.
        window->setWindowModality(Qt::ApplicationModal);
        openBeside(window, false);
    };
    on(MainCommand::SalesPerItem, [this, openModal] { openModal(new frmUmsProArtikel(this)); });
    on(MainCommand::SalesPerCustomer, [this, openModal] { openModal(new frmUmsProKunde(this)); });
    // Language numbers: 0 is German and 1 is English, as switchLanguage and applyTexts read them
    // from state().Sprache.
    on(MainCommand::German, [this] { switchLanguage(0); });
    on(MainCommand::English, [this] { switchLanguage(1); });
    on(MainCommand::HelpContents, [] { ShowHelp(0); });
    on(MainCommand::About, [this] { openAbout(); });
    on(MainCommand::MakerWebPage, [this] { openMakerWebPage(); });
    on(MainCommand::UserManual, [this] { openUserManual(); });
}

void frmMain::applyTexts() {
    for (const MenuEntry& entry : MainMenuEntries()) {
        // buildMenus inserted an action for every table entry, so each entry finds its action
        // here.
        QAction* action = actions_.value(entry.command);
        action->setText(GetText(entry.textNumber));
        // Only entries with a button number above 0 are keys of toolBarButtons_; for the others
        // value returns null and they are skipped.
        if (QAction* button = toolBarButtons_.value(entry.toolBarButton)) {
            button->setText(GetText(entry.textNumber));
            button->setToolTip(ToolBarToolTip(entry.toolBarButton));
        }
    }
    // The checks follow state().Sprache, so the language group shows the active language at start
    // and after a switch.
    actions_.value(MainCommand::German)->setChecked(state().Sprache == 0);
    actions_.value(MainCommand::English)->setChecked(state().Sprache == 1);
}

void frmMain::showClient() {
    // The caption is the client name alone; the background also shows the data directory, with the
    // platform's separators.
    setWindowTitle(state().clientName);
    background_->setClient(state().clientName, QDir::toNativeSeparators(state().DataPath));
}

void frmMain::setUpOwnCompany() {
    frmFirstSteps setUp(this);
    setUp.exec();
    showClient();
}

void frmMain::offerFirstSteps() {
    Database directory;
    // On the early return the Database simply goes out of scope; on the way to the set-up it is
    // closed first.
    if (!directory.open(CurrentDirectoryDatabase()) || !FirstStepsDue(directory))
        return;
    directory.close();
    setUpOwnCompany();
}

bool frmMain::load() {
    // Captions are set before resolving data and client and set again afterwards from the state
    // that resolving leaves.
    applyTexts();
    if (ResolveDataAndClient() == StartupResult::EndProgram)
        return false;
    // The normal place is set before showMaximized, so it is the geometry the window returns to
    // when it is no longer maximized.
    restorePlace();
    applyTexts();
    LoadClientLocaleValues();
    showClient();
    showMaximized();
    // A failed upgrade ends the program although the window is already on screen.
    if (!UpgradeDirectoryStructure())
        return false;
    RunBaseDataStepShowingProgress();
    // Other workstations see that this one works with the client, as long as it does.
    keepSession();
    background_->showStartPage(ShowStartPage());
    // The timer is a child of the window; kSessionRenewalSeconds is in seconds, while QTimer takes
    // milliseconds.
    auto* renewal = new QTimer(this);
    connect(renewal, &QTimer::timeout, this, &frmMain::keepSession);
    renewal->start(kSessionRenewalSeconds * 1000);
    return true;
}

void frmMain::keepSession() {
    Database directory;
    // A directory that cannot be opened skips this renewal; the timer tries again on its next
    // timeout.
    if (directory.open(CurrentDirectoryDatabase()))
        KeepSession(directory, state().MandNr);
}

void frmMain::restorePlace() {
    // The stored place and these defaults are in twips, converted with TwipsToPixels.
    const int defaults[] = {1000, 1000, 6500, 6500};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = GetSetting(kAppTitle, QStringLiteral("Settings"),
                               QString::fromLatin1(kPlaceKeys[i]), QString::number(defaults[i]))
                        .toInt(&ok);
        // A stored value that is not a number, e.g. "abc", falls back to its default instead of
        // becoming 0.
        if (!ok)
            values[i] = defaults[i];
    }
    const QRect stored(TwipsToPixels(values[0]), TwipsToPixels(values[1]), TwipsToPixels(values[2]),
                       TwipsToPixels(values[3]));
    // The stored rectangle and the available area of the window's screen go to UsableNormalPlace,
    // whose result becomes the geometry.
    setGeometry(UsableNormalPlace(stored, screen()->availableGeometry()));
}

void frmMain::savePlace() {
    // While the window is maximized or full screen its normal geometry is saved, so the next start
    // restores the unmaximized place, not the screen size.
    const QRect place = (isMaximized() || isFullScreen()) ? normalGeometry() : geometry();
    const int values[] = {place.x(), place.y(), place.width(), place.height()};
    // A value that cannot be written does not keep the others from being written.
    for (int i = 0; i < 4; ++i) {
        SaveSetting(kAppTitle, QStringLiteral("Settings"), QString::fromLatin1(kPlaceKeys[i]),
                    QString::number(PixelsToTwips(values[i])));
    }
}

void frmMain::openBeside(QWidget* window, bool usesDefaultInputs) {
    // Not modal, beside the main window; gone when closed; closed with the main window, and
    // when it shows default input data, also when those change.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A dynamic property, read by closeWindowsUsingDefaults.
    window->setProperty("usesDefaultInputs", usesDefaultInputs);
    // Registering before show puts the window in windows_, where closeEvent finds it.
    registerWindow(window);
    window->show();
}

frmDokument* frmMain::documentForm() {
    // Only a visible form is reused; a hidden one, or one already deleted on close (the QPointer
    // is then null), is replaced by a new form.
    if (documentForm_ && documentForm_->isVisible()) {
        documentForm_->raise();
        documentForm_->activateWindow();
        return documentForm_;
    }
    documentForm_ = new frmDokument(this);
    // Connected once for each new form, so repeated calls to documentForm do not stack
    // connections.
    connect(documentForm_, &frmDokument::documentListRequested, this, [this] {
        // One document list, working on the one entry form.
        if (auto* list = findChild<frmDokListe*>(); list && list->isVisible()) {
            list->raise();
            list->activateWindow();
            return;
        }
        // The list has no default-inputs flag; the entry form itself has it, through openBeside's
        // default.
        openBeside(new frmDokListe(documentForm_, this), false);
    });
    openBeside(documentForm_);
    return documentForm_;
}

void frmMain::closeWindowsUsingDefaults() {
    // Entries of windows already deleted are null and skipped.
    for (QWidget* window : windows_) {
        if (window && window->property("usesDefaultInputs").toBool())
            window->close();
    }
}

void frmMain::registerWindow(QWidget* window) {
    // Null entries of deleted windows are pruned on each registration, so the list holds only the
    // windows still alive plus those deleted since.
    windows_.removeAll(nullptr);
    windows_.append(window);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Walks from the newest window; the first one that refuses to close cancels the whole close,
    // with the newer windows already closed and the older ones still open.
    for (int i = windows_.size() - 1; i >= 0; --i) {
        QWidget* window = windows_.at(i);
        if (window && window->isVisible() && !window->close()) {
            event->ignore();
            return;
        }
    }
    windows_.clear();
    // Windows that were not opened through registerWindow (the help viewer) close as well.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    // A minimized window's geometry is not saved, so the place stored before is kept.
    if (!isMinimized())
        savePlace();
    Database directory;
    // The session row is ended only after every window has closed, so a cancelled close keeps it.
    if (directory.open(CurrentDirectoryDatabase()))
        EndSession(directory);
    event->accept();
}

void frmMain::changeEvent(QEvent* event) {
    // Each time the window becomes active the caption is refreshed and every override cursor still
    // set is removed; restoreOverrideCursor removes one level per call, hence the loop.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        showClient();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    QMainWindow::changeEvent(event);
}

void frmMain::switchLanguage(int sprache) {
    // Any value other than 1 selects German (0).
    SetLanguage(sprache == 1 ? 1 : 0);
    InstallQtTranslations(state().Sprache);
    // The help file name comes from the text table, so it follows the language as well.
    state().helpFileName = GetText(Text::INVHENGHLP);
    applyTexts();
    background_->startPage()->applyTexts();
    // The choice is stored in the installation's settings section, where the next start reads it.
    SaveSetting(kAppInvoice, state().installationSection, QStringLiteral("Sprache"),
                QString::number(state().Sprache));
}

void frmMain::openStoredDocument(int number) {
    Database client;
    if (!client.open(CurrentClientDatabase()))
        return;
    DocumentFill fill;
    // The stored document is read for editing; a null result means it is no longer stored.
    fill.stored = LoadStoredDocument(client, number, StoredDocumentUse::Edit);
    fill.storedUse = StoredDocumentUse::Edit;
    // The client database is closed before the entry form opens.
    client.close();
    // Deleted meanwhile by another workstation: the page shows what is stored now.
    if (!fill.stored) {
        background_->startPage()->refresh();
        return;
    }
    documentForm()->fillDocument(fill);
}

void frmMain::openAbout() {
    frmAbout about(this);
    about.exec();
}

void frmMain::openMakerWebPage() {
    const QUrl page(state().Sprache == 1 ? QStringLiteral("https://www.trevanik.ch/en/")
                                         : QStringLiteral("https://www.trevanik.ch/de/"));
    // Without a browser the local page of the program folder is shown in the help window.
    const QString local = ResolveFileName(state().startDirectory, "homepage.htm");
    OpenWebPage(page, [local] { HelpViewer::shared()->showPage(local); });
}

QString frmMain::userManualPath() const {
    // The manual's file name comes from the text table, so each language names its own file.
    return ResolveFileName(state().startDirectory, GetText(Text::ManualPdf));
}

void frmMain::openUserManual() {
    // Without a manual of its own the program's help is the manual.
    if (!QFileInfo::exists(userManualPath()) ||
        !QDesktopServices::openUrl(QUrl::fromLocalFile(userManualPath())))
        ShowHelp(0);
}
