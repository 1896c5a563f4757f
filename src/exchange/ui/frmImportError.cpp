/*
 * Shows the faulty lines of an import check in a list and prints them on request. The constructor
 * fills the list and keeps its own copy in lines_. It wires the confirm command to printList and
 * sizes the window to the screen's width before centring it. printList prints lines_ under the
 * erroneous-lines title through the print dialog.
 */
#include "exchange/ui/frmImportError.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "templates/ui/GridPrinterDialog.h"

frmImportError::frmImportError(const QStringList& faultyLines, QWidget* parent)
    : QDialog(parent), lines_(faultyLines) {
    setObjectName(QStringLiteral("frmImportError"));
    setWindowTitle(GetText(Text::ImportFileErroneousLines));

    auto* layout = new QVBoxLayout(this);
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("lstFehler"));
    list->addItems(faultyLines);
    layout->addWidget(list);

    auto* buttons = new QHBoxLayout;
    // The commands carry fixed object names and text ids; the confirm command becomes the print
    // button.
    const DialogCommands commands = AddDialogCommands(this, buttons,
                                                      {.confirmName = "cmdDrucken",
                                                       .confirmText = 2551,
                                                       .cancelName = "cmdSchliessen",
                                                       .cancelText = 20});
    layout->addLayout(buttons);
    connect(commands.confirm, &QPushButton::clicked, this, &frmImportError::printList);
    AddHelpKey(this, 0);

    // As wide as the screen and a sixth of its height lower.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SizeToScreenWidth(this, screen->availableGeometry().height() / 6);
    CentreWindow(this);
}

void frmImportError::printList() {
    // Prints the copy kept at construction, not the contents of the list widget.
    PrintLinesWithDialog(this, GetText(Text::ListErroneousLines), lines_);
}
