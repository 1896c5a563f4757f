#pragma once

#include <QGroupBox>
#include <QList>

#include "masterdata/ListFilter.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QLabel;

// The filter frame of the lists: four rows of column, operator, value and parentheses with
// AND/OR connectors between them; a row below an empty connector is hidden. The frame holds the
// rows' state; the list builds the condition from it.
class FilterFrame : public QGroupBox {
    Q_OBJECT
public:
    FilterFrame(const QList<FilterColumn>& columns, QWidget* parent = nullptr);

    FilterState filterState() const;
    // Shows a state (restored from the filter memory); parentheses are cleared.
    void setFilterState(const FilterState& state);
    int visibleRows() const { return visibleRows_; }
    // Shrinks to one row and clears connectors and parentheses (values stay on screen).
    void resetToOneRow();
    void setFilterActive(bool active);
    void applyTexts();

    QPushButton* applyButton() const { return apply_; }
    QPushButton* removeButton() const { return remove_; }
    QComboBox* columnChoice(int row) const { return rows_.at(row).column; }
    QComboBox* operatorChoice(int row) const { return rows_.at(row).op; }
    QLineEdit* valueField(int row) const { return rows_.at(row).value; }
    QComboBox* connectorChoice(int below) const { return connectors_.at(below); }
    QToolButton* leftParen(int row) const { return rows_.at(row).left; }
    QToolButton* rightParen(int row) const { return rows_.at(row).right; }

signals:
    void applyRequested();
    void removeRequested();
    void changed();  // any choice or value changed: the list recomputes its buttons

private:
    struct Row {
        QLabel* label = nullptr;
        QComboBox* column = nullptr;
        QComboBox* op = nullptr;
        QLineEdit* value = nullptr;
        QToolButton* left = nullptr;
        QToolButton* right = nullptr;
        FilterType type = FilterType::Text;
    };
    void columnChosen(int row);
    void setRowType(int row, FilterType type, bool force);
    void connectorChosen(int below);
    void showRows(int count);

    QList<FilterColumn> columns_;
    QList<Row> rows_;
    QList<QComboBox*> connectors_;
    QPushButton* apply_ = nullptr;
    QPushButton* remove_ = nullptr;
    int visibleRows_ = 1;
    bool settingState_ = false;
};
