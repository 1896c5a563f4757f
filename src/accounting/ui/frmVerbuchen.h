#pragma once

#include <QBitArray>
#include <QList>

#include "masterdata/ui/ListWindow.h"

class QLabel;
class QPushButton;

// Posting: the client's invoices and credit notes and every posted document,
// posted rows drawn light red and never selectable. Only the user selects rows:
// the window opens, and reads the list again, with none selected. The selected
// unposted documents are posted (accounting/ Posting.h): marked, and their
// transactions appended to the accounting program's transaction files; without
// a company file only marked. Modeless.
class frmVerbuchen : public ListWindow {
    Q_OBJECT
public:
    explicit frmVerbuchen(QWidget* parent = nullptr);

    static ListDefinition postingListDefinition();

    // Posts the selected documents and tells the user what could not be done.
    void post();
    // Selects every row not yet posted.
    void selectAllUnposted();

    void updateButtonStates() override;
    QColor rowColour(int row) const override;
    bool rowSelectable(int row) const override;

private:
    bool rowPosted(int row) const;
    // The document number of a row; kUnknownNumber for a row deleted since the list was read.
    int rowNumber(int row) const;
    // Reads every row's number and posted mark in one query (the grid reads its fields a page
    // at a time, and asking page by page for 100,000 rows takes seconds).
    void readRowFacts() const;

    static constexpr int kUnknownNumber = -2147483647 - 1;
    mutable QList<int> rowNumbers_;
    mutable QBitArray rowsPosted_;
    mutable bool rowFactsRead_ = false;

    QPushButton* cmdVerbuchen_ = nullptr;
    QPushButton* cmdAlleMarkieren_ = nullptr;
    QLabel* lblHinweis_ = nullptr;
};
