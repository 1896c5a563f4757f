/*
 * Lets the user choose the client's stock switch from one option for each StockSwitch value. The
 * option preselected is the value read from the database, or the program state's value when the
 * database did not open. OK goes through save, which writes the chosen value and closes the dialog
 * only on success. A failed write, or a closed database, shows the database's error text and keeps
 * the dialog open.
 */
#include "accounting/ui/frmLagerVerbuchung.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "accounting/StockSwitch.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/HelpTopics.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {
constexpr int kHelpTopic = HelpTopic::frmLagerVerbuchung;
}

frmLagerVerbuchung::frmLagerVerbuchung(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLagerVerbuchung"));
    setWindowTitle(StripAmpersands(GetText(Text::InventoryAccounting1054)));
    OpenDatabaseOrReport(db_, CurrentDirectoryDatabase());

    auto* layout = new QVBoxLayout(this);
    // Without an open database the state's value only preselects an option; save will still refuse
    // to store it.
    const int current =
        db_.isOpen() ? ReadStockSwitch(db_, state().MandNr) : state().LagerBuchhaltung;
    // options_ has three slots indexed by the value itself, so the loop's range from None to
    // WithWarnings must cover exactly those three indices.
    for (int value = StockSwitch::None; value <= StockSwitch::WithWarnings; ++value) {
        auto* option = new QRadioButton(StockSwitchOptionText(value), this);
        option->setObjectName(QStringLiteral("optLagerVerbuchung%1").arg(value));
        option->setChecked(value == current);
        options_[value] = option;
        layout->addWidget(option);
    }
    // A value stored by hand outside 0-2 selects nothing; "none" is the safe reading.
    if (current < StockSwitch::None || current > StockSwitch::WithWarnings)
        options_[StockSwitch::None]->setChecked(true);

    auto* buttons = new QHBoxLayout;
    QPushButton* cmdOK = AddDialogCommands(this, buttons, {.cancelText = 1134}).confirm;
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmLagerVerbuchung::save);
    AddHelpKey(this, kHelpTopic);
    adjustSize();
    CentreWindow(this);
}

// Returns the value of the first checked option. It falls back to None when no option is checked,
// a case the constructor's default choice already prevents.
int frmLagerVerbuchung::chosenValue() const {
    for (int value = StockSwitch::None; value <= StockSwitch::WithWarnings; ++value) {
        if (options_[value]->isChecked())
            return value;
    }
    return StockSwitch::None;
}

void frmLagerVerbuchung::save() {
    if (!db_.isOpen() || !WriteStockSwitch(db_, state().MandNr, chosenValue())) {
        // The switch decides whether documents move stock: the user must know it was not kept.
        ShowMessage(db_.errorText(), MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
        return;
    }
    accept();
}
