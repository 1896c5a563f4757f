/*
 * Writes the editor's QTextDocument to an RTF or PDF file and reads an RTF file back into it. Each
 * write ends in an EditedDocumentWrite: on failure it carries an error message naming the path,
 * and on success only the written flag. Only a successful RTF write clears the changed mark.
 */
#include "templates/EditedDocument.h"

#include <QDir>
#include <QTextDocument>

#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/RichTextPrinter.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

namespace {

EditedDocumentWrite notWritten(const QString& path) {
    EditedDocumentWrite outcome;
    // The path follows the error text in the platform's own separators.
    outcome.message = {GetText(Text::ErrorWritingFile) + QDir::toNativeSeparators(path),
                       MsgIcon::Critical, GetText(Text::Error)};
    return outcome;
}

EditedDocumentWrite written() {
    EditedDocumentWrite outcome;
    outcome.written = true;
    return outcome;
}

}  // namespace

EditedDocumentWrite EditedDocument::writeRtf(const QString& path) {
    QString error;
    if (!RtfWriter::writeFile(*document_, path, &error))
        return notWritten(path);
    // Cleared only after the file was written, so a failed save leaves the document marked as
    // unsaved.
    changed_ = false;
    return written();
}

EditedDocumentWrite EditedDocument::writePdf(const QString& path) {
    QString error;
    if (!WriteRichTextPdf(*document_, path, &error))
        return notWritten(path);
    return written();
}

bool EditedDocument::load(const QString& path) {
    // Reads into the document the editor shows; only the reader's ok flag is passed on.
    return RtfReader::readFile(path, document_).ok;
}
