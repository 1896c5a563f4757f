/*
 * Caps the length of an entry field at its text column's size in the schema.
 */
#include "platform/ui/FieldLength.h"

#include <QComboBox>
#include <QLineEdit>

#include "store/Schema.h"

void LimitToColumn(QLineEdit* edit, const TableDef& table, const QString& field) {
    const FieldDef* column = table.field(field);
    // In debug builds an unknown field stops with the table and field name; in release builds it
    // is passed over.
    Q_ASSERT_X(column, "LimitToColumn", qPrintable(table.name + QLatin1Char('.') + field));
    // A non-editable combo box has no line edit, and its null is caught here. A size of 0 sets no
    // limit.
    if (edit && column && column->kind == FieldKind::Text && column->size > 0)
        edit->setMaxLength(column->size);
}

void LimitToColumn(QComboBox* combo, const TableDef& table, const QString& field) {
    LimitToColumn(combo->lineEdit(), table, field);
}
