/*
 * Puts the document list to work for the entry form that opened it. Edit and the added Klonen
 * command load the chosen document with LoadStoredDocument and hand it to the form through
 * fillDocument, and the list closes when the form takes it. Delete asks first and calls
 * DeleteStoredDocument, but refuses while the form has that number open. The form is held in a
 * QPointer, so once it is destroyed it reads as null, and the list also closes itself on that
 * signal.
 */
#include "documents/ui/frmDokListe.h"

#include <QPushButton>

#include "core/DialogService.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentFill.h"
#include "documents/DocumentList.h"
#include "documents/DocumentSave.h"
#include "documents/ui/frmDokument.h"

namespace {
constexpr int kOpenInEntryForm = 280;
}  // namespace

frmDokListe::frmDokListe(frmDokument* entryForm, QWidget* parent)
    : ListWindow(DocumentListDefinition(), parent), entryForm_(entryForm) {
    setObjectName(QStringLiteral("frmDokListe"));
    cmdKlonen_ = addListCommand(
        "cmdKlonen", 1530, [this] { cloneRecord(); }, cmdEdit);
    // Without an entry form the list still opens, but Edit and Klonen do nothing.
    if (entryForm)
        connect(entryForm, &QObject::destroyed, this, &QWidget::close);
    finishOpening();
}

// An empty or non-numeric key gives 0, which every command here treats as no document chosen.
int frmDokListe::currentNumber() const {
    bool ok = false;
    const int number = currentKey().toInt(&ok);
    return ok ? number : 0;
}

void frmDokListe::editRecord() {
    openInEntryForm(StoredDocumentUse::Edit);
}

void frmDokListe::cloneRecord() {
    openInEntryForm(StoredDocumentUse::Clone);
}

void frmDokListe::openInEntryForm(StoredDocumentUse use) {
    const int number = currentNumber();
    // Nothing happens without an entry form or a chosen document.
    if (!entryForm_ || number == 0)
        return;
    DocumentFill fill;
    fill.stored = LoadStoredDocument(database(), number, use);
    fill.storedUse = use;
    // LoadStoredDocument gives nothing when the header or its lines cannot be read.
    if (!fill.stored) {
        // Deleted by another workstation meanwhile: the list shows what is stored now.
        refresh();
        return;
    }
    // fillDocument returns false when the user keeps the document being entered; the list then
    // stays open.
    if (entryForm_->fillDocument(fill))
        close();
}

void frmDokListe::deleteRecord() {
    const int number = currentNumber();
    if (number == 0)
        return;
    // openDocumentNumber is 0 unless the form is changing a stored document, so a new document in
    // the form never blocks a deletion.
    if (entryForm_ && entryForm_->openDocumentNumber() == number) {
        ShowMessage(GetText(kOpenInEntryForm), MsgButtons::Ok, MsgIcon::Exclamation,
                    GetText(Text::Warning));
        return;
    }
    // Deleting cannot be undone: Enter keeps the document.
    if (ShowMessage(GetText(Text::DoYouReallyWantDeleteRecord), MsgButtons::OkCancel,
                    MsgIcon::Question, GetText(Text::Question), 1) != MsgResult::Ok)
        return;
    // A failure is told; the list shows what is stored either way.
    ShowMessage(DeleteStoredDocument(database(), number).message);
    refresh();
}
