#include "templates/DocumentMail.h"

#include <QStringList>
#include <QTextDocument>

#include "core/FileNames.h"
#include "core/TextTable.h"
#include "platform/RtfWriter.h"

namespace {

constexpr int kAttachmentFileText = 1739;
constexpr int kSubjectText = 1740;
constexpr int kBodyStartText = 1741;
constexpr int kBodyEndText = 1742;
constexpr int kMarginHintText = 1743;

QString joinedNonBlank(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept.append(part.trimmed());
    return kept.join(QLatin1Char(' '));
}

}  // namespace

QString DocumentMailAttachmentPath(const QString& dataDirectory) {
    return ResolveFileName(dataDirectory, GetText(kAttachmentFileText));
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

QString DocumentMailBody(const QString& documentNumber) {
    // Line feed before carriage return, in this order, as the covering text has always had it.
    return GetText(kBodyStartText) + QLatin1Char(' ') + documentNumber.trimmed() +
           QLatin1Char(' ') + GetText(kBodyEndText) + QStringLiteral("\n\r") +
           GetText(kMarginHintText);
}

MailMessage ComposeDocumentMail(const DocumentMailAddress& address, const QString& documentNumber,
                                const QString& dataDirectory) {
    MailMessage message;
    message.recipient = DocumentMailRecipient(address);
    message.subject = GetText(kSubjectText);
    message.body = DocumentMailBody(documentNumber);
    message.attachmentPath = DocumentMailAttachmentPath(dataDirectory);
    return message;
}

bool MailDocument(const QTextDocument& document, const DocumentMailAddress& address,
                  const QString& documentNumber, const QString& dataDirectory) {
    const MailMessage message = ComposeDocumentMail(address, documentNumber, dataDirectory);
    QString error;
    if (!RtfWriter::writeFile(document, message.attachmentPath, &error))
        return false;
    return HandMessageToMailProgram(message, dataDirectory);
}
