/*
 * Shows and edits a client's default inputs on three tabs (documents, items and services,
 * addresses). The constructor builds the tabs, fills the drop-downs from the accounting file's
 * lists and the client database, and reads the stored defaults from the directory database. It
 * shows them, and only then ties the name labels to the account fields. Nothing is stored while
 * editing: done(), reached by every way of closing, writes the edits once, closes the directory
 * database and emits closeWindowsUsingDefaults. Every combo box the dialog creates is a
 * ColumnCombo, which the unchecked cast in asColumnCombo relies on.
 */
#include "masterdata/ui/frmDefaultInputs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "clients/AccountingData.h"
#include "clients/CurrentAccountingFile.h"
#include "clients/DocumentOutputSettings.h"
#include "core/DialogService.h"
#include "core/FileHelpers.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/DisplaySettings.h"
#include "platform/HelpTopics.h"
#include "platform/ui/ColumnDropDown.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

// Width of the name column in account lists, and of the name label shown beside each account
// field.
constexpr int kNameColumnTwips = 3200;
// Fields for numbers and codes, and fields for texts.
constexpr int kNumberFieldTwips = 1500;
constexpr int kTextFieldTwips = 3600;

// An editable drop-down whose list shows several columns (a value and what it stands for);
// the first column is the value that goes into the field. The list opens wide enough for
// all columns, whatever the width of the field.
class ColumnCombo : public QComboBox {
public:
    // The model has `columns` columns and belongs to the combo; the column drop-down is installed
    // only for a list with several columns or with headings, so a single headless column keeps the
    // plain list.
    ColumnCombo(int columns, const QStringList& headings, const QString& name, QWidget* parent)
        : QComboBox(parent), model_(new QStandardItemModel(0, columns, this)) {
        setObjectName(name);
        setEditable(true);
        // NoInsert keeps typed text in the field without adding it to the list, so the list holds
        // only the choices filled in.
        setInsertPolicy(QComboBox::NoInsert);
        if (!headings.isEmpty())
            model_->setHorizontalHeaderLabels(headings);
        setModel(model_);
        if (columns > 1 || !headings.isEmpty()) {
            SetColumnDropDown(this,
                              headings.isEmpty() ? ColumnHeadings::Hidden : ColumnHeadings::Shown);
        }
    }

    void setFixedColumnWidth(int column, int pixels) {
        // Grows the list to column + 1 entries, new ones 0: setting column 1 on an empty list
        // gives {0, pixels}, so column 0 stays as wide as its contents.
        fixedWidths_.resize(qMax(fixedWidths_.size(), column + 1));
        fixedWidths_[column] = pixels;
    }

    void addRow(const QList<QStandardItem*>& cells) {
        // Cells are made read-only so the entries cannot be edited inside the open list.
        for (QStandardItem* cell : cells)
            cell->setEditable(false);
        model_->appendRow(cells);
    }
    void addRow(const QStringList& texts) {
        QList<QStandardItem*> cells;
        for (const QString& text : texts)
            cells << new QStandardItem(text);
        addRow(cells);
    }

    // Shows `text` in the field, with the matching list entry chosen when there is one.
    void setValue(const QString& text) {
        // findText looks in the value column and gives -1 when the text is absent, which clears
        // the choice; setEditText comes afterwards so that a stored value missing from the list
        // still shows, and is not overwritten by the chosen entry.
        setCurrentIndex(findText(text));
        setEditText(text);
    }

protected:
    void showPopup() override {
        // The widths are fitted on each opening, so the list matches whatever entries were added
        // since.
        FitColumnDropDown(this, fixedWidths_);
        QComboBox::showPopup();
    }

private:
    QStandardItemModel* model_;
    QList<int> fixedWidths_;  // by column; 0: as wide as the contents
};

ColumnCombo* asColumnCombo(QComboBox* combo) {
    // The cast is unchecked; it holds only for the combos this dialog creates, all of them
    // ColumnCombo.
    return static_cast<ColumnCombo*>(combo);
}

// Account and cost-centre entries come as "number<TAB>name".
void addNumberedEntries(QComboBox* combo, const QStringList& entries) {
    for (const QString& entry : entries) {
        // Splits at the first tab: "3200\tSales" gives {"3200", "Sales"}; an entry without a tab
        // becomes a number with an empty name.
        const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
        asColumnCombo(combo)->addRow(tab < 0 ? QStringList{entry, QString()}
                                             : QStringList{entry.left(tab), entry.mid(tab + 1)});
    }
}

// The field takes no more characters than its Mandat field holds, and is wide enough for them.
void sizeForField(QComboBox* combo, const QString& field) {
    // A length of 0 or less leaves the field without a limit.
    if (const int length = DefaultInputLength(field); length > 0)
        combo->lineEdit()->setMaxLength(length);
    // Lists with several columns hold codes and numbers and get the narrower width: the
    // three-column tax code field gets 1500 twips, the one-column document type field 3600.
    combo->setMinimumWidth(
        TwipsToPixels(combo->model()->columnCount() > 1 ? kNumberFieldTwips : kTextFieldTwips));
}

}  // namespace

frmDefaultInputs::frmDefaultInputs(QWidget* parent)
    : QDialog(parent), clientNumber_(state().MandNr) {
    setObjectName(QStringLiteral("frmDefaultInputs"));
    setWindowTitle(StripAmpersands(GetText(Text::ManageDefaultInputData)));

    tabDefaults_ = new QTabWidget(this);
    tabDefaults_->setObjectName(QStringLiteral("tabDefaults"));
    tabDefaults_->addTab(buildDocumentsTab(), GetText(Text::Documents1050));
    tabDefaults_->addTab(buildItemsTab(), GetText(Text::ItemsServices));
    tabDefaults_->addTab(buildAddressesTab(), GetText(Text::Addresses1052));

    auto* cmdClose = new QPushButton(GetText(Text::Close20), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Return in a field must not close the window; only the button and Escape do.
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabDefaults_, 1);
    layout->addLayout(buttons);

    connect(cmdClose, &QPushButton::clicked, this, &frmDefaultInputs::reject);
    AddHelpKey(this, HelpTopic::frmDefaultInputs);

    // The account lists come from the client's current accounting file as it is now.
    ShowMessage(ReadCurrentAccountingFile());
    // The lists are filled before showInputs, so setValue can find the stored values and choose
    // their entries.
    fillLists();
    if (OpenDatabaseOrReport(directoryDb_, CurrentDirectoryDatabase()))
        read_ = ReadDefaultInputs(directoryDb_, clientNumber_);
    showInputs(read_.value_or(DefaultInputs()));

    // The names follow the fields from here on; connected only now, so that filling the lists
    // (which puts their first entry into the field for a moment) leaves no name behind.
    const QList<std::pair<QComboBox*, QLabel*>> accounts{
        {comboErtragsKonto_, lblErtragsKontoName_},
        {comboBranche_, lblBrancheName_},
        {comboMWStNr_, lblMWStNrName_},
        {comboDebitorenkonto_, lblDebitorenkontoName_}};
    for (const auto& [combo, label] : accounts) {
        // The starting name is looked up with an empty previous text; on each edit the label's own
        // current text is passed instead.
        label->setText(AccountNameBeside(combo->currentText(), QString()));
        // The label is the connection's context, so the connection ends with the label.
        connect(combo, &QComboBox::editTextChanged, label, [label = label](const QString& text) {
            label->setText(AccountNameBeside(text, label->text()));
        });
    }
    // Cost-centre names use their own lookup, which takes no previous text.
    lblKstProjName_->setText(CostCentreNameBeside(comboKstProj_->currentText()));
    connect(comboKstProj_, &QComboBox::editTextChanged, lblKstProjName_,
            [this](const QString& text) { lblKstProjName_->setText(CostCentreNameBeside(text)); });

    // The window always opens on the documents tab with the document type field focused.
    tabDefaults_->setCurrentIndex(0);
    comboDokTyp_->setFocus();
    // The size is settled before centring, so the window is centred at its final size.
    adjustSize();
    CentreWindow(this);
}

QLabel* frmDefaultInputs::addLabel(QGridLayout* grid, int row, int column, int textNumber,
                                   QWidget* buddy, int span) {
    // The label's mnemonic moves the focus to `buddy`; `span` lets a heading label cover several
    // grid columns.
    auto* label = new QLabel(GetText(textNumber), grid->parentWidget());
    label->setBuddy(buddy);
    grid->addWidget(label, row, column, 1, span);
    return label;
}

QComboBox* frmDefaultInputs::addAccountField(QGridLayout* grid, int row, int column,
                                             const QString& stem, const QString& field,
                                             QLabel** nameLabel) {
    // Two columns, number and name, with no headings, so the list shows its columns without a
    // header.
    auto* combo = new ColumnCombo(2, {}, QStringLiteral("combo") + stem, grid->parentWidget());
    // The name column matches the label beside the field; the number column keeps width 0, sized
    // by its contents.
    combo->setFixedColumnWidth(1, TwipsToPixels(kNameColumnTwips));
    // A number is typed as it is meant; completing "3" to the first account starting with it
    // would put in a number nobody chose.
    combo->setCompleter(nullptr);
    // Sized after the model has two columns, so the field gets the number width.
    sizeForField(combo, field);
    auto* name = new QLabel(grid->parentWidget());
    name->setObjectName(QStringLiteral("lbl") + stem + QStringLiteral("Name"));
    name->setMinimumWidth(TwipsToPixels(kNameColumnTwips));
    grid->addWidget(combo, row, column);
    // The name label takes the next grid column, so callers must leave column + 1 free.
    grid->addWidget(name, row, column + 1);
    *nameLabel = name;
    return combo;
}

QWidget* frmDefaultInputs::buildDocumentsTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabDocuments"));
    auto* grid = new QGridLayout(page);

    // One column without headings, so this field keeps the plain drop-down list.
    comboDokTyp_ = new ColumnCombo(1, {}, QStringLiteral("comboDokTyp"), page);
    sizeForField(comboDokTyp_, QStringLiteral("DokTypDefault"));
    addLabel(grid, 0, 0, 1500, comboDokTyp_);
    grid->addWidget(comboDokTyp_, 0, 1);

    comboVersandart_ = new ColumnCombo(1, {GetText(Text::Description1201)},
                                       QStringLiteral("comboVersandart"), page);
    sizeForField(comboVersandart_, QStringLiteral("VersandartDefault"));
    addLabel(grid, 1, 0, 1501, comboVersandart_);
    grid->addWidget(comboVersandart_, 1, 1);

    txtboxUnserZeich_ = new QLineEdit(page);
    txtboxUnserZeich_->setObjectName(QStringLiteral("txtboxUnserZeich"));
    if (const int length = DefaultInputLength(QStringLiteral("UnserZeichDefault")); length > 0)
        txtboxUnserZeich_->setMaxLength(length);
    txtboxUnserZeich_->setMinimumWidth(TwipsToPixels(kTextFieldTwips));
    addLabel(grid, 2, 0, 1502, txtboxUnserZeich_);
    grid->addWidget(txtboxUnserZeich_, 2, 1);

    // This box is stored as the OLEVerbindung default, and on closing also goes into program state
    // when this client is current.
    chkboxOLEVerbindung_ = new QCheckBox(GetText(Text::RoundInvoiceAmounts005), page);
    chkboxOLEVerbindung_->setObjectName(QStringLiteral("chkboxOLEVerbindung"));
    grid->addWidget(chkboxOLEVerbindung_, 3, 0, 1, 3);

    // These three boxes are not part of DefaultInputs: they are read and written through their own
    // settings functions, the first two per client.
    chkboxKeepDocumentPdf_ = new QCheckBox(GetText(Text::KeepPDFEveryGeneratedDocument), page);
    chkboxKeepDocumentPdf_->setObjectName(QStringLiteral("chkboxKeepDocumentPdf"));
    grid->addWidget(chkboxKeepDocumentPdf_, 4, 0, 1, 3);
    chkboxMailAttachmentRtf_ = new QCheckBox(GetText(Text::SendDocumentsEMailRTF), page);
    chkboxMailAttachmentRtf_->setObjectName(QStringLiteral("chkboxMailAttachmentRtf"));
    grid->addWidget(chkboxMailAttachmentRtf_, 5, 0, 1, 3);
    chkboxStartPage_ = new QCheckBox(GetText(Text::ShowStartPageClientFigures), page);
    chkboxStartPage_->setObjectName(QStringLiteral("chkboxStartPage"));
    grid->addWidget(chkboxStartPage_, 6, 0, 1, 3);

    // The stretch column and row keep the fields left and the rows at the top as the window grows.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* frmDefaultInputs::buildItemsTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabItems"));

    auto* frame = new QGroupBox(GetText(Text::TaxCodeBilanzoRevenueAccount), page);
    auto* accounts = new QGridLayout(frame);
    // Each kind of delivery: its description on a line, its fields indented below it.
    accounts->setColumnMinimumWidth(0, TwipsToPixels(300));

    // Columns: code, rate, and a check mark for the net-tax flag.
    comboMwStCode_ = new ColumnCombo(
        3, {GetText(Text::Code), GetText(Text::TaxRate), GetText(Text::SpecialTax2042)},
        QStringLiteral("comboMwStCode"), frame);
    sizeForField(comboMwStCode_, QStringLiteral("MwStCodeDefault"));
    comboErtragsKonto_ =
        addAccountField(accounts, 1, 4, QStringLiteral("ErtragsKonto"),
                        QStringLiteral("ErtragsKontoDefault"), &lblErtragsKontoName_);
    // Row 0 holds the description over all six columns; row 1 below it holds label, code, label,
    // account and name in columns 1 to 5, with column 0 left as indent.
    addLabel(accounts, 0, 0, 1178, comboMwStCode_, 6);
    addLabel(accounts, 1, 1, 2802, comboMwStCode_);
    accounts->addWidget(comboMwStCode_, 1, 2);
    addLabel(accounts, 1, 3, 3503, comboErtragsKonto_);

    // These rows use the DefaultInputs members Branche and MWStNr directly and have no tax code
    // field of their own.
    comboBranche_ = addAccountField(accounts, 3, 4, QStringLiteral("Branche"),
                                    QStringLiteral("Branche"), &lblBrancheName_);
    // Word wrap keeps long descriptions within the frame's width.
    auto* lblBranche = addLabel(accounts, 2, 0, 3501, comboBranche_, 6);
    lblBranche->setWordWrap(true);
    addLabel(accounts, 3, 3, 3503, comboBranche_);

    comboMWStNr_ = addAccountField(accounts, 5, 4, QStringLiteral("MWStNr"),
                                   QStringLiteral("MWStNr"), &lblMWStNrName_);
    auto* lblMWStNr = addLabel(accounts, 4, 0, 3502, comboMWStNr_, 6);
    lblMWStNr->setWordWrap(true);
    addLabel(accounts, 5, 3, 3503, comboMWStNr_);
    accounts->setColumnStretch(5, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    layout->addStretch();

    comboLagerort_ =
        new ColumnCombo(1, {GetText(Text::Description1201)}, QStringLiteral("comboLagerort"), page);
    sizeForField(comboLagerort_, QStringLiteral("LagerortDefault"));
    addLabel(grid, 0, 0, 2804, comboLagerort_);
    grid->addWidget(comboLagerort_, 0, 1);

    comboMengenEinh_ = new ColumnCombo(1, {GetText(Text::Description1201)},
                                       QStringLiteral("comboMengenEinh"), page);
    sizeForField(comboMengenEinh_, QStringLiteral("MengenEinhDefault"));
    addLabel(grid, 1, 0, 2803, comboMengenEinh_);
    grid->addWidget(comboMengenEinh_, 1, 1);

    // The cost centre uses the account layout: a number with its name beside it.
    comboKstProj_ = addAccountField(grid, 2, 1, QStringLiteral("KstProj"),
                                    QStringLiteral("KstProjDefault"), &lblKstProjName_);
    addLabel(grid, 2, 0, 2801, comboKstProj_);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget* frmDefaultInputs::buildAddressesTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabAddresses"));
    auto* grid = new QGridLayout(page);

    comboDebitorenkonto_ =
        addAccountField(grid, 0, 1, QStringLiteral("Debitorenkonto"),
                        QStringLiteral("DebitorenkontoDefault"), &lblDebitorenkontoName_);
    addLabel(grid, 0, 0, 1114, comboDebitorenkonto_);

    comboZahlungsbed_ = new ColumnCombo(1, {}, QStringLiteral("comboZahlungsbed"), page);
    sizeForField(comboZahlungsbed_, QStringLiteral("ZahlungsbedDefault"));
    addLabel(grid, 1, 0, 1503, comboZahlungsbed_);
    grid->addWidget(comboZahlungsbed_, 1, 1);

    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return page;
}

void frmDefaultInputs::fillLists() {
    comboDokTyp_->addItems(DocumentTypeNames(TemplateFolder(clientNumber_)));

    const QStringList revenue = RevenueAccountEntries();
    // The three revenue-account fields get the same entries, each as its own list rows.
    for (QComboBox* combo : {comboErtragsKonto_, comboBranche_, comboMWStNr_})
        addNumberedEntries(combo, revenue);
    addNumberedEntries(comboDebitorenkonto_, DebtorAccountEntries());
    addNumberedEntries(comboKstProj_, CostCentreEntries());

    Database clientDb;
    // If the client database cannot be opened, the account lists are already filled but the other
    // lists stay empty; typing in the fields still works.
    if (!OpenDatabaseOrReport(clientDb, CurrentClientDatabase()))
        return;
    comboVersandart_->addItems(ShippingMethodChoices(clientDb));
    comboLagerort_->addItems(StorageLocationChoices(clientDb));
    comboMengenEinh_->addItems(UnitChoices(clientDb));
    comboZahlungsbed_->addItems(PaymentTermChoices(clientDb));
    for (const VatCodeChoice& choice : VatCodeChoices(clientDb)) {
        // The third column shows the net-tax flag only as a check state, with no text.
        auto* netTax = new QStandardItem;
        netTax->setCheckState(choice.netTax ? Qt::Checked : Qt::Unchecked);
        asColumnCombo(comboMwStCode_)
            ->addRow(
                {new QStandardItem(choice.code), new QStandardItem(RateText(choice.rate)), netTax});
    }
}

void frmDefaultInputs::showInputs(const DefaultInputs& inputs) {
    asColumnCombo(comboDokTyp_)->setValue(inputs.DokTypDefault);
    asColumnCombo(comboVersandart_)->setValue(inputs.VersandartDefault);
    txtboxUnserZeich_->setText(inputs.UnserZeichDefault);
    chkboxOLEVerbindung_->setChecked(inputs.OLEVerbindung);
    // These come from settings, not from `inputs`, so they show the current settings even when the
    // defaults could not be read.
    chkboxKeepDocumentPdf_->setChecked(KeepDocumentPdf(clientNumber_));
    chkboxMailAttachmentRtf_->setChecked(MailAttachmentRtf(clientNumber_));
    chkboxStartPage_->setChecked(ShowStartPage());
    asColumnCombo(comboMwStCode_)->setValue(inputs.MwStCodeDefault);
    asColumnCombo(comboErtragsKonto_)->setValue(inputs.ErtragsKontoDefault);
    asColumnCombo(comboBranche_)->setValue(inputs.Branche);
    asColumnCombo(comboMWStNr_)->setValue(inputs.MWStNr);
    asColumnCombo(comboLagerort_)->setValue(inputs.LagerortDefault);
    asColumnCombo(comboMengenEinh_)->setValue(inputs.MengenEinhDefault);
    asColumnCombo(comboKstProj_)->setValue(inputs.KstProjDefault);
    asColumnCombo(comboDebitorenkonto_)->setValue(inputs.DebitorenkontoDefault);
    asColumnCombo(comboZahlungsbed_)->setValue(inputs.ZahlungsbedDefault);
}

DefaultInputs frmDefaultInputs::editedInputs() const {
    DefaultInputs inputs;
    // For editable combos currentText is the typed text, so values not in a list are stored as
    // typed.
    inputs.DokTypDefault = comboDokTyp_->currentText();
    inputs.VersandartDefault = comboVersandart_->currentText();
    inputs.UnserZeichDefault = txtboxUnserZeich_->text();
    inputs.OLEVerbindung = chkboxOLEVerbindung_->isChecked();
    inputs.MwStCodeDefault = comboMwStCode_->currentText();
    inputs.ErtragsKontoDefault = comboErtragsKonto_->currentText();
    inputs.Branche = comboBranche_->currentText();
    inputs.MWStNr = comboMWStNr_->currentText();
    inputs.LagerortDefault = comboLagerort_->currentText();
    inputs.MengenEinhDefault = comboMengenEinh_->currentText();
    inputs.KstProjDefault = comboKstProj_->currentText();
    inputs.DebitorenkontoDefault = comboDebitorenkonto_->currentText();
    inputs.ZahlungsbedDefault = comboZahlungsbed_->currentText();
    return inputs;
}

void frmDefaultInputs::writeEdits() {
    // Without the values read at opening or an open directory, nothing is written, not even the
    // workstation settings below.
    if (!read_ || !directoryDb_.isOpen())
        return;
    const DefaultInputs edited = editedInputs();
    // Settings of this workstation, written whatever becomes of the client's row.
    SetKeepDocumentPdf(clientNumber_, chkboxKeepDocumentPdf_->isChecked());
    SetMailAttachmentRtf(clientNumber_, chkboxMailAttachmentRtf_->isChecked());
    SetShowStartPage(chkboxStartPage_->isChecked());
    // Both the values read at opening and the edited values are handed over.
    if (!WriteDefaultInputs(directoryDb_, clientNumber_, *read_, edited)) {
        // The edits are lost when the window closes: the user must know.
        ShowMessage(GetText(Text::UnexpectedErrorOccurred) + "\n" + directoryDb_.errorText(),
                    MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
        return;
    }
    // Program state takes the new value only when this dialog's client is still the current one.
    if (state().MandNr == clientNumber_)
        state().OLEVerbindung = edited.OLEVerbindung;
}

void frmDefaultInputs::done(int result) {
    // Close button, Escape and the close box all end here; the edits are written once.
    if (!closing_) {
        closing_ = true;
        writeEdits();
        directoryDb_.close();
        // Emitted after the write attempt, also when it failed or was skipped.
        emit closeWindowsUsingDefaults();
    }
    // The base class is always called, so the window closes even when writing failed.
    QDialog::done(result);
}
