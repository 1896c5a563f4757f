/*
 * Builds the export-options widget that the export windows share: five delimiter radio buttons, a
 * text box for the user's own delimiter, two character-set buttons and a quote checkbox. A click
 * in the delimiter group runs chooseDelimiter, which shows or hides the own-delimiter box and
 * emits delimiterChanged. Each edit of that box emits the same signal, so an owner can call
 * hasDelimiter again after every change. options() reads the widgets at the moment it is called.
 * The character set is read from ChosenExportCharacterSet at construction and written back
 * whenever the DOS button toggles, so the choice carries over to later panels.
 */
#include "exchange/ui/ExportOptionsPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "exchange/DataExport.h"

namespace {

// Creates a radio button under `parent` and gives it an object name built from the Latin-1 `name`.
QRadioButton* option(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

ExportOptionsPanel::ExportOptionsPanel(QWidget* parent) : QWidget(parent) {
    auto* delimiterFrame = new QGroupBox(GetText(Text::ColumnDelimiter2603), this);
    auto* delimiters = new QGridLayout(delimiterFrame);
    // Grouped explicitly: with auto-exclusive buttons one could never be unticked, and the
    // delimiter starts unchosen.
    auto* group = new QButtonGroup(this);
    // None of the delimiter buttons is checked here, so options() gives no delimiter until the
    // user clicks one.
    optTab_ = option(QStringLiteral("&Tab"), "optTab", delimiterFrame);
    optKomma_ = option(GetText(Text::Comma), "optKomma", delimiterFrame);
    optLeerzeichen_ = option(GetText(Text::Space), "optLeerzeichen", delimiterFrame);
    optSemikolon_ = option(GetText(Text::Semicolon), "optSemikolon", delimiterFrame);
    optBenutzer_ = option(GetText(Text::UserDefines), "optBenutzerdefiniert", delimiterFrame);
    lblSeparator_ = new QLabel(GetText(Text::ColumnDelimiter2607), delimiterFrame);
    txtboxSeparator_ = new QLineEdit(delimiterFrame);
    txtboxSeparator_->setObjectName(QStringLiteral("txtboxSeparator"));
    txtboxSeparator_->setMaximumWidth(80);
    // As the label's buddy, the box takes the focus when the label's mnemonic is pressed.
    lblSeparator_->setBuddy(txtboxSeparator_);
    int row = 0;
    // Each button takes one row and spans both columns. After the loop `row` is 5, the row below
    // the last button, which holds the label and the box.
    for (QRadioButton* button :
         {optTab_, optKomma_, optLeerzeichen_, optSemikolon_, optBenutzer_}) {
        group->addButton(button);
        delimiters->addWidget(button, row++, 0, 1, 2);
    }
    delimiters->addWidget(lblSeparator_, row, 0);
    delimiters->addWidget(txtboxSeparator_, row, 1);
    // Both stay hidden until the own-delimiter button is chosen.
    lblSeparator_->setVisible(false);
    txtboxSeparator_->setVisible(false);

    auto* charsetFrame = new QGroupBox(GetText(Text::CharacterSet), this);
    auto* charsets = new QVBoxLayout(charsetFrame);
    optAnsi_ = option(QStringLiteral("&ANSI (Windows)"), "optAnsi", charsetFrame);
    optDos_ = option(QStringLiteral("&DOS"), "optDos", charsetFrame);
    charsets->addWidget(optAnsi_);
    charsets->addWidget(optDos_);
    charsets->addStretch();
    (ChosenExportCharacterSet() == ExportCharacterSet::Dos ? optDos_ : optAnsi_)->setChecked(true);

    chkboxAnfuehrung_ = new QCheckBox(GetText(Text::EncloseStringsInvertedCommas), this);
    chkboxAnfuehrung_->setObjectName(QStringLiteral("chkboxAnfuehrung"));

    auto* frames = new QHBoxLayout;
    frames->addWidget(delimiterFrame);
    frames->addWidget(charsetFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(frames);
    layout->addWidget(chkboxAnfuehrung_);

    connect(group, &QButtonGroup::buttonClicked, this, &ExportOptionsPanel::chooseDelimiter);
    // Only the DOS button is watched. The two buttons share a parent and are auto-exclusive, so
    // checking ANSI unchecks DOS and this runs with false.
    connect(optDos_, &QRadioButton::toggled, this, [](bool dos) {
        ChosenExportCharacterSet() = dos ? ExportCharacterSet::Dos : ExportCharacterSet::Ansi;
    });
    // The signal is connected to a signal, so every keystroke in the own-delimiter box re-emits
    // delimiterChanged.
    connect(txtboxSeparator_, &QLineEdit::textChanged, this, &ExportOptionsPanel::delimiterChanged);
}

// Runs on a click of any delimiter button. Choosing the own delimiter clears the box each time,
// even when it was already chosen, so the delimiter is empty until the user types one. Focus is
// set after the box is made visible, because a hidden widget cannot take the focus.
void ExportOptionsPanel::chooseDelimiter() {
    const bool own = optBenutzer_->isChecked();
    if (own)
        txtboxSeparator_->clear();
    lblSeparator_->setVisible(own);
    txtboxSeparator_->setVisible(own);
    if (own)
        txtboxSeparator_->setFocus();
    emit delimiterChanged();
}

// Builds the full options and tests only the delimiter. Any of the four fixed buttons gives true;
// the own-delimiter button gives true only with non-empty text, and a box holding only blanks also
// counts.
bool ExportOptionsPanel::hasDelimiter() const {
    return !options().delimiter.isEmpty();
}

GridExportOptions ExportOptionsPanel::options() const {
    GridExportOptions options;
    // The button group lets at most one delimiter button be checked. With none checked,
    // `delimiter` keeps the value it has in a default-constructed GridExportOptions. The own text
    // is used as typed, without trimming: " ; " stays three characters.
    if (optTab_->isChecked())
        options.delimiter = QStringLiteral("\t");
    else if (optKomma_->isChecked())
        options.delimiter = QStringLiteral(",");
    else if (optLeerzeichen_->isChecked())
        options.delimiter = QStringLiteral(" ");
    else if (optSemikolon_->isChecked())
        options.delimiter = QStringLiteral(";");
    else if (optBenutzer_->isChecked())
        options.delimiter = txtboxSeparator_->text();
    // Read from the button, which agrees with ChosenExportCharacterSet because every toggle is
    // written back.
    options.characterSet =
        optDos_->isChecked() ? ExportCharacterSet::Dos : ExportCharacterSet::Ansi;
    options.quoteTexts = chkboxAnfuehrung_->isChecked();
    return options;
}
