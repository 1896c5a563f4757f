/*
 * DialogService::instance hands out the service passed to install, or a built-in fallback while
 * none is installed. The fallback prints the title and prompt to stderr and answers with the
 * request's default button. Its file dialogs return empty paths. ShowMessage fills a
 * MessageRequest, using the title "Invoice" when none is given, and sends it to the current
 * service while a NormalCursorGuard is alive.
 */
#include "platform/DialogService.h"

#include <cstdio>

#include "platform/CursorGuard.h"

namespace {

class FallbackDialogService : public DialogService {
public:
    MsgResult message(const MessageRequest& request) override {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(request.title),
                     qUtf8Printable(request.prompt));
        switch (request.buttons) {
            case MsgButtons::Ok:
                return MsgResult::Ok;
            case MsgButtons::OkCancel:
                // defaultButton counts the buttons from 0 in the order their names list them. A
                // value of 1 picks the second button, and every other value picks the first.
                return request.defaultButton == 1 ? MsgResult::Cancel : MsgResult::Ok;
            case MsgButtons::AbortRetryIgnore: {
                const MsgResult answers[] = {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
                // qBound clamps the index, so -1 picks Abort and 5 picks Ignore instead of reading
                // outside the array.
                return answers[qBound(0, request.defaultButton, 2)];
            }
            case MsgButtons::YesNoCancel: {
                const MsgResult answers[] = {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
                return answers[qBound(0, request.defaultButton, 2)];
            }
            case MsgButtons::YesNo:
                return request.defaultButton == 1 ? MsgResult::No : MsgResult::Yes;
            case MsgButtons::RetryCancel:
                return request.defaultButton == 1 ? MsgResult::Cancel : MsgResult::Retry;
        }
        return MsgResult::Ok;
    }
    QString chooseDirectory(const FileDialogRequest&) override { return {}; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
};

// Keeps the pointer in a function-local static. install only stores the pointer and does not own
// the service, and install(nullptr) brings the fallback back.
DialogService*& installed() {
    static DialogService* service = nullptr;
    return service;
}

}  // namespace

DialogService& DialogService::instance() {
    static FallbackDialogService fallback;
    DialogService* service = installed();
    return service ? *service : fallback;
}

void DialogService::install(DialogService* service) {
    installed() = service;
}

MsgResult ShowMessage(const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title,
                      int defaultButton) {
    NormalCursorGuard normalPointer;
    MessageRequest request;
    request.prompt = prompt;
    request.title = title.isEmpty() ? QStringLiteral("Invoice") : title;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    return DialogService::instance().message(request);
}
