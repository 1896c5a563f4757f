/*
 * Builds the About dialog from text-table entries: an information icon beside a column of title,
 * maker, version, notice, licence and data credit, with OK and a system-information button below.
 * The constructor lays everything out, gives the dialog a minimum width of 460 pixels and centres
 * it. showSystemInfo shows SystemInfoText in a message box titled with that button's caption.
 */
#include "app/ui/frmAbout.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/SystemInfo.h"
#include "core/CommonHelpers.h"
#include "core/DialogService.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "core/Version.h"
#include "platform/ui/PaletteColours.h"
#include "platform/ui/WindowPlacement.h"

namespace {
// The shipped postal codes ask for this credit (CC BY 4.0), in the interface language.
constexpr int kPostalCreditText = 830;
// The program's own licence: GPL-3.0-or-later, the LICENSE file beside the sources.
constexpr int kLicenceText = 560;
}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    // The menu caption can carry an accelerator ampersand and a trailing "..."; both are removed
    // so the window title reads as a plain name.
    QString caption = StripAmpersands(GetText(Text::AboutBilanzoInvoice));
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    setWindowTitle(caption);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    auto* title = new QLabel(GetText(Text::BilanzoInvoice), this);
    QFont titleFont = title->font();
    // The title is 1.6 times the label's default point size, in bold.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* maker = new QLabel(GetText(Text::TrevanikAGSoftwareSmallBusinesses), this);
    // The version text is appended directly to the translated label, with no separator added here.
    auto* version = new QLabel(GetText(Text::Version824) + VersionText(), this);
    auto* notice = new QLabel(GetText(Text::CopyrightNotice), this);
    auto* licence = new QLabel(GetText(kLicenceText), this);
    licence->setObjectName(QStringLiteral("lblLicence"));
    licence->setWordWrap(true);
    auto* credit = new QLabel(GetText(kPostalCreditText), this);
    credit->setWordWrap(true);
    ShowSecondary(credit);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(maker);
    texts->addWidget(version);
    texts->addSpacing(8);
    texts->addWidget(notice);
    texts->addWidget(licence);
    texts->addSpacing(8);
    texts->addWidget(credit);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* systemInfo =
        buttons->addButton(GetText(Text::SystemInfo), QDialogButtonBox::ActionRole);
    // OK is the default button, so Enter accepts and closes the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(systemInfo, &QPushButton::clicked, this, &frmAbout::showSystemInfo);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setMinimumWidth(460);
    // The size is settled, with the wrapped labels at their final height, before CentreWindow
    // places the dialog.
    adjustSize();
    CentreWindow(this);
}

void frmAbout::showSystemInfo() {
    // remove drops every "..." anywhere in the caption, not only a trailing one as the
    // constructor's chop does.
    ShowMessage(SystemInfoText(), MsgButtons::Ok, MsgIcon::Information,
                StripAmpersands(GetText(Text::SystemInfo)).remove(QStringLiteral("...")));
}
