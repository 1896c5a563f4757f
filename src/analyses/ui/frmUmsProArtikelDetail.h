#pragma once

#include <QStringList>

#include "analyses/ui/SalesWindow.h"

// The invoice and credit-note lines of one item over a period, by customer and date: the
// quantity negative for a credit note, the amount as stored on the line.
class frmUmsProArtikelDetail : public SalesWindow {
    Q_OBJECT
public:
    frmUmsProArtikelDetail(const SalesFilter& filter, const QString& artNr,
                           const QStringList& descriptions, QWidget* parent = nullptr);

protected:
    SalesRun build(Database& db, const SalesFilter& filter) override;
    QString captionBase() const override;
    void openDetails() override {}

private:
    QString artNr_;
    QStringList descriptions_;
};
