#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QAbstractItemModel;

// One column of a list printout or export: its heading, its width in twips (the unit the
// list layouts and reports store) and how its values line up in the cell.
struct ListPrintColumn {
    QString heading;
    int widthTwips = 1440;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The rows of a list as they are printed or exported, independent of any window: the values
// keep their types so that an export can tell texts from numbers, while printing shows each
// value's text form (Null as empty).
struct ListPrintTable {
    QList<ListPrintColumn> columns;
    QList<QVariantList> rows;
};

// Which model column feeds a table column. An empty heading takes the model's horizontal
// header text.
struct ListPrintModelColumn {
    int modelColumn = 0;
    int widthTwips = 1440;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString heading;
};

// All rows of `model` (display texts of the given columns, in the model's order).
ListPrintTable ListPrintTableFromModel(const QAbstractItemModel& model,
                                       const QList<ListPrintModelColumn>& columns);
// Only the rows listed in `selectedRows` (model row numbers); they are taken in the model's
// order whatever order the selection was made in, and each at most once. Row numbers outside
// the model are passed over.
ListPrintTable ListPrintTableFromModel(const QAbstractItemModel& model,
                                       const QList<ListPrintModelColumn>& columns,
                                       const QList<int>& selectedRows);

// The text a value is printed and exported as; numbers with a fraction as plain decimals.
QString ListPrintValueText(const QVariant& value);
