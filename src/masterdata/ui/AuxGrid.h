#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

#include "masterdata/AuxiliaryTables.h"

class QStandardItemModel;

// The grid of one auxiliary table.
class AuxGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    // Takes the text of an open cell editor into the model and closes the editor, so that a
    // window closing or switching tabs writes what was typed last.
    void commitOpenEditor();
};

// Cell editors that stop typing at the length the field can hold.
class AuxTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    AuxTextDelegate(const AuxTableDef& def, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    AuxTableDef def_;
};

// The tax-account cell: a drop-down of the tax accounts (number and name) from KONTEN.
class AuxTaxAccountDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `accounts` holds two columns, number and name, with their headings.
    explicit AuxTaxAccountDelegate(QStandardItemModel* accounts, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QStandardItemModel* accounts_;
};
