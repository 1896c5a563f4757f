#pragma once

#include "core/DialogService.h"

// The dialog service of the running program: Qt message boxes and file dialogs.
class QtDialogService : public DialogService {
public:
    MsgResult message(const MessageRequest& request) override;
    QString chooseDirectory(const FileDialogRequest& request) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
};
