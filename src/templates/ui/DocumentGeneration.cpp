#include "templates/ui/DocumentGeneration.h"

#include <QTextDocument>

#include "clients/DocumentOutputSettings.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentForm.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "templates/DocumentOutput.h"
#include "templates/ui/frmRechnung.h"

namespace {

constexpr int kArchiveFailedText = 243;

}  // namespace

void GenerateDocument(const DocumentPrintJob& job, QWidget* parent) {
    frmRechnung editor(parent);
    // Empty, so that saving the preview asks for a file name instead of overwriting the template.
    editor.setFileName({});

    // A client database that cannot be opened only costs the vendor texts: the lines then show
    // description 1 in their place.
    Database clientDb;
    clientDb.open(CurrentClientDatabase());
    QTextDocument filled;
    const DocumentOutputOutcome outcome = FillDocumentFromTemplate(job, clientDb, filled);
    if (!outcome.ok()) {
        ShowMessage(DocumentOutputMessage(outcome), MsgButtons::Ok, MsgIcon::Critical,
                    GetText(Text::Error));
        return;
    }
    // What stands in the way of the payment code or the electronic invoice is told; the
    // document prints without them.
    for (const QString& notice : outcome.notices)
        ShowMessage(notice, MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Information));
    editor.takeDocument(filled);
    if (KeepDocumentPdf(state().MandNr)) {
        // The preview still opens: the document is stored, only its archive copy is missing.
        const DocumentOutputOutcome filed =
            ArchiveDocumentPdf(*editor.document(), job, state().MandNr);
        if (!filed.ok())
            ShowMessage(
                GetText(kArchiveFailedText) + QLatin1Char('\n') + DocumentOutputMessage(filed),
                MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Warning));
    }
    // The preview can be made again from the stored document at any time: closing it unchanged
    // asks nothing; an edit marks it changed as in any document.
    editor.clearChanged();
    editor.setCaption(GetText(Text::Preview));
    editor.setPreviewMode();

    const DocumentHeader& h = job.header;
    editor.setMailAddressee({h.Name, h.Vorname, h.Firma, job.eMail}, h.DokNr);
    editor.setDocumentTitle(DocumentFileTitle(job));
    editor.caretToStart();
    editor.showModal();
}
