#pragma once

#include <QDialog>
#include <QString>

#include "masterdata/ItemLookups.h"
#include "masterdata/ItemRecord.h"
#include "masterdata/ItemSave.h"
#include "store/Database.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The item window: one item or service for entry (new mode) or change (edit mode). Opened
// modally; after exec() returns Accepted, savedKey() is the number of the item written.
class frmArtikel : public QDialog {
    Q_OBJECT
public:
    // New mode ignores `artikelNr`; edit mode shows the item with that number.
    frmArtikel(ItemMode mode, const QString& artikelNr, QWidget* parent = nullptr);
    // Edit mode on the item in row `rowId` of Artikel (the lists know their rows by id).
    frmArtikel(qint64 rowId, QWidget* parent = nullptr);
    // New mode with the fields filled from `preset` (a clone of another item).
    frmArtikel(const ItemRecord& preset, QWidget* parent = nullptr);
    ~frmArtikel() override;

    ItemMode mode() const { return mode_; }
    QString savedKey() const { return savedKey_; }
    qint64 savedRowId() const { return rowId_; }
    // The record as the fields show it now.
    ItemRecord record() const;

public slots:
    // Save: checks, writes and closes, or leaves the window open at the field to correct.
    void save();

private:
    void build();
    QLayout* buildNumberAndNames();
    QGroupBox* buildVendorFrame();
    QGroupBox* buildStockFrame();
    QLayout* buildPricesColumn();
    QGroupBox* buildAccountsFrame();
    QLayout* buildCostCentreRow();
    QLabel* label(int textNumber, QWidget* buddy);
    QLineEdit* lineEdit(const char* name, int maxLength);
    // codeDigits > 0: a number of at most that many digits (an account or cost centre).
    QComboBox* choiceCombo(const char* name, const QStringList& headers, int codeDigits = 0);
    void fillChoices(QComboBox* combo, const QList<ItemChoice>& choices);
    void readLists();
    void showRecord(const ItemRecord& record);
    void updateStockEnabling();
    void receiveStock();
    void updateVatRate();
    void updateVendor(bool keepDescription);
    void updateAccountName(QComboBox* account, QLineEdit* name);
    QLineEdit* nameField(const char* name);
    void updateStockNeed();
    void showFillings(const ItemRecord& record);
    void focusField(ItemField field);
    void openAuxiliaryTables(int tab);
    void chooseVendor();

    ItemMode mode_;
    Database db_;
    Database directoryDb_;
    qint64 rowId_ = -1;
    QString numberAtOpening_;
    QString stockNeed_;  // BonusProzent: not shown, kept current with stock and target
    bool hasAccountingFile_ = false;
    QString savedKey_;

    QLineEdit* txtboxArtikelNr_ = nullptr;
    QCheckBox* chkboxAutoNr_ = nullptr;
    QLineEdit* txtboxBezeichnungD1_ = nullptr;
    QLineEdit* txtboxBezeichnungD2_ = nullptr;
    QLineEdit* txtboxBezeichnungD3_ = nullptr;
    QComboBox* comboMengenEinheit_ = nullptr;
    QComboBox* comboLagerort_ = nullptr;
    QLineEdit* txtAdrNr_ = nullptr;
    QLineEdit* txtboxLieferantName_ = nullptr;
    QLineEdit* txtboxBezeichnungF2_ = nullptr;
    QRadioButton* optKeineLager_ = nullptr;
    QRadioButton* optLagerFuehren_ = nullptr;
    QLineEdit* txtboxLagerbestand_ = nullptr;
    QPushButton* cmdLagerPlus_ = nullptr;
    QLineEdit* txtboxReserviert_ = nullptr;
    QLineEdit* txtboxVerkauft_ = nullptr;
    QLineEdit* txtboxEPaktuell_ = nullptr;
    QLineEdit* txtboxEPmix_ = nullptr;
    QLineEdit* txtboxVP1_ = nullptr;
    QLineEdit* txtboxVP2_ = nullptr;
    QRadioButton* optRabattJa_ = nullptr;
    QRadioButton* optRabattNein_ = nullptr;
    QComboBox* comboMwstCode_ = nullptr;
    QLineEdit* txtboxMwstSatz_ = nullptr;
    QComboBox* comboErtragsKonto_ = nullptr;
    QComboBox* comboKontoEU_ = nullptr;
    QComboBox* comboKontoExport_ = nullptr;
    QComboBox* comboKostenstelle_ = nullptr;
    QLineEdit* txtboxErtragsKontoName_ = nullptr;
    QLineEdit* txtboxKontoEUName_ = nullptr;
    QLineEdit* txtboxKontoExportName_ = nullptr;
    QLineEdit* txtboxKostenstelleName_ = nullptr;
};
