#pragma once

#include <QString>

#include "platform/MailHandoff.h"

class QTextDocument;

// The invoice address of a document as far as mailing needs it (stored field names).
struct DocumentMailAddress {
    QString Name;
    QString Vorname;
    QString Firma;
    QString eMail;
};

// What the document is attached as. PDF opens everywhere and keeps the page layout; RTF can be
// edited by the customer, who must then set the margins (the covering text says so).
enum class MailAttachmentFormat { Pdf, Rtf };

// The client's choice (clients/DocumentOutputSettings.h): PDF unless RTF is chosen.
MailAttachmentFormat ClientMailAttachmentFormat(int clientNumber);

// The attachment's path: "Anlage.pdf" or "Anlage.RTF" (English "Attachment.pdf",
// "Attachment.RTF") in the data directory, spelled as an existing file of that name is spelled
// on disk.
QString DocumentMailAttachmentPath(const QString& dataDirectory, MailAttachmentFormat format);

// "Name Vorname <eMail>" when the address has a last name, else "Firma <eMail>". Blank parts
// are left out with their separating blank; without an e-mail address the recipient is empty
// (the user fills it in), since "Name <>" would only be refused by the mail program.
QString DocumentMailRecipient(const DocumentMailAddress& address);

// The covering text: "Anbei finden Sie unser Dokument Nr. <number> als .pdf Datei." (current
// language); for RTF "als .rtf Datei.", a line feed and a carriage return, and the hint on the
// page margins.
QString DocumentMailBody(const QString& documentNumber, MailAttachmentFormat format);

// The whole message for a document: recipient, subject "Dokument in der Anlage", body and the
// attachment path in `dataDirectory`.
MailMessage ComposeDocumentMail(const DocumentMailAddress& address, const QString& documentNumber,
                                const QString& dataDirectory, MailAttachmentFormat format);

// What became of mailing a document, or of saving its message as an .eml file instead.
struct DocumentMailOutcome {
    enum class Status {
        Handed,                // the mail program shows the message
        AttachmentNotWritten,  // the document could not be written as the attachment
        NoMailProgram,         // no mail program took the message (none set up, or it failed)
        EmlWritten,            // the message was saved as an .eml file
        EmlNotWritten,         // the .eml file could not be written
    };
    Status status = Status::Handed;
    MailMessage message;  // the message composed, which an .eml file can still carry
    QString path;         // the attachment, or the .eml file
    QString detail;       // why it failed: the writer's reason, or what xdg-email said
};

// Sends `document` by e-mail: writes it in `format` to the attachment path (replacing an earlier
// attachment; a PDF laid out as printing lays it out) and hands the composed message to the user's
// mail program, which shows it for checking and sending.
DocumentMailOutcome MailDocument(const QTextDocument& document, const DocumentMailAddress& address,
                                 const QString& documentNumber, const QString& dataDirectory,
                                 MailAttachmentFormat format);

// Saves `message` with its attachment as an .eml file at `path` (written whole or not at all),
// which mail programs open as a draft: where no mail program took the message.
DocumentMailOutcome SaveDocumentMailAsEml(const MailMessage& message, const QString& path);

// The name proposed for the .eml file: `documentName` ("Rechnung-2") with ".eml", or the
// attachment's name with ".eml" without one.
QString DocumentMailEmlFileName(const QString& documentName, const MailMessage& message);

// The message that tells the outcome in the interface language; empty for Handed. For
// NoMailProgram it is the question whether to save the message as an .eml file (Yes) or to open
// the folder of the attachment (No).
QString DocumentMailOutcomeMessage(const DocumentMailOutcome& outcome);

// The message when the folder of the attachment cannot be opened: where it is.
QString AttachmentFolderMessage(const MailMessage& message);
