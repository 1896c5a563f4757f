#include "templates/ui/DocumentGeneration.h"

#include <QDir>
#include <QFileInfo>

#include "clients/ClientRow.h"
#include "clients/TemplateFiles.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "documents/DocumentForm.h"
#include "store/Database.h"
#include "templates/DocumentTemplateValues.h"
#include "templates/HybridInvoice.h"
#include "templates/PaymentCode.h"
#include "templates/TemplateFillPasses.h"
#include "templates/ui/frmRechnung.h"

void GenerateDocument(const DocumentPrintJob& job, QWidget* parent) {
    const QString path = TemplatePath(job.templateName);
    frmRechnung editor(parent);
    // Empty, so that saving the preview asks for a file name instead of overwriting the template.
    editor.setFileName({});
    if (!QFileInfo(path).isFile() || !editor.loadFile(path)) {
        ShowMessage(GetText(190) + QLatin1Char(' ') + QDir::toNativeSeparators(path),
                    MsgButtons::Ok, MsgIcon::Critical, GetText(11));
        return;
    }
    editor.Feldschutzroutine(FieldProtectionMode::Unprotect, true);
    editor.setCaption(GetText(1355));
    editor.setPreviewMode();

    // A client database that cannot be opened only costs the vendor texts: the lines then show
    // description 1 in their place.
    Database clientDb;
    clientDb.open(state().clientDatabasePath());
    FillTemplate(*editor.document(), DocumentTemplateValues(job, clientDb));
    // The payment code prints with the document; a reference that cannot be stored is told,
    // as the payment could then not be matched to the invoice.
    Database directoryDb;
    if (directoryDb.open(state().directoryDatabasePath())) {
        const std::optional<ClientRow> client = ReadClientRow(directoryDb, state().MandNr);
        if (client && !AttachPaymentCode(*editor.document(), *client, job.header, clientDb)) {
            ShowMessage(GetText(86) + QLatin1Char('\n') + clientDb.errorText(), MsgButtons::Ok,
                        MsgIcon::Critical, GetText(11));
        }
        // A client who issues electronic invoices sends the hybrid PDF; what stands in the
        // way is told, and the PDF is then the plain one.
        const EInvoiceOutcome einvoice =
            client ? AttachEInvoice(*editor.document(), *client, job.header, clientDb)
                   : EInvoiceOutcome();
        if (!einvoice.ok()) {
            ShowMessage(GetText(einvoice.textNumber) + QLatin1Char(' ') + einvoice.detail,
                        MsgButtons::Ok, MsgIcon::Exclamation, GetText(10));
        }
    }

    const DocumentHeader& h = job.header;
    editor.setMailAddressee({h.Name, h.Vorname, h.Firma, job.eMail}, h.DokNr);
    editor.caretToStart();
    editor.showModal();
}
