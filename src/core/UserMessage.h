#pragma once

#include <QList>
#include <QString>

#include "core/DialogService.h"

// A message that logic hands back to its caller instead of showing it: the window (or the
// window-less run) decides whether and how it reaches the user. Carries what a message box
// needs besides its OK button.
struct UserMessage {
    QString text;
    MsgIcon icon = MsgIcon::None;
    QString title;  // empty: the program's name, as ShowMessage puts it in

    bool isEmpty() const { return text.isEmpty(); }
};

// Several messages in the order the user is to see them.
using UserMessages = QList<UserMessage>;
