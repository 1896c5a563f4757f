#pragma once

#include <QList>
#include <QString>

#include "masterdata/ListFilter.h"

// What a list window shows: its table, grid columns, filter entries, title, layout file and help.
struct ListColumn {
    QString field;
    int headerText = 0;
    FilterType filterType = FilterType::Text;
    bool amount = false;  // money: stored in ten-thousandths, shown with two decimals
    bool number = false;  // shown right-aligned
};

struct ListDefinition {
    QString kind;      // "Adressen", "Artikel": names the filter memory and the print kind
    QString table;     // the table shown
    QString keyField;  // the unfiltered list is ordered by it; identifies a row
    QList<ListColumn> columns;
    // Filter entries after the grid columns (the address list's memo field); not sortable.
    QList<ListColumn> extraFilterColumns;
    int titleText = 0;   // the grid caption's text number
    QString layoutFile;  // in the data directory, e.g. "Kunden.grd"
    int helpTopic = 0;

    // The filter's column choice: the grid columns, then the extra entries.
    QList<FilterColumn> filterColumns() const;
    QList<bool> filterSortable() const;
};

// The list's queries: all fields of the table, the condition and the order.
struct ListQuery {
    QString sql;  // the grid's fields and the row id of every row of the selection, in order
    QVariantList values;
    QString keysSql;  // only the row ids of the selection, in the same order
    // The grid's fields and the row id of the rows whose ids follow in parentheses: complete it
    // with "?, ?, ...)" and bind the ids.
    QString rowsByIdSql;
};

// "SELECT <the grid's fields>, rowid FROM <table> [WHERE <condition>] [ORDER BY <sort field>]":
// the grid's columns in their order, then the row's id (which identifies the row for editing
// and deleting). Text fields are sorted without regard to letter case, equal values by the key.
ListQuery BuildListQuery(const ListDefinition& definition, const FilterCondition* condition,
                         const QString& sortField);
