#pragma once

#include "masterdata/ui/ListWindow.h"

class QLabel;
class QPushButton;

// Posting: the client's invoices and credit notes and every posted document,
// posted rows drawn light red and never selectable. The selected unposted
// documents are posted (accounting/ Posting.h): marked, and their transactions
// appended to the accounting program's transaction files; without a company
// file only marked. Modeless.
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

    QPushButton* cmdVerbuchen_ = nullptr;
    QPushButton* cmdAlleMarkieren_ = nullptr;
    QLabel* lblHinweis_ = nullptr;
};
