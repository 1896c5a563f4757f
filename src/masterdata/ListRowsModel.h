#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVariant>
#include <functional>

#include "masterdata/ListDefinition.h"

class Database;

// The rows of a list as its filter and sort select them, for a grid: one column per grid
// column of the definition. Amount columns are shown with two decimals in the user's format,
// number and amount columns right-aligned; a cell function may change what a cell shows.
//
// No statement stays open between calls, so a list never holds a read lock that would keep
// another window or workstation from committing. Selecting reads the row ids of the whole
// selection, in order, in one finished query (100,000 rows are 800 KB of ids); the grid's
// fields are read by id a page at a time when a row of the page is first shown, again in one
// finished query, and a few pages are kept. A row deleted meanwhile shows empty cells until
// the list is selected again.
class ListRowsModel : public QAbstractTableModel {
public:
    // What a cell shows: `value` as read (amounts already formatted) for this role.
    using CellFunction =
        std::function<QVariant(int row, int column, int role, const QVariant& value)>;

    ListRowsModel(Database& db, const ListDefinition& definition, QObject* parent = nullptr);

    // Reads the selection anew (rows read before are dropped, so the list shows what is stored
    // now). False when the query fails: errorText() tells why and the rows stay as they were.
    bool select(const FilterCondition* condition, const QString& sortField);
    QString errorText() const { return error_; }

    void setCellFunction(CellFunction function) { cellFunction_ = std::move(function); }

    // The stored value of a cell; invalid outside the rows.
    QVariant rawData(int row, int column) const;
    // The table's rowid of a row (-1 outside the rows), and the row of a rowid (-1 when the
    // selection does not hold it).
    qint64 rowId(int row) const;
    int rowOf(qint64 rowId) const;
    // The row ids of every row of the selection in the list's order, whether or not the grid
    // has read their fields: what a command over the whole filtered list works through.
    const QList<qint64>& rowIds() const { return ids_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    using Page = QList<QList<QVariant>>;  // per row of the page its grid fields (empty: gone)

    const Page& page(int number) const;
    Page readPage(int number) const;

    Database& db_;
    ListDefinition definition_;
    QString rowsByIdSql_;
    QList<qint64> ids_;
    QString error_;
    CellFunction cellFunction_;
    mutable QHash<int, Page> pages_;
    mutable QList<int> recentPages_;  // most recently used first
};
