#pragma once

#include <QWidget>

#include "documents/RemindedInvoice.h"

class QComboBox;
class QLabel;

// The entry form's field for the invoice a payment reminder reminds of: a number typed or
// chosen among the invoices of the reminder's address, with the chosen invoice's date and
// total beside it.
class RemindedInvoiceField : public QWidget {
    Q_OBJECT
public:
    explicit RemindedInvoiceField(QWidget* parent = nullptr);

    void applyTexts();
    // The invoices offered for choice; a typed number stays as it is.
    void setInvoices(const QList<InvoiceSummary>& invoices);
    QString number() const;
    void setNumber(const QString& number);
    void clear();
    // The number's entry, for the cursor after a refused save.
    QWidget* entry() const;

private:
    void showSummary();

    QLabel* label_ = nullptr;
    QComboBox* number_ = nullptr;
    QLabel* summary_ = nullptr;
    QList<InvoiceSummary> invoices_;
};
