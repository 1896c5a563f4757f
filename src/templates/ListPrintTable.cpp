/*
 * Turns a Qt item model into a ListPrintTable for printing or export, and gives each stored value
 * its text. Both builders first take the headings through emptyTable. They then read each wanted
 * row with rowValues, which asks the model for the DisplayRole data of every chosen model column
 * in the given column order.
 */
#include "templates/ListPrintTable.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <charconv>

namespace {

ListPrintTable emptyTable(const QAbstractItemModel& model,
                          const QList<ListPrintModelColumn>& columns) {
    ListPrintTable table;
    for (const ListPrintModelColumn& c : columns) {
        QString heading = c.heading;
        if (heading.isEmpty())
            heading = model.headerData(c.modelColumn, Qt::Horizontal, Qt::DisplayRole).toString();
        table.columns.append({heading, c.widthTwips, c.alignment});
    }
    return table;
}

QVariantList rowValues(const QAbstractItemModel& model, const QList<ListPrintModelColumn>& columns,
                       int row) {
    QVariantList values;
    values.reserve(columns.size());
    for (const ListPrintModelColumn& c : columns)
        values.append(model.data(model.index(row, c.modelColumn), Qt::DisplayRole));
    return values;
}

}  // namespace

ListPrintTable ListPrintTableFromModel(const QAbstractItemModel& model,
                                       const QList<ListPrintModelColumn>& columns) {
    ListPrintTable table = emptyTable(model, columns);
    const int count = model.rowCount();
    table.rows.reserve(count);
    for (int row = 0; row < count; ++row)
        table.rows.append(rowValues(model, columns, row));
    return table;
}

ListPrintTable ListPrintTableFromModel(const QAbstractItemModel& model,
                                       const QList<ListPrintModelColumn>& columns,
                                       const QList<int>& selectedRows) {
    ListPrintTable table = emptyTable(model, columns);
    QList<int> rows = selectedRows;
    // Sorting and then erasing adjacent duplicates gives model order with each row once: a
    // selection of 7, 2, 7 becomes 2, 7.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int count = model.rowCount();
    for (int row : rows) {
        // A negative row or one at or past rowCount is passed over without adding an empty row.
        if (row >= 0 && row < count)
            table.rows.append(rowValues(model, columns, row));
    }
    return table;
}

QString ListPrintValueText(const QVariant& value) {
    // An invalid value and a null value both give an empty text.
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        // The shortest text that reads back as the same number, written without an exponent:
        // spreadsheets and people read "0.0002", not "2e-04".
        char buffer[400];
        // Fixed notation without a precision gives the shortest digits that read back as the same
        // double, so 1e20 becomes "100000000000000000000" and 0.1 becomes "0.1". The longest such
        // text, for the smallest subnormal, needs about 330 characters and fits the buffer. On any
        // conversion error the value's own toString is used.
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value.toDouble(),
                                           std::chars_format::fixed);
        if (written.ec == std::errc())
            return QString::fromLatin1(buffer, written.ptr - buffer);
    }
    return value.toString();
}
