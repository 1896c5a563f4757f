/*
 * Implements the line model as rows of texts behind a Qt table model. Writes go through setCell,
 * which checks bounds and signals only real changes. setAmount stores the exact amount text, while
 * displayText formats amount columns for showing. setData checks typed numbers before storing them
 * and keeps the previous text for a one-step undo.
 */
#include "documents/LineList.h"

#include "core/NumberFormat.h"
#include "core/TextTable.h"
#include "documents/CellText.h"

namespace {

// What the cells the user types numbers into hold; nothing for the text columns.
std::optional<NumberField> typedNumberField(int column) {
    // Amount columns are checked first, then Menge, then Rabatt and MwSt. %. A column given a
    // field here is right-aligned by data and checked by setData.
    if (IsAmountLineColumn(column))
        return NumberField::Amount;
    if (column == LineColumn::Menge)
        return NumberField::Quantity;
    if (column == LineColumn::Rabatt || column == LineColumn::MwStProzent)
        return NumberField::Percent;
    return std::nullopt;
}

}  // namespace

LineList::LineList(QObject* parent) : QAbstractTableModel(parent) {}

QString LineList::cell(int row, int column) const {
    // QList::value yields an empty row for a bad row index and an empty text for a bad column, so
    // reading never fails.
    return rows_.value(row).value(column);
}

void LineList::setCell(int row, int column, const QString& text) {
    // Writes outside the list are dropped without notice.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= LineColumn::Count)
        return;
    // Equal text emits nothing, so views and listeners see only real changes.
    if (rows_[row][column] == text)
        return;
    rows_[row][column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

double LineList::number(int row, int column) const {
    return CellNumber(cell(row, column));
}

Amount LineList::amount(int row, int column) const {
    return CellAmount(cell(row, column));
}

void LineList::setAmount(int row, int column, Amount value) {
    setCell(row, column, ExactAmountText(value));
}

QString LineList::displayText(int row, int column) const {
    const QString text = cell(row, column);
    // An empty amount cell stays empty rather than showing zero; held four decimals are shown with
    // two.
    if (!IsAmountLineColumn(column) || text.trimmed().isEmpty())
        return text;
    return AmountText(CellAmount(text));
}

int LineList::appendRow(const QStringList& cells) {
    // Cuts or pads the row to exactly Count cells, e.g. 3 given cells get 18 empty ones, so every
    // column index stays valid.
    QStringList row = cells.mid(0, LineColumn::Count);
    while (row.size() < LineColumn::Count)
        row.append(QString());
    const int at = int(rows_.size());
    // The begin/end insert calls bracket the append so that attached views learn of the new row.
    beginInsertRows({}, at, at);
    rows_.append(row);
    endInsertRows();
    return at;
}

void LineList::removeLine(int row) {
    if (row < 0 || row >= rows_.size())
        return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
}

void LineList::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void LineList::setDocumentType(const QString& typeCode) {
    typeCode_ = typeCode;
    // Captions depend on the type, so all column headers are reported changed for views to fetch
    // them again.
    emit headerDataChanged(Qt::Horizontal, 0, LineColumn::Count - 1);
}

int LineList::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int LineList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(LineColumn::Count);
}

QVariant LineList::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return displayText(index.row(), index.column());
    if (role == Qt::EditRole)
        return cell(index.row(), index.column());
    // Only columns holding typed numbers are right-aligned.
    if (role == Qt::TextAlignmentRole && typedNumberField(index.column()))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool LineList::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    QString text = value.toString();
    const std::optional<NumberField> field = typedNumberField(index.column());
    // A blank text skips the number rule and is stored as typed, which empties the cell.
    if (field && !text.trimmed().isEmpty()) {
        const TypedNumber number = ReadTypedNumber(text, *field);
        if (!number.accepted()) {
            emit editRefused(text, number.refusal);
            return false;
        }
        // The cell holds what is computed with, so that it never shows another value.
        text = TypedNumberText(number, *field);
    }
    // Recorded before the write, and only for edits through the view, so computed writes by
    // setCell cannot be undone this way.
    lastEdit_ = {index.row(), index.column(), cell(index.row(), index.column())};
    setCell(index.row(), index.column(), text);
    return true;
}

void LineList::undoLastEdit() {
    // Does nothing when no edit is recorded (row -1) or the row no longer exists.
    if (lastEdit_.row < 0 || lastEdit_.row >= rows())
        return;
    setCell(lastEdit_.row, lastEdit_.column, lastEdit_.before);
    // Cleared so that a second undo does nothing.
    lastEdit_ = {};
}

bool LineList::rowInRange(int row) const {
    // The quantity is checked as a plain number and each amount column by the validity of its
    // parsed Amount.
    if (!Amount::fitsRange(number(row, LineColumn::Menge)))
        return false;
    for (int column = 0; column < LineColumn::Count; ++column) {
        if (IsAmountLineColumn(column) && !amount(row, column).isValid())
            return false;
    }
    return true;
}

Qt::ItemFlags LineList::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is editable, hidden columns included.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant LineList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int text = LineColumnCaptionText(section, typeCode_);
    // Columns without a caption number show their fixed name instead.
    return text != 0 ? GetText(text) : LineColumnName(section);
}
