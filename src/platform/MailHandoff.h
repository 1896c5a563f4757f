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

// What became of a message handed to the mail program.
struct MailHandoffResult {
    bool handed = false;  // the mail program took the message
    // When it did not: what xdg-email wrote or why it could not be started; empty when it is
    // missing or said nothing.
    QString detail;
};

// How long xdg-email is waited for. It exits as soon as it has handed the message on, or at
// once when it finds no mail program; some mail programs keep it running until they are
// closed, and one still running after this long has shown the message.
inline constexpr int XdgEmailWaitMs = 5000;

// Hands `message` to the user's mail program through xdg-email, which shows it for checking
// and sending. xdg-email is run without a shell, every part of the message its own argument,
// and waited for: a missing xdg-email, one that cannot be started and one that exits with a
// failure (no mail program set up: "xdg-email: no method available") give handed false.
MailHandoffResult HandMessageToMailProgram(const MailMessage& message);

// Writes the .eml text of `message` (BuildEmlMessage) to `path`, replacing a file there only
// when written whole. False with the reason when the attachment cannot be read or the file
// cannot be written.
bool WriteEmlMessage(const MailMessage& message, const QString& path, QString* error);

// The .eml text of a message: CRLF line ends, "X-Unsent: 1" so that mail programs open it as
// a draft, non-ASCII header text RFC 2047-encoded, a multipart/mixed body with the text as
// UTF-8 and the attachment base64 in lines of 76 characters. Empty when the attachment
// cannot be read (a message without its attachment is of no use).
QByteArray BuildEmlMessage(const MailMessage& message);
