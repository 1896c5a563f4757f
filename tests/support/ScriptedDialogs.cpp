/*
 * Stands in for every dialog while the object lives. Each request is answered from a queue the
 * test filled beforehand, first in first out. Messages and input boxes are recorded for later
 * checks.
 */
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

// Matches substrings, so shown("saved") also finds "Invoice saved.".
bool ScriptedDialogs::shown(const QString& text) const {
    for (const MessageRequest& m : messages_) {
        if (m.prompt.contains(text))
            return true;
    }
    return false;
}

MsgResult ScriptedDialogs::message(const MessageRequest& request) {
    // Recorded before it is answered, so a message that got its default answer still shows in
    // prompts().
    messages_.append(request);
    if (!answers_.isEmpty())
        return answers_.dequeue();
    return DefaultAnswer(request);
}

QString ScriptedDialogs::nextPath() {
    // All three file dialogs share this one queue; once it is empty they return an empty path.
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

QString ScriptedDialogs::inputText(const InputRequest& request) {
    inputs_.append(request);
    return texts_.isEmpty() ? QString() : texts_.dequeue();
}
