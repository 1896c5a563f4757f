/*
 * Builds one address group of the entry form as an eight-row grid of captions and fields, with the
 * address-list button beside the number. fill shows a DocumentAddressBlock and keeps the first
 * name, last name and letter salutation in members. writeTo puts the shown texts and those members
 * back into the header's invoice or delivery fields, chosen by whether the suffix is empty. The
 * suffix also ends every field's object name and picks the header column that limits the company,
 * salutation and name lengths. Captions, title and tooltip appear only once applyTexts has run.
 */
#include "documents/ui/DocumentAddressFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/ui/ChooserButton.h"
#include "platform/ui/FieldLength.h"
#include "store/Schema.h"

namespace {
// Caption text numbers of the rows: number, company, salutation, name, street, street 2,
// postal code/town, country.
constexpr int kRowTexts[] = {1366, 1367, 1368, 1369, 1370, 1371, 1372, 1373};
}  // namespace

// An empty suffix names the frame as the invoice address; any other suffix names it as the
// delivery address.
DocumentAddressFrame::DocumentAddressFrame(const QString& suffix, QWidget* parent)
    : QGroupBox(parent), suffix_(suffix) {
    setObjectName(suffix.isEmpty() ? QStringLiteral("frameRechAdresse")
                                   : QStringLiteral("frameLiefAdresse"));
    auto* grid = new QGridLayout(this);
    // The labels and the grid must exist before addField runs: it makes each row's label the buddy
    // of its field and adds the field to column 1 of the grid.
    for (int row = 0; row < 8; ++row) {
        auto* label = new QLabel(this);
        labels_.append(label);
        grid->addWidget(label, row, 0);
    }
    number_ = addField("txtboxKdNr", 0);
    company_ = addField("txtboxFirma", 1);
    salutation_ = addField("txtboxAnrede", 2);
    name_ = addField("txtboxVornameName", 3);
    street_ = addField("txtboxStrasse", 4);
    street2_ = addField("txtboxStrasse2", 5);
    town_ = addField("txtboxPLZOrt", 6);
    country_ = addField("txtboxLand", 7);

    // The number row holds the button that opens the address list.
    grid->removeWidget(number_);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(number_, 1);
    cmdChoose_ = NewChooserButton(this, suffix.isEmpty() ? QStringLiteral("cmdRechAdresse")
                                                         : QStringLiteral("cmdLiefAdresse"));
    numberRow->addWidget(cmdChoose_);
    grid->addLayout(numberRow, 0, 1);
    connect(cmdChoose_, &QPushButton::clicked, this, &DocumentAddressFrame::chooseRequested);

    // The number only ever comes through fill, that is, through a take-over or a stored document.
    number_->setReadOnly(true);
    LimitToColumn(company_, Schema::HEAD(), QStringLiteral("Firma") + suffix);
    LimitToColumn(salutation_, Schema::HEAD(), QStringLiteral("Anrede") + suffix);
    LimitToColumn(name_, Schema::HEAD(), QStringLiteral("VornameName") + suffix);
    // The invoice company can be edited; the delivery company cannot.
    company_->setReadOnly(!suffix.isEmpty());
    for (QLineEdit* shownOnly : {street_, street2_, town_, country_})
        shownOnly->setReadOnly(true);
}

// The object name carries the suffix, so "txtboxKdNr" becomes "txtboxKdNrL" in the delivery frame.
// The cast relies on the grid that the constructor set as this frame's layout.
QLineEdit* DocumentAddressFrame::addField(const char* name, int row) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name) + suffix_);
    labels_.at(row)->setBuddy(edit);
    static_cast<QGridLayout*>(layout())->addWidget(edit, row, 1);
    return edit;
}

// kRowTexts holds one caption text per grid row, in row order 0 to 7.
void DocumentAddressFrame::applyTexts(int captionText) {
    setTitle(GetText(captionText));
    for (int row = 0; row < 8; ++row)
        labels_.at(row)->setText(GetText(kRowTexts[row]));
    cmdChoose_->setToolTip(GetText(Text::ShowsListAddresses));
}

void DocumentAddressFrame::fill(const DocumentAddressBlock& block) {
    // A filled field shows the start of its text: setText leaves the cursor, and with it the
    // visible part of a text wider than the field, at the end.
    const auto show = [](QLineEdit* field, const QString& text) {
        field->setText(text);
        field->setCursorPosition(0);
    };
    show(number_, block.KundenNr);
    show(salutation_, block.AdressAnrede);
    // The first and last name are kept without being shown; writeTo returns them to the header
    // unchanged.
    firstName_ = block.Vorname;
    lastName_ = block.Name;
    show(name_, block.NameVorname);
    show(company_, block.Firma);
    show(street_, block.Strasse);
    show(street2_, block.Strasse2);
    show(town_, block.PLZOrt);
    show(country_, block.Land);
    letterSalutation_ = block.Briefanrede;
}

// Filling an empty block also resets the hidden first name, last name and letter salutation.
void DocumentAddressFrame::clear() {
    fill(DocumentAddressBlock{});
}

QString DocumentAddressFrame::number() const {
    return number_->text();
}

QString DocumentAddressFrame::company() const {
    return company_->text();
}

// A company made only of spaces counts as blank. The company is returned untrimmed.
QString DocumentAddressFrame::addressee() const {
    return company_->text().trimmed().isEmpty() ? name_->text() : company_->text();
}

// Any non-empty suffix writes the delivery fields; each line picks the target field by reference
// and then assigns to it.
void DocumentAddressFrame::writeTo(DocumentHeader& header) const {
    const bool billing = suffix_.isEmpty();
    (billing ? header.KdNr : header.KdNrL) = number_->text();
    (billing ? header.Firma : header.FirmaL) = company_->text();
    (billing ? header.Anrede : header.AnredeL) = salutation_->text();
    (billing ? header.Vorname : header.VornameL) = firstName_;
    (billing ? header.Name : header.NameL) = lastName_;
    (billing ? header.VornameName : header.VornameNameL) = name_->text();
    (billing ? header.Strasse : header.StrasseL) = street_->text();
    (billing ? header.Strasse2 : header.Strasse2L) = street2_->text();
    (billing ? header.PLZOrt : header.PLZOrtL) = town_->text();
    (billing ? header.Land : header.LandL) = country_->text();
}
