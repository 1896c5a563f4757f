/*
 * Lays out kVatPanelRows rows of four labels and fills them from the groups of a DocumentTotals.
 * showTotals gives the first rows the VatPanelRow texts of the groups, hides the unused rows, and
 * hides the whole panel when there is no group. hideTotals empties every label and hides the
 * panel.
 */
#include "documents/ui/VatTotalsPanel.h"

#include <QGridLayout>
#include <QLabel>

#include "core/TextIds.h"
#include "core/TextTable.h"

VatTotalsPanel::VatTotalsPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("frameSteuertotale"));
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    // Each label is named by row and column, for example lblMwSt0_2 for the rate of the first
    // group.
    for (int r = 0; r < kVatPanelRows; ++r) {
        QList<QLabel*> labels;
        for (int c = 0; c < 4; ++c) {
            auto* label = new QLabel(this);
            label->setObjectName(QStringLiteral("lblMwSt%1_%2").arg(r).arg(c));
            // The amounts and rates line up on the right.
            if (c > 0)
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(label, r, c);
            labels.append(label);
        }
        rows_.append(labels);
    }
    // The two amount columns (gross sum and VAT sum) take the spare width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void VatTotalsPanel::applyTexts() {
    setTitle(GetText(Text::TaxTotals1396));
}

void VatTotalsPanel::showTotals(const DocumentTotals& totals) {
    // Every group is shown, a fifth one too: a hidden group would leave tax out of sight.
    for (int r = 0; r < rows_.size(); ++r) {
        // A row counts as used while its index is below the number of groups; value(c) gives an
        // empty text where VatPanelRow returns fewer than four texts.
        const bool used = r < totals.groups.size();
        const QStringList texts = used ? VatPanelRow(totals.groups.at(r)) : QStringList();
        for (int c = 0; c < 4; ++c) {
            rows_[r][c]->setText(texts.value(c));
            rows_[r][c]->setVisible(used);
        }
    }
    // No group hides the panel, even though the rows were just set.
    setVisible(!totals.groups.isEmpty());
}

void VatTotalsPanel::hideTotals() {
    for (const QList<QLabel*>& row : rows_) {
        for (QLabel* label : row)
            label->clear();
    }
    hide();
}

// An out-of-range row gives an empty list, because value() returns an empty row.
QStringList VatTotalsPanel::rowTexts(int row) const {
    QStringList texts;
    for (QLabel* label : rows_.value(row))
        texts.append(label->text());
    return texts;
}
