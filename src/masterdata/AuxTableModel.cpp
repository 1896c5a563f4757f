/*
 * Edits one auxiliary table, described by an AuxTableDef, as a grid with one extra row at the end
 * for new entries. reload reads every row through a RecordSet ordered by the first column and
 * keeps each row's bookmark. Edits from setData collect in memory on one pending row, with
 * original_ holding that row's values from before its first change. submitPending then writes the
 * row through the record set, or revertPending puts the old values back. Editing another row
 * submits the pending one first. acceptChange, rowChanged and checkBeforeWrite are hooks that
 * accept everything here; they run on each edit and before each write.
 */
#include "masterdata/AuxTableModel.h"

#include "core/NumberFormat.h"
#include "core/NumberText.h"
#include "core/TextTable.h"
#include "store/SqlNames.h"

namespace {

// Null and the empty text are the same to the user.
bool sameValue(const QVariant& a, const QVariant& b) {
    // Null equals only empty text. Null and an int 0 differ, because "0" is not empty.
    if (a.isNull() || b.isNull())
        return a.toString().isEmpty() && b.toString().isEmpty();
    return a == b;
}

}  // namespace

AuxTableModel::AuxTableModel(Database& db, const AuxTableDef& def, QObject* parent)
    : QAbstractTableModel(parent), db_(db), def_(def) {
    reload();
}

bool AuxTableModel::reload() {
    beginResetModel();
    rows_.clear();
    // Pending state belongs to the old rows, so it is dropped together with them.
    pendingRow_ = -1;
    original_.clear();
    // The definition must have at least one column, because the first column gives the sort order.
    const AuxColumn& first = def_.columns.first();
    set_ = RecordSet::table(
        db_, def_.table, QStringLiteral("ORDER BY %1 COLLATE UNOCASE").arg(SqlName(first.field)));
    const bool ok = set_.isValid();
    // The record set's error text is kept whether or not the read succeeded.
    error_ = set_.errorText();
    if (ok) {
        for (set_.moveFirst(); !set_.eof(); set_.moveNext()) {
            // A valid bookmark marks a stored row. A row without one is a record that has not been
            // written yet.
            Row row{set_.bookmark(), {}};
            for (const AuxColumn& column : def_.columns)
                row.values << set_.value(column.field);
            rows_ << row;
        }
    }
    endResetModel();
    return ok;
}

int AuxTableModel::rowCount(const QModelIndex& parent) const {
    // One row more than rows_ holds: the new-entry row. value() returns an empty variant for it,
    // since its index is past rows_.
    return parent.isValid() ? 0 : int(rows_.size()) + 1;
}

int AuxTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(def_.columns.size());
}

bool AuxTableModel::isNewRecord(int row) const {
    // False for the new-entry row, whose index lies outside rows_.
    return row >= 0 && row < rows_.size() && !rows_[row].bookmark.isValid();
}

QVariant AuxTableModel::value(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= def_.columns.size())
        return {};
    return rows_[row].values.value(column);
}

QVariant AuxTableModel::shownValue(const AuxColumn& column, const QVariant& value) const {
    if (value.isNull())
        return QString();
    // A number still being typed is shown as typed.
    if (column.kind == AuxColumnKind::Number && value.typeId() != QMetaType::QString)
        return RateText(value.toDouble());
    return value.toString();
}

QVariant AuxTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= def_.columns.size())
        return {};
    const AuxColumn& column = def_.columns[index.column()];
    const bool newEntry = index.row() == newEntryRow();
    const QVariant v = value(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // A yes/no column shows no text, only its check state.
            if (column.kind == AuxColumnKind::YesNo)
                return {};
            return shownValue(column, v);
        case Qt::CheckStateRole:
            // The new-entry row shows no check box.
            if (column.kind != AuxColumnKind::YesNo || newEntry)
                return {};
            return v.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (column.kind == AuxColumnKind::Number)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            if (column.kind == AuxColumnKind::YesNo)
                return QVariant(Qt::AlignCenter);
            return {};
        default:
            return {};
    }
}

QVariant AuxTableModel::normalised(const AuxColumn& column, const QVariant& value) const {
    if (column.kind == AuxColumnKind::Text) {
        QString text = value.toString();
        // Pasted text obeys the same limit as typed text.
        if (column.maxLength > 0 && text.size() > column.maxLength)
            text.truncate(column.maxLength);
        return text;
    }
    // Typed numbers stay trimmed text until submitPending converts them.
    if (column.kind == AuxColumnKind::Number && value.typeId() == QMetaType::QString)
        return value.toString().trimmed();
    return value;
}

bool AuxTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() >= def_.columns.size())
        return false;
    const int row = index.row();
    const int column = index.column();
    const AuxColumn& def = def_.columns[column];
    // Computed columns refuse edits, matching flags, which leaves them not editable.
    if (def.computed)
        return false;
    const QVariant v = normalised(def, value);
    const bool newEntry = row == newEntryRow();
    const QVariant current = newEntry ? QVariant() : rows_[row].values.value(column);
    // An editor opened and left without typing changes nothing (and begins no new record).
    if (sameValue(current, v))
        return true;

    // A refused or failed write of the other row rejects this edit too. Written or NothingPending
    // let it go on.
    if (pendingRow_ >= 0 && pendingRow_ != row) {
        // Another row is edited before the window wrote the previous one.
        const WriteResult result = submitPending();
        if (result == WriteResult::Refused || result == WriteResult::Failed)
            return false;
    }

    // The new-entry row starts from a list of null values, one per column.
    QVariantList values = newEntry ? QVariantList(def_.columns.size()) : rows_[row].values;
    QVariantList stored;
    // The values as the database holds them: original_ when the row already has changes, otherwise
    // the current values. A record never written has none.
    if (!newEntry && !isNewRecord(row))
        stored = pendingRow_ == row ? original_ : rows_[row].values;
    values[column] = v;
    // The hook sees the column, the stored values and the proposed row. On refusal rows_ stays
    // unchanged.
    if (!acceptChange(column, stored, values)) {
        emit changeRefused(row, column);
        return false;
    }

    if (newEntry) {
        // The new-entry row becomes the new record; a fresh new-entry row follows it.
        beginInsertRows(QModelIndex(), row + 1, row + 1);
        rows_.append(Row{QVariant(), QVariantList(def_.columns.size())});
        endInsertRows();
        // An empty original_ marks a new record, so revertPending removes the row instead of
        // restoring values.
        original_.clear();
        pendingRow_ = row;
    } else if (pendingRow_ != row) {
        // The snapshot is taken only at a row's first change, so later edits to the same row keep
        // the values from before editing began.
        original_ = rows_[row].values;
        pendingRow_ = row;
    }
    // The hook may change any value of the row before it is stored.
    rowChanged(values);
    rows_[row].values = values;
    emitRowChanged(row);
    return true;
}

Qt::ItemFlags AuxTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!def_.columns.value(index.column()).computed)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant AuxTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < def_.columns.size()
                   ? GetText(def_.columns[section].heading)
                   : QVariant();
    // The row selector marks the row for new entries and the row with unwritten changes.
    if (section == newEntryRow())
        return QStringLiteral("*");
    if (section == pendingRow_)
        return QStringLiteral("\u270E");
    return QString();
}

void AuxTableModel::emitRowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

AuxTableModel::WriteResult AuxTableModel::submitPending() {
    refusedColumn_ = -1;
    if (pendingRow_ < 0)
        return WriteResult::NothingPending;
    const int row = pendingRow_;
    QVariantList values = rows_[row].values;
    // The check sees the values before typed numbers are converted. It returns the refused column,
    // or -1.
    const int refused = checkBeforeWrite(values);
    for (int i = 0; i < def_.columns.size(); ++i) {
        // Numbers still held as typed text are read in the locale's format.
        if (def_.columns[i].kind == AuxColumnKind::Number &&
            values[i].typeId() == QMetaType::QString) {
            const QString text = values[i].toString();
            // Empty text becomes NULL, and any other text is read as a number in the locale's
            // format. The converted values are kept even when the check refused the row.
            values[i] = text.isEmpty() ? QVariant() : QVariant(ToNumber(text));
        }
    }
    rows_[row].values = values;
    emitRowChanged(row);
    if (refused >= 0) {
        refusedColumn_ = refused;
        return WriteResult::Refused;
    }
    // On failure the row stays pending, and error_ holds the record set's message.
    if (!write(rows_[row]))
        return WriteResult::Failed;
    pendingRow_ = -1;
    original_.clear();
    emit headerDataChanged(Qt::Vertical, row, row);
    return WriteResult::Written;
}

bool AuxTableModel::write(Row& row) {
    const bool adding = !row.bookmark.isValid();
    // A new record is added. An existing one is found by its bookmark and put into edit mode.
    const bool ready = adding ? set_.addNew() : (set_.moveToBookmark(row.bookmark) && set_.edit());
    if (!ready) {
        error_ = set_.errorText();
        return false;
    }
    for (int i = 0; i < def_.columns.size(); ++i)
        set_.setValue(def_.columns[i].field, row.values[i]);
    if (!set_.update()) {
        error_ = set_.errorText();
        // Cancelling ends the failed edit, so the next write can start afresh.
        set_.cancelUpdate();
        return false;
    }
    if (adding)
        row.bookmark = set_.bookmark();
    return true;
}

void AuxTableModel::revertPending() {
    if (pendingRow_ < 0)
        return;
    const int row = pendingRow_;
    pendingRow_ = -1;
    // A record never written is removed. A stored one gets its old values back.
    if (isNewRecord(row)) {
        beginRemoveRows(QModelIndex(), row, row);
        rows_.removeAt(row);
        endRemoveRows();
    } else {
        rows_[row].values = original_;
        emitRowChanged(row);
    }
    original_.clear();
}

bool AuxTableModel::removeRecord(int row) {
    if (row < 0 || row >= rows_.size())
        return false;
    if (isNewRecord(row)) {
        if (row == pendingRow_)
            revertPending();
        return true;
    }
    if (!set_.moveToBookmark(rows_[row].bookmark) || !set_.deleteCurrent()) {
        error_ = set_.errorText();
        return false;
    }
    // A pending row below the removed one moves up by one index, so pendingRow_ keeps pointing at
    // the same record.
    if (pendingRow_ == row) {
        pendingRow_ = -1;
        original_.clear();
    } else if (pendingRow_ > row) {
        --pendingRow_;
    }
    beginRemoveRows(QModelIndex(), row, row);
    rows_.removeAt(row);
    endRemoveRows();
    return true;
}

// The hooks here accept every change, leave the row as it is and refuse no column.
bool AuxTableModel::acceptChange(int, const QVariantList&, const QVariantList&) {
    return true;
}

void AuxTableModel::rowChanged(QVariantList&) {}

int AuxTableModel::checkBeforeWrite(QVariantList&) {
    return -1;
}
