#pragma once

#include <QGroupBox>

#include "documents/DocumentTotals.h"

class QLabel;

// The tax totals of the document entry form: one row of four labels per VAT group (code,
// gross sum, rate, VAT sum).
class VatTotalsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit VatTotalsPanel(QWidget* parent = nullptr);

    void applyTexts();
    // Shows the groups; the panel stays hidden while there is none.
    void showTotals(const DocumentTotals& totals);
    // HideMwStTotals: hides the panel and empties its rows.
    void hideTotals();
    // The texts of a row (for tests and screenshots).
    QStringList rowTexts(int row) const;

private:
    QList<QList<QLabel*>> rows_;
};
