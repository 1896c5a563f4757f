#include "templates/DocumentOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

#include <optional>

#include "clients/ClientFiles.h"
#include "clients/ClientLogo.h"
#include "clients/ClientRow.h"
#include "clients/CurrentClient.h"
#include "clients/DocumentOutputSettings.h"
#include "clients/TemplateFiles.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentForm.h"
#include "documents/DocumentTypes.h"
#include "platform/RichTextPrinter.h"
#include "platform/RtfReader.h"
#include "store/Database.h"
#include "templates/ClientFields.h"
#include "templates/DocumentTemplateValues.h"
#include "templates/FieldProtection.h"
#include "templates/HybridInvoice.h"
#include "templates/PaymentCode.h"
#include "templates/TemplateFillPasses.h"

namespace {

// "<type>-<number>", before the check that it can be a file name.
QString archiveName(const DocumentPrintJob& job) {
    const QString type = job.deliveryNote ? DocumentType::BillOfDelivery : job.header.DokTyp;
    return QStringLiteral("%1-%2").arg(type.trimmed(), job.header.DokNr.trimmed());
}

}  // namespace

namespace {

// The payment code prints with the document; a reference that cannot be stored is told, as the
// payment could then not be matched to the invoice. A client who issues electronic invoices
// sends the hybrid PDF; what stands in the way is told, and the PDF is then the plain one.
void attachPaymentData(QTextDocument& document, const DocumentPrintJob& job,
                       const ClientRow& client, Database& clientDb,
                       DocumentOutputOutcome& outcome) {
    // The delivery note printed from an invoice carries the invoice's type but asks for no
    // payment and is no invoice.
    if (job.deliveryNote)
        return;
    if (!AttachPaymentCode(document, client, job.header, clientDb))
        outcome.notices.append(GetText(Text::UnexpectedErrorOccurred) + QLatin1Char('\n') +
                               clientDb.errorText());
    const EInvoiceOutcome einvoice = AttachEInvoice(document, client, job.header, clientDb);
    if (!einvoice.ok())
        outcome.notices.append(GetText(einvoice.textNumber) + QLatin1Char(' ') + einvoice.detail);
}

}  // namespace

DocumentOutputOutcome FillDocumentFromTemplate(const DocumentPrintJob& job, Database& clientDb,
                                               QTextDocument& document) {
    DocumentOutputOutcome outcome;
    // On a server the template is read from the working copy, brought up to date first; when
    // that fails, the copy at hand serves and the user is told.
    outcome.notices << FileSyncNotices(SyncCurrentClientFiles());
    const QString path = TemplatePath(job.templateName);
    if (!QFileInfo(path).isFile() || !RtfReader::readFile(path, &document).ok) {
        outcome.status = DocumentOutputOutcome::Status::TemplateMissing;
        outcome.path = path;
        return outcome;
    }
    ApplyFieldProtection(&document, FieldProtectionMode::Unprotect);
    TemplateValues values = DocumentTemplateValues(job, clientDb);
    // Without the directory the document prints without the client's data and payment part.
    const std::optional<ClientRow> client = ReadCurrentClientRow();
    if (client)
        values.client = TemplateClientOf(*client, ReadClientLogo(state().MandNr));
    FillTemplate(document, values);
    if (client)
        attachPaymentData(document, job, *client, clientDb, outcome);
    return outcome;
}

DocumentOutputOutcome WriteDocumentPdf(const DocumentPrintJob& job, Database& clientDb,
                                       const QString& pdfPath) {
    QTextDocument document;
    DocumentOutputOutcome outcome = FillDocumentFromTemplate(job, clientDb, document);
    if (!outcome.ok())
        return outcome;
    outcome.path = pdfPath;
    if (!WriteRichTextPdf(document, pdfPath, &outcome.error))
        outcome.status = DocumentOutputOutcome::Status::NotWritten;
    return outcome;
}

QString DocumentArchiveFileName(const DocumentPrintJob& job) {
    const QString name = archiveName(job);
    return IsValidFileName(name) ? name + QStringLiteral(".pdf") : QString();
}

QString DocumentFileTitle(const DocumentPrintJob& job) {
    const QString type = job.deliveryNote ? DocumentType::BillOfDelivery : job.header.DokTyp;
    const DocumentTypeRule* rule = DocumentTypeRuleFor(type.trimmed());
    const QString typeName = rule ? GetText(rule->nameText) : type.trimmed();
    const QString title =
        FileNameProposal(QStringLiteral("%1-%2").arg(typeName, job.header.DokNr.trimmed()));
    return IsValidFileName(title + QStringLiteral(".pdf")) ? title : QString();
}

DocumentOutputOutcome ArchiveDocumentPdf(const QTextDocument& document, const DocumentPrintJob& job,
                                         int clientNumber) {
    DocumentOutputOutcome outcome;
    const QString fileName = DocumentArchiveFileName(job);
    if (fileName.isEmpty()) {
        // A number such as "2026/17" would file the PDF in another folder, or in none.
        outcome.status = DocumentOutputOutcome::Status::NotWritten;
        outcome.error = FileNameRefusalMessage(archiveName(job));
        return outcome;
    }
    const QString folder = DocumentArchiveFolder(clientNumber);
    outcome.path = QDir(folder).filePath(fileName);
    QDir().mkpath(folder);
    if (!WriteRichTextPdf(document, outcome.path, &outcome.error))
        outcome.status = DocumentOutputOutcome::Status::NotWritten;
    else
        outcome.notices << FileSyncNotices(SyncCurrentClientFiles());
    return outcome;
}

QString DocumentOutputMessage(const DocumentOutputOutcome& outcome) {
    switch (outcome.status) {
        case DocumentOutputOutcome::Status::Ok:
            return {};
        case DocumentOutputOutcome::Status::TemplateMissing:
            return TemplateMissingMessage(outcome.path);
        case DocumentOutputOutcome::Status::NotWritten:
            // The writer's text names the file.
            return outcome.error;
    }
    return {};
}
