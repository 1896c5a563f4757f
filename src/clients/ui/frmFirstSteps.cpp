/*
 * Builds the own-company dialog: text fields for the company and bank data, two choice boxes, and
 * a logo preview with buttons to choose and remove a picture. Each text field is recorded in
 * fields_ with the client column it fills, so createCompany copies them into a ClientRecord
 * through member pointers and focusField finds the widget for a refused column. The logo is held
 * only as a path in logoPath_ until createCompany hands it to CreateOwnCompany, and showLogo
 * redraws the preview and the remove button from that path. On success the new client is taken
 * into use and the dialog is accepted.
 */
#include "clients/ui/frmFirstSteps.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "clients/ClientPayment.h"
#include "clients/FirstSteps.h"
#include "clients/ui/ClientRecordDialogs.h"
#include "clients/ui/CurrentClientInUse.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/HelpTopics.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/FieldLength.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/Schema.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

constexpr int kHelpTopic = HelpTopic::frmFirstSteps;

// The preview shows the logo about as large as a letterhead prints it.
QSize previewSize() {
    return {TwipsToPixels(2880), TwipsToPixels(1200)};
}

}  // namespace

frmFirstSteps::frmFirstSteps(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFirstSteps"));
    setWindowTitle(GetText(Text::SetUpOwnCompany460));
    // db_ is opened before any field is built; createCompany later writes the new company through
    // it.
    OpenDatabaseOrReport(db_, CurrentDirectoryDatabase());

    auto* lblIntro = new QLabel(GetText(Text::EnterYourCompanyDetailsHere), this);
    lblIntro->setObjectName(QStringLiteral("lblIntro"));
    lblIntro->setWordWrap(true);

    auto* company = new QGroupBox(GetText(Text::Company463), this);
    auto* companyGrid = new QGridLayout(company);
    // Labels sit in the given column and fields one to the right; a span of 3 from column 1 runs
    // the field over columns 1 to 3, under the second label column, while a field placed at column
    // 2 gets its label at 2 and its edit at 3.
    addField(companyGrid, 0, 0, 464, &ClientRow::Name, "txtboxName", 3);
    addField(companyGrid, 1, 0, 465, &ClientRow::Anschrift, "txtboxAnschrift", 3);
    addField(companyGrid, 2, 0, 466, &ClientRow::PLZ, "txtboxPLZ");
    addField(companyGrid, 2, 2, 467, &ClientRow::Ort, "txtboxOrt");
    addField(companyGrid, 3, 0, 468, &ClientRow::Land, "txtboxLand");
    addField(companyGrid, 3, 2, 469, &ClientRow::Kontaktperson, "txtboxKontaktperson");
    addField(companyGrid, 4, 0, 470, &ClientRow::Telefon, "txtboxTelefon");
    addField(companyGrid, 4, 2, 471, &ClientRow::Email, "txtboxEmail");
    addField(companyGrid, 5, 0, 472, &ClientRow::VatId, "txtboxVatId");
    // Only the field columns stretch, so labels keep their width when the dialog grows.
    companyGrid->setColumnStretch(1, 1);
    companyGrid->setColumnStretch(3, 1);

    auto* payment = new QGroupBox(GetText(Text::BankPayment), this);
    auto* paymentGrid = new QGridLayout(payment);
    QLineEdit* iban =
        addField(paymentGrid, 0, 0, 474, &ClientRow::PaymentIban, "txtboxPaymentIban", 3);
    // A whole IBAN in its groups of four stays in view.
    iban->setMinimumWidth(
        iban->fontMetrics().horizontalAdvance(QStringLiteral("CH00 0000 0000 0000 0000 0 M")));
    addField(paymentGrid, 1, 0, 475, &ClientRow::PaymentHolder, "txtboxPaymentHolder", 3);
    addField(paymentGrid, 2, 0, 476, &ClientRow::PaymentBank, "txtboxPaymentBank", 3);
    // The choice boxes are not in fields_, so createCompany reads them separately and focusField
    // handles PaymentCurrency apart.
    comboPaymentCurrency_ =
        addChoice(paymentGrid, 3, 0, 477, {QStringLiteral("CHF"), QStringLiteral("EUR")},
                  "comboPaymentCurrency");
    // In the order of PaymentCodeKind, as in the client record: the index is the stored value.
    comboPaymentCode_ =
        addChoice(paymentGrid, 3, 2, 478,
                  {GetText(Text::None), GetText(Text::SwissQRBill), GetText(Text::EPCQRCodeSEPA)},
                  "comboPaymentCode");
    paymentGrid->setColumnStretch(1, 1);
    paymentGrid->setColumnStretch(3, 1);

    auto* bottom = new QHBoxLayout;
    // The confirm button runs createCompany, which returns without accept() when the company is
    // refused, so the dialog stays open for a correction.
    QPushButton* cmdOK =
        AddDialogCommands(this, bottom, {.helpName = "cmdHelp", .helpTopic = kHelpTopic}).confirm;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblIntro);
    layout->addWidget(company);
    layout->addWidget(payment);
    layout->addWidget(buildLogo());
    layout->addStretch();
    layout->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, &frmFirstSteps::createCompany);
    AddHelpKey(this, kHelpTopic);

    // showLogo needs the preview label and remove button from buildLogo, so it runs after the
    // layout exists; with no path it shows the no-logo text and disables removing.
    showLogo();
    // The name field was added first, so it gets the focus; this relies on fields_ not being
    // empty.
    fields_.first().second->setFocus();
    // Wide enough for the introduction to wrap into a few lines.
    resize(qMax(sizeHint().width(), TwipsToPixels(9000)), sizeHint().height());
    CentreWindow(this);
}

// Adds a label and line edit pair in one grid row; the edit's length limit comes from the schema's
// column of the client table, and the pair goes into fields_ so createCompany and focusField can
// find it.
QLineEdit* frmFirstSteps::addField(QGridLayout* grid, int row, int column, int textNumber,
                                   ClientColumn field, const char* name, int span) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    LimitToColumn(edit, Schema::Mandat(), ClientColumnName(field));
    auto* label = new QLabel(GetText(textNumber), this);
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1, 1, span);
    fields_.append({field, edit});
    return edit;
}

// The combo is not recorded in fields_; left alignment keeps it at its own width instead of
// filling the cell.
QComboBox* frmFirstSteps::addChoice(QGridLayout* grid, int row, int column, int textNumber,
                                    const QStringList& items, const char* name) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    auto* label = new QLabel(GetText(textNumber), this);
    label->setBuddy(combo);
    grid->addWidget(label, row, column);
    grid->addWidget(combo, row, column + 1, Qt::AlignLeft);
    return combo;
}

// Builds the logo row: a caption, a fixed-size framed preview, and the choose and remove buttons
// stacked beside it.
QWidget* frmFirstSteps::buildLogo() {
    auto* frame = new QWidget(this);
    lblLogoPreview_ = new QLabel(frame);
    lblLogoPreview_->setObjectName(QStringLiteral("lblLogoPreview"));
    lblLogoPreview_->setFixedSize(previewSize());
    lblLogoPreview_->setAlignment(Qt::AlignCenter);
    lblLogoPreview_->setFrameShape(QFrame::StyledPanel);

    cmdLogo_ = new QPushButton(GetText(Text::ChoosePicture), frame);
    cmdLogo_->setObjectName(QStringLiteral("cmdLogo"));
    // With auto-default off, a focused logo button does not become the default, so Enter does not
    // open the file dialog or clear the logo.
    cmdLogo_->setAutoDefault(false);
    cmdNoLogo_ = new QPushButton(GetText(Text::RemoveLogo), frame);
    cmdNoLogo_->setObjectName(QStringLiteral("cmdNoLogo"));
    cmdNoLogo_->setAutoDefault(false);
    auto* lblLogo = new QLabel(GetText(Text::Logo479), frame);
    lblLogo->setBuddy(cmdLogo_);

    auto* commands = new QVBoxLayout;
    commands->addWidget(cmdLogo_);
    commands->addWidget(cmdNoLogo_);
    commands->addStretch();

    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblLogo, 0, Qt::AlignTop);
    layout->addWidget(lblLogoPreview_);
    layout->addLayout(commands);
    layout->addStretch();

    connect(cmdLogo_, &QPushButton::clicked, this, &frmFirstSteps::chooseLogo);
    // Removing only clears the path; nothing is written until createCompany runs.
    connect(cmdNoLogo_, &QPushButton::clicked, this, [this] {
        logoPath_.clear();
        showLogo();
    });
    return frame;
}

void frmFirstSteps::chooseLogo() {
    FileDialogRequest request;
    request.title = GetText(Text::SetUpOwnCompany460);
    // The file dialog opens in the folder of the current logo; with no logo the directory is left
    // empty for the dialog service to decide.
    request.directory = logoPath_.isEmpty() ? QString() : QFileInfo(logoPath_).absolutePath();
    // The second filter lets any file be picked; setLogo then refuses files that do not read as a
    // picture.
    request.filters = {GetText(Text::Pictures) + QStringLiteral(" (*.png *.jpg *.jpeg *.svg)"),
                       QStringLiteral("(*)")};
    const QString path = DialogService::instance().openFileName(request);
    // An empty answer means the dialog was cancelled, and the current logo stays.
    if (!path.isEmpty())
        setLogo(path);
}

bool frmFirstSteps::setLogo(const QString& path) {
    // A file counts as a picture only if ReadLogoPicture gives a non-null image; on refusal
    // logoPath_ keeps its earlier value.
    if (ReadLogoPicture(path).isNull()) {
        ShowMessage(GetText(Text::FileCannotServeLogoNo) + QStringLiteral("\n") + path,
                    MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
        return false;
    }
    logoPath_ = path;
    showLogo();
    return true;
}

void frmFirstSteps::showLogo() {
    cmdNoLogo_->setEnabled(!logoPath_.isEmpty());
    // The picture is read again on each call; if the file no longer reads, the no-logo text shows
    // although the path, and with it the remove button, stays.
    const QImage picture = logoPath_.isEmpty() ? QImage() : ReadLogoPicture(logoPath_);
    if (picture.isNull()) {
        lblLogoPreview_->setPixmap(QPixmap());
        lblLogoPreview_->setText(GetText(Text::NoLogo));
        return;
    }
    // The picture is fitted into the preview size times the device pixel ratio and the pixmap is
    // then marked with that ratio, so with a 200 by 80 preview at ratio 2 the image is scaled into
    // 400 by 160 and drawn sharp at 200 by 80.
    const qreal ratio = devicePixelRatioF();
    QPixmap preview = QPixmap::fromImage(
        picture.scaled(previewSize() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    preview.setDevicePixelRatio(ratio);
    lblLogoPreview_->setPixmap(preview);
}

// Focuses the widget of a refused column: the currency combo is checked apart, text fields are
// looked up in fields_, and any other column falls back to the first field, the name.
void frmFirstSteps::focusField(ClientColumn field) {
    if (field == ClientColumn(&ClientRow::PaymentCurrency)) {
        comboPaymentCurrency_->setFocus();
        return;
    }
    for (const auto& [column, edit] : fields_) {
        if (column == field) {
            edit->setFocus();
            return;
        }
    }
    fields_.first().second->setFocus();
}

void frmFirstSteps::createCompany() {
    ClientRecord company;
    for (const auto& [column, edit] : fields_) {
        const QString text = edit->text();
        // std::get assumes every column in fields_ holds a QString member pointer of ClientRow; a
        // column of another kind would throw std::bad_variant_access.
        company.*std::get<QString ClientRow::*>(column) = text;
    }
    // IBAN and VAT number lose surrounding blanks; the other texts are stored as typed.
    company.PaymentIban = company.PaymentIban.trimmed();
    company.VatId = company.VatId.trimmed();
    company.PaymentCurrency = comboPaymentCurrency_->currentText();
    company.PaymentCode = comboPaymentCode_->currentIndex();

    // CreateOwnCompany gets the record and the logo path together; its outcome reports the client
    // save and the logo separately.
    const OwnCompanyOutcome outcome = CreateOwnCompany(db_, company, logoPath_);
    const auto tellLogo = [&outcome] {
        ShowMessage(GetText(outcome.logo.textNumber) + QStringLiteral("\n") + outcome.logo.detail,
                    MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
    };
    // The client save's outcome is reported first, whether or not the company was created.
    TellSaveClientOutcome(outcome.client);
    // When the company was not created, a logo failure is shown and focuses the logo button;
    // otherwise the refused field, or the name when none is named, gets the focus.
    if (!outcome.created()) {
        if (!outcome.logo.ok()) {
            tellLogo();
            cmdLogo_->setFocus();
        } else {
            focusField(outcome.client.refusedField.value_or(&ClientRow::Name));
        }
        return;
    }
    // A logo that could not be written leaves the client without one; it can be given later.
    if (!outcome.logo.ok())
        tellLogo();
    // The new client becomes the current one before the confirmation, which gives its number.
    TakeCurrentClientIntoUse();
    ShowMessage(GetText(Text::YourCompanySetUpNow) + QStringLiteral("\n") +
                    GetText(Text::ClientNo1331) + QStringLiteral(" ") + QString::number(company.Nr),
                MsgButtons::Ok, MsgIcon::Information, GetText(Text::Information));
    accept();
}

// Escape and closing the window also come here, so each way out without creating the company calls
// DismissFirstSteps.
void frmFirstSteps::reject() {
    // The set-up can still be opened from the client list and the File menu.
    DismissFirstSteps();
    QDialog::reject();
}
