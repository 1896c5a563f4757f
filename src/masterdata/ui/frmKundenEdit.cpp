/*
 * Edits one address row, new or existing, in a modal dialog. The constructors open the client and
 * directory databases and, in Edit mode, load the row. build() then makes the widgets, lays them
 * out, fills the choice lists, puts client defaults into the record and shows it. save() reads the
 * fields back into a copy of the record, writes it, keeps it in saved_ and accepts. The postal
 * code, city and country fields work together through the event filter: leaving a typed code looks
 * up its cities, several cities open a chooser in the city field's place, and a found city derives
 * the country and moves the cursor on.
 */
#include "masterdata/ui/frmKundenEdit.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "clients/CurrentAccountingFile.h"
#include "core/DateText.h"
#include "core/DialogService.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/AddressChoices.h"
#include "masterdata/AddressNumbering.h"
#include "masterdata/AddressPostalList.h"
#include "masterdata/ui/frmHilfstabellen.h"
#include "platform/HelpTopics.h"
#include "platform/ui/ChooserButton.h"
#include "platform/ui/ColumnDropDown.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/NumberFields.h"
#include "platform/ui/ShownText.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

constexpr int kHelpTopic = HelpTopic::frmKundenEdit;
// These are tab indexes in frmHilfstabellen: salutations come first, and payment terms come fifth,
// after shipping methods, units and storage locations.
constexpr int kSalutationsTab = 0;
constexpr int kPaymentTermsTab = 4;

// A combo box whose rows are taken over only when the user chooses one in the dropped-down
// list. An editable QComboBox also reports "activated" when its text merely matches a row as
// the text field loses the focus (also to its own list dropping down); that is no choice. A
// choice in the list closes the list and reports the row at once, so only a row reported
// while the list is being closed counts. The window is also told before the list drops down:
// the postal-code list is read only then, and dropping down starts a new search.
class DropDownCombo : public QComboBox {
public:
    // Reports of activated are ignored unless hidePopup has just set closing_. The flag is cleared
    // on the first report, so one choice in the list is taken over once.
    explicit DropDownCombo(QWidget* parent) : QComboBox(parent) {
        connect(this, &QComboBox::activated, this, [this](int row) {
            if (!closing_)
                return;
            closing_ = false;
            if (chosen)
                chosen(row);
        });
    }
    // Both callbacks are optional, and an unset one is skipped. Only the postal combo sets
    // beforePopup.
    std::function<void()> beforePopup;
    std::function<void(int)> chosen;

    void showPopup() override {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        closing_ = true;
        QComboBox::hidePopup();
        // When no activated report follows the closing, the flag is cleared on the next turn of
        // the event loop. This way, a later match as the text field loses the focus is not taken
        // for a choice.
        QTimer::singleShot(0, this, [this] { closing_ = false; });
    }

private:
    bool closing_ = false;
};

// Moves the cursor once the focus change in progress (the user leaving a field) is done.
void focusLater(QWidget* widget) {
    // The timer is tied to the widget, so it is dropped if the widget is deleted first. A widget
    // that is no longer visible by then does not take the focus.
    QTimer::singleShot(0, widget, [widget] {
        if (widget->isVisible())
            widget->setFocus(Qt::OtherFocusReason);
    });
}

// Turns column widths given in twips into the pixel widths that are handed to FitColumnDropDown.
QList<int> twipsToPixels(std::initializer_list<int> twips) {
    QList<int> pixels;
    for (int width : twips)
        pixels.append(TwipsToPixels(width));
    return pixels;
}

// The reasons for which leaving a field counts as the user leaving it (not a list dropping
// down or another window coming to the front).
bool userLeft(const QEvent* event) {
    // The cast holds only for focus events; eventFilter calls this only for FocusOut.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

QPalette greyed(QPalette palette) {
    // Paints the field's base in the window colour, so the read-only account name does not look
    // like a field to type in.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    return palette;
}

}  // namespace

// In Edit mode the row is loaded by its row id, and a row that cannot be read leaves an empty
// record. New mode ignores rowId.
frmKundenEdit::frmKundenEdit(AddressMode mode, qint64 rowId, QWidget* parent)
    : QDialog(parent), mode_(mode) {
    // Both databases are opened before build(), which reads the choice lists from db_ and the
    // client defaults from directoryDb_.
    OpenDatabaseOrReport(db_, CurrentClientDatabase());
    OpenDatabaseOrReport(directoryDb_, CurrentDirectoryDatabase());
    if (mode_ == AddressMode::Edit)
        record_ = LoadAddress(db_, rowId).value_or(AddressRecord());
    build();
}

// Same as the other constructor, except that the row to edit is found by its KundenNr.
frmKundenEdit::frmKundenEdit(AddressMode mode, const QString& kundenNr, QWidget* parent)
    : QDialog(parent), mode_(mode) {
    OpenDatabaseOrReport(db_, CurrentClientDatabase());
    OpenDatabaseOrReport(directoryDb_, CurrentDirectoryDatabase());
    if (mode_ == AddressMode::Edit)
        record_ = LoadAddressByNumber(db_, kundenNr).value_or(AddressRecord());
    build();
}

void frmKundenEdit::build() {
    setObjectName(QStringLiteral("frmKundenEdit"));
    setWindowTitle(GetText(Text::Address1081));
    // A blank accounting file name counts as no accounting file; save() passes this flag to
    // SaveAddress.
    hasAccountingFile_ = !state().currentAccountingFile.trimmed().isEmpty();
    // The chart may have changed in the accounting program since it was last read.
    ShowMessage(ReadAccountingFile(state().currentAccountingFile).message);

    // Widgets are made in the order the Tab key visits them.
    buildAddressFields();
    buildInvoicingFields();
    auto* buttons = new QHBoxLayout;
    const DialogCommandTexts commandTexts{.confirmName = "cmdSpeichern",
                                          .confirmText = 1133,
                                          .cancelName = "cmdAbbrechen",
                                          .cancelText = 1134,
                                          .helpName = "cmdHilfe",
                                          .helpTopic = kHelpTopic,
                                          .returnAlwaysConfirms = true};
    // Only the confirm button is kept, so that connectFields() can connect it to save().
    cmdSpeichern_ = AddDialogCommands(this, buttons, commandTexts).confirm;
    AddHelpKey(this, kHelpTopic);
    // Tab goes down the left column and then the right one, then across the region choice
    // below them to the memo and the commands.
    SetTabOrder(this, {"txtboxMutation", "optInland", "optEU", "optAusland", "txtboxMemo",
                       "cmdSpeichern", "cmdAbbrechen", "cmdHilfe"});

    // Left: who and where. Right: how the address is invoiced.
    auto* columns = new QHBoxLayout;
    // Both columns get a stretch of 1, so they share equally the width left beside the 240-twip
    // gap.
    columns->addLayout(addressColumn(), 1);
    columns->addSpacing(TwipsToPixels(240));
    columns->addLayout(invoicingColumn(), 1);

    // frameABC_ and its three options only exist once buildInvoicingFields() has run; they are
    // laid out inside the group here.
    auto* abcLayout = new QHBoxLayout(frameABC_);
    abcLayout->addWidget(optInland_);
    abcLayout->addWidget(optEU_);
    abcLayout->addWidget(optAusland_);
    abcLayout->addStretch();

    auto* lblMemo = new QLabel(GetText(Text::Memo), this);
    lblMemo->setBuddy(txtboxMemo_);
    // Leaves room for four lines of text plus 12 pixels of frame.
    txtboxMemo_->setMinimumHeight(txtboxMemo_->fontMetrics().height() * 4 + 12);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(frameABC_);
    layout->addWidget(lblMemo);
    // The memo's stretch of 1 gives it all the spare height of the window.
    layout->addWidget(txtboxMemo_, 1);
    layout->addLayout(buttons);

    connectFields();

    // The order matters. The lists are filled first, so no later refill replaces the texts
    // showRecord() sets. The defaults go into record_ next, because showRecord() shows record_.
    fillLists();
    applyClientDefaults();
    showRecord();

    txtboxFirma_->setFocus();
    // A fixed first size: sized to its fields, the window would change width with the
    // address shown.
    RememberWindowSize(this, QSize(TwipsToPixels(12000), TwipsToPixels(7600)));
    CentreWindow(this);
}

void frmKundenEdit::buildAddressFields() {
    txtboxKundenNr_ = addLine(AddressLimits::KundenNr, "txtboxKundenNr");
    // In New mode the box is checked when the client has a last address number, and save() passes
    // its state to StoreLastAddressNumber. In Edit mode it is hidden.
    chkboxWeiterzaehlen_ = new QCheckBox(GetText(Text::IncrementAutomatically1130), this);
    chkboxWeiterzaehlen_->setObjectName(QStringLiteral("chkboxWeiterzaehlen"));
    txtboxFirma_ = addLine(AddressLimits::Firma, "txtboxFirma");

    comboAnrede_ = new QComboBox(this);
    comboAnrede_->setObjectName(QStringLiteral("comboAnrede"));
    comboAnrede_->setEditable(true);
    // The field is editable with NoInsert: a typed salutation stays as the field's text but is
    // never added to the list.
    comboAnrede_->setInsertPolicy(QComboBox::NoInsert);
    comboAnrede_->lineEdit()->setMaxLength(AddressLimits::Anrede);
    cmdAnrede_ = NewChooserButton(this, QStringLiteral("cmdAnrede"));

    txtboxVorname_ = addLine(AddressLimits::Vorname, "txtboxVorname");
    txtboxName_ = addLine(AddressLimits::Name, "txtboxName");
    txtboxStrasse_ = addLine(AddressLimits::Strasse, "txtboxStrasse");
    // The second street line has the same length limit as the first.
    txtboxStrasse2_ = addLine(AddressLimits::Strasse, "txtboxStrasse2");

    auto* postal = new DropDownCombo(this);
    // Before the list drops down, the postal list is loaded. A row chosen in it then fills the
    // code, the city and the country code.
    postal->beforePopup = [this] { beforePostalListDrops(); };
    postal->chosen = [this](int row) { postalRowChosen(row); };
    comboPLZ_ = postal;
    comboPLZ_->setObjectName(QStringLiteral("comboPLZ"));
    comboPLZ_->setEditable(true);
    comboPLZ_->setInsertPolicy(QComboBox::NoInsert);
    // Completing against 50,000 postal codes would make every key slow; the list's own
    // search by city takes its place.
    comboPLZ_->setCompleter(nullptr);
    comboPLZ_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The closed combo is at least nine characters wide, whatever codes the list holds.
    comboPLZ_->setMinimumContentsLength(9);
    comboPLZ_->lineEdit()->setMaxLength(AddressLimits::PLZ);
    postalList_ = new AddressPostalList(this);
    SetColumnDropDown(comboPLZ_, ColumnHeadings::Hidden);
    comboPLZ_->setModel(postalList_);
    // The list's rows are whole postal rows, but the closed combo shows only their Code column.
    // FitColumnDropDown gets three widths for the dropped-down list.
    comboPLZ_->setModelColumn(AddressPostalList::Code);
    comboPLZ_->setMaxVisibleItems(16);
    FitColumnDropDown(comboPLZ_, twipsToPixels({3000, 1300, 700}));

    // Page 0 is the city line edit and page 1 is the city chooser. openCityChooser() switches to
    // the chooser and closeCityChooser() switches back.
    ortStack_ = new QStackedWidget(this);
    txtboxOrt_ = addLine(AddressLimits::Ort, "txtboxOrt");
    auto* chooser = new DropDownCombo(this);
    chooser->chosen = [this](int row) { cityChosen(row); };
    comboOrt_ = chooser;
    comboOrt_->setObjectName(QStringLiteral("comboOrt"));
    // There are two columns, code and city. The chooser shows column 1, so the closed combo shows
    // the city.
    cityModel_ = new QStandardItemModel(0, 2, this);
    SetColumnDropDown(comboOrt_, ColumnHeadings::Hidden);
    comboOrt_->setModel(cityModel_);
    comboOrt_->setModelColumn(1);
    FitColumnDropDown(comboOrt_, twipsToPixels({1300, 3000}));
    ortStack_->addWidget(txtboxOrt_);
    ortStack_->addWidget(comboOrt_);
    ortStack_->setSizePolicy(txtboxOrt_->sizePolicy());
    // The fixed height is the taller of the two pages, so the row does not change height when the
    // chooser takes the city field's place.
    ortStack_->setFixedHeight(
        qMax(txtboxOrt_->sizeHint().height(), comboOrt_->sizeHint().height()));

    txtboxLand_ = addLine(AddressLimits::Land, "txtboxLand");
    txtboxEmail_ = addLine(AddressLimits::eMail, "txtboxEmail");
    auto* letter = new DropDownCombo(this);
    // The chosen row is not shown as it is. The field gets what LetterSalutation makes of the
    // row's text and the surname in the name field.
    letter->chosen = [this](int row) {
        comboBriefanrede_->setEditText(
            LetterSalutation(comboBriefanrede_->itemText(row), txtboxName_->text()));
    };
    comboBriefanrede_ = letter;
    comboBriefanrede_->setObjectName(QStringLiteral("comboBriefanrede"));
    comboBriefanrede_->setEditable(true);
    comboBriefanrede_->setInsertPolicy(QComboBox::NoInsert);
    comboBriefanrede_->lineEdit()->setMaxLength(AddressLimits::Briefanrede);
}

void frmKundenEdit::buildInvoicingFields() {
    // The three phone fields share one length limit.
    txtboxTelefon1_ = addLine(AddressLimits::Telefon, "txtboxTelefon1");
    txtboxTelefon2_ = addLine(AddressLimits::Telefon, "txtboxTelefon2");
    txtboxTelefax_ = addLine(AddressLimits::Telefon, "txtboxTelefax");

    comboDebiKto_ = new QComboBox(this);
    comboDebiKto_->setObjectName(QStringLiteral("comboDebiKto"));
    comboDebiKto_->setEditable(true);
    comboDebiKto_->setInsertPolicy(QComboBox::NoInsert);
    // The account is a whole number in the table; "-" stands for no account.
    comboDebiKto_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-|") + DigitCodePattern(AddressLimits::DebiKto)),
        comboDebiKto_));
    comboDebiKto_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The closed combo is at least eight characters wide.
    comboDebiKto_->setMinimumContentsLength(8);
    // Column 0 holds the account number and column 1 its name; the field shows the number.
    accountModel_ = new QStandardItemModel(0, 2, this);
    SetColumnDropDown(comboDebiKto_, ColumnHeadings::Hidden);
    comboDebiKto_->setModel(accountModel_);
    comboDebiKto_->setModelColumn(0);
    FitColumnDropDown(comboDebiKto_, twipsToPixels({1100, 3400}));
    txtboxKontoName_ = new QLineEdit(this);
    txtboxKontoName_->setObjectName(QStringLiteral("txtboxKontoName"));
    txtboxKontoName_->setReadOnly(true);
    // With no focus, Tab skips the account name, and the user cannot edit it.
    txtboxKontoName_->setFocusPolicy(Qt::NoFocus);
    txtboxKontoName_->setPalette(greyed(txtboxKontoName_->palette()));

    optVP1_ = new QRadioButton(GetText(Text::SP11123), this);
    optVP1_->setObjectName(QStringLiteral("optVP1"));
    optVP2_ = new QRadioButton(GetText(Text::SP21124), this);
    optVP2_->setObjectName(QStringLiteral("optVP2"));
    // The group makes the two price options exclusive.
    vpGroup_ = new QButtonGroup(this);
    vpGroup_->addButton(optVP1_);
    vpGroup_->addButton(optVP2_);

    // The limit of 12 is a minus sign, six digits, a decimal sign and four decimals, which is the
    // most the validator below lets through.
    txtboxRabatt_ = addLine(12, "txtboxRabatt");
    // A number in the user's format (the table keeps a number). Both decimal signs can be
    // typed: the rule of typed numbers decides what the text means, rather than a dropped
    // comma making 5,5 into 55.
    txtboxRabatt_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?\\d{0,6}([.,]\\d{0,4})?")), txtboxRabatt_));
    ShowStoredNumberOnLeaving(txtboxRabatt_, NumberField::Percent);

    comboZahlungsbed_ = new QComboBox(this);
    comboZahlungsbed_->setObjectName(QStringLiteral("comboZahlungsbed"));
    comboZahlungsbed_->setEditable(true);
    comboZahlungsbed_->setInsertPolicy(QComboBox::NoInsert);
    comboZahlungsbed_->lineEdit()->setMaxLength(AddressLimits::Konditionen);
    cmdZahlungsbed_ = NewChooserButton(this, QStringLiteral("cmdZahlungsbed"));

    frameABC_ = new QGroupBox(GetText(Text::CommercialZoneSalesAddressee), this);
    frameABC_->setObjectName(QStringLiteral("frameABC"));
    optInland_ = new QRadioButton(GetText(Text::DomesticMarket), frameABC_);
    optInland_->setObjectName(QStringLiteral("optInland"));
    optEU_ = new QRadioButton(GetText(Text::OtherStateWithinEconomicCommunity), frameABC_);
    optEU_->setObjectName(QStringLiteral("optEU"));
    optAusland_ = new QRadioButton(GetText(Text::ForeignCountry), frameABC_);
    optAusland_->setObjectName(QStringLiteral("optAusland"));
    // The three region options are exclusive through this group. As children of frameABC_, they
    // are laid out in it by build().
    abcGroup_ = new QButtonGroup(this);
    for (QRadioButton* option : {optInland_, optEU_, optAusland_})
        abcGroup_->addButton(option);

    // The object names run from 1 to 4, while the array index runs from 0 to 3.
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "txtboxBenutzerdefiniert" + QByteArray::number(i + 1);
        txtboxBenutzerdefiniert_[i] = addLine(AddressLimits::Benutzerdefiniert, name.constData());
    }
    txtboxBearbeitung_ = addLine(AddressLimits::Datum, "txtboxBearbeitung");
    txtboxMutation_ = addLine(AddressLimits::Datum, "txtboxMutation");

    txtboxMemo_ = new QPlainTextEdit(this);
    txtboxMemo_->setObjectName(QStringLiteral("txtboxMemo"));
    // Tab leaves the memo instead of typing a tab, so the Tab order can go on to the commands.
    txtboxMemo_->setTabChangesFocus(true);
}

QGridLayout* frmKundenEdit::addressColumn() {
    auto* left = new QGridLayout;
    auto* numberRow = new QHBoxLayout;
    // The width is that of a W and eleven zeros, plus 8 pixels of frame.
    txtboxKundenNr_->setMinimumWidth(
        txtboxKundenNr_->fontMetrics().horizontalAdvance(QStringLiteral("W00000000000")) + 8);
    numberRow->addWidget(txtboxKundenNr_);
    numberRow->addWidget(chkboxWeiterzaehlen_);
    numberRow->addStretch();
    // The number field and the numbering check box share one grid cell. The label's buddy is the
    // number field, passed separately to addRow().
    auto* numberBox = new QWidget(this);
    numberBox->setLayout(numberRow);
    numberRow->setContentsMargins(0, 0, 0, 0);
    addRow(left, 0, 0, 1083, numberBox, txtboxKundenNr_);
    addRow(left, 1, 0, 1087, txtboxFirma_);
    addRow(left, 2, 0, 1084, rowOf({{comboAnrede_, 1}, {cmdAnrede_, 0}}), comboAnrede_);
    addRow(left, 3, 0, 1085, txtboxVorname_);
    addRow(left, 4, 0, 1086, txtboxName_);
    addRow(left, 5, 0, 1089, txtboxStrasse_);
    addRow(left, 6, 0, 1115, txtboxStrasse2_);
    // The postal code keeps its width, and the city stack takes the rest of the row. The label
    // leads to the postal code.
    addRow(left, 7, 0, 1090, rowOf({{comboPLZ_, 0}, {ortStack_, 1}}), comboPLZ_);
    addRow(left, 8, 0, 1093, txtboxLand_);
    addRow(left, 9, 0, 1095, txtboxEmail_);
    addRow(left, 10, 0, 1098, comboBriefanrede_);
    // Column 1 (the fields) takes the spare width. The empty row 11 takes the spare height, so the
    // rows stay at the top.
    left->setColumnStretch(1, 1);
    left->setRowStretch(11, 1);
    return left;
}

QGridLayout* frmKundenEdit::invoicingColumn() {
    auto* right = new QGridLayout;
    addRow(right, 0, 0, 1099, txtboxTelefon1_);
    addRow(right, 1, 0, 1100, txtboxTelefon2_);
    addRow(right, 2, 0, 1102, txtboxTelefax_);
    // The account name stretches beside the account number. The label leads to the number.
    addRow(right, 3, 0, 1114, rowOf({{comboDebiKto_, 0}, {txtboxKontoName_, 1}}), comboDebiKto_);
    auto* priceRow = new QHBoxLayout;
    priceRow->setContentsMargins(0, 0, 0, 0);
    priceRow->addWidget(optVP1_);
    priceRow->addWidget(optVP2_);
    priceRow->addStretch();
    auto* priceBox = new QWidget(this);
    priceBox->setLayout(priceRow);
    // The price options share one cell, and the label leads to the first option.
    addRow(right, 4, 0, 1122, priceBox, optVP1_);
    addRow(right, 5, 0, 1135, txtboxRabatt_);
    txtboxRabatt_->setMaximumWidth(TwipsToPixels(1200));
    addRow(right, 6, 0, 1381, rowOf({{comboZahlungsbed_, 1}, {cmdZahlungsbed_, 0}}),
           comboZahlungsbed_);
    for (int i = 0; i < 4; ++i)
        addRow(right, 7 + i, 0, 1118 + i, txtboxBenutzerdefiniert_[i]);
    // One date a row, each as wide as a date: side by side, the narrow column of a small
    // window cut them off.
    addRow(right, 11, 0, 1125, txtboxBearbeitung_);
    addRow(right, 12, 0, 1126, txtboxMutation_);
    for (QLineEdit* date : {txtboxBearbeitung_, txtboxMutation_})
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) +
                            16);
    right->setColumnStretch(1, 1);
    // The empty row 13 takes the spare height, as in the left column.
    right->setRowStretch(13, 1);
    return right;
}

// Wraps widgets in one margin-less horizontal row with the given stretch factors, so one grid cell
// can hold them. The wrapper box belongs to the dialog.
QWidget* frmKundenEdit::rowOf(std::initializer_list<std::pair<QWidget*, int>> widgets) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& [widget, stretch] : widgets)
        row->addWidget(widget, stretch);
    auto* box = new QWidget(this);
    box->setLayout(row);
    return box;
}

void frmKundenEdit::connectFields() {
    connect(cmdSpeichern_, &QPushButton::clicked, this, &frmKundenEdit::save);
    connect(cmdAnrede_, &QPushButton::clicked, this,
            [this] { openAuxiliaryTables(kSalutationsTab); });
    connect(cmdZahlungsbed_, &QPushButton::clicked, this,
            [this] { openAuxiliaryTables(kPaymentTermsTab); });

    // The account name follows every change of the account text, whether typed or set by
    // showRecord().
    connect(comboDebiKto_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        ShowFromStart(txtboxKontoName_, DebtorAccountName(text));
    });
    // A QPlainTextEdit has no length limit, so text beyond AddressLimits::Memo is cut off here.
    // Setting the shortened text fires textChanged again, and that call finds the text within the
    // limit and returns.
    connect(txtboxMemo_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtboxMemo_->toPlainText();
        if (text.size() <= AddressLimits::Memo)
            return;
        QTextCursor cursor = txtboxMemo_->textCursor();
        // The cursor is put back where it was, but not past the end. For example, with a limit of
        // 100, pasting that leaves 120 characters and the cursor at 110 keeps 100 characters with
        // the cursor at 100.
        const int position = qMin(cursor.position(), AddressLimits::Memo);
        txtboxMemo_->setPlainText(text.left(AddressLimits::Memo));
        cursor = txtboxMemo_->textCursor();
        cursor.setPosition(position);
        txtboxMemo_->setTextCursor(cursor);
    });

    // textEdited fires only for typing, not for setEditText. Only a typed code is looked up when
    // the field is left, and a code shown from the record is not.
    connect(comboPLZ_->lineEdit(), &QLineEdit::textEdited, this, [this] { postalTyped_ = true; });
    // The combo box is the focus proxy of its text field: it receives the focus events.
    comboPLZ_->installEventFilter(this);
    // Key presses in the dropped-down list reach the filter, for the city search.
    comboPLZ_->view()->installEventFilter(this);
    txtboxOrt_->installEventFilter(this);
    comboOrt_->installEventFilter(this);
    txtboxMutation_->installEventFilter(this);
}

// Makes a line edit owned by the dialog, with a length limit. Its object name is what SetTabOrder
// refers to.
QLineEdit* frmKundenEdit::addLine(int maxLength, const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Puts a label with text number textNumber in the column, and the field in the next column. The
// label's buddy is buddy, or the field when buddy is null. A buddy is needed when the field is a
// wrapper box.
void frmKundenEdit::addRow(QGridLayout* grid, int row, int column, int textNumber, QWidget* field,
                           QWidget* buddy) {
    auto* label = new QLabel(GetText(textNumber), this);
    label->setBuddy(buddy ? buddy : field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
}

void frmKundenEdit::fillLists() {
    fillSalutations();
    fillPaymentTerms();
    fillDebtorAccounts();
}

// The lists are refilled after the auxiliary tables were edited; what the fields show stays.
void frmKundenEdit::fillSalutations() {
    const QString salutation = comboAnrede_->currentText();
    const QString letter = comboBriefanrede_->currentText();
    comboAnrede_->clear();
    comboAnrede_->addItems(SalutationList(db_));
    // After clear() and addItems() the combo selects row 0 and shows its text. Index -1 undoes
    // that, so the saved text can come back.
    comboAnrede_->setCurrentIndex(-1);
    comboAnrede_->setEditText(salutation);
    comboBriefanrede_->clear();
    comboBriefanrede_->addItems(LetterSalutationList(db_));
    comboBriefanrede_->setCurrentIndex(-1);
    comboBriefanrede_->setEditText(letter);
}

void frmKundenEdit::fillPaymentTerms() {
    const QString terms = comboZahlungsbed_->currentText();
    comboZahlungsbed_->clear();
    comboZahlungsbed_->addItems(PaymentTermsList(db_));
    comboZahlungsbed_->setCurrentIndex(-1);
    comboZahlungsbed_->setEditText(terms);
}

void frmKundenEdit::fillDebtorAccounts() {
    accountModel_->removeRows(0, accountModel_->rowCount());
    // The account rows come from DebtorAccountRows(), not from the client database.
    for (const DebtorAccountRow& row : DebtorAccountRows())
        accountModel_->appendRow({new QStandardItem(row.number), new QStandardItem(row.name)});
    // Index -1 leaves no account selected. showRecord() sets the account text afterwards.
    comboDebiKto_->setCurrentIndex(-1);
}

void frmKundenEdit::applyClientDefaults() {
    // A new address gets today as its entry date. An edited one gets today as its change date.
    if (mode_ == AddressMode::New)
        record_.Bearbeitung = TodayText();
    else
        record_.Mutation = TodayText();
    const ClientAddressSettings settings = ReadClientAddressSettings(directoryDb_, state().MandNr);
    // The defaults only fill empty fields, so an existing row keeps its account and terms. Only
    // the account default is trimmed.
    if (!settings.debtorAccountDefault.isEmpty() && record_.DebiKto.isEmpty())
        record_.DebiKto = settings.debtorAccountDefault.trimmed();
    if (!settings.paymentTermsDefault.isEmpty() && record_.Konditionen.isEmpty())
        record_.Konditionen = settings.paymentTermsDefault;
    chkboxWeiterzaehlen_->setChecked(!settings.lastAddressNumber.isEmpty());
    if (mode_ == AddressMode::Edit) {
        chkboxWeiterzaehlen_->hide();
    } else if (!settings.lastAddressNumber.isEmpty()) {
        // The proposed number can be longer than the field's limit. showRecord() widens the field
        // for it.
        const NumberProposal proposal = ProposedAddressNumber(settings.lastAddressNumber);
        record_.KundenNr = proposal.number;
        ShowMessage(proposal.tooLong);
    }
}

void frmKundenEdit::showRecord() {
    const AddressRecord& r = record_;
    // The field takes longer numbers than a user may type only when the proposal is too long;
    // the user was told and shortens it.
    txtboxKundenNr_->setMaxLength(qMax(AddressLimits::KundenNr, int(r.KundenNr.size())));
    txtboxKundenNr_->setText(r.KundenNr);
    txtboxFirma_->setText(r.Firma);
    comboAnrede_->setEditText(r.Anrede);
    txtboxVorname_->setText(r.Vorname);
    txtboxName_->setText(r.Name);
    txtboxStrasse_->setText(r.Strasse);
    txtboxStrasse2_->setText(r.Strasse2);
    comboPLZ_->setEditText(r.PLZ);
    txtboxOrt_->setText(r.Ort);
    // The table keeps a blank for "no country"; the field shows it empty.
    txtboxLand_->setText(r.Land.trimmed().isEmpty() ? QString() : r.Land);
    txtboxEmail_->setText(r.eMail);
    comboBriefanrede_->setEditText(r.Briefanrede);
    txtboxTelefon1_->setText(r.Telefon1);
    txtboxTelefon2_->setText(r.Telefon2);
    txtboxTelefax_->setText(r.Telefax);
    comboDebiKto_->setEditText(r.DebiKto);
    ShowFromStart(txtboxKontoName_, DebtorAccountName(r.DebiKto));
    // Price codes "1" and "2" select the options. recordFromFields() turns no selection back into
    // an empty code.
    optVP1_->setChecked(r.VPcode == QLatin1String("1"));
    optVP2_->setChecked(r.VPcode == QLatin1String("2"));
    txtboxRabatt_->setText(r.PositionenRabatt);
    comboZahlungsbed_->setEditText(r.Konditionen);
    // The stored letters are C for domestic, A for another EU state and B for a foreign country.
    // recordFromFields() maps them back the same way.
    optInland_->setChecked(r.ABCKunde == QLatin1String("C"));
    optEU_->setChecked(r.ABCKunde == QLatin1String("A"));
    optAusland_->setChecked(r.ABCKunde == QLatin1String("B"));
    const QString* user[] = {&r.Benutzerdefiniert1, &r.Benutzerdefiniert2, &r.Benutzerdefiniert3,
                             &r.Benutzerdefiniert4};
    for (int i = 0; i < 4; ++i)
        txtboxBenutzerdefiniert_[i]->setText(*user[i]);
    txtboxBearbeitung_->setText(r.Bearbeitung);
    txtboxMutation_->setText(r.Mutation);
    txtboxMemo_->setPlainText(r.Memo);
}

AddressRecord frmKundenEdit::recordFromFields() const {
    // Starting from record_ carries over whatever the record holds beyond the fields that have
    // widgets.
    AddressRecord r = record_;
    r.KundenNr = txtboxKundenNr_->text();
    r.Firma = txtboxFirma_->text();
    r.Anrede = comboAnrede_->currentText();
    r.Vorname = txtboxVorname_->text();
    r.Name = txtboxName_->text();
    r.Strasse = txtboxStrasse_->text();
    r.Strasse2 = txtboxStrasse2_->text();
    r.PLZ = comboPLZ_->currentText();
    r.Ort = txtboxOrt_->text();
    r.Land = txtboxLand_->text();
    r.eMail = txtboxEmail_->text();
    r.Briefanrede = comboBriefanrede_->currentText();
    r.Telefon1 = txtboxTelefon1_->text();
    r.Telefon2 = txtboxTelefon2_->text();
    r.Telefax = txtboxTelefax_->text();
    // The account is trimmed, as the client default is in applyClientDefaults().
    r.DebiKto = comboDebiKto_->currentText().trimmed();
    r.VPcode = optVP1_->isChecked()   ? QStringLiteral("1")
               : optVP2_->isChecked() ? QStringLiteral("2")
                                      : QString();
    r.PositionenRabatt = txtboxRabatt_->text();
    r.Konditionen = comboZahlungsbed_->currentText();
    r.ABCKunde = optInland_->isChecked()    ? QStringLiteral("C")
                 : optEU_->isChecked()      ? QStringLiteral("A")
                 : optAusland_->isChecked() ? QStringLiteral("B")
                                            : QString();
    r.Benutzerdefiniert1 = txtboxBenutzerdefiniert_[0]->text();
    r.Benutzerdefiniert2 = txtboxBenutzerdefiniert_[1]->text();
    r.Benutzerdefiniert3 = txtboxBenutzerdefiniert_[2]->text();
    r.Benutzerdefiniert4 = txtboxBenutzerdefiniert_[3]->text();
    r.Bearbeitung = txtboxBearbeitung_->text();
    r.Mutation = txtboxMutation_->text();
    r.Memo = txtboxMemo_->toPlainText();
    return r;
}

void frmKundenEdit::save() {
    // A blank discount is saved as it is. Otherwise, a discount that AcceptedNumber refuses ends
    // the save, and the dialog stays open.
    if (!txtboxRabatt_->text().trimmed().isEmpty()) {
        const std::optional<TypedNumber> discount =
            AcceptedNumber(txtboxRabatt_, NumberField::Percent);
        if (!discount)
            return;
        // The field gets the number's text form before the record is read from the fields, so the
        // record carries that text.
        txtboxRabatt_->setText(TypedNumberText(*discount, NumberField::Percent));
    }
    AddressRecord record = recordFromFields();
    // SaveAddress gets the record itself, and the lines below show back the dates the record holds
    // after the call.
    const AddressSaveResult result = SaveAddress(db_, record, mode_, hasAccountingFile_);
    // The date check may have put today's date into a field.
    txtboxBearbeitung_->setText(record.Bearbeitung);
    txtboxMutation_->setText(record.Mutation);
    // A message text means the row was refused: the message is shown with its title, if any, and
    // the cursor goes to the field it names. The dialog stays open.
    if (result.messageText != 0) {
        ShowMessage(GetText(result.messageText), MsgButtons::Ok, MsgIcon::None,
                    result.titleText != 0 ? GetText(result.titleText) : QString());
        switch (result.focus) {
            case AddressField::KundenNr:
                txtboxKundenNr_->setFocus();
                break;
            case AddressField::Firma:
                txtboxFirma_->setFocus();
                break;
            case AddressField::DebiKto:
                comboDebiKto_->setFocus();
                break;
            case AddressField::None:
                break;
        }
        return;
    }
    if (!result.saved) {
        ShowMessage(result.error, MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
        return;
    }
    // Only a new address records its number as the client's last one, together with the state of
    // the numbering check box.
    if (mode_ == AddressMode::New)
        StoreLastAddressNumber(directoryDb_, state().MandNr, record.KundenNr,
                               chkboxWeiterzaehlen_->isChecked());
    // The written record, including any dates that SaveAddress set, is kept for the caller after
    // Accepted.
    saved_ = record;
    accept();
}

void frmKundenEdit::openAuxiliaryTables(int tab) {
    {
        // The block ends the dialog's life before the list is reread.
        frmHilfstabellen tables(tab, this);
        tables.exec();
    }
    // Only the list of the tab that was opened is reread. Any tab other than salutations rereads
    // the payment terms.
    if (tab == kSalutationsTab)
        fillSalutations();
    else
        fillPaymentTerms();
}

bool frmKundenEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && userLeft(event)) {
        // A postal code is looked up only when it was typed since the last lookup, and not while
        // its own list is down.
        if (watched == comboPLZ_ && postalTyped_ && !comboPLZ_->view()->isVisible()) {
            postalCodeLeft();
        } else if (watched == txtboxOrt_ && !txtboxOrt_->text().isEmpty()) {
            // Leaving a filled city field derives the country without moving the cursor.
            deriveCountry(false);
        } else if (watched == comboOrt_ && !comboOrt_->view()->isVisible()) {
            // Left without a choice: the city field comes back as it was.
            closeCityChooser();
        } else if (watched == txtboxMutation_ && txtboxMutation_->text().isEmpty()) {
            // A change date left empty gets today's date.
            txtboxMutation_->setText(TodayText());
        }
    } else if (event->type() == QEvent::KeyPress && watched == comboPLZ_->view()) {
        // While the list is down, typed characters search the cities; the arrow, page, home
        // and end keys move through the list without taking a row over.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // A printable character is consumed here, so the list's own keyboard search does not run.
        // Any other key goes on to the list.
        if (!typed.isEmpty() && typed.at(0).isPrint()) {
            searchPostalList(typed);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmKundenEdit::beforePostalListDrops() {
    // The postal list is read on the first drop-down only, and stays loaded for the rest of the
    // dialog.
    if (!postalList_->isLoaded()) {
        // Resetting the list's model empties the combo's text; the typed code stays.
        const QString typed = comboPLZ_->currentText();
        postalList_->load(db_);
        comboPLZ_->setCurrentIndex(-1);
        comboPLZ_->setEditText(typed);
    }
    // Each drop-down starts the city search afresh. Clearing postalTyped_ keeps the focus-out that
    // follows from looking the code up again.
    postalSearch_.clear();
    postalTyped_ = false;
}

void frmKundenEdit::searchPostalList(const QString& typed) {
    // Characters add up to one search text. One that matches no city prefix is dropped: if no city
    // starts with "BEX", the search stays "BE" and the selection does not move.
    const int row = postalList_->firstRowWithCityPrefix(postalSearch_ + typed);
    if (row < 0)
        return;
    postalSearch_ += typed;
    const QModelIndex index = postalList_->index(row, AddressPostalList::Code);
    comboPLZ_->view()->setCurrentIndex(index);
    // The found row is scrolled to the top of the list, so the cities after it can be seen.
    comboPLZ_->view()->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void frmKundenEdit::postalRowChosen(int row) {
    const PostalRow chosen = postalList_->row(row);
    comboPLZ_->setEditText(chosen.plz);
    txtboxOrt_->setText(chosen.ort);
    // The chosen row also sets the country code, which deriveCountry() and later lookups use.
    countryCode_ = chosen.land;
    // The code came from the list, so leaving the field does not look it up again.
    postalTyped_ = false;
    deriveCountry();
}

void frmKundenEdit::postalCodeLeft() {
    postalTyped_ = false;
    const QString typed = comboPLZ_->currentText();
    // Nothing typed is nothing to look up: the city of an address without postal code stays.
    if (typed.trimmed().isEmpty())
        return;
    const TypedPostalCode code =
        CompletePostalCode(typed, countryCode_, state().locale.countryCode);
    comboPLZ_->setEditText(code.plz);
    countryCode_ = code.countryCode;
    const QList<PostalRow> rows = PostalRowsFor(db_, code.plz);
    // Three outcomes: no city found clears the city field and moves the cursor there; several
    // cities open the chooser; exactly one city is filled in and the country derived.
    if (rows.isEmpty()) {
        txtboxOrt_->clear();
        // Deferred with focusLater because this runs inside the focus-out of the postal code.
        focusLater(txtboxOrt_);
    } else if (rows.size() > 1) {
        openCityChooser(rows);
    } else {
        txtboxOrt_->setText(rows.first().ort);
        deriveCountry();
    }
}

void frmKundenEdit::openCityChooser(const QList<PostalRow>& rows) {
    // The rows are kept so that cityChosen() can map a chooser row back to its postal row.
    cityChoices_ = rows;
    cityModel_->removeRows(0, cityModel_->rowCount());
    for (const PostalRow& row : rows)
        cityModel_->appendRow({new QStandardItem(row.plz), new QStandardItem(row.ort)});
    // Index -1 leaves no city preselected, so the user must choose one.
    comboOrt_->setCurrentIndex(-1);
    // The chooser takes the city field's place once the user has left the postal code.
    QTimer::singleShot(0, this, [this] {
        ortStack_->setCurrentWidget(comboOrt_);
        comboOrt_->setFocus(Qt::OtherFocusReason);
        comboOrt_->showPopup();
    });
}

void frmKundenEdit::cityChosen(int row) {
    // A row outside the kept choices is ignored.
    if (row < 0 || row >= cityChoices_.size())
        return;
    txtboxOrt_->setText(cityChoices_.at(row).ort);
    // The city field comes back before it takes the focus. deriveCountry() may then move the
    // cursor on, after this focus change.
    closeCityChooser();
    txtboxOrt_->setFocus();
    deriveCountry();
}

void frmKundenEdit::closeCityChooser() {
    // Does nothing when the city field is already showing, as after a city was chosen.
    if (ortStack_->currentWidget() == comboOrt_)
        ortStack_->setCurrentWidget(txtboxOrt_);
}

void frmKundenEdit::deriveCountry(bool moveCursor) {
    const DerivedCountry derived =
        DeriveCountry(db_, comboPLZ_->currentText(), countryCode_, state().locale.countryCode);
    // The country field is replaced only when the derivation says so; otherwise the user's text
    // stays.
    if (derived.setCountry)
        txtboxLand_->setText(derived.country);
    if (!moveCursor)
        return;
    // The cursor goes to the e-mail field or the country field, as the derivation says, and only
    // once the current focus change is done. Any other result leaves the cursor where it is.
    if (derived.focus == CountryFocus::Email)
        focusLater(txtboxEmail_);
    else if (derived.focus == CountryFocus::Country)
        focusLater(txtboxLand_);
}
