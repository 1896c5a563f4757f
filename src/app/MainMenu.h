#pragma once

#include <QList>
#include <QString>

// The main window's menus and tool bar as data: which entries exist, in which order, with
// which text number, separator and tool-bar button.
enum class MainCommand {
    None,
    FileMenu,
    Client,
    OwnCompany,
    BackupMenu,
    Backup,
    Restore,
    ImportMenu,
    ImportItems,
    ImportAddresses,
    ExportMenu,
    ExportItems,
    ExportAddresses,
    Exit,
    ProcessMenu,
    Documents,
    Items,
    Addresses,
    DocumentTemplates,
    CollectiveInvoice,
    Post,
    ReportsMenu,
    SalesPerItem,
    SalesPerCustomer,
    Inventory,
    OptionsMenu,
    DataDirectory,
    AuxiliaryTables,
    DefaultInputs,
    StockAccounting,
    MailMerge,
    LanguageMenu,
    German,
    English,
    HelpMenu,
    HelpContents,
    UserManual,
    MakerWebPage,
    About,
};

struct MenuEntry {
    MainCommand command;
    MainCommand parent;  // None for the menu bar
    int textNumber;
    bool separatorBefore;
    int toolBarButton;   // 1..9, 0 for none
    QString toolBarKey;  // the button's key
    // The keyboard shortcut shown beside the entry ("Ctrl+N"), empty for none.
    QString shortcut = {};
};

// Every entry in menu order (parents before their children).
const QList<MenuEntry>& MainMenuEntries();

// The tool tip of a tool-bar button (1..9), from the text table of the current language.
QString ToolBarToolTip(int button);

// Whether a command's window is available in this build.
bool MainCommandAvailable(MainCommand command);
