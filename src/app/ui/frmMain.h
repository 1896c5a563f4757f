#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include "app/MainMenu.h"

class QAction;
class QMenu;
class QToolBar;
class MainBackground;
class frmDokument;

// The main window: the menu bar and tool bar from which every other window opens, the
// language switch, help, and the remembered window place. Its caption is the current client.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // The load step: resolves the data directory and the current client, reads the locale,
    // shows the window (maximized), brings the directory database up to date and loads the
    // client's base data. False when the program has to end.
    bool load();

    QAction* action(MainCommand command) const { return actions_.value(command); }
    QToolBar* toolBar() const { return toolBar_; }

    // Windows opened from here are closed, newest first, when the main window closes.
    void registerWindow(QWidget* window);
    // Closes the registered windows that show default input data (property
    // "usesDefaultInputs"): the address list, the item list and the document window.
    void closeWindowsUsingDefaults();

    // The one document entry form: the open one brought to the front, or a new one. Every
    // window that fills the entry form goes through it, so no second form keeps a stale last
    // number beside the first.
    frmDokument* documentForm();

    // Opens the set-up of one's own company when it is due (clients/FirstSteps.h): at the first
    // start, once the window is on screen. Windowless runs and tests never call it by themselves.
    void offerFirstSteps();

    // Sets every menu caption and tool tip from the text table of the current language.
    void applyTexts();
    void switchLanguage(int sprache);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    // The caption and background name the current client and the data directory.
    void showClient();
    void setUpOwnCompany();
    void openBeside(QWidget* window, bool usesDefaultInputs = true);
    void connectCommands();
    void restorePlace();
    // Writes or renews this workstation's row for the current client (clients/Sessions).
    void keepSession();
    void savePlace();
    // The start page's latest documents: the stored document in the entry form, to change.
    void openStoredDocument(int number);
    void openAbout();
    void openMakerWebPage();
    void openUserManual();
    QString userManualPath() const;

    QHash<MainCommand, QAction*> actions_;
    QHash<MainCommand, QMenu*> menus_;
    QHash<int, QAction*> toolBarButtons_;  // by button number 1..9
    QToolBar* toolBar_ = nullptr;
    MainBackground* background_ = nullptr;
    QList<QPointer<QWidget>> windows_;
    QPointer<frmDokument> documentForm_;
};
