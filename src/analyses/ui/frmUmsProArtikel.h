#pragma once

#include "analyses/ui/SalesWindow.h"

// Sales and margin per item over a period: every item with its net quantity, revenue, cost,
// margin and margin percentage, and the total row. The details list the item's lines.
class frmUmsProArtikel : public SalesWindow {
    Q_OBJECT
public:
    explicit frmUmsProArtikel(QWidget* parent = nullptr);

protected:
    SalesRun build(Database& db, const SalesFilter& filter) override;
    QString captionBase() const override;
    bool detailsAllowed() const override;
    void openDetails() override;
};
