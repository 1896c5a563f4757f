/*
 * Asks for a received quantity and its unit price, and turns them into a receipt through
 * ComputeStockReceipt, together with the item's current stock and average cost texts. save first
 * normalises each filled field by the stored-number rules, then computes the receipt. It keeps the
 * result in receipt_ whether or not the computation succeeded, and closes with Accepted only on
 * success.
 */
#include "accounting/ui/frmLagerbestErhoehen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DialogService.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/HelpTopics.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/NumberFields.h"
#include "platform/ui/WindowPlacement.h"

frmLagerbestErhoehen::frmLagerbestErhoehen(const QString& stockText, const QString& averageCostText,
                                           bool itemKeepsStock, QWidget* parent)
    : QDialog(parent),
      stockText_(stockText),
      averageCostText_(averageCostText),
      itemKeepsStock_(itemKeepsStock) {
    setObjectName(QStringLiteral("frmLagerbestErhoehen"));
    setWindowTitle(GetText(Text::ChangeStock));

    auto* fields = new QFormLayout;
    // Both fields share one right-aligned, width-limited form. Each label is the buddy of its
    // edit, so the label's shortcut focuses the field.
    auto addField = [this, fields](int textNumber, const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(TwipsToPixels(1800));
        auto* label = new QLabel(GetText(textNumber), this);
        label->setBuddy(edit);
        fields->addRow(label, edit);
        return edit;
    };
    txtboxMenge_ = addField(3401, "txtboxMenge");
    txtboxPreis_ = addField(3402, "txtboxPreis");
    // The quantity is shown by the stock number rules and the price by the amount rules, the same
    // field kinds save applies.
    ShowStoredNumberOnLeaving(txtboxMenge_, NumberField::Stock);
    ShowStoredNumberOnLeaving(txtboxPreis_, NumberField::Amount);

    auto* buttons = new QHBoxLayout;
    QPushButton* cmdOK = AddDialogCommands(this, buttons, {}).confirm;
    AddHelpKey(this, HelpTopic::frmLagerbestErhoehen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmLagerbestErhoehen::save);
    adjustSize();
    CentreWindow(this);
}

void frmLagerbestErhoehen::save() {
    // A receipt adds to the stock; an empty field is left to the receipt's own rules.
    const std::pair<QLineEdit*, NumberField> numbers[] = {{txtboxMenge_, NumberField::Stock},
                                                          {txtboxPreis_, NumberField::Amount}};
    for (const auto& [edit, field] : numbers) {
        if (edit->text().trimmed().isEmpty())
            continue;
        // A field that is filled but not accepted stops saving and leaves the dialog open. An
        // accepted number is written back in its standard form, so ComputeStockReceipt reads the
        // same text the user now sees.
        const std::optional<TypedNumber> number = AcceptedNumber(edit, field);
        if (!number)
            return;
        edit->setText(TypedNumberText(*number, field));
    }
    const StockReceiptOutcome outcome = ComputeStockReceipt(
        stockText_, averageCostText_, txtboxMenge_->text(), txtboxPreis_->text(), itemKeepsStock_);
    // Stored before the check, so receipt() can hold a value even while the dialog stays open for
    // the price.
    receipt_ = outcome.receipt;
    if (!outcome.ok()) {
        // The price is missing: the dialog stays for it to be typed.
        ShowMessage(outcome.message);
        txtboxPreis_->setFocus();
        return;
    }
    accept();
}
