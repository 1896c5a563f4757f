#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "masterdata/ListFilter.h"

// What a list window shows: its table, grid columns, filter entries, title, layout file and help.
struct ListColumn {
    QString field;
    int headerText = 0;
    FilterType filterType = FilterType::Text;
    bool amount = false;  // money: stored in ten-thousandths, shown with two decimals
    bool number = false;  // shown right-aligned
};

// The standard commands of a list window; a list shows those its definition names.
enum ListCommand {
    ListCommandNew = 0x1,
    ListCommandEdit = 0x2,
    ListCommandDelete = 0x4,
    ListCommandSaveLayout = 0x8,
    ListCommandPrint = 0x10,
    ListCommandsAll = 0x1f,
};

struct ListDefinition {
    QString kind;      // "Adressen", "Artikel": names the filter memory and the print kind
    QString table;     // the table shown
    QString keyField;  // the unfiltered list is ordered by it; identifies a row
    QList<ListColumn> columns;
    // Filter entries after the grid columns (the address list's memo field); not sortable.
    QList<ListColumn> extraFilterColumns;
    // A condition every row of the list meets whatever the filter (the posting list's document
    // types): fixed SQL text with "?" for `baseValues`, which are bound. Empty: all rows.
    QString baseCondition;
    QVariantList baseValues;
    int titleText = 0;    // the grid caption's text number
    int captionText = 0;  // the window caption's text number; 0: the grid caption
    QString layoutFile;   // in the data directory, e.g. "Kunden.grd"
    int helpTopic = 0;
    int commands = ListCommandsAll;  // ListCommand flags of the commands shown
    bool multiSelection = false;     // several rows can be selected (Ctrl, Shift)
    // Rows are selected only by the user: opening, filtering, sorting and reading the list
    // again move the current row but select none, so that a command on the selection (posting,
    // which cannot be undone) never acts on a row the user did not choose.
    bool selectionByUserOnly = false;

    // The filter's column choice: the grid columns, then the extra entries.
    QList<FilterColumn> filterColumns() const;
    QList<bool> filterSortable() const;
    // The grid columns' fields, in their order.
    QStringList fields() const;
};

// The list's queries: the condition and the order of the selection, and statements built on them.
struct ListQuery {
    QString from;  // "FROM <table> [WHERE <base and filter>] [ORDER BY <sort>]"
    QVariantList values;
    QString sql;      // the grid's fields and the row id of every row of the selection, in order
    QString keysSql;  // only the row ids of the selection, in the same order
    // The grid's fields and the row id of the rows whose ids follow in parentheses: complete it
    // with "?, ?, ...)" and bind the ids.
    QString rowsByIdSql;

    // "SELECT <fields> " + from: any fields of every row of the selection, in the list's
    // order (bind `values`). The fields are joined as given: pass names from fixed lists only.
    QString select(const QStringList& fields) const;
};

// "SELECT <the grid's fields>, rowid FROM <table> [WHERE <condition>] [ORDER BY <sort field>]":
// the grid's columns in their order, then the row's id (which identifies the row for editing
// and deleting). The definition's base condition joins the filter's with AND. Text fields are
// sorted without regard to letter case, equal values by the key.
ListQuery BuildListQuery(const ListDefinition& definition, const FilterCondition* condition,
                         const QString& sortField);
