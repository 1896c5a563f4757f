#pragma once

#include <QList>

class QComboBox;
class QTableView;

// A drop-down list with several columns: the list under a combo box shows every column of the
// box's model side by side (a value and what it stands for), a row is chosen as a whole, and
// the box itself shows its model column. Windows keep their own combo boxes (editable or not,
// with their own models); these functions give them the list.

enum class ColumnHeadings { Hidden, Shown };

// Gives `combo` such a list: one line a row, no grid or row numbers, the last column taking
// the room that is left. The headings, when shown, are the model's.
QTableView* SetColumnDropDown(QComboBox* combo, ColumnHeadings headings);

// Sizes the list's columns and lets the list open wide enough for all of them, however narrow
// the box: column i gets pixels[i] where that is above 0, the others the width of their
// contents. Call it once the rows are in, again when they change, or before the list drops.
void FitColumnDropDown(QComboBox* combo, const QList<int>& pixels = {});
