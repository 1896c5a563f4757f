#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "clients/ClientRow.h"
#include "store/Database.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Setting up one's own company: its name, address, contact, VAT number, bank and payment data
// and its logo become a new client beside the sample client (clients/FirstSteps.h), which then
// is the current client. Opens by itself at the first start; cancelling it there means the
// user does not want it to open again by itself.
class frmFirstSteps : public QDialog {
    Q_OBJECT
public:
    explicit frmFirstSteps(QWidget* parent = nullptr);

    // The picture chosen as logo (empty: none).
    QString logoPath() const { return logoPath_; }
    // Takes the picture as the logo the way "Choose picture" does with the file dialog's
    // answer: a file that is no picture is refused with a message and the earlier choice stays.
    bool setLogo(const QString& path);

    void reject() override;

private:
    QLineEdit* addField(QGridLayout* grid, int row, int column, int textNumber, ClientColumn field,
                        const char* name, int span = 1);
    QComboBox* addChoice(QGridLayout* grid, int row, int column, int textNumber,
                         const QStringList& items, const char* name);
    QWidget* buildLogo();
    void chooseLogo();
    void showLogo();
    void focusField(ClientColumn field);
    void createCompany();

    Database db_;
    QString logoPath_;
    // Each text field and the column it fills.
    QList<std::pair<ClientColumn, QLineEdit*>> fields_;

    QComboBox* comboPaymentCurrency_ = nullptr;
    QComboBox* comboPaymentCode_ = nullptr;
    QLabel* lblLogoPreview_ = nullptr;
    QPushButton* cmdLogo_ = nullptr;
    QPushButton* cmdNoLogo_ = nullptr;
};
