#pragma once

#include <QString>
#include <QStringList>

class Database;
class QTextDocument;
struct DocumentPrintJob;

// A saved document made printable from its template, without any window: what the preview
// shows, the PDF it saves, the archive copy and the window-less generation all come from here.

struct DocumentOutputOutcome {
    enum class Status {
        Ok,
        TemplateMissing,  // the template file is missing or cannot be read (text 190)
        NotWritten,       // the PDF could not be written: `error` says why
    };
    Status status = Status::Ok;
    QString path;  // the template (TemplateMissing) or the PDF (NotWritten, Ok)
    QString error;
    // What the user should know although the document was made: a payment reference that
    // could not be stored, an electronic invoice that could not be attached.
    QStringList notices;

    bool ok() const { return status == Status::Ok; }
};

// Loads the job's template into `document` (replacing what it held), removes the placeholders'
// protection and fills it with the job's values, the caret's place left to the caller. The
// client's payment code (QR-bill, EPC) and electronic invoice go with the document as its
// foot band and PDF attachment.
// `clientDb` serves the items' vendor texts; a closed one only costs those (description 1
// stands in their place).
DocumentOutputOutcome FillDocumentFromTemplate(const DocumentPrintJob& job, Database& clientDb,
                                               QTextDocument& document);

// Generates the job's document as FillDocumentFromTemplate does and writes it as PDF to
// `pdfPath`, laid out as printing lays it out. The file is replaced only when written whole.
DocumentOutputOutcome WriteDocumentPdf(const DocumentPrintJob& job, Database& clientDb,
                                       const QString& pdfPath);

// The archive's name of the job's document: "<type>-<number>.pdf" with the type code of what
// is printed (BILLOFDEL for the delivery note of an invoice), "INVOICE-1001.pdf". Empty when
// "<type>-<number>" cannot be a file name (FileNameFaultOf), e.g. for a number with a slash.
QString DocumentArchiveFileName(const DocumentPrintJob& job);

// The name a generated document's own files are proposed under (Save as PDF, printing to a
// file, the saved message): the name of what is printed in the interface language, "-" and the
// number, "Rechnung-2" (English "Invoice-2"; the delivery note of an invoice "Lieferschein-2"),
// made one file name as print dialogs propose it (FileNameProposal). Empty when even that
// cannot be a file name (IsValidFileName).
QString DocumentFileTitle(const DocumentPrintJob& job);

// Files the generated `document` of the job as PDF in the client's archive folder (created
// when missing). An earlier file of the same document is replaced only by a complete new one.
// A document whose archive name is empty is not filed: NotWritten, with the refusal (521).
DocumentOutputOutcome ArchiveDocumentPdf(const QTextDocument& document, const DocumentPrintJob& job,
                                         int clientNumber);

// The message that tells the user an outcome that is not Ok, in the interface language.
QString DocumentOutputMessage(const DocumentOutputOutcome& outcome);
