#pragma once

#include <QDialog>
#include <QList>

#include "masterdata/AddressPostalCode.h"
#include "masterdata/AddressRecord.h"
#include "masterdata/AddressSave.h"
#include "store/Database.h"

class AddressPostalList;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;

// The address window: one address for entry (new mode) or change (edit mode). It proposes
// the next address number, looks up cities and countries by postal code, offers the debtor
// accounts of the accounting program, stamps the entry and change dates, checks and writes
// the record. After Accepted, savedRecord() is the stored row, so that the list can make it
// its current row; Cancel leaves the table as it was.
class frmKundenEdit : public QDialog {
    Q_OBJECT
public:
    // New mode starts from an empty record; edit mode loads the address with this rowid.
    frmKundenEdit(AddressMode mode, qint64 rowId, QWidget* parent = nullptr);
    // Edit mode on the first address with this number (new mode ignores the number).
    frmKundenEdit(AddressMode mode, const QString& kundenNr, QWidget* parent = nullptr);

    AddressMode mode() const { return mode_; }
    // The stored address after the window was accepted.
    const AddressRecord& savedRecord() const { return saved_; }
    QString savedKey() const { return saved_.KundenNr; }
    qint64 savedRowId() const { return saved_.rowId; }
    // The country code of the postal code being edited ("CH" for CH-8000).
    QString countryCode() const { return countryCode_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildAddressFields();
    void buildInvoicingFields();
    QGridLayout* addressColumn();
    QGridLayout* invoicingColumn();
    // A box with the widgets side by side (each with its stretch), as one field of a column.
    QWidget* rowOf(std::initializer_list<std::pair<QWidget*, int>> widgets);
    void connectFields();
    QLineEdit* addLine(int maxLength, const char* name);
    void addRow(QGridLayout* grid, int row, int column, int textNumber, QWidget* field,
                QWidget* buddy = nullptr);
    void fillLists();
    void fillSalutations();
    void fillPaymentTerms();
    void fillDebtorAccounts();
    void applyClientDefaults();
    void showRecord();
    AddressRecord recordFromFields() const;
    void save();
    void openAuxiliaryTables(int tab);

    // Postal code, city and country.
    void beforePostalListDrops();
    void postalRowChosen(int row);
    void postalCodeLeft();
    void openCityChooser(const QList<PostalRow>& rows);
    void cityChosen(int row);
    void closeCityChooser();
    // The user leaving the city has chosen where to go next: the cursor stays there.
    void deriveCountry(bool moveCursor = true);
    void searchPostalList(const QString& typed);

    AddressMode mode_;
    Database db_;
    Database directoryDb_;
    AddressRecord record_;
    AddressRecord saved_;
    bool hasAccountingFile_ = false;
    QString countryCode_;
    // Whether a character was typed into the postal code since the list was last dropped
    // down or a row was chosen: only then does leaving the field look the code up.
    bool postalTyped_ = false;
    QString postalSearch_;
    QList<PostalRow> cityChoices_;

    QLineEdit* txtboxKundenNr_ = nullptr;
    QCheckBox* chkboxWeiterzaehlen_ = nullptr;
    QLineEdit* txtboxFirma_ = nullptr;
    QComboBox* comboAnrede_ = nullptr;
    QPushButton* cmdAnrede_ = nullptr;
    QLineEdit* txtboxVorname_ = nullptr;
    QLineEdit* txtboxName_ = nullptr;
    QLineEdit* txtboxStrasse_ = nullptr;
    QLineEdit* txtboxStrasse2_ = nullptr;
    QComboBox* comboPLZ_ = nullptr;
    AddressPostalList* postalList_ = nullptr;
    QStackedWidget* ortStack_ = nullptr;
    QLineEdit* txtboxOrt_ = nullptr;
    QComboBox* comboOrt_ = nullptr;
    QStandardItemModel* cityModel_ = nullptr;
    QLineEdit* txtboxLand_ = nullptr;
    QLineEdit* txtboxEmail_ = nullptr;
    QComboBox* comboBriefanrede_ = nullptr;
    QLineEdit* txtboxTelefon1_ = nullptr;
    QLineEdit* txtboxTelefon2_ = nullptr;
    QLineEdit* txtboxTelefax_ = nullptr;
    QComboBox* comboDebiKto_ = nullptr;
    QStandardItemModel* accountModel_ = nullptr;
    QLineEdit* txtboxKontoName_ = nullptr;
    QButtonGroup* vpGroup_ = nullptr;
    QRadioButton* optVP1_ = nullptr;
    QRadioButton* optVP2_ = nullptr;
    QLineEdit* txtboxRabatt_ = nullptr;
    QComboBox* comboZahlungsbed_ = nullptr;
    QPushButton* cmdZahlungsbed_ = nullptr;
    QGroupBox* frameABC_ = nullptr;
    QButtonGroup* abcGroup_ = nullptr;
    QRadioButton* optInland_ = nullptr;
    QRadioButton* optEU_ = nullptr;
    QRadioButton* optAusland_ = nullptr;
    QLineEdit* txtboxBenutzerdefiniert_[4] = {};
    QLineEdit* txtboxBearbeitung_ = nullptr;
    QLineEdit* txtboxMutation_ = nullptr;
    QPlainTextEdit* txtboxMemo_ = nullptr;
    QPushButton* cmdSpeichern_ = nullptr;
};
