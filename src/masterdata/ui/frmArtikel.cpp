/*
 * Shows one item record in a dialog, lets the user change it and writes it back to the client
 * database. Each constructor loads or takes a record and hands it to showRecord, which reads
 * defaults, prepares the record, builds all widgets, fills the choice lists and only then writes
 * the fields, because the widgets must exist first. While the user types, signal handlers keep the
 * derived displays current: vendor name, VAT rate, account and cost-centre names, and the stock
 * need kept in stockNeed_. Save gathers the fields through record(), runs the checks and shows
 * what they filled in, then writes the item. For a new item it also stores the last item number
 * before the dialog is accepted.
 */
#include "masterdata/ui/frmArtikel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "accounting/ui/frmLagerbestErhoehen.h"
#include "clients/CurrentAccountingFile.h"
#include "core/DialogService.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/AuxiliaryTables.h"
#include "masterdata/ItemOpening.h"
#include "masterdata/ItemStock.h"
#include "masterdata/ui/ItemSaveQuestions.h"
#include "masterdata/ui/frmHilfstabellen.h"
#include "masterdata/ui/frmKunden.h"
#include "platform/HelpTopics.h"
#include "platform/ui/ChooserButton.h"
#include "platform/ui/ColumnDropDown.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/NumberFields.h"
#include "platform/ui/ShownText.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

// Fields the user cannot type into look it.
void makeReadOnly(QLineEdit* edit) {
    // The field cannot take focus, so Tab passes over it. Its base colour is set to the window
    // colour, so it looks different from fields that can be typed into.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
}

// Prices and quantities are typed as free text in the user's number format; keys that can
// never belong to a number are refused while typing.
QValidator* numberValidator(QObject* parent) {
    // Allows digits, plus and minus signs, dot, comma, two kinds of apostrophe and space. The
    // user's own separators are added to these below.
    QString allowed = QStringLiteral("0-9+\\-.,'\\x{2019} ");
    for (const QChar separator : {DecimalSeparator(), ThousandsSeparator()}) {
        // A null separator adds nothing. Each separator is escaped because it lands inside a
        // character class, where a character such as '-' or ']' would change the pattern.
        if (!separator.isNull())
            allowed += QRegularExpression::escape(QString(separator));
    }
    // The pattern matches any run of the allowed characters, the empty text included, so an empty
    // field is accepted. The validator only blocks characters; whether the text is a valid number
    // is not checked here.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[%1]*").arg(allowed)),
                                           parent);
}

// Names beside numbers show their beginning when they are longer than the field.
int textWidth(const QWidget* widget, int characters) {
    // The width of `characters` zeros in the widget's font plus a fixed 16 pixels. For example,
    // textWidth(this, 12) gives the width of "000000000000" plus 16.
    return widget->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 16;
}

}  // namespace

// Opens a new item or the item with this number. In Edit mode, when no item has the number, the
// record stays empty and rowId_ keeps its initial value.
frmArtikel::frmArtikel(ItemMode mode, const QString& artikelNr, QWidget* parent)
    : QDialog(parent), mode_(mode) {
    OpenDatabaseOrReport(db_, CurrentClientDatabase());
    ItemRecord record;
    if (mode_ == ItemMode::Edit) {
        if (std::optional<ItemRecord> stored = LoadItemRecord(db_, artikelNr, &rowId_))
            record = *stored;
        // WriteItem gets this number together with rowId_. When the item was not found, it is the
        // empty number.
        numberAtOpening_ = record.ArtikelNr;
    }
    showRecord(record);
}

// Always in Edit mode. rowId_ is set only when a record exists at this row id; otherwise an empty
// record is shown.
frmArtikel::frmArtikel(qint64 rowId, QWidget* parent) : QDialog(parent), mode_(ItemMode::Edit) {
    OpenDatabaseOrReport(db_, CurrentClientDatabase());
    ItemRecord record;
    if (std::optional<ItemRecord> stored = LoadItemRecordAt(db_, rowId)) {
        record = *stored;
        rowId_ = rowId;
    }
    numberAtOpening_ = record.ArtikelNr;
    showRecord(record);
}

// A new item whose fields start from `preset`. The preset still goes through PrepareItemForWindow
// like any other record.
frmArtikel::frmArtikel(const ItemRecord& preset, QWidget* parent)
    : QDialog(parent), mode_(ItemMode::New) {
    OpenDatabaseOrReport(db_, CurrentClientDatabase());
    showRecord(preset);
}

frmArtikel::~frmArtikel() = default;

// Builds and fills the whole window, so every constructor calls it exactly once. The order
// matters: widgets are built, then the choice lists are filled, then the field texts are set.
void frmArtikel::showRecord(const ItemRecord& stored) {
    setObjectName(QStringLiteral("frmArtikel"));
    setWindowTitle(GetText(Text::ItemService));

    // The accounts and cost centres are read afresh: the chart may have changed in the
    // accounting program since the client was opened.
    hasAccountingFile_ = !state().currentAccountingFile.trimmed().isEmpty();
    ShowMessage(ReadAccountingFile(state().currentAccountingFile).message);

    OpenDatabaseOrReport(directoryDb_, CurrentDirectoryDatabase());
    // Item defaults for the current client come from the directory database. Their LetzteArtikelNr
    // decides below whether automatic numbering starts checked.
    const ItemDefaults defaults = ReadItemDefaults(directoryDb_, state().MandNr);
    ItemRecord r = stored;
    // PrepareItemForWindow may change the record for this mode, using the defaults and the
    // client's stock keeping. The message it returns is shown to the user.
    ShowMessage(PrepareItemForWindow(r, mode_, defaults, ClientKeepsStock()));

    build();
    readLists();

    txtboxArtikelNr_->setText(r.ArtikelNr);
    txtboxBezeichnungD1_->setText(r.BezeichnungD1);
    txtboxBezeichnungD2_->setText(r.BezeichnungD2);
    txtboxBezeichnungD3_->setText(r.BezeichnungD3);
    comboMengenEinheit_->setEditText(r.MengenEinheitD);
    comboLagerort_->setEditText(r.Lagerort);
    txtboxBezeichnungF2_->setText(r.BezeichnungF2);
    // The record's BezeichnungF1 holds the vendor number shown in txtAdrNr_, and its BezeichnungF2
    // holds the vendor description.
    txtAdrNr_->setText(r.BezeichnungF1);
    // setText emits no textEdited and no editingFinished, so the vendor name is looked up here
    // directly. An empty or unknown vendor number also clears the description that was set just
    // above.
    updateVendor(false);
    (ItemKeepsStock(r.LagerVerbuchung) ? optLagerFuehren_ : optKeineLager_)->setChecked(true);
    txtboxLagerbestand_->setText(r.Lagerbestand);
    txtboxReserviert_->setText(r.Reserviert);
    txtboxVerkauft_->setText(r.Verkauft);
    txtboxEPaktuell_->setText(r.EPaktuell);
    txtboxEPmix_->setText(r.EPmix);
    txtboxVP1_->setText(r.VP1);
    txtboxVP2_->setText(r.VP2);
    (r.Rabattgewaehren == QLatin1String("0") ? optRabattNein_ : optRabattJa_)->setChecked(true);
    comboMwstCode_->setEditText(r.MwstCode);
    comboErtragsKonto_->setEditText(r.ErtragsKonto);
    // The EU account is kept in BezeichnungF3 and the export account in MengenEinheitF.
    comboKontoEU_->setEditText(r.BezeichnungF3);
    comboKontoExport_->setEditText(r.MengenEinheitF);
    comboKostenstelle_->setEditText(r.Kostenstelle);
    // These are called directly because setEditText emits currentTextChanged only when the text
    // changes. Without them, an empty code or account would leave its name field unset.
    updateVatRate();
    updateAccountName(comboErtragsKonto_, txtboxErtragsKontoName_);
    updateAccountName(comboKontoEU_, txtboxKontoEUName_);
    updateAccountName(comboKontoExport_, txtboxKontoExportName_);
    ShowFromStart(txtboxKostenstelleName_, ItemCostCentreNameText(r.Kostenstelle));
    updateStockNeed();

    // Automatic numbering starts checked when the defaults hold a last item number. The box is
    // visible only for new items.
    chkboxAutoNr_->setChecked(!defaults.LetzteArtikelNr.isEmpty());
    chkboxAutoNr_->setVisible(mode_ == ItemMode::New);

    // A client without stock keeping cannot keep stock for a single item.
    optLagerFuehren_->setEnabled(ClientKeepsStock());
    // Checking a radio button does not always toggle optLagerFuehren_, for example when
    // optKeineLager_ becomes checked while neither button was checked. The stock fields are
    // therefore enabled or disabled here directly.
    updateStockEnabling();

    // Account numbers and their names can be used only when a current accounting file is named.
    for (QComboBox* account : {comboErtragsKonto_, comboKontoEU_, comboKontoExport_})
        account->setEnabled(hasAccountingFile_);
    for (QLineEdit* name : {txtboxErtragsKontoName_, txtboxKontoEUName_, txtboxKontoExportName_})
        name->setEnabled(hasAccountingFile_);

    // The window is at least as wide as TwipsToPixels(13000) and otherwise takes its size hint.
    resize(sizeHint().expandedTo(QSize(TwipsToPixels(13000), 0)));
    CentreWindow(this);
    txtboxBezeichnungD1_->setFocus();
}

// A maxLength of 0 or less leaves the edit's default maximum length unchanged.
QLineEdit* frmArtikel::lineEdit(const char* name, int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// A read-only field that shows the name for a code or number next to it. Its minimum width fits 16
// characters.
QLineEdit* frmArtikel::nameField(const char* name) {
    QLineEdit* edit = lineEdit(name, 0);
    makeReadOnly(edit);
    edit->setMinimumWidth(textWidth(this, 16));
    return edit;
}

// An editable combo whose list model has one column per heading, and at least one column. Column 0
// is what the edit shows. Headings appear in the drop-down only when there are several columns.
// With NoInsert, typed text is never added to the list.
QComboBox* frmArtikel::choiceCombo(const char* name, const QStringList& headers, int codeDigits) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    auto* model = new QStandardItemModel(0, std::max<int>(1, int(headers.size())), combo);
    model->setHorizontalHeaderLabels(headers);
    combo->setModel(model);
    SetColumnDropDown(combo, headers.size() > 1 ? ColumnHeadings::Shown : ColumnHeadings::Hidden);
    combo->setModelColumn(0);
    if (codeDigits > 0) {
        // Account and cost-centre numbers: completing "3" to the first account beginning
        // with 3 would change the number while it is typed.
        combo->setCompleter(nullptr);
        combo->setValidator(new QRegularExpressionValidator(
            QRegularExpression(DigitCodePattern(codeDigits)), combo));
        // The maximum length equals the digit count passed to DigitCodePattern, for example
        // ItemLimits::Konto for accounts.
        combo->lineEdit()->setMaxLength(codeDigits);
    }
    return combo;
}

// The buddy lets the label's shortcut move focus to that field.
QLabel* frmArtikel::label(int textNumber, QWidget* buddy) {
    auto* l = new QLabel(GetText(textNumber), this);
    l->setBuddy(buddy);
    return l;
}

// Widgets are made in the order the Tab key visits them.
void frmArtikel::build() {
    QLayout* top = buildNumberAndNames();
    auto* left = new QVBoxLayout;
    left->addWidget(buildVendorFrame());
    left->addWidget(buildStockFrame());
    left->addStretch();
    QLayout* right = buildPricesColumn();
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addSpacing(12);
    middle->addLayout(right, 1);
    QGroupBox* frameAccounts = buildAccountsFrame();
    QLayout* costCentreRow = buildCostCentreRow();

    auto* buttons = new QHBoxLayout;
    // The confirm button is named cmdSave, takes its caption from text 106, and is wired below to
    // save(). save() closes the dialog itself, and only after a successful write.
    const DialogCommandTexts commandTexts{.confirmName = "cmdSave",
                                          .confirmText = 106,
                                          .helpName = "cmdHelp",
                                          .helpTopic = HelpTopic::frmArtikel,
                                          .returnAlwaysConfirms = true};
    QPushButton* cmdSave = AddDialogCommands(this, buttons, commandTexts).confirm;
    connect(cmdSave, &QPushButton::clicked, this, &frmArtikel::save);
    AddHelpKey(this, HelpTopic::frmArtikel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(frameAccounts);
    layout->addLayout(costCentreRow);
    layout->addStretch();
    layout->addLayout(buttons);
}

// Number, descriptions, unit and storage location.
QLayout* frmArtikel::buildNumberAndNames() {
    // These maximum lengths limit what the user can type: 20 for the number, 30, 30 and 40 for the
    // three descriptions.
    txtboxArtikelNr_ = lineEdit("txtboxArtikelNr", 20);
    txtboxArtikelNr_->setMinimumWidth(textWidth(this, 20));
    chkboxAutoNr_ = new QCheckBox(GetText(Text::IncrementAutomatically1195), this);
    chkboxAutoNr_->setObjectName(QStringLiteral("chkboxAutoNr"));
    txtboxBezeichnungD1_ = lineEdit("txtboxBezeichnungD1", 30);
    txtboxBezeichnungD2_ = lineEdit("txtboxBezeichnungD2", 30);
    txtboxBezeichnungD3_ = lineEdit("txtboxBezeichnungD3", 40);
    comboMengenEinheit_ = choiceCombo("comboMengenEinheit", {GetText(Text::Description1201)});
    comboMengenEinheit_->lineEdit()->setMaxLength(8);
    comboLagerort_ = choiceCombo("comboLagerort", {GetText(Text::Description1201)});
    comboLagerort_->lineEdit()->setMaxLength(30);
    auto* cmdMengenEinheit = NewChooserButton(this, QStringLiteral("cmdMengenEinheit"));
    auto* cmdLagerort = NewChooserButton(this, QStringLiteral("cmdLagerort"));

    // Grid columns: 0 holds labels, 1 holds the first fields, 2 is a 12-pixel gap, 3 holds the
    // storage-location label, and 4 and 5 hold its field and button. Columns 1 and 4 take any
    // extra width.
    auto* top = new QGridLayout;
    top->addWidget(label(1146, txtboxArtikelNr_), 0, 0);
    top->addWidget(txtboxArtikelNr_, 0, 1);
    top->addWidget(chkboxAutoNr_, 0, 2, 1, 4);
    top->addWidget(label(1147, txtboxBezeichnungD1_), 1, 0);
    top->addWidget(txtboxBezeichnungD1_, 1, 1, 1, 5);
    top->addWidget(label(1186, txtboxBezeichnungD2_), 2, 0);
    top->addWidget(txtboxBezeichnungD2_, 2, 1, 1, 5);
    top->addWidget(label(1187, txtboxBezeichnungD3_), 3, 0);
    top->addWidget(txtboxBezeichnungD3_, 3, 1, 1, 5);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(comboMengenEinheit_, 1);
    unitRow->addWidget(cmdMengenEinheit);
    top->addWidget(label(1153, comboMengenEinheit_), 4, 0);
    top->addLayout(unitRow, 4, 1);
    auto* storageRow = new QHBoxLayout;
    storageRow->addWidget(comboLagerort_, 1);
    storageRow->addWidget(cmdLagerort);
    top->addWidget(label(1198, comboLagerort_), 4, 3);
    top->addLayout(storageRow, 4, 4, 1, 2);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(4, 1);
    top->setColumnMinimumWidth(2, 12);

    connect(cmdMengenEinheit, &QPushButton::clicked, this,
            [this] { openAuxiliaryTables(TabMgEinheit); });
    connect(cmdLagerort, &QPushButton::clicked, this, [this] { openAuxiliaryTables(TabLagerort); });
    // On leaving the first description, a blank vendor description is filled with it. For example,
    // "Screw M4" becomes the vendor description when that field is empty or only spaces; a vendor
    // description that was already typed stays.
    connect(txtboxBezeichnungD1_, &QLineEdit::editingFinished, this, [this] {
        if (txtboxBezeichnungF2_->text().trimmed().isEmpty())
            txtboxBezeichnungF2_->setText(txtboxBezeichnungD1_->text());
    });
    return top;
}

// Preferred vendor.
QGroupBox* frmArtikel::buildVendorFrame() {
    auto* frameVendor = new QGroupBox(GetText(Text::PreferredVendor), this);
    // The vendor number can take 50 characters but is only as wide as 12.
    txtAdrNr_ = lineEdit("txtAdrNr", 50);
    txtAdrNr_->setMaximumWidth(textWidth(this, 12));
    auto* cmdLieferant = NewChooserButton(this, QStringLiteral("cmdLieferant"));
    txtboxLieferantName_ = nameField("txtboxLieferantName");
    txtboxBezeichnungF2_ = lineEdit("txtboxBezeichnungF2", 30);
    auto* vendorGrid = new QGridLayout(frameVendor);
    auto* vendorRow = new QHBoxLayout;
    vendorRow->addWidget(txtAdrNr_);
    vendorRow->addWidget(cmdLieferant);
    vendorRow->addWidget(txtboxLieferantName_, 1);
    vendorGrid->addWidget(label(1083, txtAdrNr_), 0, 0);
    vendorGrid->addLayout(vendorRow, 0, 1);
    vendorGrid->addWidget(label(2888, txtboxBezeichnungF2_), 1, 0, 1, 2);
    vendorGrid->addWidget(txtboxBezeichnungF2_, 2, 0, 1, 2);

    connect(cmdLieferant, &QPushButton::clicked, this, &frmArtikel::chooseVendor);
    // The vendor's name follows every key; the vendor description is only given up once the
    // number is complete, so that typing a number does not wipe the description.
    connect(txtAdrNr_, &QLineEdit::textEdited, this, [this] { updateVendor(true); });
    connect(txtAdrNr_, &QLineEdit::editingFinished, this, [this] { updateVendor(false); });
    return frameVendor;
}

// Stock keeping.
QGroupBox* frmArtikel::buildStockFrame() {
    auto* frameStock = new QGroupBox(GetText(Text::InventoryAccounting2884), this);
    optKeineLager_ = new QRadioButton(GetText(Text::NoInventoryAccounting2885), frameStock);
    optKeineLager_->setObjectName(QStringLiteral("optKeineLager"));
    optLagerFuehren_ = new QRadioButton(GetText(Text::PerformInventoryAccounting), frameStock);
    optLagerFuehren_->setObjectName(QStringLiteral("optLagerFuehren"));
    // Stock has no length limit beyond the edit's default; reserved and sold quantities take at
    // most 6 characters.
    txtboxLagerbestand_ = lineEdit("txtboxLagerbestand", 0);
    txtboxReserviert_ = lineEdit("txtboxReserviert", 6);
    txtboxVerkauft_ = lineEdit("txtboxVerkauft", 6);
    // Because it is not an auto-default button, Enter does not press it. Its fixed width is that
    // of four dots plus 16 pixels.
    cmdLagerPlus_ = new QPushButton(QStringLiteral("+"), frameStock);
    cmdLagerPlus_->setObjectName(QStringLiteral("cmdLagerPlus"));
    cmdLagerPlus_->setAutoDefault(false);
    cmdLagerPlus_->setFixedWidth(
        cmdLagerPlus_->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    for (QLineEdit* edit : {txtboxLagerbestand_, txtboxReserviert_, txtboxVerkauft_}) {
        edit->setValidator(numberValidator(edit));
        ShowStoredNumberOnLeaving(edit, NumberField::Stock);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(textWidth(this, 10));
    }
    auto* stockGrid = new QGridLayout(frameStock);
    stockGrid->addWidget(optKeineLager_, 0, 0, 1, 3);
    stockGrid->addWidget(optLagerFuehren_, 1, 0, 1, 3);
    stockGrid->addWidget(label(1162, txtboxLagerbestand_), 2, 0);
    stockGrid->addWidget(txtboxLagerbestand_, 2, 1);
    stockGrid->addWidget(cmdLagerPlus_, 2, 2, Qt::AlignLeft);
    stockGrid->addWidget(label(1179, txtboxReserviert_), 3, 0);
    stockGrid->addWidget(txtboxReserviert_, 3, 1);
    stockGrid->addWidget(label(2892, txtboxVerkauft_), 4, 0);
    stockGrid->addWidget(txtboxVerkauft_, 4, 1);
    stockGrid->setColumnStretch(3, 1);

    // The stock fields and the + button follow the stock-keeping choice whenever it changes.
    connect(optLagerFuehren_, &QRadioButton::toggled, this, &frmArtikel::updateStockEnabling);
    connect(cmdLagerPlus_, &QPushButton::clicked, this, &frmArtikel::receiveStock);
    // Every change to the stock or the sold quantity recomputes stockNeed_, which record() saves
    // as BonusProzent. setText from a stock receipt or from showFillings also triggers this.
    connect(txtboxLagerbestand_, &QLineEdit::textChanged, this, &frmArtikel::updateStockNeed);
    connect(txtboxVerkauft_, &QLineEdit::textChanged, this, &frmArtikel::updateStockNeed);
    return frameStock;
}

// Costs, prices and the discount.
QLayout* frmArtikel::buildPricesColumn() {
    // Cost and price fields have no length limit beyond the edit's default. Their text is stored
    // as typed.
    txtboxEPaktuell_ = lineEdit("txtboxEPaktuell", 0);
    txtboxEPmix_ = lineEdit("txtboxEPmix", 0);
    txtboxVP1_ = lineEdit("txtboxVP1", 0);
    txtboxVP2_ = lineEdit("txtboxVP2", 0);
    for (QLineEdit* edit : {txtboxEPaktuell_, txtboxEPmix_, txtboxVP1_, txtboxVP2_}) {
        edit->setValidator(numberValidator(edit));
        ShowStoredNumberOnLeaving(edit, NumberField::Amount);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(textWidth(this, 12));
    }
    // Row 0 holds the column headings, row 1 the cost prices, row 2 the captions of the two sale
    // prices, and row 3 the sale prices themselves.
    auto* prices = new QGridLayout;
    prices->addWidget(new QLabel(GetText(Text::Actual), this), 0, 1);
    prices->addWidget(new QLabel(GetText(Text::WeightedAv), this), 0, 2);
    prices->addWidget(label(1156, txtboxEPaktuell_), 1, 0);
    prices->addWidget(txtboxEPaktuell_, 1, 1);
    prices->addWidget(txtboxEPmix_, 1, 2);
    prices->addWidget(label(1196, txtboxVP1_), 2, 1);
    prices->addWidget(label(1197, txtboxVP2_), 2, 2);
    prices->addWidget(label(1157, txtboxVP1_), 3, 0);
    prices->addWidget(txtboxVP1_, 3, 1);
    prices->addWidget(txtboxVP2_, 3, 2);
    prices->setRowMinimumHeight(2, 0);

    auto* frameDiscount = new QGroupBox(GetText(Text::DiscountPossibleItem), this);
    optRabattJa_ = new QRadioButton(GetText(Text::Yes), frameDiscount);
    optRabattJa_->setObjectName(QStringLiteral("optRabattJa"));
    optRabattNein_ = new QRadioButton(GetText(Text::No98), frameDiscount);
    optRabattNein_->setObjectName(QStringLiteral("optRabattNein"));
    auto* discountRow = new QHBoxLayout(frameDiscount);
    discountRow->addWidget(optRabattJa_);
    discountRow->addWidget(optRabattNein_);
    discountRow->addStretch();

    auto* right = new QVBoxLayout;
    right->addLayout(prices);
    right->addWidget(frameDiscount);
    right->addStretch();
    return right;
}

// VAT code and revenue accounts.
QGroupBox* frmArtikel::buildAccountsFrame() {
    auto* frameAccounts = new QGroupBox(GetText(Text::TaxCodeBilanzoRevenueAccount), this);
    // The VAT code list has three columns. fillChoices right-aligns the middle column only for a
    // three-column model.
    comboMwstCode_ = choiceCombo("comboMwstCode", {GetText(Text::Code), GetText(Text::TaxRate),
                                                   GetText(Text::SpecialTax2042)});
    comboMwstCode_->lineEdit()->setMaxLength(5);
    comboMwstCode_->setMinimumWidth(textWidth(this, 6));
    auto* cmdMwstCode = NewChooserButton(this, QStringLiteral("cmdMwstCode"));
    txtboxMwstSatz_ = nameField("txtboxMwstSatz");
    txtboxMwstSatz_->setAlignment(Qt::AlignRight);
    txtboxMwstSatz_->setMinimumWidth(textWidth(this, 7));
    txtboxMwstSatz_->setMaximumWidth(textWidth(this, 7));
    const QStringList accountHeaders{GetText(Text::AccNo), GetText(Text::Description1201)};
    // The three account combos take only digit codes of at most ItemLimits::Konto digits and have
    // no completer.
    comboErtragsKonto_ = choiceCombo("comboErtragsKonto", accountHeaders, ItemLimits::Konto);
    comboKontoEU_ = choiceCombo("comboKontoEU", accountHeaders, ItemLimits::Konto);
    comboKontoExport_ = choiceCombo("comboKontoExport", accountHeaders, ItemLimits::Konto);
    for (QComboBox* account : {comboErtragsKonto_, comboKontoEU_, comboKontoExport_})
        account->setMinimumWidth(textWidth(this, 8));
    txtboxErtragsKontoName_ = nameField("txtboxErtragsKontoName");
    txtboxKontoEUName_ = nameField("txtboxKontoEUName");
    txtboxKontoExportName_ = nameField("txtboxKontoExportName");

    auto* accounts = new QGridLayout(frameAccounts);
    accounts->addWidget(label(1168, comboMwstCode_), 0, 1, 1, 3);
    accounts->addWidget(new QLabel(GetText(Text::AccNo), frameAccounts), 0, 4);
    accounts->addWidget(label(1178, comboErtragsKonto_), 1, 0);
    accounts->addWidget(comboMwstCode_, 1, 1);
    accounts->addWidget(cmdMwstCode, 1, 2);
    accounts->addWidget(txtboxMwstSatz_, 1, 3);
    accounts->addWidget(comboErtragsKonto_, 1, 4);
    accounts->addWidget(txtboxErtragsKontoName_, 1, 5);
    accounts->addWidget(label(3501, comboKontoEU_), 2, 0, 1, 4);
    accounts->addWidget(comboKontoEU_, 2, 4);
    accounts->addWidget(txtboxKontoEUName_, 2, 5);
    accounts->addWidget(label(3502, comboKontoExport_), 3, 0, 1, 4);
    accounts->addWidget(comboKontoExport_, 3, 4);
    accounts->addWidget(txtboxKontoExportName_, 3, 5);
    accounts->setColumnStretch(5, 1);

    connect(cmdMwstCode, &QPushButton::clicked, this, [this] { openAuxiliaryTables(TabSTSATZ); });
    // The combos are editable, so currentTextChanged also fires on each typed key. The rate and
    // the account names follow every key.
    connect(comboMwstCode_, &QComboBox::currentTextChanged, this, &frmArtikel::updateVatRate);
    connect(comboErtragsKonto_, &QComboBox::currentTextChanged, this,
            [this] { updateAccountName(comboErtragsKonto_, txtboxErtragsKontoName_); });
    connect(comboKontoEU_, &QComboBox::currentTextChanged, this,
            [this] { updateAccountName(comboKontoEU_, txtboxKontoEUName_); });
    connect(comboKontoExport_, &QComboBox::currentTextChanged, this,
            [this] { updateAccountName(comboKontoExport_, txtboxKontoExportName_); });
    return frameAccounts;
}

// Cost centre.
QLayout* frmArtikel::buildCostCentreRow() {
    comboKostenstelle_ =
        choiceCombo("comboKostenstelle", {GetText(Text::CCent), GetText(Text::Description1201)},
                    ItemLimits::Kostenstelle);
    comboKostenstelle_->setMinimumWidth(textWidth(this, 8));
    txtboxKostenstelleName_ = nameField("txtboxKostenstelleName");
    auto* costCentreRow = new QHBoxLayout;
    costCentreRow->addWidget(label(1183, comboKostenstelle_));
    costCentreRow->addWidget(comboKostenstelle_);
    costCentreRow->addWidget(txtboxKostenstelleName_, 1);

    connect(comboKostenstelle_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        ShowFromStart(txtboxKostenstelleName_, ItemCostCentreNameText(text));
    });
    return costCentreRow;
}

// An empty stock is first set to "0", so the receipt window gets a number. Cancelling, or
// accepting without a result, leaves every field as it was.
void frmArtikel::receiveStock() {
    if (txtboxLagerbestand_->text().trimmed().isEmpty())
        txtboxLagerbestand_->setText(QStringLiteral("0"));
    frmLagerbestErhoehen receipt(txtboxLagerbestand_->text(), txtboxEPmix_->text(),
                                 optLagerFuehren_->isChecked(), this);
    if (receipt.exec() != QDialog::Accepted || !receipt.receipt())
        return;
    // Only the fields change; the item is stored when the user saves it.
    const StockReceiptResult& r = *receipt.receipt();
    // The new stock is written as a quantity text, which also recomputes the stock need through
    // textChanged. The average cost is written without grouping, and the current cost as the
    // receipt window returns it.
    txtboxLagerbestand_->setText(QuantityText(r.stock));
    txtboxEPmix_->setText(AmountText(r.averageCost, Grouping::None));
    txtboxEPaktuell_->setText(r.currentCostText);
}

// Replaces the combo's list and keeps the text it showed. The signal blocker stays in force up to
// the end, so neither clearing the rows nor restoring the text fires currentTextChanged, and the
// name fields are not updated here.
void frmArtikel::fillChoices(QComboBox* combo, const QList<ItemChoice>& choices) {
    const QString text = combo->currentText();
    const QSignalBlocker block(combo);
    auto* model = static_cast<QStandardItemModel*>(combo->model());
    model->removeRows(0, model->rowCount());
    for (const ItemChoice& choice : choices) {
        QList<QStandardItem*> row;
        for (int column = 0; column < model->columnCount(); ++column) {
            // Columns the choice does not have become empty cells, because value() returns an
            // empty string past the end.
            auto* item = new QStandardItem(choice.columns.value(column));
            item->setEditable(false);
            if (model->columnCount() == 3 && column == 1)  // the VAT rate
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row.append(item);
        }
        // The first cell holds the choice's value, which is what the field takes when the entry is
        // picked.
        row.first()->setText(choice.value);
        model->appendRow(row);
    }
    FitColumnDropDown(combo);
    // With no current index, the edit shows only the restored text and not the first entry of the
    // new list.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void frmArtikel::readLists() {
    fillChoices(comboMengenEinheit_, ItemUnitChoices(db_));
    fillChoices(comboLagerort_, ItemStorageLocationChoices(db_));
    fillChoices(comboMwstCode_, ItemVatCodeChoices(db_));
    // The revenue accounts are read once and shared by all three account combos. Units, storage
    // locations and VAT codes come from the client database.
    const QList<ItemChoice> revenue = ItemRevenueAccountChoices();
    for (QComboBox* account : {comboErtragsKonto_, comboKontoEU_, comboKontoExport_})
        fillChoices(account, revenue);
    fillChoices(comboKostenstelle_, ItemCostCentreChoices());
}

// Collects the fields exactly as they are shown, with no number conversion. The radio buttons
// become "-1" or "0", and BonusProzent comes from stockNeed_ rather than from a field.
ItemRecord frmArtikel::record() const {
    ItemRecord r;
    r.ArtikelNr = txtboxArtikelNr_->text();
    r.BezeichnungD1 = txtboxBezeichnungD1_->text();
    r.BezeichnungD2 = txtboxBezeichnungD2_->text();
    r.BezeichnungD3 = txtboxBezeichnungD3_->text();
    r.MengenEinheitD = comboMengenEinheit_->currentText();
    r.Lagerort = comboLagerort_->currentText();
    r.BezeichnungF1 = txtAdrNr_->text();
    r.BezeichnungF2 = txtboxBezeichnungF2_->text();
    r.LagerVerbuchung = optLagerFuehren_->isChecked() ? QStringLiteral("-1") : QStringLiteral("0");
    r.Lagerbestand = txtboxLagerbestand_->text();
    r.Reserviert = txtboxReserviert_->text();
    r.Verkauft = txtboxVerkauft_->text();
    r.BonusProzent = stockNeed_;
    r.EPaktuell = txtboxEPaktuell_->text();
    r.EPmix = txtboxEPmix_->text();
    r.VP1 = txtboxVP1_->text();
    r.VP2 = txtboxVP2_->text();
    r.Rabattgewaehren = optRabattNein_->isChecked() ? QStringLiteral("0") : QStringLiteral("-1");
    r.MwstCode = comboMwstCode_->currentText();
    r.ErtragsKonto = comboErtragsKonto_->currentText();
    r.BezeichnungF3 = comboKontoEU_->currentText();
    r.MengenEinheitF = comboKontoExport_->currentText();
    r.Kostenstelle = comboKostenstelle_->currentText();
    return r;
}

void frmArtikel::updateStockEnabling() {
    const bool kept = optLagerFuehren_->isChecked();
    for (QLineEdit* edit : {txtboxLagerbestand_, txtboxReserviert_, txtboxVerkauft_})
        edit->setEnabled(kept);
    cmdLagerPlus_->setEnabled(kept);
}

void frmArtikel::updateVatRate() {
    txtboxMwstSatz_->setText(ItemVatRateText(db_, comboMwstCode_->currentText()));
}

// An unknown vendor number shows an empty name. While the user is typing (keepDescription), the
// vendor description is kept; once editing finishes, an unknown number clears it.
void frmArtikel::updateVendor(bool keepDescription) {
    const std::optional<QString> name = ItemVendorName(db_, txtAdrNr_->text());
    ShowFromStart(txtboxLieferantName_, name.value_or(QString()));
    if (!name && !keepDescription)
        txtboxBezeichnungF2_->clear();
}

void frmArtikel::updateAccountName(QComboBox* account, QLineEdit* name) {
    ShowFromStart(name, ItemAccountNameText(account->currentText()));
}

void frmArtikel::updateStockNeed() {
    stockNeed_ = StockNeedText(txtboxLagerbestand_->text(), txtboxVerkauft_->text());
}

// Writes back the fields the checks may have changed. Only values that differ are set, so
// unchanged fields keep their cursor and emit no change signals. The number, descriptions and unit
// are not written back.
void frmArtikel::showFillings(const ItemRecord& r) {
    const std::pair<QLineEdit*, QString> edits[] = {{txtboxEPmix_, r.EPmix},
                                                    {txtboxVP1_, r.VP1},
                                                    {txtboxVP2_, r.VP2},
                                                    {txtboxVerkauft_, r.Verkauft},
                                                    {txtboxLagerbestand_, r.Lagerbestand},
                                                    {txtboxEPaktuell_, r.EPaktuell},
                                                    {txtboxReserviert_, r.Reserviert},
                                                    {txtAdrNr_, r.BezeichnungF1},
                                                    {txtboxBezeichnungF2_, r.BezeichnungF2}};
    for (const auto& [edit, value] : edits) {
        if (edit->text() != value)
            edit->setText(value);
    }
    const std::pair<QComboBox*, QString> combos[] = {
        {comboErtragsKonto_, r.ErtragsKonto},  {comboKontoEU_, r.BezeichnungF3},
        {comboKontoExport_, r.MengenEinheitF}, {comboMwstCode_, r.MwstCode},
        {comboKostenstelle_, r.Kostenstelle},  {comboLagerort_, r.Lagerort}};
    for (const auto& [combo, value] : combos) {
        if (combo->currentText() != value)
            combo->setEditText(value);
    }
}

// Moves focus to the widget of the field a check refused. ItemField::None moves nothing.
void frmArtikel::focusField(ItemField field) {
    QWidget* target = nullptr;
    switch (field) {
        case ItemField::ArtikelNr:
            target = txtboxArtikelNr_;
            break;
        case ItemField::BezeichnungD1:
            target = txtboxBezeichnungD1_;
            break;
        case ItemField::MwstCode:
            target = comboMwstCode_;
            break;
        case ItemField::ErtragsKonto:
            target = comboErtragsKonto_;
            break;
        case ItemField::BezeichnungF3:
            target = comboKontoEU_;
            break;
        case ItemField::MengenEinheitF:
            target = comboKontoExport_;
            break;
        case ItemField::VP1:
            target = txtboxVP1_;
            break;
        case ItemField::VP2:
            target = txtboxVP2_;
            break;
        case ItemField::EPaktuell:
            target = txtboxEPaktuell_;
            break;
        case ItemField::EPmix:
            target = txtboxEPmix_;
            break;
        case ItemField::Lagerbestand:
            target = txtboxLagerbestand_;
            break;
        case ItemField::Verkauft:
            target = txtboxVerkauft_;
            break;
        case ItemField::Reserviert:
            target = txtboxReserviert_;
            break;
        case ItemField::Kostenstelle:
            target = comboKostenstelle_;
            break;
        case ItemField::None:
            break;
    }
    if (target)
        target->setFocus();
}

void frmArtikel::save() {
    ItemRecord r = record();
    // Returns ItemField::None when every check passes; otherwise it returns the first field that
    // failed. The checks may change r.
    const ItemField failed = CheckItemAskingUser(r, hasAccountingFile_, db_);
    // What the checks filled in shows in the window, also when a later check stops Save.
    showFillings(r);
    if (failed != ItemField::None) {
        focusField(failed);
        return;
    }

    QString error;
    qint64 written = -1;
    // NumberTaken and Failed keep the dialog open with the typed item. Only Written goes on to
    // close the window.
    switch (WriteItem(db_, r, rowId_, numberAtOpening_, &written, &error)) {
        case ItemWriteResult::NumberTaken:
            ShowMessage(GetText(Text::ItemNoAlreadyExisting));
            focusField(ItemField::ArtikelNr);
            return;
        case ItemWriteResult::Failed:
            // Nothing was written: the window stays open so that the typed item is not lost.
            ShowMessage(error);
            return;
        case ItemWriteResult::Written:
            break;
    }
    // rowId_ now points at the written row, and savedKey_ holds the number without surrounding
    // spaces.
    rowId_ = written;
    savedKey_ = r.ArtikelNr.trimmed();

    if (mode_ == ItemMode::New) {
        // With automatic numbering unchecked, an empty last number is written. A failure here is
        // only reported: the item is already written and the dialog is still accepted.
        const QString last = chkboxAutoNr_->isChecked() ? savedKey_ : QString();
        if (!WriteLastItemNumber(directoryDb_, state().MandNr, last, &error))
            ShowMessage(error);
    }
    accept();
}

void frmArtikel::openAuxiliaryTables(int tab) {
    {
        frmHilfstabellen tables(tab, this);
        tables.exec();
    }
    // The lists may have changed; what the fields hold stays.
    readLists();
    // fillChoices blocks the combo's signals, so the rate is updated here. The rate for the same
    // code may have changed in the tables.
    updateVatRate();
}

// A cancelled address choice leaves the vendor as it was.
void frmArtikel::chooseVendor() {
    frmKunden addresses(QStringLiteral("frmArtikel"), this);
    if (addresses.exec() != QDialog::Accepted)
        return;
    txtAdrNr_->setText(addresses.chosenAddress().KundenNr);
    // setText emits no textEdited or editingFinished, so the vendor name is looked up here. A
    // chosen address without a vendor name clears the vendor description.
    updateVendor(false);
}
