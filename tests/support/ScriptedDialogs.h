#pragma once

#include <QList>
#include <QQueue>
#include <QStringList>

#include "core/DialogService.h"

// A dialog service for tests: records every message and answers from a script. Without a
// scripted answer a message gets its default button and a file dialog is cancelled, so no
// test can hang on a modal dialog. Installed for the lifetime of the object.
class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answer(MsgResult result) { answers_.enqueue(result); }
    void answerPath(const QString& path) { paths_.enqueue(path); }
    // The next input box's answer; without one an input box is cancelled.
    void answerText(const QString& text) { texts_.enqueue(text); }
    const QList<InputRequest>& inputs() const { return inputs_; }

    const QList<MessageRequest>& messages() const { return messages_; }
    QStringList prompts() const;
    // True when any message so far contains the text.
    bool shown(const QString& text) const;
    void clear() { messages_.clear(); }

    MsgResult message(const MessageRequest& request) override;
    QString chooseDirectory(const FileDialogRequest& request) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString inputText(const InputRequest& request) override;

private:
    QString nextPath();
    QQueue<MsgResult> answers_;
    QQueue<QString> paths_;
    QQueue<QString> texts_;
    QList<InputRequest> inputs_;
    QList<MessageRequest> messages_;
};
