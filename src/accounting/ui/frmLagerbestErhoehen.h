#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "accounting/StockReceipt.h"

class QLineEdit;

// Receiving stock into the item window: the quantity received and its unit price. The item
// window passes its own stock and average cost texts and, after Accepted, takes the result
// back into its fields; nothing is stored before the item is saved.
class frmLagerbestErhoehen : public QDialog {
    Q_OBJECT
public:
    frmLagerbestErhoehen(const QString& stockText, const QString& averageCostText,
                         bool itemKeepsStock, QWidget* parent = nullptr);

    // The receipt after OK; empty before.
    const std::optional<StockReceiptResult>& receipt() const { return receipt_; }

public slots:
    void save();

private:
    QString stockText_;
    QString averageCostText_;
    bool itemKeepsStock_;
    std::optional<StockReceiptResult> receipt_;
    QLineEdit* txtboxMenge_ = nullptr;
    QLineEdit* txtboxPreis_ = nullptr;
};
