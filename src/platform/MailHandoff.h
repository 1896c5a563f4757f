#pragma once

#include <QByteArray>
#include <QString>

// A prepared message that the user checks and sends in their own mail program.
struct MailMessage {
    QString recipient;  // "Name Vorname <address>", "Firma <address>", or empty
    QString subject;
    QString body;            // sent exactly as given, line ends included
    QString attachmentPath;  // empty: no attachment
};

// Hands `message` to the user's mail program, which shows it for checking and sending:
// through xdg-email when it is on the PATH (started detached, every part its own argument),
// otherwise by writing an unsent .eml draft into `emlFolder` (named after the attachment,
// replacing an earlier one) and opening it with the desktop's handler. Returns false when
// neither way could be started; nothing is shown to the user either way.
bool HandMessageToMailProgram(const MailMessage& message, const QString& emlFolder);

// The .eml text of a message: CRLF line ends, "X-Unsent: 1" so that mail programs open it as
// a draft, non-ASCII header text RFC 2047-encoded, a multipart/mixed body with the text as
// UTF-8 and the attachment base64 in lines of 76 characters. Empty when the attachment
// cannot be read (a message without its attachment is of no use).
QByteArray BuildEmlMessage(const MailMessage& message);
