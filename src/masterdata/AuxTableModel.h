#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

#include "masterdata/AuxiliaryTables.h"
#include "store/Database.h"
#include "store/RecordSet.h"

// One code list of the client database as an editable grid model: the stored rows in the
// order of their first column (letter case ignored), followed by an empty row for new
// entries. Changes collect in the row being edited and reach the table only when
// submitPending() is called - the window calls it when the cursor leaves the row - so that
// checks of the whole row can run first and can refuse the write.
class AuxTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class WriteResult {
        NothingPending,
        Written,
        Refused,  // a check refused the row; refusedColumn() says where to put things right
        Failed,   // the database refused the row; errorText() says why
    };

    AuxTableModel(Database& db, const AuxTableDef& def, QObject* parent = nullptr);

    const AuxTableDef& definition() const { return def_; }
    // Reads the table anew; unwritten changes are dropped.
    bool reload();
    QString errorText() const { return error_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The empty last row; typing into it begins a new record.
    int newEntryRow() const { return int(rows_.size()); }
    // A row begun here and not written yet.
    bool isNewRecord(int row) const;
    // The row with unwritten changes, or -1.
    int pendingRow() const { return pendingRow_; }
    // A value as the row holds it now (unwritten changes included); null for the new-entry row.
    QVariant value(int row, int column) const;

    // Writes the pending row, after the row checks.
    WriteResult submitPending();
    int refusedColumn() const { return refusedColumn_; }
    // Drops the pending changes; a new record that was never written disappears.
    void revertPending();
    // Deletes a stored row at once (or drops a new record not written yet). Nothing happens on
    // the new-entry row. False when there was nothing to delete or the database refused.
    bool removeRecord(int row);

signals:
    // A change of a cell was refused by acceptChange(); the cell keeps its previous value.
    void changeRefused(int row, int column);

protected:
    // Whether a change of `column` may be taken: `values` are the row's values with the change
    // applied, `stored` the values the table holds for the row (empty for a new record).
    virtual bool acceptChange(int column, const QVariantList& stored, const QVariantList& values);
    // Called after a change was taken into the row; may derive further values.
    virtual void rowChanged(QVariantList& values);
    // Called before a row is written; may adjust its values. Returns -1 to write it, or the
    // column where the user has to put something right.
    virtual int checkBeforeWrite(QVariantList& values);

    Database& db_;

private:
    struct Row {
        QVariant bookmark;  // the stored row in set_; invalid for a new record
        QVariantList values;
    };

    QVariant shownValue(const AuxColumn& column, const QVariant& value) const;
    QVariant normalised(const AuxColumn& column, const QVariant& value) const;
    bool write(Row& row);
    void emitRowChanged(int row);

    AuxTableDef def_;
    RecordSet set_;
    QList<Row> rows_;
    int pendingRow_ = -1;
    QVariantList original_;  // the pending row's values before its first change
    int refusedColumn_ = -1;
    QString error_;
};
