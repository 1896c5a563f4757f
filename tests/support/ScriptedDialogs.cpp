#include "support/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs() {
    DialogService::install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    DialogService::install(nullptr);
}

QStringList ScriptedDialogs::prompts() const {
    QStringList list;
    for (const MessageRequest& m : messages_)
        list << m.prompt;
    return list;
}

bool ScriptedDialogs::shown(const QString& text) const {
    for (const MessageRequest& m : messages_) {
        if (m.prompt.contains(text))
            return true;
    }
    return false;
}

MsgResult ScriptedDialogs::message(const MessageRequest& request) {
    messages_.append(request);
    if (!answers_.isEmpty())
        return answers_.dequeue();
    switch (request.buttons) {
        case MsgButtons::Ok:
            return MsgResult::Ok;
        case MsgButtons::OkCancel:
            return request.defaultButton == 1 ? MsgResult::Cancel : MsgResult::Ok;
        case MsgButtons::AbortRetryIgnore: {
            const MsgResult r[] = {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
            return r[qBound(0, request.defaultButton, 2)];
        }
        case MsgButtons::YesNoCancel: {
            const MsgResult r[] = {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
            return r[qBound(0, request.defaultButton, 2)];
        }
        case MsgButtons::YesNo:
            return request.defaultButton == 1 ? MsgResult::No : MsgResult::Yes;
        case MsgButtons::RetryCancel:
            return request.defaultButton == 1 ? MsgResult::Cancel : MsgResult::Retry;
    }
    return MsgResult::Ok;
}

QString ScriptedDialogs::nextPath() {
    return paths_.isEmpty() ? QString() : paths_.dequeue();
}

QString ScriptedDialogs::chooseDirectory(const FileDialogRequest&) {
    return nextPath();
}
QString ScriptedDialogs::openFileName(const FileDialogRequest&) {
    return nextPath();
}
QString ScriptedDialogs::saveFileName(const FileDialogRequest&) {
    return nextPath();
}
