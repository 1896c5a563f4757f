#include "templates/ui/InsertFieldBox.h"

#include <QStandardItemModel>

#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/ui/ColumnDropDown.h"
#include "templates/InsertFields.h"

namespace {

enum Column { FieldColumn, PlaceholderColumn, UseColumn, ColumnCount };

// The marker rows stand out from the fields in the list's first and third column.
void markAsMarker(QStandardItem* item) {
    item->setForeground(QColor(Qt::blue));
    item->setBackground(QColor(Qt::white));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    item->setFont(font);
}

}  // namespace

InsertFieldBox::InsertFieldBox(QWidget* parent) : QComboBox(parent) {
    const QList<InsertField> rows = InsertFieldRows();
    auto* model = new QStandardItemModel(int(rows.size()), ColumnCount, this);
    model->setHorizontalHeaderLabels(
        {GetText(Text::Field), GetText(Text::PlaceHolder), GetText(Text::IntendedUse)});
    for (int row = 0; row < rows.size(); ++row) {
        const InsertField& field = rows.at(row);
        auto* name = new QStandardItem(field.field);
        auto* placeholder = new QStandardItem(field.placeholder);
        auto* use = new QStandardItem(field.intendedUse);
        if (field.marker) {
            markAsMarker(name);
            markAsMarker(use);
        }
        model->setItem(row, FieldColumn, name);
        model->setItem(row, PlaceholderColumn, placeholder);
        model->setItem(row, UseColumn, use);
    }
    setModel(model);
    setModelColumn(FieldColumn);

    SetColumnDropDown(this, ColumnHeadings::Shown);
    // A drop-down below the box with a limited number of rows, not a menu over the whole
    // screen as some styles make of it.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMaxVisibleItems(20);
    setCurrentIndex(-1);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(24);

    connect(this, &QComboBox::activated, this,
            [this](int row) { emit fieldChosen(placeholderAt(row)); });
}

QString InsertFieldBox::placeholderAt(int row) const {
    return model()->index(row, PlaceholderColumn).data().toString();
}

void InsertFieldBox::showPopup() {
    // The popup is as wide as the table's columns, not as narrow as the box.
    FitColumnDropDown(this);
    QComboBox::showPopup();
}
