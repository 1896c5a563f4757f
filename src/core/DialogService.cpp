/*
 * Routes every message, input box and file dialog through one replaceable service object.
 * instance() returns the installed service or a fallback that prints messages to stderr, answers
 * them with the default button and cancels every file dialog. DefaultAnswer maps a request's
 * button set and default index to a result. ShowMessage fills in a title and switches to the
 * normal pointer before handing the request on.
 */
#include "core/DialogService.h"

#include <QList>
#include <cstdio>

#include "core/CursorGuard.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "core/UserMessage.h"

namespace {

class FallbackDialogService : public DialogService {
public:
    MsgResult message(const MessageRequest& request) override {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(request.title),
                     qUtf8Printable(request.prompt));
        return DefaultAnswer(request);
    }
    QString chooseDirectory(const FileDialogRequest&) override { return {}; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
};

DialogService*& installed() {
    // A function-local static starts as no service and is set by install; instance() reads it on
    // every call.
    static DialogService* service = nullptr;
    return service;
}

}  // namespace

QString DialogService::inputText(const InputRequest&) {
    // The base answers every input request as cancelled; a service that asks the user overrides
    // it.
    return {};
}

QString AskText(const QString& prompt, const QString& title, const QString& text) {
    return DialogService::instance().inputText({prompt, title, text});
}

QString AskPassword(const QString& prompt, const QString& title) {
    // The fourth field sets secret, so the box hides what is typed.
    return DialogService::instance().inputText({prompt, title, QString(), true});
}

MsgResult DefaultAnswer(const MessageRequest& request) {
    static const QList<MsgResult> ok{MsgResult::Ok};
    static const QList<MsgResult> okCancel{MsgResult::Ok, MsgResult::Cancel};
    static const QList<MsgResult> abortRetryIgnore{MsgResult::Abort, MsgResult::Retry,
                                                   MsgResult::Ignore};
    static const QList<MsgResult> yesNoCancel{MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    static const QList<MsgResult> yesNo{MsgResult::Yes, MsgResult::No};
    static const QList<MsgResult> retryCancel{MsgResult::Retry, MsgResult::Cancel};
    // Starts at the OK list so a button set the switch does not handle still gets an answer.
    const QList<MsgResult>* answers = &ok;
    switch (request.buttons) {
        case MsgButtons::Ok:
            answers = &ok;
            break;
        case MsgButtons::OkCancel:
            answers = &okCancel;
            break;
        case MsgButtons::AbortRetryIgnore:
            answers = &abortRetryIgnore;
            break;
        case MsgButtons::YesNoCancel:
            answers = &yesNoCancel;
            break;
        case MsgButtons::YesNo:
            answers = &yesNo;
            break;
        case MsgButtons::RetryCancel:
            answers = &retryCancel;
            break;
    }
    // The default index is clamped into the list: -1 gives the first answer, and 5 with YesNo
    // gives No.
    return answers->at(qBound(0, request.defaultButton, int(answers->size()) - 1));
}

DialogService& DialogService::instance() {
    // The fallback lives until the program ends, so its reference stays usable after
    // install(nullptr).
    static FallbackDialogService fallback;
    DialogService* service = installed();
    return service ? *service : fallback;
}

void DialogService::install(DialogService* service) {
    installed() = service;
}

MsgResult ShowMessage(const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title,
                      int defaultButton) {
    // The guard restores the previous pointer when this function returns, after the service has
    // answered.
    NormalCursorGuard normalPointer;
    MessageRequest request;
    request.prompt = prompt;
    // Without a title of its own a message carries the program's name, the same in every
    // language.
    request.title = title.isEmpty() ? GetText(Text::BilanzoInvoice) : title;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    return DialogService::instance().message(request);
}

void ShowMessage(const UserMessage& message) {
    // Empty messages are skipped, so callers can pass a result on without checking it.
    if (!message.isEmpty())
        ShowMessage(message.text, MsgButtons::Ok, message.icon, message.title);
}

void ShowMessages(const QList<UserMessage>& messages) {
    for (const UserMessage& message : messages)
        ShowMessage(message);
}
