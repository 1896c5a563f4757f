#include "templates/EditedDocument.h"

#include <QDir>
#include <QTextDocument>

#include "core/DialogService.h"
#include "core/SaveFileDialog.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/RichTextPrinter.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

namespace {

const QString kRtfFilter = QStringLiteral("rtf (*.rtf)");
const QString kPdfFilter = QStringLiteral("PDF (*.pdf)");

void showWriteError(const QString& path) {
    ShowMessage(GetText(Text::ErrorWritingFile) + QDir::toNativeSeparators(path), MsgButtons::Ok,
                MsgIcon::Critical, GetText(Text::Error));
}

}  // namespace

bool EditedDocument::save() {
    if (fileName_.isEmpty())
        return saveAs();
    if (!writeRtf(fileName_))
        return false;
    changed_ = false;
    return true;
}

bool EditedDocument::saveAs() {
    FileDialogRequest request;
    request.filters = {kRtfFilter, kPdfFilter};
    const QString path = DialogService::instance().saveFileName(request);
    if (path.isEmpty())
        return false;
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return writePdf(path);
    if (!writeRtf(path))
        return false;
    changed_ = false;
    return true;
}

bool EditedDocument::saveAsPdf(const QString& proposedName) {
    FileDialogRequest request;
    request.filters = {kPdfFilter};
    request.fileName = proposedName;
    const QString path = AskSaveFileName(request, QStringLiteral("PDF"), QStringLiteral(".pdf"));
    if (path.isEmpty())
        return false;
    return writePdf(path);
}

bool EditedDocument::confirmDiscard() {
    if (!changed_)
        return true;
    switch (ShowMessage(GetText(Text::DoYouWantSaveYour), MsgButtons::YesNoCancel,
                        MsgIcon::Question, GetText(Text::Question))) {
        case MsgResult::Yes:
            return save();
        case MsgResult::No:
            return true;
        default:
            return false;
    }
}

bool EditedDocument::open() {
    FileDialogRequest request;
    request.filters = {kRtfFilter};
    const QString path = DialogService::instance().openFileName(request);
    if (path.isEmpty())
        return false;
    load(path);
    return true;
}

bool EditedDocument::load(const QString& path) {
    return RtfReader::readFile(path, document_).ok;
}

bool EditedDocument::writeRtf(const QString& path) {
    QString error;
    if (RtfWriter::writeFile(*document_, path, &error))
        return true;
    showWriteError(path);
    return false;
}

bool EditedDocument::writePdf(const QString& path) {
    QString error;
    if (WriteRichTextPdf(*document_, path, &error))
        return true;
    showWriteError(path);
    return false;
}
