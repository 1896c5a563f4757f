#include "templates/ListPrintTable.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace {

ListTable emptyTable(const QAbstractItemModel& model, const QList<ListModelColumn>& columns) {
    ListTable table;
    for (const ListModelColumn& c : columns) {
        QString heading = c.heading;
        if (heading.isEmpty())
            heading = model.headerData(c.modelColumn, Qt::Horizontal, Qt::DisplayRole).toString();
        table.columns.append({heading, c.widthTwips, c.alignment});
    }
    return table;
}

QVariantList rowValues(const QAbstractItemModel& model, const QList<ListModelColumn>& columns,
                       int row) {
    QVariantList values;
    values.reserve(columns.size());
    for (const ListModelColumn& c : columns)
        values.append(model.data(model.index(row, c.modelColumn), Qt::DisplayRole));
    return values;
}

}  // namespace

ListTable ListTableFromModel(const QAbstractItemModel& model,
                             const QList<ListModelColumn>& columns) {
    ListTable table = emptyTable(model, columns);
    const int count = model.rowCount();
    table.rows.reserve(count);
    for (int row = 0; row < count; ++row)
        table.rows.append(rowValues(model, columns, row));
    return table;
}

ListTable ListTableFromModel(const QAbstractItemModel& model, const QList<ListModelColumn>& columns,
                             const QList<int>& selectedRows) {
    ListTable table = emptyTable(model, columns);
    QList<int> rows = selectedRows;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int count = model.rowCount();
    for (int row : rows) {
        if (row >= 0 && row < count)
            table.rows.append(rowValues(model, columns, row));
    }
    return table;
}

QString ListValueText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    return value.toString();
}
