#pragma once

#include <QWidget>
#include <array>

#include "clients/ClientRow.h"
#include "documents/DocumentForm.h"
#include "documents/DocumentSave.h"
#include "documents/DocumentTotals.h"
#include "documents/LineContext.h"
#include "documents/StoredDocument.h"
#include "masterdata/AddressTakeOver.h"
#include "store/Database.h"

class DocumentAddressFrame;
struct DocumentFill;
class LineList;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class RemindedInvoiceField;
class VatTotalsPanel;

// The document entry form: one window in which documents of every type are entered, changed,
// saved and started on their way to print. Modeless; it opens its own connections to the
// client and directory databases and keeps them while it is open.
class frmDokument : public QWidget {
    Q_OBJECT
public:
    explicit frmDokument(QWidget* parent = nullptr);
    ~frmDokument() override;

    // Windows that fill the form call these afterwards, in this order.
    void ShowControls();
    void CheckIfEnableAdd();
    void CheckIfReadyforDoc();

    void HideControls();
    void EmptyFields();
    void HideMwStTotals();

    LineList& lines() { return *lines_; }
    const DocumentTotals& totals() const { return totals_; }
    SaveMode mode() const { return mode_; }
    QString lastDocumentNumber() const { return lastNumber_; }
    // The header as the fields hold it now.
    DocumentHeader currentHeader() const;

    // The one entry point for windows that fill the form (the inventory report's orders; the
    // document list and the collective invoice too): when the user is entering a document,
    // asks (question 160) whether to discard it, and returns false when not. Otherwise begins
    // a new document as "Neu" does, takes the template, the invoice address with its sales
    // area, the delivery address, delivery date and remark where given, and the lines, and
    // recomputes every line and the totals.
    bool fillDocument(const DocumentFill& fill);
    // Whether a document is being entered or changed and not yet saved.
    bool entering() const;
    // Reads the client's templates and their types again (after the template list changed
    // them), keeping the document on screen and its template where it still exists.
    void reloadTemplates();
    // The number of the stored document the form has open (being changed, or shown after
    // saving); 0 when none.
    int openDocumentNumber() const;

signals:
    // The "..." beside the number: the document list is to be opened.
    void documentListRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void applyTexts();
    void loadLists();
    void refillCombo(QComboBox* combo, const QStringList& values);

    void newDocument();
    void fillStored(const StoredDocument& document, StoredDocumentUse use);
    // Shows the filled document with these lines (computed anew or taken as they are).
    void takeLines(const QList<QStringList>& lines, bool recompute);
    void cancelDocument();
    void setTemplateQuietly(const QString& name);
    // The reminded invoice's field shows for payment reminders only, offering the invoices of
    // the invoice address.
    void showRemindedInvoice();
    // The type a template produces; for the stored document's own template, the type it is
    // stored with when the template names none (its file or row was deleted).
    QString templateType(const QString& name) const;
    void chooseTemplate(const QString& name);
    void chooseAddress(DocumentAddressSide side);
    void applyTakeOver(const DocumentTakeOver& takeOver);
    void addItem();
    void deleteLine();
    void lineChanged(const QModelIndex& topLeft);
    void currentLineChanged(const QModelIndex& current);
    bool saveDocument();
    void printDeliveryNote();
    void openAuxiliaryTables(int tab);

    LineContext lineContext() const;
    void recomputeTotals();
    void updateSaveCommand(bool warn);
    void warnUndefinedType();
    void coverNumber(bool covered);
    void setDocumentEditable(bool editable);
    void focusField(QLineEdit* field);

    Database client_;
    Database directory_;
    // The client's defaults and last document number, read once when the form opens.
    ClientRow defaults_;
    TemplateTypes templateTypes_;
    QString lastNumber_;

    LineList* lines_ = nullptr;
    DocumentTotals totals_;

    // Controls.
    QLabel* lblDokNr_ = nullptr;
    QStackedWidget* numberCover_ = nullptr;
    QLineEdit* txtboxDokNr_ = nullptr;
    QPushButton* cmdDokListe_ = nullptr;
    QLabel* lblVorlage_ = nullptr;
    QComboBox* comboVorlage_ = nullptr;
    QLabel* lblDatum_ = nullptr;
    QLineEdit* txtboxDokDat_ = nullptr;
    DocumentAddressFrame* billing_ = nullptr;
    DocumentAddressFrame* delivery_ = nullptr;
    QGroupBox* frameLieferung_ = nullptr;
    QList<QLabel*> deliveryLabels_;
    QLineEdit* txtboxLiefDat_ = nullptr;
    QComboBox* comboVersandart_ = nullptr;
    QPushButton* cmdVersandart_ = nullptr;
    QLineEdit* txtboxIBestellung_ = nullptr;
    QLineEdit* txtboxIZeichen_ = nullptr;
    QLineEdit* txtboxUZeichen_ = nullptr;
    QLineEdit* txtboxBemerkung_ = nullptr;
    QGroupBox* frameZahlung_ = nullptr;
    QComboBox* comboZahlung_ = nullptr;
    QPushButton* cmdZahlung_ = nullptr;
    QTableView* grid_ = nullptr;
    VatTotalsPanel* vatPanel_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblTotalDok_ = nullptr;
    QLabel* lblEZRef_ = nullptr;
    QLineEdit* txtboxEZRef_ = nullptr;
    RemindedInvoiceField* remindedInvoice_ = nullptr;
    bool controlsShown_ = false;
    QPushButton* cmdNeu_ = nullptr;
    QPushButton* cmdAbbrechen_ = nullptr;
    QPushButton* cmdHinzufuegen_ = nullptr;
    QPushButton* cmdZeileLoeschen_ = nullptr;
    QPushButton* cmdSpeichern_ = nullptr;
    QPushButton* cmdLieferschein_ = nullptr;
    QPushButton* cmdHilfe_ = nullptr;
    QPushButton* cmdSchliessen_ = nullptr;

    // Document state besides the fields.
    SaveMode mode_ = SaveMode::New;
    int storedNumber_ = 0;  // the number the shown document is stored under (0: none)
    QString typeCode_;
    QString templateName_;
    QString storedTemplate_;  // the template and type the shown stored document was saved with
    QString storedType_;
    QString invoiceAddress_;
    QString priceLevel_;
    QString salesArea_;
    QString discount_;
    QString eMail_;
    QString debiKto_;
    std::array<QString, 4> userFields_;

    bool printout_ = false;        // a delivery-note printout is running
    bool chooseTemplate_ = false;  // the user is to choose one of several delivery notes
    QString rememberedInvoiceTemplate_;
    QString deliveryNoteTemplate_;
    bool editable_ = true;      // false while a saved document is shown
    bool recomputing_ = false;  // line changes made by the computations themselves
    bool typeWarned_ = false;   // the undefined-type message was shown in this turn
};
