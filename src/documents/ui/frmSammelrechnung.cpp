/*
 * Builds the collective-invoice dialog and turns the user's choices into a document fill. The
 * constructor lays out the address buttons with their grey labels, the period fields and the
 * template combo, and wires each button. chooseAddress opens the address list and writes the
 * chosen number and addressee into the labels through setInvoiceAddress or setDeliveryAddress.
 * generate reads those labels back as its input, so the labels are the only place the chosen
 * addresses are held. Once every check passes, BuildCollectiveInvoice gathers from the client
 * database opened in the constructor, and only a Ready outcome emits collectiveInvoiceReady with
 * the fill.
 */
#include "documents/ui/frmSammelrechnung.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "clients/TemplateFiles.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/CollectiveInvoice.h"
#include "documents/DocumentForm.h"
#include "masterdata/AddressTakeOver.h"
#include "masterdata/ui/frmKunden.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

constexpr int kHelpTopic = HelpTopic::frmSammelrechnung;

// A sunken grey panel at least `width` pixels wide; a QLabel takes no input, so these values
// change only through setInvoiceAddress and setDeliveryAddress.
QLabel* greyLabel(QWidget* parent, const char* name, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(width);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setStyleSheet(QStringLiteral("background-color: #e0e0e0; color: black;"));
    return label;
}

// Delivery periods begin no earlier than the program's first year of use.
bool isPeriodDate(const QDate& date) {
    // An invalid date fails as well as one before the fixed threshold; generate refuses both cases
    // with the same message, for the start field and for the end field alike.
    return date.isValid() && date >= QDate(2003, 1, 1);
}

}  // namespace

frmSammelrechnung::frmSammelrechnung(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSammelrechnung"));
    setWindowTitle(StripAmpersands(GetText(Text::GenerateSummaryInvoiceBillDelivery)));
    // The connection is opened once here and kept in db_ for the dialog's life; generate passes it
    // to BuildCollectiveInvoice.
    OpenDatabaseOrReport(db_, CurrentClientDatabase());

    auto* grid = new QGridLayout;
    cmdRechnungsadresse_ = new QPushButton(GetText(Text::ChooseInvoiceAddress), this);
    cmdRechnungsadresse_->setObjectName(QStringLiteral("cmdRechnungsadresse"));
    lblRechNr_ = greyLabel(this, "lblRechNr", 80);
    lblRechName_ = greyLabel(this, "lblRechName", 260);
    cmdLieferadresse_ = new QPushButton(GetText(Text::ChooseDeliveryAddress), this);
    cmdLieferadresse_->setObjectName(QStringLiteral("cmdLieferadresse"));
    lblLiefNr_ = greyLabel(this, "lblLiefNr", 80);
    lblLiefName_ = greyLabel(this, "lblLiefName", 260);
    grid->addWidget(cmdRechnungsadresse_, 0, 0);
    grid->addWidget(lblRechNr_, 0, 1);
    grid->addWidget(lblRechName_, 0, 2, 1, 3);
    grid->addWidget(cmdLieferadresse_, 1, 0);
    grid->addWidget(lblLiefNr_, 1, 1);
    grid->addWidget(lblLiefName_, 1, 2, 1, 3);

    txtboxVon_ = new QLineEdit(this);
    txtboxVon_->setObjectName(QStringLiteral("txtboxVon"));
    txtboxBis_ = new QLineEdit(this);
    txtboxBis_->setObjectName(QStringLiteral("txtboxBis"));
    grid->addWidget(new QLabel(GetText(Text::DeliveryPeriod), this), 2, 0);
    grid->addWidget(txtboxVon_, 2, 1);
    grid->addWidget(new QLabel(GetText(Text::To), this), 2, 2, Qt::AlignRight);
    grid->addWidget(txtboxBis_, 2, 3);

    comboVorlage_ = new QComboBox(this);
    comboVorlage_->setObjectName(QStringLiteral("comboVorlage"));
    // The current client's templates are listed with none selected; index -1 leaves the current
    // text empty, so generate refuses until the user picks one.
    comboVorlage_->addItems(TemplateList(state().MandNr));
    comboVorlage_->setCurrentIndex(-1);
    grid->addWidget(new QLabel(GetText(Text::ChooseDocumentTemplate), this), 3, 0);
    grid->addWidget(comboVorlage_, 3, 1, 1, 3);

    cmdGenerieren_ = new QPushButton(GetText(Text::GenerateSummaryInvoice), this);
    cmdGenerieren_->setObjectName(QStringLiteral("cmdGenerieren"));
    auto* cmdSchliessen = new QPushButton(GetText(Text::Close20), this);
    cmdSchliessen->setObjectName(QStringLiteral("cmdSchliessen"));
    auto* cmdHilfe = new QPushButton(GetText(Text::Help30), this);
    cmdHilfe->setObjectName(QStringLiteral("cmdHilfe"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGenerieren_);
    buttons->addStretch();
    buttons->addWidget(cmdSchliessen);
    buttons->addWidget(cmdHilfe);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // Both address buttons share chooseAddress; the flag decides which pair of labels receives the
    // choice and where focus goes next.
    connect(cmdRechnungsadresse_, &QPushButton::clicked, this, [this] { chooseAddress(true); });
    connect(cmdLieferadresse_, &QPushButton::clicked, this, [this] { chooseAddress(false); });
    connect(cmdGenerieren_, &QPushButton::clicked, this, &frmSammelrechnung::generate);
    connect(cmdSchliessen, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdHilfe, &QPushButton::clicked, this, [] { ShowHelp(kHelpTopic); });
    AddHelpKey(this, kHelpTopic);
    adjustSize();
    CentreWindow(this);
}

void frmSammelrechnung::setInvoiceAddress(const QString& kundenNr, const QString& addressee) {
    lblRechNr_->setText(kundenNr);
    lblRechName_->setText(addressee);
}

void frmSammelrechnung::setDeliveryAddress(const QString& kundenNr, const QString& addressee) {
    lblLiefNr_->setText(kundenNr);
    lblLiefName_->setText(addressee);
}

void frmSammelrechnung::chooseAddress(bool invoice) {
    frmKunden list(invoice ? QStringLiteral("frmSammelrechnung_Rech")
                           : QStringLiteral("frmSammelrechnung_Lief"),
                   this);
    // The list runs modally; only an accepted choice changes the labels, so cancelling keeps the
    // earlier choice.
    if (list.exec() == QDialog::Accepted) {
        const AddressRecord& address = list.chosenAddress();
        if (invoice)
            setInvoiceAddress(address.KundenNr, CollectiveInvoiceAddressee(address));
        else
            setDeliveryAddress(address.KundenNr, CollectiveInvoiceAddressee(address));
    }
    // Focus moves on in entry order whether or not an address was chosen: from the invoice side to
    // the delivery button, from the delivery side to the period start.
    if (invoice)
        cmdLieferadresse_->setFocus();
    else
        txtboxVon_->setFocus();
}

void frmSammelrechnung::generate() {
    // Shows the message and puts focus on the control to correct; returning this void call ends
    // generate and leaves every entered value as it was.
    auto refuse = [](int text, QWidget* focus) {
        ShowMessage(GetText(text));
        focus->setFocus();
    };
    // The checks run in screen order and stop at the first failure: invoice address, delivery
    // address, period start, period end, template.
    if (lblRechNr_->text().isEmpty())
        return refuse(3260, cmdRechnungsadresse_);
    if (lblLiefNr_->text().isEmpty())
        return refuse(3261, cmdLieferadresse_);
    // Each date is parsed with the program's locale and checked at once, so a bad end date is
    // reported only after the start date passed.
    const QDate from = DocumentDate(txtboxVon_->text(), state().locale);
    if (!isPeriodDate(from))
        return refuse(96, txtboxVon_);
    const QDate to = DocumentDate(txtboxBis_->text(), state().locale);
    if (!isPeriodDate(to))
        return refuse(96, txtboxBis_);
    if (comboVorlage_->currentText().isEmpty())
        return refuse(3262, comboVorlage_);

    // The customer numbers come from the labels and the template by its shown name.
    const CollectiveInvoiceOutcome outcome = BuildCollectiveInvoice(
        db_, {lblRechNr_->text(), lblLiefNr_->text(), from, to, comboVorlage_->currentText()});
    // Only Ready reaches the emit; every other result shows a message and returns, so the user can
    // change the entries and generate again.
    switch (outcome.result) {
        case CollectiveInvoiceResult::NoDeliveryNotes:
            ShowMessage(GetText(Text::NoBillsDeliveryFoundPeriod) + QLatin1Char(' ') +
                        lblLiefName_->text());
            return;
        // Both missing cases show outcome.missing joined with commas as a warning: after a space
        // for addresses, on a new line for items.
        case CollectiveInvoiceResult::MissingAddress:
            ShowMessage(GetText(Text::AddressNoLongerExists) + QLatin1Char(' ') +
                            outcome.missing.join(QStringLiteral(", ")),
                        MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Warning));
            return;
        case CollectiveInvoiceResult::MissingItems:
            ShowMessage(GetText(Text::TheseItemsBillsDeliveryNo) + QLatin1Char('\n') +
                            outcome.missing.join(QStringLiteral(", ")),
                        MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Warning));
            return;
        case CollectiveInvoiceResult::Ready:
            break;
    }
    // Nothing follows the signal: the dialog neither saves nor closes here.
    emit collectiveInvoiceReady(outcome.fill);
}
