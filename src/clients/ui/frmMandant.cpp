/*
 * Shows a client record for editing, or a new one, with address fields, a payment group and a
 * frame that links accounting files from a chosen directory to the client. Assigning and removing
 * files write to the database at once through AssignAccountingFile and RemoveAccountingFile; for a
 * new client the assignments made here are listed in unsavedAssignments_ so reject can take them
 * back. Choosing a directory changes state().Pfad while the dialog is open, and reject restores
 * the value from opening. save copies every field into record_ and hands it to SaveClientRecord;
 * only a saved record closes the dialog, otherwise the refused field gets the focus.
 */
#include "clients/ui/frmMandant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "clients/ClientPayment.h"
#include "clients/ClientRow.h"
#include "clients/ui/ClientRecordDialogs.h"
#include "clients/ui/frmPath.h"
#include "core/DateText.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/HelpTopics.h"
#include "platform/ui/ChooserButton.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

constexpr int kHelpTopic = HelpTopic::frmMandant;

// A date of an assigned file as the user reads dates.
QString dateText(const QDate& date) {
    // An invalid date, such as an open end of an assignment, shows as an empty cell; the program's
    // own date order wins over the system's short format.
    if (!date.isValid())
        return {};
    if (!state().locale.dateOrder.isEmpty())
        return TodayText(date, state().locale);
    return QLocale().toString(date, QLocale::ShortFormat);
}

// Fields the user cannot type into look it.
QPalette greyed(QPalette palette) {
    // The base colour becomes the window colour, so a read-only field looks like the dialog
    // background.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    return palette;
}

}  // namespace

frmMandant::frmMandant(ClientRecordMode mode, int clientNumber, QWidget* parent)
    : QDialog(parent), mode_(mode), pfadAtOpening_(state().Pfad) {
    setObjectName(QStringLiteral("frmMandant"));
    setWindowTitle(GetText(Text::Client1330));
    OpenDatabaseOrReport(db_, CurrentDirectoryDatabase());

    // With a next number of 8 the highest is 7, and a new record gets number 8 and the database
    // name made from 8; the highest is passed to SaveClientRecord again on saving.
    highestAtOpening_ = NextClientNumber(db_) - 1;
    if (mode_ == ClientRecordMode::New) {
        record_.Nr = highestAtOpening_ + 1;
        record_.DBName = ClientDatabaseName(record_.Nr);
    } else {
        record_ = LoadClientRecord(db_, clientNumber);
    }

    auto* fields = new QGridLayout;
    // A length of 0 sets no limit; the number can neither be typed into nor reached by Tab.
    txtboxNr_ = addField(fields, 0, 0, 1331, 0, QStringLiteral("txtboxNr"));
    txtboxNr_->setReadOnly(true);
    txtboxNr_->setFocusPolicy(Qt::NoFocus);
    txtboxNr_->setPalette(greyed(txtboxNr_->palette()));
    txtboxNr_->setMaximumWidth(TwipsToPixels(1200));
    txtboxName_ = addField(fields, 1, 0, 1332, 40, QStringLiteral("txtboxName"), 3);

    txtboxAnschrift_ = addField(fields, 2, 0, 1339, 255, QStringLiteral("txtboxAnschrift"), 3);
    txtboxPLZ_ = addField(fields, 3, 0, 1340, 20, QStringLiteral("txtboxPLZ"));
    txtboxOrt_ = addField(fields, 3, 2, 1341, 40, QStringLiteral("txtboxOrt"));
    txtboxLand_ = addField(fields, 4, 0, 1342, 40, QStringLiteral("txtboxLand"));
    txtboxKontaktperson_ = addField(fields, 4, 2, 1343, 60, QStringLiteral("txtboxKontaktperson"));
    txtboxTelefon_ = addField(fields, 5, 0, 1344, 30, QStringLiteral("txtboxTelefon"));
    txtboxFax_ = addField(fields, 5, 2, 1345, 30, QStringLiteral("txtboxFax"));
    txtboxEmail_ = addField(fields, 6, 0, 1346, 80, QStringLiteral("txtboxEmail"), 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    QGroupBox* frame = buildFiles();
    QGroupBox* payment = buildPayment();

    auto* bottom = new QHBoxLayout;
    // Only a new client offers a client to take document templates from; each item carries its
    // client number as data.
    if (mode_ == ClientRecordMode::New) {
        comboTemplateSource_ = new QComboBox(this);
        comboTemplateSource_->setObjectName(QStringLiteral("comboTemplateSource"));
        for (int number : ClientNumbers(db_))
            comboTemplateSource_->addItem(QString::number(number), number);
        auto* lblTemplateSource = new QLabel(GetText(Text::TakeOverDocumentTemplatesForm), this);
        lblTemplateSource->setBuddy(comboTemplateSource_);
        bottom->addWidget(lblTemplateSource);
        bottom->addWidget(comboTemplateSource_);
        // Client 1 is preselected when listed, otherwise the first entry; with no clients the
        // combo stays empty and the stored source becomes 0.
        const int sample = comboTemplateSource_->findText(QStringLiteral("1"));
        comboTemplateSource_->setCurrentIndex(sample >= 0 ? sample : 0);
        // The shown choice is the one in force, also when the user leaves it as it is (a
        // choice from an earlier new client must not carry over).
        state().templateSourceClient = comboTemplateSource_->currentData().toInt();
        connect(comboTemplateSource_, &QComboBox::currentIndexChanged, this, [this] {
            state().templateSourceClient = comboTemplateSource_->currentData().toInt();
        });
    }
    QPushButton* cmdOK =
        AddDialogCommands(this, bottom, {.helpName = "cmdHelp", .helpTopic = kHelpTopic}).confirm;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(payment);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);

    // cmdPfad_ exists only after buildFiles, so this connection comes after it.
    connect(cmdPfad_, &QPushButton::clicked, this, &frmMandant::chooseAccountingDirectory);
    connect(cmdOK, &QPushButton::clicked, this, &frmMandant::save);
    AddHelpKey(this, kHelpTopic);
    // Tab goes through the form as it reads: the payment fields row by row, then the accounting
    // files, then the commands.
    SetTabOrder(
        this, {"txtboxEmail", "txtboxPaymentIban", "comboPaymentCurrency", "txtboxPaymentHolder",
               "comboPaymentCode", "txtboxPaymentBank", "txtboxVatId", "chkboxEInvoice",
               "txtboxPfad", "cmdPfad", "lstFiles", "cmdRemove", "grdFiles", "comboTemplateSource",
               "cmdOK", "cmdCancel", "cmdHelp"});

    // The fields are filled only once every widget exists.
    txtboxNr_->setText(QString::number(record_.Nr));
    txtboxName_->setText(record_.Name);
    txtboxAnschrift_->setText(record_.Anschrift);
    txtboxPLZ_->setText(record_.PLZ);
    txtboxOrt_->setText(record_.Ort);
    txtboxLand_->setText(record_.Land);
    txtboxKontaktperson_->setText(record_.Kontaktperson);
    txtboxTelefon_->setText(record_.Telefon);
    txtboxFax_->setText(record_.Fax);
    txtboxEmail_->setText(record_.Email);
    txtboxPaymentIban_->setText(record_.PaymentIban);
    txtboxPaymentHolder_->setText(record_.PaymentHolder);
    txtboxPaymentBank_->setText(record_.PaymentBank);
    // A currency that is not among the combo's items leaves the first item, CHF, selected.
    comboPaymentCurrency_->setCurrentText(ClientCurrency(record_));
    // A stored code outside the list is clamped: 5 shows as the last entry, -1 as the first.
    comboPaymentCode_->setCurrentIndex(
        qBound(0, record_.PaymentCode, comboPaymentCode_->count() - 1));
    txtboxVatId_->setText(record_.VatId);
    chkboxEInvoice_->setChecked(record_.EInvoice);
    // A non-blank directory also becomes state().Pfad and fills the file list; the assigned files
    // are then read for this client number.
    setAccountingDirectory(record_.Pfad);
    readAssignedFiles();

    txtboxName_->setFocus();
    resize(TwipsToPixels(9600), TwipsToPixels(9600));
    CentreWindow(this);
}

// A maxLength of 0 or less leaves the field without a length limit.
QLineEdit* frmMandant::addField(QGridLayout* grid, int row, int column, int textNumber,
                                int maxLength, const QString& name, int span) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    auto* label = new QLabel(GetText(textNumber), this);
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1, 1, span);
    return edit;
}

QGroupBox* frmMandant::buildPayment() {
    auto* frame = new QGroupBox(GetText(Text::PaymentElectronicInvoices), this);
    auto* grid = new QGridLayout(frame);
    // lineEdit makes a named field with a length limit; place puts a label with its buddy and the
    // field into one grid row.
    auto lineEdit = [frame](const char* name, int maxLength) {
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(maxLength);
        return edit;
    };
    auto place = [grid, frame](int row, int column, int textNumber, QWidget* field, int span) {
        auto* label = new QLabel(GetText(textNumber), frame);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1, 1, span);
    };
    txtboxPaymentIban_ = lineEdit("txtboxPaymentIban", 42);
    txtboxPaymentHolder_ = lineEdit("txtboxPaymentHolder", 70);
    txtboxPaymentBank_ = lineEdit("txtboxPaymentBank", 70);
    txtboxVatId_ = lineEdit("txtboxVatId", 30);
    comboPaymentCurrency_ = new QComboBox(frame);
    comboPaymentCurrency_->setObjectName(QStringLiteral("comboPaymentCurrency"));
    comboPaymentCurrency_->addItems({QStringLiteral("CHF"), QStringLiteral("EUR")});
    comboPaymentCode_ = new QComboBox(frame);
    comboPaymentCode_->setObjectName(QStringLiteral("comboPaymentCode"));
    // In the order of PaymentCodeKind: the index is the stored value.
    comboPaymentCode_->addItems(
        {GetText(Text::None), GetText(Text::SwissQRBill), GetText(Text::EPCQRCodeSEPA)});
    chkboxEInvoice_ = new QCheckBox(GetText(Text::InvoicesElectronicInvoicesZUGFeRDPDF), frame);
    chkboxEInvoice_->setObjectName(QStringLiteral("chkboxEInvoice"));
    // A whole IBAN in groups of four stays readable, and the holder and bank as wide.
    const int ibanWidth = txtboxPaymentIban_->fontMetrics().horizontalAdvance(
                              QStringLiteral("CH44 3199 9123 0008 8901 2")) +
                          24;
    for (QLineEdit* edit : {txtboxPaymentIban_, txtboxPaymentHolder_, txtboxPaymentBank_})
        edit->setMinimumWidth(ibanWidth);
    place(0, 0, 431, txtboxPaymentIban_, 1);
    place(0, 2, 433, comboPaymentCurrency_, 1);
    place(1, 0, 432, txtboxPaymentHolder_, 1);
    place(1, 2, 434, comboPaymentCode_, 1);
    place(2, 0, 418, txtboxPaymentBank_, 1);
    place(2, 2, 438, txtboxVatId_, 1);
    // The checkbox sits under the right-hand label and field columns, spanning both.
    grid->addWidget(chkboxEInvoice_, 3, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    return frame;
}

// Only these five columns map to a widget here; any other refused column, Name included, focuses
// the name field.
void frmMandant::focusField(ClientColumn field) {
    const QList<std::pair<ClientColumn, QWidget*>> fields{
        {&ClientRow::PaymentIban, txtboxPaymentIban_},
        {&ClientRow::PaymentCurrency, comboPaymentCurrency_},
        {&ClientRow::Anschrift, txtboxAnschrift_},
        {&ClientRow::Land, txtboxLand_},
        {&ClientRow::VatId, txtboxVatId_},
    };
    for (const auto& [column, widget] : fields) {
        if (column == field) {
            widget->setFocus();
            return;
        }
    }
    txtboxName_->setFocus();
}

QGroupBox* frmMandant::buildFiles() {
    auto* frame = new QGroupBox(GetText(Text::PertinentAccountingSystems), this);

    // The accounting directory is chosen, not typed: the files listed must exist there. It
    // stands in the frame because it decides which files the frame offers.
    auto* lblPfad = new QLabel(GetText(Text::CorrespondingBilanzoDataDirectory), frame);
    txtboxPfad_ = new QLineEdit(frame);
    txtboxPfad_->setObjectName(QStringLiteral("txtboxPfad"));
    txtboxPfad_->setReadOnly(true);
    txtboxPfad_->setPalette(greyed(txtboxPfad_->palette()));
    cmdPfad_ = NewChooserButton(frame, QStringLiteral("cmdPfad"));
    lblPfad->setBuddy(cmdPfad_);
    auto* pfadRow = new QHBoxLayout;
    pfadRow->addWidget(lblPfad);
    pfadRow->addWidget(txtboxPfad_, 1);
    pfadRow->addWidget(cmdPfad_);

    lstFiles_ = new QListWidget(frame);
    lstFiles_->setObjectName(QStringLiteral("lstFiles"));
    lstFiles_->setSelectionMode(QAbstractItemView::SingleSelection);

    // The two buttons move files between the directory's list on the left and the client's
    // assignments on the right.
    cmdAssign_ = new QPushButton(QStringLiteral(">>"), frame);
    cmdAssign_->setObjectName(QStringLiteral("cmdAssign"));
    cmdRemove_ = new QPushButton(QStringLiteral("<<"), frame);
    cmdRemove_->setObjectName(QStringLiteral("cmdRemove"));
    for (QPushButton* button : {cmdAssign_, cmdRemove_}) {
        button->setAutoDefault(false);
        // Both buttons get the same fixed width from the text width plus padding.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral(">>>>")) + 16);
    }

    grdFiles_ = new QTableWidget(0, 4, frame);
    grdFiles_->setObjectName(QStringLiteral("grdFiles"));
    grdFiles_->setHorizontalHeaderLabels({GetText(Text::ClientNo1335), GetText(Text::BilanzoFile),
                                          GetText(Text::Date1337), GetText(Text::Date1338)});
    grdFiles_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFiles_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFiles_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFiles_->verticalHeader()->hide();
    grdFiles_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The file name column takes the spare width; the number and date columns fit their contents.
    grdFiles_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(cmdAssign_);
    middle->addWidget(cmdRemove_);
    middle->addStretch();

    auto* lists = new QHBoxLayout;
    lists->addWidget(lstFiles_, 2);
    lists->addLayout(middle);
    lists->addWidget(grdFiles_, 5);

    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(pfadRow);
    layout->addLayout(lists, 1);

    connect(lstFiles_, &QListWidget::currentRowChanged, this, &frmMandant::updateButtons);
    connect(cmdAssign_, &QPushButton::clicked, this, &frmMandant::assignChosenFile);
    connect(cmdRemove_, &QPushButton::clicked, this, &frmMandant::removeCurrentAssignment);
    return frame;
}

void frmMandant::setAccountingDirectory(const QString& path) {
    txtboxPfad_->setText(path);
    // A blank path changes neither state().Pfad nor the listed files; the buttons are refreshed
    // only when the list is already empty.
    if (path.trimmed().isEmpty()) {
        if (lstFiles_->count() == 0)
            updateButtons();
        return;
    }
    // The trimmed path must be in state().Pfad before readFileList, which lists the files of
    // state().accountingDirectory().
    state().Pfad = path.trimmed();
    readFileList();
}

void frmMandant::readFileList() {
    // Clearing first keeps files of an earlier directory from staying in the list.
    lstFiles_->clear();
    // The program's accounting directory is the field's folder (a relative one lies in the
    // program folder).
    lstFiles_->addItems(AccountingSystemFiles(state().accountingDirectory()));
    updateButtons();
}

// Rebuilds the whole grid from the database for record_.Nr; setRowCount drops surplus rows and
// every cell gets a new item.
void frmMandant::readAssignedFiles() {
    const QList<AssignedAccountingFile> files = AssignedAccountingFiles(db_, record_.Nr);
    grdFiles_->setRowCount(int(files.size()));
    for (int row = 0; row < files.size(); ++row) {
        const AssignedAccountingFile& file = files.at(row);
        const QString cells[] = {QString::number(file.clientNumber), file.fileName,
                                 dateText(file.from), dateText(file.to)};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // The row id kept in the number cell is what removeCurrentAssignment deletes by.
            if (column == 0)
                item->setData(Qt::UserRole, file.rowId);
            grdFiles_->setItem(row, column, item);
        }
    }
    // When no row is current, the first row's file name cell is selected.
    if (grdFiles_->rowCount() > 0 && grdFiles_->currentRow() < 0)
        grdFiles_->setCurrentCell(0, 1);
    updateButtons();
}

void frmMandant::updateButtons() {
    // Assigning needs a file chosen in the list; removing needs only some row, as
    // removeCurrentAssignment falls back to the first.
    cmdAssign_->setEnabled(lstFiles_->currentItem() != nullptr);
    cmdRemove_->setEnabled(grdFiles_->rowCount() > 0);
}

void frmMandant::chooseAccountingDirectory() {
    frmPath dialog(PathDialogMode::AccountingDirectory, this);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenPath().isEmpty())
        setAccountingDirectory(dialog.chosenPath());
}

void frmMandant::assignChosenFile() {
    QListWidgetItem* chosen = lstFiles_->currentItem();
    if (!chosen)
        return;
    // The row ids before assigning let the new row be found afterwards as the id that was not
    // there.
    QList<qint64> before;
    for (const AssignedAccountingFile& file : AssignedAccountingFiles(db_, record_.Nr))
        before << file.rowId;
    const AccountingFileAssignment assignment =
        AssignAccountingFile(db_, record_.Nr, chosen->text());
    ShowMessage(assignment.message);
    // Only a new client tracks its assignments for undoing; when editing, an assignment stays even
    // if the dialog is cancelled.
    if (assignment.assigned && mode_ == ClientRecordMode::New) {
        for (const AssignedAccountingFile& file : AssignedAccountingFiles(db_, record_.Nr)) {
            if (!before.contains(file.rowId))
                unsavedAssignments_ << file.rowId;
        }
    }
    readAssignedFiles();
}

void frmMandant::removeCurrentAssignment() {
    int row = grdFiles_->currentRow();
    // With no current row the first row is removed.
    if (row < 0)
        row = 0;
    const QTableWidgetItem* item = grdFiles_->item(row, 0);
    if (!item)
        return;
    const qint64 rowId = item->data(Qt::UserRole).toLongLong();
    RemoveAccountingFile(db_, rowId);
    // A removed assignment must not be removed again by reject.
    unsavedAssignments_.removeAll(rowId);
    readAssignedFiles();
    // The row that followed takes the removed row's place; after the last row, the new last.
    if (grdFiles_->rowCount() > 0)
        grdFiles_->setCurrentCell(qMin(row, grdFiles_->rowCount() - 1), 1);
    updateButtons();
}

// Every field goes into record_, including the database name made from the number; path, IBAN and
// VAT number are trimmed.
void frmMandant::save() {
    record_.Name = txtboxName_->text();
    record_.Pfad = txtboxPfad_->text().trimmed();
    record_.DBName = ClientDatabaseName(record_.Nr);
    record_.Anschrift = txtboxAnschrift_->text();
    record_.PLZ = txtboxPLZ_->text();
    record_.Ort = txtboxOrt_->text();
    record_.Land = txtboxLand_->text();
    record_.Kontaktperson = txtboxKontaktperson_->text();
    record_.Telefon = txtboxTelefon_->text();
    record_.Fax = txtboxFax_->text();
    record_.Email = txtboxEmail_->text();
    record_.PaymentIban = txtboxPaymentIban_->text().trimmed();
    record_.PaymentHolder = txtboxPaymentHolder_->text();
    record_.PaymentBank = txtboxPaymentBank_->text();
    record_.PaymentCurrency = comboPaymentCurrency_->currentText();
    record_.PaymentCode = comboPaymentCode_->currentIndex();
    record_.VatId = txtboxVatId_->text().trimmed();
    record_.EInvoice = chkboxEInvoice_->isChecked();
    const SaveClientOutcome outcome =
        SaveClientRecord(db_, record_, mode_, highestAtOpening_, grdFiles_->rowCount());
    if (!outcome.saved) {
        // On refusal record_ keeps the copied values and the dialog stays open with the refused
        // field, or the name, focused.
        focusField(outcome.refusedField.value_or(&ClientRow::Name));
        return;
    }
    // Cleared so the assignments made for this new client are kept.
    unsavedAssignments_.clear();
    accept();
}

// Escape and closing the window also come here; assignments made for an unsaved new client are
// removed and the accounting directory from opening returns.
void frmMandant::reject() {
    for (qint64 rowId : unsavedAssignments_)
        RemoveAccountingFile(db_, rowId);
    unsavedAssignments_.clear();
    state().Pfad = pfadAtOpening_;
    QDialog::reject();
}
