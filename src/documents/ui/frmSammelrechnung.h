#pragma once

#include <QDialog>

#include "documents/DocumentFill.h"
#include "store/Database.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The collective invoice: the user chooses an invoice address, a delivery address, a delivery
// period and a template; the delivery notes to that delivery address in the period become one
// new document that the entry form receives through collectiveInvoiceReady(). The window
// saves nothing; it is closed by whoever filled the entry form. Modeless.
class frmSammelrechnung : public QDialog {
    Q_OBJECT
public:
    explicit frmSammelrechnung(QWidget* parent = nullptr);

    // The checks, the gathering and the filling of the document; the window stays open with
    // what was entered when a check fails or nothing was found.
    void generate();

    // The chosen addresses, as the address list hands them over.
    void setInvoiceAddress(const QString& kundenNr, const QString& addressee);
    void setDeliveryAddress(const QString& kundenNr, const QString& addressee);

signals:
    void collectiveInvoiceReady(const DocumentFill& fill);

private:
    void chooseAddress(bool invoice);

    Database db_;
    QPushButton* cmdRechnungsadresse_ = nullptr;
    QPushButton* cmdLieferadresse_ = nullptr;
    QLabel* lblRechNr_ = nullptr;
    QLabel* lblRechName_ = nullptr;
    QLabel* lblLiefNr_ = nullptr;
    QLabel* lblLiefName_ = nullptr;
    QLineEdit* txtboxVon_ = nullptr;
    QLineEdit* txtboxBis_ = nullptr;
    QComboBox* comboVorlage_ = nullptr;
    QPushButton* cmdGenerieren_ = nullptr;
};
