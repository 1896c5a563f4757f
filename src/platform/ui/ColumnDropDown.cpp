#include "platform/ui/ColumnDropDown.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

QTableView* SetColumnDropDown(QComboBox* combo, ColumnHeadings headings) {
    auto* list = new QTableView(combo);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->verticalHeader()->hide();
    // One height for every row: the postal-code list has tens of thousands of them, and rows
    // sized one by one would be measured one by one.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->horizontalHeader()->setVisible(headings == ColumnHeadings::Shown);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->horizontalHeader()->setStretchLastSection(true);
    combo->setView(list);
    return list;
}

void FitColumnDropDown(QComboBox* combo, const QList<int>& pixels) {
    auto* list = qobject_cast<QTableView*>(combo->view());
    if (!list || !combo->model())
        return;
    int width = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < combo->model()->columnCount(combo->rootModelIndex()); ++column) {
        if (pixels.value(column) > 0)
            list->setColumnWidth(column, pixels.value(column));
        else
            list->resizeColumnToContents(column);
        width += list->columnWidth(column);
    }
    // The popup takes the list's minimum width when the box is narrower.
    list->setMinimumWidth(width);
}
