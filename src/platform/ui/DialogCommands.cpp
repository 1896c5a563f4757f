/*
 * Builds a dialog's foot row of commands, named and texted from a DialogCommandTexts, and wires
 * Cancel and Help. The confirming command is left for the caller to connect.
 */
#include "platform/ui/DialogCommands.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

#include "core/TextTable.h"
#include "platform/Help.h"

namespace {

QPushButton* command(QDialog* dialog, const char* name, int text) {
    auto* button = new QPushButton(GetText(text), dialog);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

DialogCommands AddDialogCommands(QDialog* dialog, QBoxLayout* row,
                                 const DialogCommandTexts& texts) {
    DialogCommands commands;
    commands.confirm = command(dialog, texts.confirmName, texts.confirmText);
    commands.confirm->setDefault(true);
    commands.cancel = command(dialog, texts.cancelName, texts.cancelText);
    if (texts.helpName)
        commands.help = command(dialog, texts.helpName, 30);

    row->addStretch();
    // A dialog without Help has a null entry here, and it is skipped.
    for (QPushButton* button : {commands.confirm, commands.cancel, commands.help}) {
        if (!button)
            continue;
        // The confirming command keeps its auto-default. The others lose theirs only on request,
        // so that Return, pressed while they have focus, still confirms.
        if (button != commands.confirm && texts.returnAlwaysConfirms)
            button->setAutoDefault(false);
        row->addWidget(button);
    }

    QObject::connect(commands.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    if (commands.help) {
        QObject::connect(commands.help, &QPushButton::clicked, dialog,
                         [topic = texts.helpTopic] { ShowHelp(topic); });
    }
    return commands;
}
