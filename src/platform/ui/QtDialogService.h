#pragma once

#include <QPointer>
#include <QScreen>
#include <functional>

#include "core/DialogService.h"

// The dialog service of the running program: Qt message boxes and file dialogs.
class QtDialogService : public DialogService {
public:
    // Runs before every message box and input box. Start-up closes its always-on-top splash
    // here, so that no message opens hidden under it.
    void setBeforeMessage(std::function<void()> hook) { beforeMessage_ = std::move(hook); }
    // The screen for a message or input box that has no window to belong to (start-up: the
    // splash's).
    void setScreen(QScreen* screen) { screen_ = screen; }

    MsgResult message(const MessageRequest& request) override;
    QString chooseDirectory(const FileDialogRequest& request) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString inputText(const InputRequest& request) override;

private:
    std::function<void()> beforeMessage_;
    QPointer<QScreen> screen_;
};
