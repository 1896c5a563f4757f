#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "core/Amount.h"
#include "core/NumberText.h"
#include "documents/LineColumns.h"

// The lines of the document being entered: an ordered list of rows of LineColumn::Count
// texts. The entry form shows it in a view and the computations (CalcSteuer, CalcTotals,
// AdjustVP) work on it, so the form and the tests drive the same model.
//
// Cells hold exact values (see CellText.h). The display role shows the amount columns in
// the amount format with two decimals; the edit role gives the held text. Editing a cell
// only stores the text: the caller recomputes the line and the totals afterwards. A number
// typed into a price, quantity, rate or discount cell is read by the rule of typed numbers
// (ReadTypedNumber) and held as the value read; a text the rule refuses leaves the cell as it
// was and is reported through editRefused.
class LineList : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LineList(QObject* parent = nullptr);

    int rows() const { return int(rows_.size()); }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    double number(int row, int column) const;
    Amount amount(int row, int column) const;
    void setAmount(int row, int column, Amount value);
    QStringList row(int row) const { return rows_.value(row); }
    // The text shown for a cell: amounts in the locale's amount format with two decimals.
    QString displayText(int row, int column) const;

    // Whether the row's quantity and amounts lie inside the range of amounts (Amount.h): a
    // price or quantity too large makes the computed line amount invalid.
    bool rowInRange(int row) const;
    // Puts back the text a cell had before the last edit through the view (setData).
    void undoLastEdit();

    // Appends a row (missing cells are empty, extra ones dropped); returns its index.
    int appendRow(const QStringList& cells);
    void removeLine(int row);
    void clear();

    // The captions follow the document type (purchase captions for an ORDER).
    void setDocumentType(const QString& typeCode);
    QString documentType() const { return typeCode_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void editRefused(const QString& typed, NumberRefusal refusal);

private:
    struct Edit {
        int row = -1;
        int column = -1;
        QString before;
    };
    QList<QStringList> rows_;
    Edit lastEdit_;
    QString typeCode_;
};
