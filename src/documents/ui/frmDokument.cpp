/*
 * Runs the document entry form: it opens the directory and client databases, builds the controls,
 * and moves between an idle, an entering and a saved state. A document is begun with newDocument
 * or filled from another window by fillDocument (a stored one through fillStored). It is edited
 * line by line, with CalcSteuer recomputing a line and CalcTotals the totals, and saveDocument
 * stores it through DokSpeichern and then hands it to the installed generator. mode_ and
 * storedNumber_ tell a new document from a stored one; recomputing_ keeps the model's change
 * signals from recomputing lines while the form itself writes them. The template's type code
 * decides which commands, fields and checks apply, and an invoice stays on screen after saving for
 * its delivery note.
 */
#include "documents/ui/frmDokument.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "accounting/ui/StockWarningDialogs.h"
#include "clients/TemplateFiles.h"
#include "core/DateText.h"
#include "core/DialogService.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentFill.h"
#include "documents/DocumentNumber.h"
#include "documents/DocumentTypes.h"
#include "documents/ItemLine.h"
#include "documents/LineCalculation.h"
#include "documents/LineList.h"
#include "documents/RemindedInvoice.h"
#include "documents/Repricing.h"
#include "documents/ui/DocumentAddressFrame.h"
#include "documents/ui/RemindedInvoiceField.h"
#include "documents/ui/VatTotalsPanel.h"
#include "masterdata/ui/frmArtikelliste.h"
#include "masterdata/ui/frmHilfstabellen.h"
#include "masterdata/ui/frmKunden.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/ui/ChooserButton.h"
#include "platform/ui/FieldLength.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/Schema.h"

namespace {
constexpr int kHelpTopic = HelpTopic::frmDokument;
constexpr int kShippingTab = 1;
constexpr int kPaymentTermsTab = 4;

// The text and tooltip come later, from applyTexts.
QPushButton* command(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A maxLength of 0 leaves Qt's own length limit in place.
QLineEdit* field(QWidget* parent, const char* name, int maxLength = 0) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}
}  // namespace

frmDokument::frmDokument(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDokument"));
    // The line model must exist before buildControls, which makes it the grid's model and connects
    // to its signals.
    lines_ = new LineList(this);
    buildControls();
    applyTexts();

    // The window is as high as the screen less a margin; the line list takes the rest.
    if (QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // The width is at most 1100 pixels; the height is the available height less a margin of
        // 850 twips.
        resize(qMin(available.width(), 1100), available.height() - TwipsToPixels(850));
    }
    CentreWindow(this);

    // The client database is opened only if the directory database opened.
    const bool opened =
        directory_.open(CurrentDirectoryDatabase()) && client_.open(CurrentClientDatabase());
    if (!opened) {
        // The client's error text is shown when there is one, otherwise the directory's.
        ShowMessage(client_.errorText().isEmpty() ? directory_.errorText() : client_.errorText(),
                    MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
        // The constructor cannot close the window itself, so the close runs from the event loop
        // once construction is over.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Without a client row the defaults are those of an empty ClientRow; the last document number
    // seeds the next proposal.
    defaults_ = ReadClientRow(directory_, state().MandNr).value_or(ClientRow());
    lastNumber_ = defaults_.LetzteDokumentNr;
    loadLists();
    reloadTemplates();
    HideMwStTotals();

    // Idle state: nothing to cancel or delete, the number covered and only the document row shown.
    cmdZeileLoeschen_->setEnabled(false);
    cmdAbbrechen_->setEnabled(false);
    coverNumber(true);
    HideControls();
}

frmDokument::~frmDokument() = default;

void frmDokument::buildControls() {
    // Document row: number with the list button, template, date.
    lblDokNr_ = new QLabel(this);
    txtboxDokNr_ = field(this, "txtboxDokNr", 10);
    const QString decimal = QRegularExpression::escape(DecimalSeparator());
    // The field takes digits, minus signs and the decimal separator; CheckBeforeSave later decides
    // whether the text is a valid number.
    txtboxDokNr_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\\-%1]*").arg(decimal)), txtboxDokNr_));
    lblDokNr_->setBuddy(txtboxDokNr_);
    // Page 0 is an empty framed box that covers the number while the form is idle, page 1 the
    // number field itself; coverNumber switches between them. The fixed height keeps the box as
    // high as the field.
    numberCover_ = new QStackedWidget(this);
    auto* cover = new QFrame(numberCover_);
    cover->setFrameShape(QFrame::Box);
    numberCover_->addWidget(cover);
    numberCover_->addWidget(txtboxDokNr_);
    numberCover_->setFixedHeight(txtboxDokNr_->sizeHint().height());
    cmdDokListe_ = NewChooserButton(this, QStringLiteral("cmdDokListe"));
    lblVorlage_ = new QLabel(this);
    comboVorlage_ = new QComboBox(this);
    comboVorlage_->setObjectName(QStringLiteral("comboVorlage"));
    comboVorlage_->setMinimumContentsLength(20);
    lblVorlage_->setBuddy(comboVorlage_);
    lblDatum_ = new QLabel(this);
    txtboxDokDat_ = field(this, "txtboxDokDat", 10);
    lblDatum_->setBuddy(txtboxDokDat_);
    // Document and delivery date share this set of characters: digits and the locale's date
    // separator.
    const QString dateSeparator = QRegularExpression::escape(state().locale.dateSeparator);
    const QRegularExpression dateChars(QStringLiteral("[0-9%1]*").arg(dateSeparator));
    txtboxDokDat_->setValidator(new QRegularExpressionValidator(dateChars, txtboxDokDat_));

    auto* documentRow = new QHBoxLayout;
    documentRow->addWidget(lblDokNr_);
    documentRow->addWidget(numberCover_, 1);
    documentRow->addWidget(cmdDokListe_);
    documentRow->addSpacing(12);
    documentRow->addWidget(lblVorlage_);
    documentRow->addWidget(comboVorlage_, 2);
    documentRow->addSpacing(12);
    documentRow->addWidget(lblDatum_);
    documentRow->addWidget(txtboxDokDat_, 1);

    // Addresses and delivery data.
    billing_ = new DocumentAddressFrame(QString(), this);
    delivery_ = new DocumentAddressFrame(QStringLiteral("L"), this);
    frameLieferung_ = new QGroupBox(this);
    frameLieferung_->setObjectName(QStringLiteral("frameLieferung"));
    auto* deliveryGrid = new QGridLayout(frameLieferung_);
    txtboxLiefDat_ = field(frameLieferung_, "txtboxLiefDat", 10);
    txtboxLiefDat_->setValidator(new QRegularExpressionValidator(dateChars, txtboxLiefDat_));
    comboVersandart_ = new QComboBox(frameLieferung_);
    comboVersandart_->setObjectName(QStringLiteral("comboVersandart"));
    comboVersandart_->setEditable(true);
    cmdVersandart_ = NewChooserButton(frameLieferung_, QStringLiteral("cmdVersandart"));
    txtboxIBestellung_ = field(frameLieferung_, "txtboxIBestellung", 17);
    txtboxIZeichen_ = field(frameLieferung_, "txtboxIZeichen");
    txtboxUZeichen_ = field(frameLieferung_, "txtboxUZeichen");
    txtboxBemerkung_ = field(frameLieferung_, "txtboxBemerkung", 50);
    LimitToColumn(comboVersandart_, Schema::HEAD(), QStringLiteral("Versandart"));
    LimitToColumn(txtboxIZeichen_, Schema::HEAD(), QStringLiteral("iZeichen"));
    LimitToColumn(txtboxUZeichen_, Schema::HEAD(), QStringLiteral("uZeichen"));
    const QList<QWidget*> deliveryFields = {txtboxLiefDat_,  comboVersandart_, txtboxIBestellung_,
                                            txtboxIZeichen_, txtboxUZeichen_,  txtboxBemerkung_};
    // The order of deliveryFields must match the text numbers in applyTexts. The shipping row
    // holds a layout that puts the chooser button beside the combo.
    for (int row = 0; row < deliveryFields.size(); ++row) {
        auto* label = new QLabel(frameLieferung_);
        label->setBuddy(deliveryFields.at(row));
        deliveryLabels_.append(label);
        deliveryGrid->addWidget(label, row, 0);
        if (deliveryFields.at(row) == comboVersandart_) {
            auto* shipping = new QHBoxLayout;
            shipping->addWidget(comboVersandart_, 1);
            shipping->addWidget(cmdVersandart_);
            deliveryGrid->addLayout(shipping, row, 1);
        } else {
            deliveryGrid->addWidget(deliveryFields.at(row), row, 1);
        }
    }
    // The empty row after the last field takes the spare height, keeping the fields at the top.
    deliveryGrid->setRowStretch(deliveryFields.size(), 1);

    frameZahlung_ = new QGroupBox(this);
    frameZahlung_->setObjectName(QStringLiteral("frameZahlung"));
    comboZahlung_ = new QComboBox(frameZahlung_);
    comboZahlung_->setObjectName(QStringLiteral("comboZahlung"));
    comboZahlung_->setEditable(true);
    LimitToColumn(comboZahlung_, Schema::HEAD(), QStringLiteral("Zahlung"));
    cmdZahlung_ = NewChooserButton(frameZahlung_, QStringLiteral("cmdZahlung"));
    auto* payment = new QHBoxLayout(frameZahlung_);
    payment->addWidget(comboZahlung_, 1);
    payment->addWidget(cmdZahlung_);

    auto* deliveryColumn = new QVBoxLayout;
    deliveryColumn->addWidget(frameLieferung_, 1);
    deliveryColumn->addWidget(frameZahlung_);
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(billing_, 1);
    addressRow->addWidget(delivery_, 1);
    addressRow->addLayout(deliveryColumn, 1);

    // Lines.
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("gridPositionen"));
    grid_->setModel(lines_);
    for (int c = 0; c < LineColumn::Count; ++c)
        grid_->setColumnHidden(c, !IsShownLineColumn(c));
    // The descriptions take the room the figures leave.
    QHeaderView* header = grid_->horizontalHeader();
    for (int c = 0; c < LineColumn::Count; ++c) {
        const bool description = c == LineColumn::Bezeichnung1 || c == LineColumn::Bezeichnung2;
        header->setSectionResizeMode(c,
                                     description ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
    // Rows are the font height plus 6 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);

    // Totals and the payment-slip reference below the lines.
    vatPanel_ = new VatTotalsPanel(this);
    lblTotal_ = new QLabel(this);
    lblTotalDok_ = new QLabel(this);
    lblTotalDok_->setObjectName(QStringLiteral("lblTotalDok"));
    lblTotalDok_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalDok_->setFrameShape(QFrame::Panel);
    lblTotalDok_->setFrameShadow(QFrame::Sunken);
    // Wide enough for the text 9'999'999.99 plus 12 pixels.
    lblTotalDok_->setMinimumWidth(lblTotalDok_->fontMetrics().horizontalAdvance("9'999'999.99") +
                                  12);
    QFont bold = lblTotal_->font();
    bold.setBold(true);
    lblTotal_->setFont(bold);
    lblTotalDok_->setFont(bold);
    lblEZRef_ = new QLabel(this);
    txtboxEZRef_ = field(this, "txtboxEZRefNummer");
    LimitToColumn(txtboxEZRef_, Schema::HEAD(), QStringLiteral("EZRefNummer"));
    lblEZRef_->setBuddy(txtboxEZRef_);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(lblTotal_);
    totalRow->addWidget(lblTotalDok_);
    auto* slipRow = new QHBoxLayout;
    slipRow->addWidget(lblEZRef_);
    slipRow->addWidget(txtboxEZRef_, 1);
    remindedInvoice_ = new RemindedInvoiceField(this);
    auto* totalsColumn = new QVBoxLayout;
    totalsColumn->addLayout(totalRow);
    totalsColumn->addLayout(slipRow);
    totalsColumn->addWidget(remindedInvoice_);
    totalsColumn->addStretch(1);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(vatPanel_, 1);
    bottomRow->addLayout(totalsColumn, 1);

    // Commands.
    cmdNeu_ = command(this, "cmdNeu");
    cmdAbbrechen_ = command(this, "cmdAbbrechen");
    cmdHinzufuegen_ = command(this, "cmdArtikelHinzufuegen");
    cmdZeileLoeschen_ = command(this, "cmdZeileLoeschen");
    cmdSpeichern_ = command(this, "cmdSpeichern");
    cmdLieferschein_ = command(this, "cmdLieferschein");
    cmdHilfe_ = command(this, "cmdHilfe");
    cmdSchliessen_ = command(this, "cmdSchliessen");
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {cmdNeu_, cmdAbbrechen_, cmdHinzufuegen_, cmdZeileLoeschen_})
        commands->addWidget(b);
    commands->addStretch(1);
    for (QPushButton* b : {cmdSpeichern_, cmdLieferschein_, cmdHilfe_, cmdSchliessen_})
        commands->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(documentRow);
    layout->addLayout(addressRow);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottomRow);
    layout->addLayout(commands);

    // Handlers.
    connect(cmdDokListe_, &QPushButton::clicked, this, &frmDokument::documentListRequested);
    // Every text change, also one made by code, only sets the template and its type; a choice made
    // by the user also runs chooseTemplate, with its warnings and re-pricing.
    connect(comboVorlage_, &QComboBox::currentTextChanged, this, &frmDokument::setTemplateQuietly);
    connect(comboVorlage_, &QComboBox::textActivated, this, &frmDokument::chooseTemplate);
    connect(billing_, &DocumentAddressFrame::chooseRequested, this,
            [this] { chooseAddress(DocumentAddressSide::Billing); });
    connect(delivery_, &DocumentAddressFrame::chooseRequested, this,
            [this] { chooseAddress(DocumentAddressSide::Delivery); });
    connect(cmdVersandart_, &QPushButton::clicked, this,
            [this] { openAuxiliaryTables(kShippingTab); });
    connect(cmdZahlung_, &QPushButton::clicked, this,
            [this] { openAuxiliaryTables(kPaymentTermsTab); });
    // A date field left empty becomes today's date when editing finishes.
    for (QLineEdit* date : {txtboxDokDat_, txtboxLiefDat_}) {
        connect(date, &QLineEdit::editingFinished, this, [date] {
            if (date->text().trimmed().isEmpty())
                date->setText(TodayText());
        });
    }
    // Typing in the number or the date re-checks the save command without any warning.
    for (QLineEdit* required : {txtboxDokNr_, txtboxDokDat_})
        connect(required, &QLineEdit::textChanged, this, [this] { updateSaveCommand(false); });
    // A number the cell cannot take is refused before it reaches the line; the cell keeps
    // its value.
    connect(lines_, &LineList::editRefused, this, [](const QString& typed, NumberRefusal refusal) {
        ShowMessage(NumberRefusalMessage(typed, refusal), MsgButtons::Ok, MsgIcon::Exclamation,
                    GetText(Text::Warning));
    });
    // Only the top-left index of a change reaches lineChanged, so only that cell's row is
    // recomputed.
    connect(lines_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { lineChanged(topLeft); });
    // Moving to another row recomputes that row with the present context.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { currentLineChanged(current); });
    connect(cmdNeu_, &QPushButton::clicked, this, &frmDokument::newDocument);
    connect(cmdAbbrechen_, &QPushButton::clicked, this, &frmDokument::cancelDocument);
    connect(cmdHinzufuegen_, &QPushButton::clicked, this, &frmDokument::addItem);
    connect(cmdZeileLoeschen_, &QPushButton::clicked, this, &frmDokument::deleteLine);
    connect(cmdSpeichern_, &QPushButton::clicked, this, [this] { saveDocument(); });
    connect(cmdLieferschein_, &QPushButton::clicked, this, &frmDokument::printDeliveryNote);
    connect(cmdHilfe_, &QPushButton::clicked, this, [] { ShowHelp(kHelpTopic); });
    connect(cmdSchliessen_, &QPushButton::clicked, this, &QWidget::close);
    AddHelpKey(this, kHelpTopic);
    // Ctrl+S saves and Ctrl+N begins a new document, as the buttons do: the button takes the
    // focus first, so that a cell being edited is taken into its line.
    for (const auto& [key, button] :
         {std::pair{QKeySequence::Save, cmdSpeichern_}, std::pair{QKeySequence::New, cmdNeu_}}) {
        // A shortcut does nothing while its button is hidden or disabled.
        connect(new QShortcut(key, this), &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled()) {
                button->setFocus(Qt::ShortcutFocusReason);
                button->click();
            }
        });
    }

    // Text boxes select their whole text when they receive the cursor.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
}

void frmDokument::applyTexts() {
    setWindowTitle(GetText(Text::Document));
    lblDokNr_->setText(GetText(Text::DocumentNo1361));
    cmdDokListe_->setToolTip(GetText(Text::ShowsListDocuments));
    lblVorlage_->setText(GetText(Text::DocumentTemplate));
    comboVorlage_->setToolTip(GetText(Text::ChooseDocumentType));
    lblDatum_->setText(GetText(Text::Date1364));
    billing_->applyTexts(1365);
    delivery_->applyTexts(1357);
    frameLieferung_->setTitle(GetText(Text::Delivery1374));
    // One text per delivery label, in the order of deliveryFields in buildControls.
    const int deliveryTexts[] = {1375, 1376, 1377, 1378, 1379, 1380};
    for (int i = 0; i < deliveryLabels_.size(); ++i)
        deliveryLabels_.at(i)->setText(GetText(deliveryTexts[i]));
    frameZahlung_->setTitle(GetText(Text::PaymentTerms));
    vatPanel_->applyTexts();
    // Each column is at least its caption's width plus 16 pixels and at least the width of
    // 99'999.99 plus 12; the four narrow columns need two thirds of that figure, so a figure of 81
    // gives 54.
    const QFontMetrics metrics(grid_->horizontalHeader()->font());
    const int figure = metrics.horizontalAdvance(QStringLiteral("99'999.99")) + 12;
    for (int c = 0; c < LineColumn::Count; ++c) {
        const QString caption = lines_->headerData(c, Qt::Horizontal).toString();
        const bool narrow = c == LineColumn::MwStProzent || c == LineColumn::Menge ||
                            c == LineColumn::Rabatt || c == LineColumn::Einheit;
        grid_->horizontalHeader()->resizeSection(
            c, qMax(metrics.horizontalAdvance(caption) + 16, narrow ? figure * 2 / 3 : figure));
    }
    lblTotal_->setText(GetText(Text::TotalInclTax));
    lblEZRef_->setText(GetText(Text::PaymentSlipReferenceNo));
    remindedInvoice_->applyTexts();
    cmdNeu_->setText(GetText(Text::New1362));
    cmdNeu_->setToolTip(GetText(Text::StartsNewDocument));
    cmdAbbrechen_->setText(GetText(Text::Cancel100));
    cmdHinzufuegen_->setText(GetText(Text::AddItem));
    cmdHinzufuegen_->setToolTip(GetText(Text::AddsLineItemItemList));
    cmdZeileLoeschen_->setText(GetText(Text::DeleteLine));
    cmdZeileLoeschen_->setToolTip(GetText(Text::DeletesCurrentLine));
    cmdSpeichern_->setText(GetText(Text::SaveShowPrintDocument));
    cmdSpeichern_->setToolTip(GetText(Text::SavesDocumentDatabaseShowsYou));
    cmdLieferschein_->setText(GetText(Text::ShowPrintBillDelivery));
    cmdHilfe_->setText(GetText(Text::Help30));
    cmdSchliessen_->setText(GetText(Text::Close101));
}

void frmDokument::loadLists() {
    refillCombo(comboVersandart_, ReadShippingMethods(client_));
    refillCombo(comboZahlung_, ReadPaymentTerms(client_));
}

// With the signals blocked, clearing and refilling the combo runs neither setTemplateQuietly nor
// chooseTemplate. The former template is chosen again by name; if it is gone, findText gives -1
// and the combo's text is empty.
void frmDokument::reloadTemplates() {
    templateTypes_ = TemplateTypes::read(directory_, state().MandNr);
    const QString current = templateName_;
    const QSignalBlocker quiet(comboVorlage_);
    comboVorlage_->clear();
    comboVorlage_->addItems(DocumentTemplateNames(state().MandNr));
    comboVorlage_->setCurrentIndex(comboVorlage_->findText(current));
    // A changed type applies to the document from now on; a deleted template is chosen anew.
    setTemplateQuietly(comboVorlage_->currentText());
    // The save command is re-checked only while a document is being entered and can be edited.
    if (editable_ && cmdAbbrechen_->isEnabled())
        updateSaveCommand(false);
}

// The present text survives the refill even when the new list no longer holds it, which the
// editable combos allow.
void frmDokument::refillCombo(QComboBox* combo, const QStringList& values) {
    const QString current = combo->currentText();
    combo->clear();
    combo->addItems(values);
    combo->setCurrentText(current);
}

// The selection is made after the focus-in event has been handled, so Qt's own handling of the
// focus change does not undo it.
bool frmDokument::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

// --- Showing and hiding ------------------------------------------------------------------

void frmDokument::ShowControls() {
    // The reminded-invoice field is not in this list; showRemindedInvoice shows it only for a
    // payment reminder.
    for (QWidget* w : std::initializer_list<QWidget*>{
             billing_, delivery_, frameLieferung_, lblVorlage_, comboVorlage_, lblDatum_,
             txtboxDokDat_, frameZahlung_, lblTotal_, lblTotalDok_, grid_, lblEZRef_, txtboxEZRef_})
        w->setVisible(true);
    // showRemindedInvoice reads this flag.
    controlsShown_ = true;
    showRemindedInvoice();
}

void frmDokument::HideControls() {
    // The idle form shows only the document row, so that nothing looks editable.
    for (QWidget* w : std::initializer_list<QWidget*>{
             billing_, delivery_, frameLieferung_, lblVorlage_, comboVorlage_, lblDatum_,
             txtboxDokDat_, frameZahlung_, lblTotal_, lblTotalDok_, grid_, lblEZRef_, txtboxEZRef_})
        w->setVisible(false);
    controlsShown_ = false;
    showRemindedInvoice();
    // Hiding also disables the line, save and delivery-note commands; they are enabled again by
    // the checks that follow a fill or a change.
    for (QPushButton* b : {cmdHinzufuegen_, cmdZeileLoeschen_, cmdSpeichern_, cmdLieferschein_})
        b->setEnabled(false);
}

// The template, dates, shipping and payment terms are left for newDocument to set, and the members
// such as invoiceAddress_ are not touched here.
void frmDokument::EmptyFields() {
    billing_->clear();
    delivery_->clear();
    for (QLineEdit* e :
         {txtboxIBestellung_, txtboxIZeichen_, txtboxUZeichen_, txtboxBemerkung_, txtboxEZRef_})
        e->clear();
    remindedInvoice_->clear();
    lines_->clear();
}

void frmDokument::HideMwStTotals() {
    vatPanel_->hideTotals();
}

void frmDokument::coverNumber(bool covered) {
    numberCover_->setCurrentIndex(covered ? 0 : 1);
}

// --- Commands ------------------------------------------------------------------------------

void frmDokument::newDocument() {
    // Resets the form to an empty new document. The state and members are reset first, so that the
    // template and defaults set further down see a new document with no address.
    mode_ = SaveMode::New;
    storedNumber_ = 0;
    cmdAbbrechen_->setEnabled(true);
    comboVorlage_->setEnabled(true);
    chooseTemplate_ = false;
    printout_ = false;
    // The proposal is derived from the last number used.
    const NumberProposal proposal = ProposedDocumentNumber(lastNumber_);
    txtboxDokNr_->setText(proposal.number);
    ShowMessage(proposal.tooLong);
    invoiceAddress_.clear();
    priceLevel_.clear();
    salesArea_.clear();
    discount_.clear();
    eMail_.clear();
    debiKto_.clear();
    userFields_ = {};
    // Cancel stays enabled; the other commands wait until the document has what they need.
    for (QPushButton* b : {cmdNeu_, cmdDokListe_, cmdLieferschein_, cmdHinzufuegen_,
                           cmdZeileLoeschen_, cmdSpeichern_})
        b->setEnabled(false);
    coverNumber(false);
    setDocumentEditable(true);

    ShowControls();
    EmptyFields();
    // Choosing the default template by index fires currentTextChanged whenever the text changes,
    // which sets templateName_ and typeCode_ through setTemplateQuietly.
    comboVorlage_->setCurrentIndex(comboVorlage_->findText(defaults_.DokTypDefault));
    comboVersandart_->setCurrentText(defaults_.VersandartDefault);
    comboZahlung_->setCurrentText(defaults_.ZahlungsbedDefault);
    txtboxUZeichen_->setText(defaults_.UnserZeichDefault);
    txtboxDokDat_->setText(TodayText());
    txtboxLiefDat_->setText(TodayText());
    HideMwStTotals();
    // With no lines this shows a total of zero and keeps the tax panel hidden.
    recomputeTotals();
    txtboxDokNr_->setFocus();
}

// A new document with neither lines nor an invoice address does not count as being entered, so
// fillDocument replaces it without asking.
bool frmDokument::entering() const {
    return cmdAbbrechen_->isEnabled() && (lines_->rows() > 0 || !invoiceAddress_.isEmpty());
}

// Only a stored document being changed has a number here; a new document, and a stored one that
// has been closed, give 0.
int frmDokument::openDocumentNumber() const {
    return mode_ == SaveMode::Existing ? storedNumber_ : 0;
}

// Fills the form from another window: the user is asked before a document being entered is
// replaced, newDocument then resets everything, and either a stored document or a take-over
// (template, invoice address, optional delivery address, dates and lines) follows.
bool frmDokument::fillDocument(const DocumentFill& fill) {
    if (entering() && ShowMessage(GetText(Text::DocumentBeingEnteredHasNot), MsgButtons::YesNo,
                                  MsgIcon::Question, GetText(Text::Question)) != MsgResult::Yes)
        return false;
    newDocument();
    if (fill.stored) {
        fillStored(*fill.stored, fill.storedUse);
        return true;
    }
    // When the name is not in the combo, the index -1 empties the combo and runs
    // setTemplateQuietly with an empty text; the explicit call after it still sets
    // fill.templateName as the template.
    comboVorlage_->setCurrentIndex(comboVorlage_->findText(fill.templateName));
    setTemplateQuietly(fill.templateName);
    const DocumentFillAddress& address = fill.invoiceAddress;
    invoiceAddress_ = address.address.KundenNr;
    billing_->fill(address.address);
    showRemindedInvoice();
    // The address's other values only where it has them.
    for (int i = 0; i < 4; ++i) {
        if (!address.Benutzerdefiniert[i].isEmpty())
            userFields_[i] = address.Benutzerdefiniert[i];
    }
    if (!address.eMail.isEmpty())
        eMail_ = address.eMail;
    if (!address.DebiKto.isEmpty())
        debiKto_ = address.DebiKto;
    if (!address.VPcode.isEmpty())
        priceLevel_ = address.VPcode;
    if (!address.Konditionen.isEmpty())
        comboZahlung_->setCurrentText(address.Konditionen);
    // The sales area is always taken over, also when it is empty.
    salesArea_ = address.ABCKunde;
    if (!address.PositionenRabatt.isEmpty())
        discount_ = address.PositionenRabatt;
    if (fill.deliveryAddress)
        delivery_->fill(*fill.deliveryAddress);
    if (!fill.LiefDat.isEmpty())
        txtboxLiefDat_->setText(fill.LiefDat);
    if (!fill.Bemerkung.isEmpty())
        txtboxBemerkung_->setText(fill.Bemerkung);
    // These lines are recomputed with the new document's context.
    takeLines(fill.lines, true);
    return true;
}

// Appends the given rows and, with `recompute`, runs CalcSteuer on each. recomputing_ stays set
// during the appends so that the model's dataChanged does not also run lineChanged; the totals are
// computed once at the end.
void frmDokument::takeLines(const QList<QStringList>& lines, bool recompute) {
    ShowControls();
    CheckIfEnableAdd();
    recomputing_ = true;
    for (const QStringList& line : lines) {
        const int row = lines_->appendRow(line);
        if (recompute)
            CalcSteuer(*lines_, row, lineContext(), client_);
    }
    recomputing_ = false;
    recomputeTotals();
    CheckIfReadyforDoc();
    // The filled document can be cancelled.
    cmdAbbrechen_->setEnabled(true);
    updateSaveCommand(false);
    // The fill comes from another window, so the form is brought to the front.
    raise();
    activateWindow();
}

void frmDokument::fillStored(const StoredDocument& document, StoredDocumentUse use) {
    const DocumentHeader& h = document.header;
    if (use == StoredDocumentUse::Edit) {
        // The stored document is changed under its number; its stock moves only when it is
        // saved (DokSpeichern takes the stored effect back and applies the new lines).
        mode_ = SaveMode::Existing;
        // A header number that is not an integer gives 0.
        storedNumber_ = h.DokNr.toInt();
        txtboxDokNr_->setText(h.DokNr);
    }
    // The stored template and type must be set, with mode_ already Existing for Edit, before
    // setTemplateQuietly runs, because templateType falls back on them when the template has no
    // type any more.
    storedTemplate_ = h.DokBezeichnung;
    storedType_ = DocumentTypeCode(h.DokTyp);
    comboVorlage_->setCurrentIndex(comboVorlage_->findText(h.DokBezeichnung));
    setTemplateQuietly(h.DokBezeichnung);
    invoiceAddress_ = h.KdNr;
    priceLevel_ = document.VPcode;
    salesArea_ = document.ABCKunde;
    discount_ = document.PositionenRabatt;
    eMail_ = document.eMail;
    debiKto_ = h.DebiKto;
    userFields_ = {h.Benutzerdefiniert1, h.Benutzerdefiniert2, h.Benutzerdefiniert3,
                   h.Benutzerdefiniert4};
    billing_->fill(StoredAddressBlock(h, false, document.Briefanrede));
    delivery_->fill(StoredAddressBlock(h, true, document.BriefanredeL));
    // An invalid stored date leaves the field empty.
    txtboxDokDat_->setText(h.DokDat.isValid() ? TodayText(h.DokDat, state().locale) : QString());
    txtboxLiefDat_->setText(h.LiefDat.isValid() ? TodayText(h.LiefDat, state().locale) : QString());
    comboVersandart_->setCurrentText(h.Versandart);
    comboZahlung_->setCurrentText(h.Zahlung);
    txtboxIBestellung_->setText(h.iBestellung);
    txtboxIZeichen_->setText(h.iZeichen);
    txtboxUZeichen_->setText(h.uZeichen);
    txtboxBemerkung_->setText(h.Bemerkung);
    txtboxEZRef_->setText(h.EZRefNummer);
    // The invoice address is set first, so the invoices offered are those of this address; the
    // stored number is set after the list has been filled.
    showRemindedInvoice();
    remindedInvoice_->setNumber(h.RechnungNr);
    // The stored amounts are taken as they are; a line is computed again when it is changed.
    takeLines(document.lines, false);
}

// Returns the form to the idle state without storing anything.
void frmDokument::cancelDocument() {
    // Changing a stored document wrote nothing: cancelling has nothing to give back.
    mode_ = SaveMode::New;
    storedNumber_ = 0;
    cmdAbbrechen_->setEnabled(false);
    EmptyFields();
    HideMwStTotals();
    HideControls();
    printout_ = chooseTemplate_ = false;
    cmdNeu_->setEnabled(true);
    cmdDokListe_->setEnabled(true);
    cmdLieferschein_->setEnabled(false);
    // The number is emptied and covered as in the idle state after the constructor.
    txtboxDokNr_->clear();
    coverNumber(true);
}

// Closing shows the parent window again; the close is accepted.
void frmDokument::closeEvent(QCloseEvent* event) {
    if (QWidget* main = parentWidget())
        main->show();
    event->accept();
}

void frmDokument::setDocumentEditable(bool editable) {
    // A saved document is shown, not changed: only the commands of its state stay offered.
    editable_ = editable;
    for (QWidget* w :
         std::initializer_list<QWidget*>{billing_, delivery_, frameLieferung_, frameZahlung_,
                                         txtboxDokDat_, txtboxEZRef_, remindedInvoice_})
        w->setEnabled(editable);
    // A saved document's number can no longer be typed over.
    txtboxDokNr_->setReadOnly(!editable);
    grid_->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                          QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    // Only the disabling is done here; CheckIfEnableAdd and currentLineChanged enable the line
    // commands again.
    if (!editable) {
        cmdHinzufuegen_->setEnabled(false);
        cmdZeileLoeschen_->setEnabled(false);
    }
}

// --- Template ------------------------------------------------------------------------------

void frmDokument::setTemplateQuietly(const QString& name) {
    // Sets the template, its type, the model's document type and the reminded-invoice field,
    // without warnings or re-pricing; this is the path taken by code and by every text change of
    // the combo.
    templateName_ = name;
    typeCode_ = templateType(name);
    lines_->setDocumentType(typeCode_);
    showRemindedInvoice();
}

void frmDokument::showRemindedInvoice() {
    // The invoices are read again each time a payment reminder is shown, so a changed invoice
    // address is reflected.
    const bool reminder = controlsShown_ && typeCode_ == DocumentType::PaymentReminder;
    if (reminder)
        remindedInvoice_->setInvoices(InvoicesOfAddress(client_, invoiceAddress_));
    remindedInvoice_->setVisible(reminder);
}

QString frmDokument::templateType(const QString& name) const {
    // For a stored document whose template has lost its type, the stored type is used while the
    // name matches the stored template's, ignoring case: a stored "Rechnung A" matches the name
    // "rechnung a" and keeps its stored type code.
    const QString type = templateTypes_.typeOf(name);
    if (type.isEmpty() && mode_ == SaveMode::Existing && !storedTemplate_.isEmpty() &&
        name.compare(storedTemplate_, Qt::CaseInsensitive) == 0)
        return storedType_;
    return type;
}

// Gives the undefined-type message once per run of checks; with no template chosen there is
// nothing to warn about.
void frmDokument::warnUndefinedType() {
    // The checks that run one after the other would each repeat the same message.
    if (typeWarned_ || templateName_.isEmpty())
        return;
    typeWarned_ = true;
    // The flag is cleared by a zero-time timer, so a later, separate check can warn again.
    QTimer::singleShot(0, this, [this] { typeWarned_ = false; });
    ShowMessage(UndefinedTemplateTypeMessage(templateName_), MsgButtons::Ok, MsgIcon::Exclamation,
                GetText(Text::Error));
}

// Runs when the user chooses a template. Without a type only the warning follows; while a
// delivery-note template is being chosen only that choice is recorded; otherwise the lines are
// re-priced for the new type and the commands are checked again.
void frmDokument::chooseTemplate(const QString& name) {
    setTemplateQuietly(name);
    if (typeCode_.isEmpty()) {
        warnUndefinedType();
        return;
    }
    if (chooseTemplate_) {
        // The delivery note of a stored invoice is printed from what is stored: choosing its
        // template must not re-price the lines. Another choice is asked about again when the
        // delivery-note command is given.
        if (typeCode_ == DocumentType::BillOfDelivery)
            deliveryNoteTemplate_ = name;
        cmdSpeichern_->setEnabled(false);
        return;
    }
    // Choosing a delivery-note type remembers it for the printout; any other type disables the
    // delivery-note command.
    if (typeCode_ == DocumentType::BillOfDelivery)
        deliveryNoteTemplate_ = name;
    else
        cmdLieferschein_->setEnabled(false);
    recomputing_ = true;
    // AdjustVP re-prices every line; recomputing_ keeps those writes from running lineChanged, and
    // recomputeTotals then computes the totals from the lines again.
    totals_ = AdjustVP(*lines_, lineContext(), invoiceAddress_, client_);
    recomputing_ = false;
    recomputeTotals();
    CheckIfEnableAdd();
    CheckIfReadyforDoc();
}

void frmDokument::CheckIfEnableAdd() {
    // Lines can be added only to an editable document and only when ItemsCanBeAdded accepts the
    // invoice address and the type.
    cmdHinzufuegen_->setEnabled(editable_ && ItemsCanBeAdded(invoiceAddress_, typeCode_));
    if (templateType(templateName_).isEmpty())
        warnUndefinedType();
}

void frmDokument::CheckIfReadyforDoc() {
    updateSaveCommand(true);
}

// Save is enabled by DocumentReadyToSave. An undefined type stops the check there and leaves
// typeCode_ as it was. A type that needs lines disables save and delivery note while there are
// none. Otherwise typeCode_ takes the type, which may be the stored type from templateType, and
// the save caption follows it.
void frmDokument::updateSaveCommand(bool warn) {
    cmdSpeichern_->setEnabled(DocumentReadyToSave(templateName_, txtboxDokNr_->text(),
                                                  txtboxDokDat_->text(), invoiceAddress_, QString(),
                                                  lines_->rows()));
    const QString type = templateType(templateName_);
    if (type.isEmpty()) {
        if (warn)
            warnUndefinedType();
        return;
    }
    if (TypeNeedsLines(type) && lines_->rows() == 0) {
        cmdSpeichern_->setEnabled(false);
        cmdLieferschein_->setEnabled(false);
    }
    typeCode_ = type;
    cmdSpeichern_->setText(GetText(SaveCommandCaptionText(type)));
    // While a delivery-note template is being chosen, save stays disabled whatever the checks
    // gave.
    if (chooseTemplate_)
        cmdSpeichern_->setEnabled(false);
}

// --- Addresses -----------------------------------------------------------------------------

void frmDokument::chooseAddress(DocumentAddressSide side) {
    // The address list is shown modally, named by side; when it is cancelled nothing changes.
    frmKunden list(side == DocumentAddressSide::Billing ? QStringLiteral("frmDokument_Rech")
                                                        : QStringLiteral("frmDokument_Lief"),
                   this);
    if (list.exec() != QDialog::Accepted)
        return;
    const AddressRecord& address = list.chosenAddress();
    // For the invoice side the line discount is set before the take-over, because applyTakeOver
    // re-prices the lines with it.
    if (side == DocumentAddressSide::Billing)
        discount_ = address.PositionenRabatt;
    applyTakeOver(TakeOverForDocument(address, side, delivery_->number()));
}

// The user fields, e-mail, sales area and debtor account are taken from either side's take-over;
// only the invoice side sets the invoice address, price level and payment terms and re-prices the
// lines.
void frmDokument::applyTakeOver(const DocumentTakeOver& takeOver) {
    userFields_ = takeOver.Benutzerdefiniert;
    eMail_ = takeOver.eMail;
    salesArea_ = takeOver.ABCKunde;
    debiKto_ = takeOver.Debitorenkto;
    if (takeOver.billing) {
        invoiceAddress_ = takeOver.KundenNr;
        // Without a price level in the take-over, the former price level stays.
        if (takeOver.VPcode)
            priceLevel_ = QString::number(*takeOver.VPcode);
        comboZahlung_->setCurrentText(takeOver.Konditionen);
        recomputing_ = true;
        // The invoice address and price level must already be set, as AdjustVP and lineContext
        // read them.
        totals_ = AdjustVP(*lines_, lineContext(), invoiceAddress_, client_);
        recomputing_ = false;
        recomputeTotals();
        billing_->fill(takeOver.block);
        // The offered invoices follow the new invoice address.
        showRemindedInvoice();
        if (takeOver.fillDeliveryToo)
            delivery_->fill(takeOver.block);
    } else {
        delivery_->fill(takeOver.block);
    }
    CheckIfEnableAdd();
    CheckIfReadyforDoc();
}

// --- Lines ---------------------------------------------------------------------------------

LineContext frmDokument::lineContext() const {
    // A snapshot of the members at the time of the call: values changed later reach a line only
    // when it is recomputed.
    LineContext context;
    context.salesArea = salesArea_;
    context.priceLevel = priceLevel_;
    context.discount = discount_;
    context.typeCode = typeCode_;
    context.roundToFive = defaults_.OLEVerbindung;
    return context;
}

// A document without VAT groups hides the tax panel; the total is always shown, 0 for no lines.
void frmDokument::recomputeTotals() {
    totals_ = CalcTotals(*lines_);
    if (totals_.groups.isEmpty())
        vatPanel_->hideTotals();
    else
        vatPanel_->showTotals(totals_);
    lblTotalDok_->setText(AmountText(totals_.total));
}

void frmDokument::addItem() {
    // Moving the focus to the list's parent commits an edit still open in a cell.
    grid_->setFocus();
    // The item list gets the template, the invoice address and the addressee shown in the invoice
    // frame.
    const ItemListDocument document{templateName_, invoiceAddress_, billing_->addressee()};
    frmArtikelliste list(QStringLiteral("frmDokument"), document, this);
    if (list.exec() != QDialog::Accepted)
        return;
    // The new line is built with the present context, appended and computed while recomputing_
    // blocks lineChanged.
    recomputing_ = true;
    const int row = lines_->appendRow(NewItemLine(list.chosenItem(), lineContext(), client_));
    CalcSteuer(*lines_, row, lineContext(), client_);
    recomputing_ = false;
    recomputeTotals();
    CheckIfReadyforDoc();
    // The cursor goes to the new line's quantity cell and opens it for editing.
    const QModelIndex quantity = lines_->index(row, LineColumn::Menge);
    grid_->setCurrentIndex(quantity);
    grid_->setFocus();
    grid_->edit(quantity);
}

// Recomputes the changed row unless the form itself is writing the lines or the index is invalid.
void frmDokument::lineChanged(const QModelIndex& topLeft) {
    if (recomputing_ || !topLeft.isValid())
        return;
    recomputing_ = true;
    CalcSteuer(*lines_, topLeft.row(), lineContext(), client_);
    // A price or quantity that takes the line out of the range of amounts is refused.
    const bool refused = !lines_->rowInRange(topLeft.row());
    // The refused edit is undone and the row recomputed, so its amounts again match the value
    // restored.
    if (refused) {
        lines_->undoLastEdit();
        CalcSteuer(*lines_, topLeft.row(), lineContext(), client_);
    }
    recomputing_ = false;
    recomputeTotals();
    // The message comes after recomputing_ is cleared and the totals are updated, so the form is
    // consistent while the message is shown.
    if (refused)
        ShowMessage(GetText(Text::ValueOutRangeAmountsQuantities), MsgButtons::Ok,
                    MsgIcon::Exclamation, GetText(Text::Warning));
}

void frmDokument::currentLineChanged(const QModelIndex& current) {
    // A saved document shows what is stored: going through its lines must not recompute them
    // with rates changed since (its delivery note is printed from them).
    if (!current.isValid() || recomputing_ || !editable_)
        return;
    recomputing_ = true;
    CalcSteuer(*lines_, current.row(), lineContext(), client_);
    recomputing_ = false;
    recomputeTotals();
    // Reaching a line in an editable document enables the delete-line command.
    cmdZeileLoeschen_->setEnabled(editable_);
}

void frmDokument::deleteLine() {
    if (lines_->rows() > 0) {
        // Without a current cell, the last line is deleted.
        const int row =
            grid_->currentIndex().isValid() ? grid_->currentIndex().row() : lines_->rows() - 1;
        recomputing_ = true;
        // recomputing_ keeps the model's signals from recomputing a line while one is removed.
        lines_->removeLine(row);
        recomputing_ = false;
    }
    if (lines_->rows() == 0)
        cmdZeileLoeschen_->setEnabled(false);
    recomputeTotals();
    CheckIfReadyforDoc();
}

void frmDokument::openAuxiliaryTables(int tab) {
    frmHilfstabellen tables(tab, this);
    tables.exec();
    // The tables may have changed, so both lists are read again; refillCombo keeps the chosen
    // text.
    loadLists();
}

// --- Saving --------------------------------------------------------------------------------

DocumentHeader frmDokument::currentHeader() const {
    // Built from the controls and members at the time of the call. RechnungNr is set only for a
    // payment reminder, and TotalDok is the last computed total.
    DocumentHeader header;
    header.DokNr = txtboxDokNr_->text().trimmed();
    header.DokDat = DocumentDate(txtboxDokDat_->text(), state().locale);
    header.DokTyp = typeCode_;
    header.DokBezeichnung = templateName_;
    billing_->writeTo(header);
    delivery_->writeTo(header);
    header.LiefDat = DocumentDate(txtboxLiefDat_->text(), state().locale);
    header.Versandart = comboVersandart_->currentText();
    header.Zahlung = comboZahlung_->currentText();
    header.iBestellung = txtboxIBestellung_->text();
    header.iZeichen = txtboxIZeichen_->text();
    header.uZeichen = txtboxUZeichen_->text();
    header.Bemerkung = txtboxBemerkung_->text();
    header.Benutzerdefiniert1 = userFields_[0];
    header.Benutzerdefiniert2 = userFields_[1];
    header.Benutzerdefiniert3 = userFields_[2];
    header.Benutzerdefiniert4 = userFields_[3];
    header.DebiKto = debiKto_;
    header.EZRefNummer = txtboxEZRef_->text();
    if (typeCode_ == DocumentType::PaymentReminder)
        header.RechnungNr = remindedInvoice_->number();
    header.TotalDok = totals_.total;
    return header;
}

void frmDokument::focusField(QLineEdit* field) {
    field->setFocus();
    field->selectAll();
}

// Runs its checks in a fixed order, each refusal clearing printout_ and returning false: number
// and dates, the reminded invoice, the generator's template file and the stock warnings. Only then
// does DokSpeichern store the document, after which the form shows it as saved and the generator
// gets it.
bool frmDokument::saveDocument() {
    const SaveCheck check = CheckBeforeSave(txtboxDokNr_->text(), txtboxDokDat_->text(),
                                            txtboxLiefDat_->text(), state().locale);
    if (check != SaveCheck::Ok) {
        ShowMessage(GetText(SaveCheckMessageText(check)));
        // The cursor goes to the number when it is not numeric, to the document date for a bad
        // document date, and to the delivery date for any other refusal.
        focusField(check == SaveCheck::NumberNotNumeric  ? txtboxDokNr_
                   : check == SaveCheck::BadDocumentDate ? txtboxDokDat_
                                                         : txtboxLiefDat_);
        printout_ = false;
        return false;
    }
    if (typeCode_ == DocumentType::PaymentReminder) {
        const QString refusal = RemindedInvoiceRefusal(client_, remindedInvoice_->number());
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Warning));
            remindedInvoice_->entry()->setFocus();
            printout_ = false;
            return false;
        }
    }
    // Generation follows the save: without its template nothing is stored, so a document is
    // never saved that cannot be printed, and a stored one stays as it is.
    if (InstalledDocumentGenerator()) {
        // For a delivery-note printout the delivery-note template is checked instead of the
        // document's own.
        const QString missing =
            MissingTemplateMessage(printout_ ? deliveryNoteTemplate_ : templateName_);
        if (!missing.isEmpty()) {
            ShowMessage(missing, MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
            printout_ = false;
            return false;
        }
    }
    // Correct means the user chose to change the lines; any other outcome goes on with the save.
    if (CheckIfLagerWarnung(*lines_, typeCode_) == StockWarningOutcome::Correct) {
        printout_ = false;
        return false;
    }
    DocumentHeader header = currentHeader();
    DocumentSaveOptions options;
    options.deliveryNotePrintout = printout_;
    // The stored number lets DokSpeichern change the document stored under it when mode_ is
    // Existing.
    options.storedNumber = storedNumber_;
    const DocumentSaveOutcome outcome =
        DokSpeichern(client_, directory_, header, *lines_, mode_, options);
    // The notice of a saved document and the reason of a failed one are both shown.
    ShowMessage(outcome.saved() ? outcome.notice : outcome.message);
    if (!outcome.saved()) {
        if (outcome.status == DocumentSaveOutcome::Status::Refused)
            focusField(txtboxDokNr_);
        printout_ = false;
        return false;
    }
    if (!outcome.lastNumber.isEmpty())
        lastNumber_ = outcome.lastNumber;
    // The printout flag is read before it is cleared, because the print job below needs it.
    const bool deliveryNote = printout_;

    // The document is stored: it stays on screen as an existing one.
    printout_ = false;
    setDocumentEditable(false);
    cmdNeu_->setEnabled(true);
    cmdDokListe_->setEnabled(true);
    if (typeCode_ == DocumentType::Invoice) {
        cmdLieferschein_->setEnabled(true);
        cmdLieferschein_->setFocus();
    }
    cmdSpeichern_->setEnabled(false);
    recomputeTotals();
    chooseTemplate_ = false;
    // The saved document becomes the stored one: its number, template and type let a later
    // delivery-note save and templateType treat it as stored.
    mode_ = SaveMode::Existing;
    storedNumber_ = outcome.number;
    storedTemplate_ = templateName_;
    storedType_ = DocumentTypeCode(header.DokTyp);
    cmdAbbrechen_->setEnabled(false);

    // The job gets the header as it was saved, the line model and the totals, with the
    // delivery-note template when this save printed a delivery note.
    if (const DocumentGenerator& generate = InstalledDocumentGenerator()) {
        DocumentPrintJob job;
        job.header = header;
        job.lines = lines_;
        job.totals = totals_;
        job.templateName = deliveryNote ? deliveryNoteTemplate_ : templateName_;
        job.deliveryNote = deliveryNote;
        job.Briefanrede = billing_->letterSalutation();
        job.BriefanredeL = delivery_->letterSalutation();
        job.eMail = eMail_;
        generate(job, this);
    }

    // The editor is closed: an invoice stays for its delivery note, anything else is done.
    if (typeCode_ == DocumentType::Invoice) {
        comboVorlage_->setEnabled(false);
    } else {
        HideControls();
        storedNumber_ = 0;
        cmdNeu_->setEnabled(true);
        cmdDokListe_->setEnabled(true);
        cmdAbbrechen_->setEnabled(false);
        lines_->clear();
        HideMwStTotals();
        coverNumber(true);
    }
    return true;
}

// Prints the delivery note of the invoice on screen by saving it again as an existing document
// with printout_ set; PlanDeliveryNote decides from the templates whether to print, to ask for a
// template choice or to give up.
void frmDokument::printDeliveryNote() {
    printout_ = true;
    const DeliveryNotePlan plan = PlanDeliveryNote(templateTypes_, templateName_);
    switch (plan.step) {
        case DeliveryNoteStep::UndefinedType:
            printout_ = false;
            warnUndefinedType();
            return;
        case DeliveryNoteStep::PrintChosen:
            // The invoice template remembered when the choice began is made the document's
            // template again before saving, and the plan's template is used only for the printout.
            mode_ = SaveMode::Existing;
            deliveryNoteTemplate_ = plan.deliveryNoteTemplate;
            comboVorlage_->setCurrentIndex(comboVorlage_->findText(rememberedInvoiceTemplate_));
            setTemplateQuietly(rememberedInvoiceTemplate_);
            saveDocument();
            cmdLieferschein_->setEnabled(false);
            return;
        case DeliveryNoteStep::NoTemplate:
            printout_ = false;
            ShowMessage(NoDeliveryNoteTemplateMessage());
            cmdLieferschein_->setEnabled(false);
            return;
        // The invoice template is remembered and the combo opened for the choice; chooseTemplate
        // then records only a delivery-note template while save stays disabled.
        case DeliveryNoteStep::ChooseTemplate:
            printout_ = false;
            ShowMessage(GetText(Text::SeveralDocumentsTypeBillDelivery));
            rememberedInvoiceTemplate_ = templateName_;
            chooseTemplate_ = true;
            comboVorlage_->setEnabled(true);
            cmdSpeichern_->setEnabled(false);
            return;
        case DeliveryNoteStep::PrintOnly:
            // Only one delivery-note template applies, so it is printed at once from the stored
            // invoice.
            deliveryNoteTemplate_ = plan.deliveryNoteTemplate;
            mode_ = SaveMode::Existing;
            saveDocument();
            cmdLieferschein_->setEnabled(false);
            return;
    }
}
