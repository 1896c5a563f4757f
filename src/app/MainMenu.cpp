/*
 * Holds the main window's menu tree, tool-bar tool tips and availability check as a table and two
 * switches. Each entry names its parent, so the menus can be built by walking the list in order.
 * The tool-bar button numbers in the table are the cases of ToolBarToolTip, and
 * MainCommandAvailable decides per command whether its entry is usable.
 */
#include "app/MainMenu.h"

#include "core/TextIds.h"
#include "core/TextTable.h"

const QList<MenuEntry>& MainMenuEntries() {
    using C = MainCommand;
    // The fields are command, parent, text number, separator before, tool-bar button, button key
    // and shortcut. Post has no parent menu, so it sits directly on the menu bar. Items and
    // addresses reuse text numbers 1005 and 1006 under both Import and Export and are told apart
    // by their parent. Only Exit, Documents and HelpContents carry shortcuts.
    static const QList<MenuEntry> entries{
        {C::FileMenu, C::None, 1000, false, 0, {}},
        {C::Client, C::FileMenu, 1001, false, 1, "Mandant"},
        {C::OwnCompany, C::FileMenu, 461, false, 0, {}},
        {C::BackupMenu, C::FileMenu, 1002, false, 0, {}},
        {C::Backup, C::BackupMenu, 2704, false, 2, "Backup"},
        {C::Restore, C::BackupMenu, 2705, false, 0, {}},
        {C::ImportMenu, C::FileMenu, 1004, true, 0, {}},
        {C::ImportItems, C::ImportMenu, 1005, false, 0, {}},
        {C::ImportAddresses, C::ImportMenu, 1006, false, 0, {}},
        {C::ExportMenu, C::FileMenu, 1007, false, 0, {}},
        {C::ExportItems, C::ExportMenu, 1005, false, 0, {}},
        {C::ExportAddresses, C::ExportMenu, 1006, false, 0, {}},
        {C::Exit, C::FileMenu, 1019, true, 9, "Exit", "Ctrl+Q"},
        {C::ProcessMenu, C::None, 1020, false, 0, {}},
        {C::Documents, C::ProcessMenu, 1021, false, 3, "Dokument", "Ctrl+N"},
        {C::Items, C::ProcessMenu, 1022, false, 4, "Artikel"},
        {C::Addresses, C::ProcessMenu, 1023, false, 5, "Adressen"},
        {C::DocumentTemplates, C::ProcessMenu, 1024, true, 6, "DokVorlagen"},
        {C::CollectiveInvoice, C::ProcessMenu, 1025, true, 0, {}},
        {C::Post, C::None, 1030, false, 7, "Verbuchen"},
        {C::ReportsMenu, C::None, 3305, false, 0, {}},
        {C::SalesPerItem, C::ReportsMenu, 3300, false, 0, {}},
        {C::SalesPerCustomer, C::ReportsMenu, 3320, false, 0, {}},
        {C::Inventory, C::ReportsMenu, 3332, false, 0, {}},
        {C::OptionsMenu, C::None, 1040, false, 0, {}},
        {C::DataDirectory, C::OptionsMenu, 1041, false, 0, {}},
        {C::AuxiliaryTables, C::OptionsMenu, 1042, false, 0, {}},
        {C::DefaultInputs, C::OptionsMenu, 1043, false, 0, {}},
        {C::StockAccounting, C::OptionsMenu, 1054, true, 0, {}},
        {C::MailMerge, C::OptionsMenu, 1058, true, 0, {}},
        {C::LanguageMenu, C::OptionsMenu, 1055, true, 0, {}},
        {C::German, C::LanguageMenu, 1056, false, 0, {}},
        {C::English, C::LanguageMenu, 1057, false, 0, {}},
        {C::HelpMenu, C::None, 1060, false, 0, {}},
        {C::HelpContents, C::HelpMenu, 1061, false, 8, "Hilfe", "F1"},
        {C::UserManual, C::HelpMenu, 1065, false, 0, {}},
        {C::MakerWebPage, C::HelpMenu, 1064, true, 0, {}},
        {C::About, C::HelpMenu, 1063, true, 0, {}},
    };
    return entries;
}

// The cases are the buttons 1 to 9 of the table above, each naming the same command as its entry.
// For example, button 3 joins the Process text and the Documents text with a space. A number
// without a case, 0 included, gives an empty tip.
QString ToolBarToolTip(int button) {
    switch (button) {
        case 1:
            return GetText(Text::Client1001);
        case 2:
            return GetText(Text::BackupRestore) + ' ' + GetText(Text::BackUpClient);
        case 3:
            return GetText(Text::Process) + ' ' + GetText(Text::Documents1021);
        case 4:
            return GetText(Text::Process) + ' ' + GetText(Text::Items1022);
        case 5:
            return GetText(Text::Process) + ' ' + GetText(Text::Addresses1023);
        case 6:
            return GetText(Text::Process) + ' ' + GetText(Text::DocumentTemplates);
        case 7:
            return GetText(Text::PostTransactions);
        case 8:
            return GetText(Text::Help1060) + ' ' + GetText(Text::Contents);
        case 9:
            return GetText(Text::Exit);
        default:
            return {};
    }
}

bool MainCommandAvailable(MainCommand command) {
    using C = MainCommand;
    // The function keeps no state. The menu group and the built commands fall through to the same
    // true, and the split into two groups only shows which is which.
    switch (command) {
        // Menus are always there; their entries say whether they can be used.
        case C::FileMenu:
        case C::BackupMenu:
        case C::ImportMenu:
        case C::ExportMenu:
        case C::ProcessMenu:
        case C::ReportsMenu:
        case C::OptionsMenu:
        case C::LanguageMenu:
        case C::HelpMenu:
        // Commands whose function is built.
        case C::Client:
        case C::OwnCompany:
        case C::Backup:
        case C::Restore:
        case C::DataDirectory:
        case C::AuxiliaryTables:
        case C::Addresses:
        case C::Items:
        case C::Documents:
        case C::DocumentTemplates:
        case C::DefaultInputs:
        case C::StockAccounting:
        case C::MailMerge:
        case C::Inventory:
        case C::CollectiveInvoice:
        case C::Post:
        case C::ImportItems:
        case C::ImportAddresses:
        case C::ExportItems:
        case C::ExportAddresses:
        case C::SalesPerItem:
        case C::SalesPerCustomer:
        case C::Exit:
        case C::German:
        case C::English:
        case C::HelpContents:
        case C::UserManual:
        case C::MakerWebPage:
        case C::About:
            return true;
        // Only None reaches the default now; a command added to MainCommand stays unavailable
        // until it is listed above.
        default:
            return false;
    }
}
