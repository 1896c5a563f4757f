#include "templates/DocumentMail.h"

#include <QStringList>
#include <QTextDocument>

#include "clients/DocumentOutputSettings.h"
#include "core/FileNames.h"
#include "core/TextTable.h"
#include "platform/RichTextPrinter.h"
#include "platform/RtfWriter.h"

namespace {

constexpr int kAttachmentFileText = 1739;
constexpr int kSubjectText = 1740;
constexpr int kBodyStartText = 1741;
constexpr int kBodyEndText = 1742;
constexpr int kMarginHintText = 1743;
constexpr int kPdfAttachmentFileText = 247;
constexpr int kPdfBodyEndText = 248;

QString joinedNonBlank(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept.append(part.trimmed());
    return kept.join(QLatin1Char(' '));
}

}  // namespace

MailAttachmentFormat ClientMailAttachmentFormat(int clientNumber) {
    return MailAttachmentRtf(clientNumber) ? MailAttachmentFormat::Rtf : MailAttachmentFormat::Pdf;
}

QString DocumentMailAttachmentPath(const QString& dataDirectory, MailAttachmentFormat format) {
    return ResolveFileName(dataDirectory,
                           GetText(format == MailAttachmentFormat::Pdf ? kPdfAttachmentFileText
                                                                       : kAttachmentFileText));
}

QString DocumentMailRecipient(const DocumentMailAddress& address) {
    const QString mail = address.eMail.trimmed();
    if (mail.isEmpty())
        return QString();
    // Empty address fields may be stored as a single blank, which is no name.
    const QString name = address.Name.trimmed().isEmpty()
                             ? address.Firma.trimmed()
                             : joinedNonBlank({address.Name, address.Vorname});
    const QString bracketed = QLatin1Char('<') + mail + QLatin1Char('>');
    return name.isEmpty() ? bracketed : name + QLatin1Char(' ') + bracketed;
}

QString DocumentMailBody(const QString& documentNumber, MailAttachmentFormat format) {
    const QString start =
        GetText(kBodyStartText) + QLatin1Char(' ') + documentNumber.trimmed() + QLatin1Char(' ');
    // A PDF keeps its margins: the hint on setting them belongs to RTF only.
    if (format == MailAttachmentFormat::Pdf)
        return start + GetText(kPdfBodyEndText);
    // Line feed before carriage return, in this order, as the covering text has always had it.
    return start + GetText(kBodyEndText) + QStringLiteral("\n\r") + GetText(kMarginHintText);
}

MailMessage ComposeDocumentMail(const DocumentMailAddress& address, const QString& documentNumber,
                                const QString& dataDirectory, MailAttachmentFormat format) {
    MailMessage message;
    message.recipient = DocumentMailRecipient(address);
    message.subject = GetText(kSubjectText);
    message.body = DocumentMailBody(documentNumber, format);
    message.attachmentPath = DocumentMailAttachmentPath(dataDirectory, format);
    return message;
}

bool MailDocument(const QTextDocument& document, const DocumentMailAddress& address,
                  const QString& documentNumber, const QString& dataDirectory,
                  MailAttachmentFormat format) {
    const MailMessage message = ComposeDocumentMail(address, documentNumber, dataDirectory, format);
    QString error;
    const bool written = format == MailAttachmentFormat::Pdf
                             ? WriteRichTextPdf(document, message.attachmentPath, &error)
                             : RtfWriter::writeFile(document, message.attachmentPath, &error);
    if (!written)
        return false;
    return HandMessageToMailProgram(message, dataDirectory);
}
