#pragma once

#include <QPointer>

#include "documents/StoredDocument.h"
#include "masterdata/ui/ListWindow.h"

class frmDokument;

// The document list: every stored document, with the filter, sorting and the saved layout of
// the lists. It works on the entry form that opened it: "Aendern" (or a double click) opens the
// chosen document there for change, "Klonen" begins a new document from it; the list then
// closes. "Löschen" deletes a document with its lines and gives its stock back, unless the entry
// form has it open. The list closes with its entry form.
class frmDokListe : public ListWindow {
    Q_OBJECT
public:
    explicit frmDokListe(frmDokument* entryForm, QWidget* parent = nullptr);

    QPushButton* cloneButton() const { return cmdKlonen_; }

protected:
    void editRecord() override;
    void deleteRecord() override;

private:
    void cloneRecord();
    void openInEntryForm(StoredDocumentUse use);
    int currentNumber() const;

    QPointer<frmDokument> entryForm_;
    QPushButton* cmdKlonen_ = nullptr;
};
