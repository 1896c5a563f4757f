/*
 * Provides the cell editing of an auxiliary-table grid. AuxGrid pushes an open editor's text into
 * the model on request. AuxTextDelegate caps each text editor at its column's length from the
 * table definition. AuxTaxAccountDelegate swaps the cell editor for a combo box over an accounts
 * model. It matches the stored number when the editor opens and writes the chosen row's number
 * back. That model is held only as a plain pointer and is read on every edit, so it has to outlive
 * the delegate.
 */
#include "masterdata/ui/AuxGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

#include "platform/ui/ColumnDropDown.h"

void AuxGrid::commitOpenEditor() {
    const QModelIndex current = currentIndex();
    // With no editor open, or no current cell, there is nothing to commit.
    if (state() != EditingState || !current.isValid())
        return;
    // The open editor is the widget the view keeps for the current index.
    QWidget* editor = indexWidget(current);
    if (!editor)
        return;
    // commitData must come first: closing alone would discard the typed text.
    commitData(editor);
    // NoHint keeps the current cell where it is instead of moving on to another one.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

AuxTextDelegate::AuxTextDelegate(const AuxTableDef& def, QObject* parent)
    : QStyledItemDelegate(parent), def_(def) {}

QWidget* AuxTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // QList::value gives a default-constructed column for a column the definition does not list.
    const AuxColumn column = def_.columns.value(index.column());
    // Only line edits get the cap, and only for a positive length. Other editors, or a length of
    // zero, come back unlimited.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && column.maxLength > 0)
        line->setMaxLength(column.maxLength);
    return editor;
}

AuxTaxAccountDelegate::AuxTaxAccountDelegate(QStandardItemModel* accounts, QObject* parent)
    : QStyledItemDelegate(parent), accounts_(accounts) {}

QWidget* AuxTaxAccountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const {
    // Parented to the view's editor parent, so the view disposes of it when the editor closes.
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("comboKonto"));
    combo->setModel(accounts_);
    SetColumnDropDown(combo, ColumnHeadings::Shown);
    // Column 0 holds the account number, so the closed combo shows the number rather than the
    // name.
    combo->setModelColumn(0);
    FitColumnDropDown(combo);
    // A choice is taken at once, as with the grid's own drop-downs.
    auto* self = const_cast<AuxTaxAccountDelegate*>(this);
    // activated fires only on a user's choice, not on the setCurrentIndex in setEditorData, so
    // filling the editor does not commit anything.
    connect(combo, &QComboBox::activated, self, [self, combo] {
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void AuxTaxAccountDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    // Stored numbers carry a leading blank; earlier entries may not.
    const QString current = index.data(Qt::EditRole).toString().trimmed();
    int found = -1;
    // The loop stops at the first match, so a number listed twice selects its first row. For
    // example, a cell holding " 1776" matches an account listed as "1776".
    for (int row = 0; row < accounts_->rowCount() && found < 0; ++row) {
        if (accounts_->index(row, 0).data().toString().trimmed() == current)
            found = row;
    }
    // With no match, found stays -1 and the combo shows no selection. setModelData then leaves the
    // cell alone.
    combo->setCurrentIndex(found);
}

void AuxTaxAccountDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    // Without a choice (an account no longer in the chart) the cell keeps what it holds.
    if (!combo || combo->currentIndex() < 0)
        return;
    // Writes the number exactly as the accounts model holds it, untrimmed.
    model->setData(index, accounts_->index(combo->currentIndex(), 0).data(), Qt::EditRole);
}
