#pragma once

#include "analyses/ui/SalesWindow.h"

// Sales and margin per customer over a period: every address number with invoice or
// credit-note lines, with revenue, cost, margin and margin percentage, and the total row. The
// details list the customer's lines with their own figures.
class frmUmsProKunde : public SalesWindow {
    Q_OBJECT
public:
    explicit frmUmsProKunde(QWidget* parent = nullptr);

protected:
    SalesRun build(Database& db, const SalesFilter& filter) override;
    QString captionBase() const override;
    void openDetails() override;
};
