#pragma once

#include <QDialog>
#include <QList>

#include "clients/ClientRecords.h"
#include "store/Database.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// The client record: the client's own address data, the accounting program's data directory
// and the accounting-system files assigned to the client; in new mode also the client whose
// templates the new client takes over.
class frmMandant : public QDialog {
    Q_OBJECT
public:
    // `clientNumber` names the client to edit; new mode proposes the next free number.
    frmMandant(ClientRecordMode mode, int clientNumber, QWidget* parent = nullptr);

    ClientRecordMode mode() const { return mode_; }
    int clientNumber() const { return record_.Nr; }

    // Puts a folder into the accounting-directory field (what the "..." button does with the
    // directory dialog's answer): the file list shows that folder and it becomes the
    // program's accounting directory.
    void setAccountingDirectory(const QString& path);

    void reject() override;

private:
    QLineEdit* addField(QGridLayout* grid, int row, int column, int textNumber, int maxLength,
                        const QString& name, int span = 1);
    QGroupBox* buildFiles();
    QGroupBox* buildPayment();
    void focusField(ClientColumn field);
    void readFileList();
    void readAssignedFiles();
    void updateButtons();
    void chooseAccountingDirectory();
    void assignChosenFile();
    void removeCurrentAssignment();
    void save();

    ClientRecordMode mode_;
    Database db_;
    ClientRecord record_;
    int highestAtOpening_ = 0;
    // Assignments made while a new client is not yet saved; cancelling removes them, so that
    // no rows are left for a client that does not exist.
    QList<qint64> unsavedAssignments_;
    // The program's accounting directory follows the field while the window is open; a
    // record that is not saved gives it back.
    QString pfadAtOpening_;

    QLineEdit* txtboxNr_ = nullptr;
    QLineEdit* txtboxName_ = nullptr;
    QLineEdit* txtboxPfad_ = nullptr;
    QLineEdit* txtboxAnschrift_ = nullptr;
    QLineEdit* txtboxPLZ_ = nullptr;
    QLineEdit* txtboxOrt_ = nullptr;
    QLineEdit* txtboxLand_ = nullptr;
    QLineEdit* txtboxKontaktperson_ = nullptr;
    QLineEdit* txtboxTelefon_ = nullptr;
    QLineEdit* txtboxFax_ = nullptr;
    QLineEdit* txtboxEmail_ = nullptr;
    QPushButton* cmdPfad_ = nullptr;
    QListWidget* lstFiles_ = nullptr;
    QTableWidget* grdFiles_ = nullptr;
    QPushButton* cmdAssign_ = nullptr;
    QPushButton* cmdRemove_ = nullptr;
    QComboBox* comboTemplateSource_ = nullptr;
    QLineEdit* txtboxPaymentIban_ = nullptr;
    QLineEdit* txtboxPaymentHolder_ = nullptr;
    QLineEdit* txtboxPaymentBank_ = nullptr;
    QComboBox* comboPaymentCurrency_ = nullptr;
    QComboBox* comboPaymentCode_ = nullptr;
    QLineEdit* txtboxVatId_ = nullptr;
    QCheckBox* chkboxEInvoice_ = nullptr;
};
