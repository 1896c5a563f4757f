#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

// The commands at the foot of a dialog, at the right end of their row and made in this order
// (their tab order): the confirming command, which is the default button; Cancel, which
// rejects the dialog; Help for the dialog's help topic, where the dialog has one. Names and
// texts are the dialog's own.
struct DialogCommandTexts {
    const char* confirmName = "cmdOK";
    int confirmText = 1308;
    const char* cancelName = "cmdCancel";
    int cancelText = 100;
    const char* helpName = nullptr;  // none: no Help command
    int helpTopic = 0;
    // Return always confirms, also while Cancel or Help has the focus (they never become the
    // default button).
    bool returnAlwaysConfirms = false;
};

struct DialogCommands {
    QPushButton* confirm = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};

// Adds a stretch and the commands to `row`; the caller connects the confirming command.
DialogCommands AddDialogCommands(QDialog* dialog, QBoxLayout* row, const DialogCommandTexts& texts);
