#pragma once

#include <QString>
#include <QStringList>

// Every message box, question and file or folder dialog of the program goes through one
// service, so that tests can answer them by script instead of a person clicking.

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageRequest {
    QString prompt;
    QString title;  // the shown title; never empty (ShowMessage puts in "Invoice")
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0;  // 0-based index of the default button
};

struct FileDialogRequest {
    QString title;
    QString directory;    // where the dialog starts
    QString fileName;     // proposed file name (save dialogs)
    QStringList filters;  // e.g. "Text files (*.txt)"
};

struct InputRequest {
    QString prompt;
    QString title;
    QString text;         // the proposed answer
    bool secret = false;  // a password: the box shows no letters
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual MsgResult message(const MessageRequest& request) = 0;
    // Each returns the empty text when the user cancels.
    virtual QString chooseDirectory(const FileDialogRequest& request) = 0;
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    // A one-line answer typed by the user; the empty text when cancelled (the base cancels).
    virtual QString inputText(const InputRequest& request);

    // The service in use. Without an installed one, messages are written to stderr and
    // answered with the default button; file dialogs are cancelled.
    static DialogService& instance();
    // Installs a service (not owned); nullptr returns to the fallback.
    static void install(DialogService* service);
};

// The answer a message gets when its default button is pressed (also the answer of the
// fallback service, which has nobody to ask).
MsgResult DefaultAnswer(const MessageRequest& request);

// Asks for a one-line text through the service (an input box); empty when cancelled.
QString AskText(const QString& prompt, const QString& title, const QString& text = QString());
// The same for a password, shown as it is typed without its letters.
QString AskPassword(const QString& prompt, const QString& title);

// Shows a message box through the service with the normal mouse pointer and restores the
// previous pointer afterwards. A message without a title shows the application title "Invoice".
MsgResult ShowMessage(const QString& prompt, MsgButtons buttons = MsgButtons::Ok,
                      MsgIcon icon = MsgIcon::None, const QString& title = QString(),
                      int defaultButton = 0);

struct UserMessage;
// Shows a message that logic handed back (OK button); nothing when it is empty.
void ShowMessage(const UserMessage& message);
// Shows each in turn.
void ShowMessages(const QList<UserMessage>& messages);
