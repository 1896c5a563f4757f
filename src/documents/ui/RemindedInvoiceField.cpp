/*
 * Shows a caption, an editable number combo of up to ten digits and a summary label on one row.
 * setInvoices fills the combo with the numbers of the given invoices and keeps whatever text it
 * held. Each change of the text, typed or chosen, is trimmed and compared with those numbers. The
 * summary shows the matching invoice through InvoiceSummaryText, or goes blank when none matches.
 */
#include "documents/ui/RemindedInvoiceField.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "core/TextTable.h"

namespace {

constexpr int kLabelText = 484;
// A document number has at most ten digits, as the form's number field.
constexpr int kNumberLength = 10;

}  // namespace

RemindedInvoiceField::RemindedInvoiceField(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("remindedInvoice"));
    label_ = new QLabel(this);
    number_ = new QComboBox(this);
    number_->setObjectName(QStringLiteral("comboRechnungNr"));
    number_->setEditable(true);
    // Typed numbers are never added as items, so the list holds only the invoices given to
    // setInvoices.
    number_->setInsertPolicy(QComboBox::NoInsert);
    number_->lineEdit()->setMaxLength(kNumberLength);
    // Accepts only zero to ten digits: no sign, separator or space can be typed.
    number_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(kNumberLength)), number_));
    number_->setMinimumContentsLength(kNumberLength);
    label_->setBuddy(number_);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblRechnung"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_);
    row->addWidget(number_);
    row->addWidget(summary_, 1);
    // Every text change, also one made through setCurrentText, refreshes the summary.
    connect(number_, &QComboBox::currentTextChanged, this, [this] { showSummary(); });
}

void RemindedInvoiceField::applyTexts() {
    label_->setText(GetText(kLabelText) + QLatin1Char(':'));
    showSummary();
}

void RemindedInvoiceField::setInvoices(const QList<InvoiceSummary>& invoices) {
    // clear() empties the combo's text, so the typed number is saved first and put back
    // afterwards, even when it matches none of the new invoices.
    const QString typed = number();
    invoices_ = invoices;
    number_->clear();
    for (const InvoiceSummary& invoice : invoices)
        number_->addItem(QString::number(invoice.number));
    number_->setCurrentText(typed);
    showSummary();
}

// Trimmed, so the surrounding spaces of a pasted number do not matter to the summary or to the
// caller.
QString RemindedInvoiceField::number() const {
    return number_->currentText().trimmed();
}

void RemindedInvoiceField::setNumber(const QString& number) {
    number_->setCurrentText(number.trimmed());
    showSummary();
}

void RemindedInvoiceField::clear() {
    setNumber(QString());
}

QWidget* RemindedInvoiceField::entry() const {
    return number_;
}

// The first invoice whose number text equals the typed text wins. "0042" matches no invoice,
// because QString::number(42) gives "42".
void RemindedInvoiceField::showSummary() {
    const QString typed = number();
    for (const InvoiceSummary& invoice : std::as_const(invoices_)) {
        if (QString::number(invoice.number) == typed) {
            summary_->setText(InvoiceSummaryText(invoice));
            return;
        }
    }
    summary_->clear();
}
