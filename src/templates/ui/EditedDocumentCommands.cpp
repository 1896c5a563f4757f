/*
 * Runs the editor's file commands: each asks for a path through the dialog service, hands it to
 * EditedDocument's writeRtf, writePdf or load, and shows the write's message, returning whether
 * anything was written.
 */
#include "templates/ui/EditedDocumentCommands.h"

#include "core/DialogService.h"
#include "core/SaveFileDialog.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "templates/EditedDocument.h"

namespace {

const QString kRtfFilter = QStringLiteral("rtf (*.rtf)");
const QString kPdfFilter = QStringLiteral("PDF (*.pdf)");

// Shows the outcome's message, then passes on whether the write succeeded.
bool told(const EditedDocumentWrite& write) {
    ShowMessage(write.message);
    return write.written;
}

}  // namespace

bool SaveEditedDocument(EditedDocument& edited) {
    // A document without a file, such as a generated preview, goes to Save As.
    if (edited.fileName().isEmpty())
        return SaveEditedDocumentAs(edited);
    return told(edited.writeRtf(edited.fileName()));
}

bool SaveEditedDocumentAs(EditedDocument& edited) {
    FileDialogRequest request;
    request.filters = {kRtfFilter, kPdfFilter};
    const QString path = DialogService::instance().saveFileName(request);
    if (path.isEmpty())
        return false;
    // Letter case is ignored, so "a.PDF" becomes a PDF; any other name, with or without an
    // extension, is written as RTF.
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return told(edited.writePdf(path));
    return told(edited.writeRtf(path));
}

bool SaveEditedDocumentAsPdf(EditedDocument& edited, const QString& proposedName) {
    FileDialogRequest request;
    request.filters = {kPdfFilter};
    request.fileName = proposedName;
    const QString path = AskSaveFileName(request, QStringLiteral("PDF"), QStringLiteral(".pdf"));
    if (path.isEmpty())
        return false;
    return told(edited.writePdf(path));
}

bool ConfirmDiscardEditedDocument(EditedDocument& edited) {
    if (!edited.isChanged())
        return true;
    // Yes lets the caller go on only if the save succeeded; Cancel and any other answer stop it.
    switch (ShowMessage(GetText(Text::DoYouWantSaveYour), MsgButtons::YesNoCancel,
                        MsgIcon::Question, GetText(Text::Question))) {
        case MsgResult::Yes:
            return SaveEditedDocument(edited);
        case MsgResult::No:
            return true;
        default:
            return false;
    }
}

bool OpenEditedDocument(EditedDocument& edited) {
    FileDialogRequest request;
    request.filters = {kRtfFilter};
    const QString path = DialogService::instance().openFileName(request);
    if (path.isEmpty())
        return false;
    edited.load(path);
    // True once a path was chosen.
    return true;
}
