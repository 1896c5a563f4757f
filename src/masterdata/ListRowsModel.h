#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QVariant>
#include <functional>

#include "masterdata/ListDefinition.h"

class Database;

// The rows of a list as its filter and sort select them, for a grid: one column per grid
// column of the definition. Amount columns are shown with two decimals in the user's format,
// ISO dates in the user's date format, number and amount columns right-aligned; a cell
// function may change what a cell shows, a row function which rows can be selected.
//
// No statement stays open between calls, so a list never holds a read lock that would keep
// another window or workstation from committing. Selecting reads the row ids of the whole
// selection, in order, in one finished query (100,000 rows are 800 KB of ids); the grid's
// fields are read by id a page at a time when a row of the page is first shown, again in one
// finished query, and a few pages are kept. A row deleted meanwhile shows empty cells until
// the list is selected again.
// What a list shows of a stored value: amounts with two decimals in the user's format, ISO
// dates in the user's date format, anything else as stored. Printing and the grid share it.
QVariant ListColumnDisplayValue(const ListColumn& column, const QVariant& stored);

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
    void setSelectableFunction(std::function<bool(int row)> function) {
        selectableFunction_ = std::move(function);
    }

    // Every row of the selection as last selected, in its order, with the given fields (the
    // grid's fields and the row id when empty): for printing, export and mail merge, which
    // must not stop at the pages the grid has read. The query is run and positioned before
    // its first row; read it to its end (or drop it) before the next user action, so that no
    // statement stays open. Names come from fixed lists only.
    QSqlQuery allRows(const QStringList& fields = {}) const;
    // Hands `fields` of every row of the selection to `visit` with the row's place in the list,
    // read in one finished query: for a window that must look at every row at once (the
    // posting list's posted rows), which the grid's pages would read 256 rows at a time. Rows
    // deleted or added since the list was read are not visited. False when the query fails.
    bool visitAllRows(const QStringList& fields,
                      const std::function<void(int row, const QSqlQuery& values)>& visit) const;
    // The statement behind allRows(): "SELECT <fields> FROM ... WHERE ... ORDER BY ...", with
    // its values.
    const ListQuery& selection() const { return query_; }

    // The stored value of a cell; invalid outside the rows.
    QVariant rawData(int row, int column) const;
    // The table's rowid of a row (-1 outside the rows), and the row of a rowid (-1 when the
    // selection does not hold it).
    qint64 rowId(int row) const;
    int rowOf(qint64 rowId) const;
    // The rows of several rowids at once (those the selection does not hold are left out), in
    // list order.
    QList<int> rowsOf(const QList<qint64>& rowIds) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    using Page = QList<QList<QVariant>>;  // per row of the page its grid fields (empty: gone)

    const Page& page(int number) const;
    Page readPage(int number) const;

    Database& db_;
    ListDefinition definition_;
    ListQuery query_;
    QList<qint64> ids_;
    QString error_;
    CellFunction cellFunction_;
    std::function<bool(int row)> selectableFunction_;
    mutable QHash<int, Page> pages_;
    mutable QList<int> recentPages_;  // most recently used first
};
