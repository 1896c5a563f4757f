#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
struct TableDef;

// Lets an entry field take no more characters than its text column holds (the size the schema
// gives it), so that nothing typed is cut off or refused by the database later. A column that
// is not text, or not in the table, leaves the field as it is.
void LimitToColumn(QLineEdit* edit, const TableDef& table, const QString& field);
// The same for the text field of an editable combo box.
void LimitToColumn(QComboBox* combo, const TableDef& table, const QString& field);
