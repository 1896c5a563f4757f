/*
 * Serves a grid the rows of a list without keeping a statement open. select() reads only the
 * ordered row ids in one query; rawData() and data() then fetch the fields by id, one page of 256
 * rows at a time, through page(). page() keeps at most eight pages and drops the one used least
 * recently. select() replaces ids_, query_ and the page cache together inside one model reset, so
 * cached pages always belong to the current ids. allRows() and visitAllRows() run the stored
 * selection again for readers that need every row.
 */
#include "masterdata/ListRowsModel.h"

#include <QSqlError>
#include <QSqlQuery>

#include <QDate>
#include <QSet>

#include "core/Amount.h"
#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "store/Database.h"
#include "store/InList.h"
#include "store/SqlNames.h"

namespace {

// Rows read by one page query: more than a screen of the grid shows.
constexpr int kPageRows = 256;
// Pages kept, so that going back and forth between a few places does not read again.
constexpr int kKeptPages = 8;

}  // namespace

// A null value stays null, so an empty cell shows nothing. The amount test comes first, so an
// amount column is never read as a date. An ISO-date column whose text does not parse is shown as
// stored.
QVariant ListColumnDisplayValue(const ListColumn& column, const QVariant& stored) {
    if (stored.isNull())
        return stored;
    if (column.amount)
        return AmountText(Amount::fromTicks(stored.toLongLong()));
    if (column.filterType == FilterType::IsoDate) {
        const QDate date = QDate::fromString(stored.toString(), Qt::ISODate);
        if (date.isValid())
            return TodayText(date, state().locale);
    }
    return stored;
}

ListRowsModel::ListRowsModel(Database& db, const ListDefinition& definition, QObject* parent)
    : QAbstractTableModel(parent), db_(db), definition_(definition) {}

bool ListRowsModel::select(const FilterCondition* condition, const QString& sortField) {
    const ListQuery q = BuildListQuery(definition_, condition, sortField);
    QList<qint64> ids;
    {
        // The ids are gathered into a local list, so the model is untouched until the whole read
        // has succeeded.
        QSqlQuery query = db_.query(q.keysSql, q.values);
        while (query.isActive() && query.next())
            ids.append(query.value(0).toLongLong());
        // A failed step (the file damaged, busy past the timeout) ends the loop as the last
        // row does; only the error tells them apart.
        if (!query.isActive() || query.lastError().isValid()) {
            error_ = query.lastError().text();
            return false;
        }
    }
    // The reset begins only after the read, so a failed select() leaves the rows, the pages and
    // the old query in place.
    beginResetModel();
    ids_ = std::move(ids);
    query_ = q;
    // Page numbers are positions in ids_, so pages read for the previous ids would show the wrong
    // rows.
    pages_.clear();
    recentPages_.clear();
    error_.clear();
    endResetModel();
    return true;
}

qint64 ListRowsModel::rowId(int row) const {
    return row >= 0 && row < ids_.size() ? ids_.at(row) : -1;
}

int ListRowsModel::rowOf(qint64 rowId) const {
    // This is a linear search; indexOf gives -1 for an id the selection does not hold.
    return int(ids_.indexOf(rowId));
}

QList<int> ListRowsModel::rowsOf(const QList<qint64>& rowIds) const {
    // A set makes this one pass over ids_; a rowid given twice still yields its row only once.
    QSet<qint64> wanted(rowIds.cbegin(), rowIds.cend());
    QList<int> rows;
    for (int row = 0; row < ids_.size(); ++row) {
        if (wanted.contains(ids_.at(row)))
            rows.append(row);
    }
    return rows;
}

QSqlQuery ListRowsModel::allRows(const QStringList& fields) const {
    QStringList names;
    for (const QString& field : fields)
        names << (field == QStringLiteral("*") ? field : SqlName(field));
    QSqlQuery query =
        db_.query(fields.isEmpty() ? query_.sql : query_.select(names), query_.values);
    return query;
}

bool ListRowsModel::visitAllRows(
    const QStringList& fields,
    const std::function<void(int row, const QSqlQuery& values)>& visit) const {
    QStringList names;
    for (const QString& field : fields)
        names << SqlName(field);
    // The rowid is the last column, at index fields.size(): for fields {"Name", "Ort"} it is
    // column 2.
    names << QStringLiteral("rowid");
    const int idColumn = int(fields.size());
    QSqlQuery query = db_.query(query_.select(names), query_.values);
    // The rows come in the list's order; a row id map is built only once they stop matching
    // (another window or workstation changed the table since).
    QHash<qint64, int> rowOfId;
    int expected = 0;
    while (query.isActive() && query.next()) {
        const qint64 id = query.value(idColumn).toLongLong();
        // On the fast path each row comes back at the place after the previous one. After a
        // mismatch, for example a deleted row, the map finds the row and expected resumes from it.
        int row = expected < ids_.size() && ids_.at(expected) == id ? expected : -1;
        if (row < 0) {
            if (rowOfId.isEmpty()) {
                rowOfId.reserve(ids_.size());
                for (int r = 0; r < ids_.size(); ++r)
                    rowOfId.insert(ids_.at(r), r);
            }
            row = rowOfId.value(id, -1);
            // Ids that ids_ does not hold, such as rows added since select(), are skipped.
            if (row < 0)
                continue;
        }
        expected = row + 1;
        visit(row, query);
    }
    // The result is taken before finish(), which makes the query inactive.
    const bool read = query.isActive() && !query.lastError().isValid();
    query.finish();
    return read;
}

int ListRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ids_.size());
}

int ListRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(definition_.columns.size());
}

QVariant ListRowsModel::rawData(int row, int column) const {
    if (row < 0 || row >= ids_.size() || column < 0 || column >= definition_.columns.size())
        return {};
    // Row 600 is item 88 of page 2. A row with no fields, because it was deleted or its page
    // failed, gives an invalid value from value().
    return page(row / kPageRows).at(row % kPageRows).value(column);
}

QVariant ListRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= ids_.size() ||
        index.column() >= definition_.columns.size())
        return {};
    const int column = index.column();
    const ListColumn& c = definition_.columns.at(column);
    QVariant value;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        value = ListColumnDisplayValue(c, rawData(index.row(), column));
    } else if (role == Qt::TextAlignmentRole && (c.amount || c.number)) {
        value = int(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The cell function is called for every role, with an invalid value for the roles the model
    // does not fill itself.
    return cellFunction_ ? cellFunction_(index.row(), column, role, value) : value;
}

Qt::ItemFlags ListRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && selectableFunction_ && !selectableFunction_(index.row()))
        flags &= ~Qt::ItemIsSelectable;
    return flags;
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < definition_.columns.size())
        return GetText(definition_.columns.at(section).headerText);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The returned reference stays valid only until the next call to page() or select(), because
// inserting into or removing from pages_ may move its entries.
const ListRowsModel::Page& ListRowsModel::page(int number) const {
    auto found = pages_.find(number);
    if (found == pages_.end()) {
        // takeLast() is the page used least recently, because recentPages_ lists the most recent
        // first.
        if (pages_.size() >= kKeptPages)
            pages_.remove(recentPages_.takeLast());
        found = pages_.insert(number, readPage(number));
        recentPages_.prepend(number);
    } else if (recentPages_.constFirst() != number) {
        recentPages_.removeOne(number);
        recentPages_.prepend(number);
    }
    return *found;
}

// A page that cannot be read stays empty until the list is selected again rather than being
// tried again for every cell the grid paints.
ListRowsModel::Page ListRowsModel::readPage(int number) const {
    const int first = number * kPageRows;
    // The last page may be short: with 600 ids, page 2 starts at 512 and holds 88 rows.
    const int count = qMin(kPageRows, int(ids_.size()) - first);
    Page rows(count);
    QHash<qint64, int> rowOfId;
    rowOfId.reserve(count);
    QVariantList ids;
    ids.reserve(count);
    for (int i = 0; i < count; ++i) {
        rowOfId.insert(ids_.at(first + i), i);
        ids.append(ids_.at(first + i));
    }
    const int columns = int(definition_.columns.size());
    // The statement is given one placeholder per id. Its result holds the grid columns followed by
    // the rowid.
    QSqlQuery query = db_.query(query_.rowsByIdSql + Placeholders(count) + ')', ids);
    while (query.isActive() && query.next()) {
        // Rows may come back in any order and are placed by their id. An id without a result keeps
        // an empty list.
        const int row = rowOfId.value(query.value(columns).toLongLong(), -1);
        if (row < 0)
            continue;
        QList<QVariant>& fields = rows[row];
        fields.reserve(columns);
        for (int c = 0; c < columns; ++c)
            fields.append(query.value(c));
    }
    return rows;
}
