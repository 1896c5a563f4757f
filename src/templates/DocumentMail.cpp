/*
 * Composes the e-mail for a document (recipient, subject, covering text, attachment path), writes
 * the document as PDF or RTF to that path, and hands the message to the user's mail program.
 * MailDocument keeps a fixed order: compose, write the attachment, then hand off. A failed write
 * stops it before the mail program is called. When no mail program takes the message, the outcome
 * still carries the composed message, so SaveDocumentMailAsEml can write it as an .eml file.
 * DocumentMailOutcomeMessage turns any outcome into the text shown to the user, and every visible
 * text comes from the text table by number.
 */
#include "templates/DocumentMail.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextDocument>

#include "clients/DocumentOutputSettings.h"
#include "core/FailureTexts.h"
#include "core/FileNames.h"
#include "core/TextTable.h"
#include "platform/RichTextPrinter.h"
#include "platform/RtfWriter.h"

namespace {

// Text-table numbers read through GetText, so every text follows the interface language. PDF has
// its own attachment name and body ending.
constexpr int kAttachmentFileText = 1739;
constexpr int kSubjectText = 1740;
constexpr int kBodyStartText = 1741;
constexpr int kBodyEndText = 1742;
constexpr int kMarginHintText = 1743;
constexpr int kPdfAttachmentFileText = 247;
constexpr int kPdfBodyEndText = 248;
constexpr int kNoMailProgramText = 252;
constexpr int kSaveEmlChoiceText = 253;
constexpr int kOpenFolderChoiceText = 254;
constexpr int kEmlWrittenText = 255;
constexpr int kEmlNotWrittenText = 256;
constexpr int kAttachmentNotWrittenText = 257;
constexpr int kAttachmentFolderText = 258;

// Trims each part, drops the ones left empty and joins the rest with single blanks: {" Muster ", "
// ", "Hans"} gives "Muster Hans".
QString joinedNonBlank(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept.append(part.trimmed());
    return kept.join(QLatin1Char(' '));
}

}  // namespace

// Only a true RTF setting gives Rtf; anything else gives Pdf.
MailAttachmentFormat ClientMailAttachmentFormat(int clientNumber) {
    return MailAttachmentRtf(clientNumber) ? MailAttachmentFormat::Rtf : MailAttachmentFormat::Pdf;
}

// The file name comes from the text table, so it changes with the language and with the format.
QString DocumentMailAttachmentPath(const QString& dataDirectory, MailAttachmentFormat format) {
    return ResolveFileName(dataDirectory,
                           GetText(format == MailAttachmentFormat::Pdf ? kPdfAttachmentFileText
                                                                       : kAttachmentFileText));
}

QString DocumentMailRecipient(const DocumentMailAddress& address) {
    // Without an e-mail address the recipient is empty, whatever name the address has.
    const QString mail = address.eMail.trimmed();
    if (mail.isEmpty())
        return QString();
    // Empty address fields may be stored as a single blank, which is no name.
    const QString name = address.Name.trimmed().isEmpty()
                             ? address.Firma.trimmed()
                             : joinedNonBlank({address.Name, address.Vorname});
    // Name "Muster", Vorname blank gives "Muster <mail>". Name blank with Firma "Muster AG" gives
    // "Muster AG <mail>". If both are blank, only "<mail>" remains.
    const QString bracketed = QLatin1Char('<') + mail + QLatin1Char('>');
    return name.isEmpty() ? bracketed : name + QLatin1Char(' ') + bracketed;
}

QString DocumentMailBody(const QString& documentNumber, MailAttachmentFormat format) {
    // The trimmed number stands between two blanks, joining the start text to the ending text.
    const QString start =
        GetText(kBodyStartText) + QLatin1Char(' ') + documentNumber.trimmed() + QLatin1Char(' ');
    // A PDF keeps its margins: the hint on setting them belongs to RTF only.
    if (format == MailAttachmentFormat::Pdf)
        return start + GetText(kPdfBodyEndText);
    // Line feed before carriage return, in this order, as the covering text has always had it.
    return start + GetText(kBodyEndText) + QStringLiteral("\n\r") + GetText(kMarginHintText);
}

// Only computes the message and touches no file; the attachment path is named here but is written
// by MailDocument.
MailMessage ComposeDocumentMail(const DocumentMailAddress& address, const QString& documentNumber,
                                const QString& dataDirectory, MailAttachmentFormat format) {
    MailMessage message;
    message.recipient = DocumentMailRecipient(address);
    message.subject = GetText(kSubjectText);
    message.body = DocumentMailBody(documentNumber, format);
    message.attachmentPath = DocumentMailAttachmentPath(dataDirectory, format);
    return message;
}

DocumentMailOutcome MailDocument(const QTextDocument& document, const DocumentMailAddress& address,
                                 const QString& documentNumber, const QString& dataDirectory,
                                 MailAttachmentFormat format) {
    DocumentMailOutcome outcome;
    outcome.message = ComposeDocumentMail(address, documentNumber, dataDirectory, format);
    outcome.path = outcome.message.attachmentPath;
    // Both writers report a failure reason in outcome.detail.
    const bool written = format == MailAttachmentFormat::Pdf
                             ? WriteRichTextPdf(document, outcome.path, &outcome.detail)
                             : RtfWriter::writeFile(document, outcome.path, &outcome.detail);
    // Returning here keeps the mail program from opening a message whose attachment was not
    // written.
    if (!written) {
        outcome.status = DocumentMailOutcome::Status::AttachmentNotWritten;
        return outcome;
    }
    const MailHandoffResult handoff = HandMessageToMailProgram(outcome.message);
    if (!handoff.handed) {
        outcome.status = DocumentMailOutcome::Status::NoMailProgram;
        // The handoff's reason replaces the writer's detail. On success the status keeps its
        // default, Handed.
        outcome.detail = handoff.detail;
    }
    return outcome;
}

// Here `path` is the .eml file, not the attachment. The message is kept in the outcome so the
// result text can name it.
DocumentMailOutcome SaveDocumentMailAsEml(const MailMessage& message, const QString& path) {
    DocumentMailOutcome outcome;
    outcome.message = message;
    outcome.path = path;
    outcome.status = WriteEmlMessage(message, path, &outcome.detail)
                         ? DocumentMailOutcome::Status::EmlWritten
                         : DocumentMailOutcome::Status::EmlNotWritten;
    return outcome;
}

QString DocumentMailEmlFileName(const QString& documentName, const MailMessage& message) {
    // An attachment ".../Attachment.pdf" with no document name gives "Attachment.eml".
    const QString name = documentName.isEmpty()
                             ? QFileInfo(message.attachmentPath).completeBaseName()
                             : documentName;
    return name + QStringLiteral(".eml");
}

QString DocumentMailOutcomeMessage(const DocumentMailOutcome& outcome) {
    // The file name is shown with native separators, preceded by a blank. NoMailProgram names no
    // file; it adds the two choices after an empty line.
    const QString detail = TechnicalDetailLine(outcome.detail);
    const QString file = QLatin1Char(' ') + QDir::toNativeSeparators(outcome.path);
    switch (outcome.status) {
        case DocumentMailOutcome::Status::Handed:
            return {};
        case DocumentMailOutcome::Status::AttachmentNotWritten:
            return GetText(kAttachmentNotWrittenText) + file + detail;
        case DocumentMailOutcome::Status::NoMailProgram:
            return GetText(kNoMailProgramText) + detail + QStringLiteral("\n\n") +
                   GetText(kSaveEmlChoiceText) + QLatin1Char('\n') + GetText(kOpenFolderChoiceText);
        case DocumentMailOutcome::Status::EmlWritten:
            return GetText(kEmlWrittenText) + file;
        case DocumentMailOutcome::Status::EmlNotWritten:
            return GetText(kEmlNotWrittenText) + file + detail;
    }
    // Reached only for a status value outside the enum; it then gives no text.
    return {};
}

QString AttachmentFolderMessage(const MailMessage& message) {
    // Names the attachment's folder, not the file, as an absolute path.
    return GetText(kAttachmentFolderText) + QLatin1Char(' ') +
           QDir::toNativeSeparators(QFileInfo(message.attachmentPath).absolutePath());
}
