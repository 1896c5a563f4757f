#pragma once

#include "analyses/ui/SalesWindow.h"

// The invoice and credit-note lines of one customer over a period, by date, each with its
// revenue, cost, margin and margin percentage (negative figures for a credit note).
class frmUmsProKundeDetail : public SalesWindow {
    Q_OBJECT
public:
    frmUmsProKundeDetail(const SalesFilter& filter, const QString& kdNr, const QString& firma,
                         const QString& name, const QString& vorname, QWidget* parent = nullptr);

protected:
    SalesRun build(Database& db, const SalesFilter& filter) override;
    QString captionBase() const override;
    void openDetails() override {}

private:
    QString kdNr_;
    QString named_;
};
