/*
 * Builds the OK, Close and Help row of an exchange window in its own horizontal layout and adds it
 * after an 8-pixel gap to the given vertical layout, returning the commands AddDialogCommands
 * created.
 */
#include "exchange/ui/ExchangeCommands.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DialogCommands AddExchangeCommands(QDialog* dialog, QVBoxLayout* layout, int helpTopic) {
    auto* row = new QHBoxLayout;
    const DialogCommands commands = AddDialogCommands(dialog, row,
                                                      {.confirmText = 1308,
                                                       .cancelName = "cmdSchliessen",
                                                       .cancelText = 20,
                                                       .helpName = "cmdHilfe",
                                                       .helpTopic = helpTopic});
    layout->addSpacing(8);
    layout->addLayout(row);
    return commands;
}
