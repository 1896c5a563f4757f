#pragma once

#include <QDialog>
#include <optional>

#include "masterdata/DefaultInputs.h"
#include "store/Database.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;

// The current client's default input data in three tabs (documents, items, addresses), shown
// modally from Options › Default input data. The fields show the client's Mandat row when
// the window opens; whatever way the window closes, the edits are written back to that row
// and the program state takes the new rounding switch.
class frmDefaultInputs : public QDialog {
    Q_OBJECT
public:
    explicit frmDefaultInputs(QWidget* parent = nullptr);

    void done(int result) override;

signals:
    // Emitted once as the window closes, after the edits were written: the address list, the
    // item list and the document window must close now if they are open, because they read
    // the defaults only when they open and would otherwise keep the old ones. The main window
    // connects it to closing them.
    void closeWindowsUsingDefaults();

private:
    QWidget* buildDocumentsTab();
    QWidget* buildItemsTab();
    QWidget* buildAddressesTab();
    QLabel* addLabel(QGridLayout* grid, int row, int column, int textNumber, QWidget* buddy,
                     int span = 1);
    // An account or cost-centre drop-down with the name beside it; `stem` names the controls
    // (combo<stem>, lbl<stem>Name), `field` is the Mandat field it edits.
    QComboBox* addAccountField(QGridLayout* grid, int row, int column, const QString& stem,
                               const QString& field, QLabel** nameLabel);
    void fillLists();
    void showInputs(const DefaultInputs& inputs);
    DefaultInputs editedInputs() const;
    void writeEdits();

    Database directoryDb_;
    int clientNumber_ = 0;
    // What the row held when the window opened; nothing when the client has no row.
    std::optional<DefaultInputs> read_;
    bool closing_ = false;

    QTabWidget* tabDefaults_ = nullptr;
    // Documents.
    QComboBox* comboDokTyp_ = nullptr;
    QComboBox* comboVersandart_ = nullptr;
    QLineEdit* txtboxUnserZeich_ = nullptr;
    QCheckBox* chkboxOLEVerbindung_ = nullptr;
    QCheckBox* chkboxKeepDocumentPdf_ = nullptr;
    QCheckBox* chkboxMailAttachmentRtf_ = nullptr;
    QCheckBox* chkboxStartPage_ = nullptr;  // this workstation's start page, not the client's
    // Items.
    QComboBox* comboMwStCode_ = nullptr;
    QComboBox* comboErtragsKonto_ = nullptr;
    QLabel* lblErtragsKontoName_ = nullptr;
    QComboBox* comboBranche_ = nullptr;
    QLabel* lblBrancheName_ = nullptr;
    QComboBox* comboMWStNr_ = nullptr;
    QLabel* lblMWStNrName_ = nullptr;
    QComboBox* comboLagerort_ = nullptr;
    QComboBox* comboMengenEinh_ = nullptr;
    QComboBox* comboKstProj_ = nullptr;
    QLabel* lblKstProjName_ = nullptr;
    // Addresses.
    QComboBox* comboDebitorenkonto_ = nullptr;
    QLabel* lblDebitorenkontoName_ = nullptr;
    QComboBox* comboZahlungsbed_ = nullptr;
};
