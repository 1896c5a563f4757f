#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <array>

#include "masterdata/AuxTableModel.h"
#include "store/Database.h"

class AuxGrid;
class AuxVatTableModel;
class QCheckBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// Maintains the client's code lists: salutations, shipping methods, units, storage locations,
// payment terms and VAT codes in one grid per tab, and on the last tab the countries whose
// postal codes the database holds. Other windows open it on the tab they need:
//
//   frmHilfstabellen dialog(TabZahlbed, this);
//   dialog.exec();
class frmHilfstabellen : public QDialog {
    Q_OBJECT
public:
    explicit frmHilfstabellen(int initialTab = 0, QWidget* parent = nullptr);
    ~frmHilfstabellen() override;

    QTabWidget* tabs() const { return tabs_; }
    QTableView* grid(int tab) const;
    AuxTableModel* model(int tab) const;
    QCheckBox* countryBox(const QString& code) const;
    QLabel* statusLine() const { return lblStatus_; }

    // Escape and the Close button: loads the postal codes when a country box was clicked,
    // then closes unless a row cannot be written.
    void reject() override;

protected:
    // The window's close box closes without loading postal codes.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeGridPage(int tab);
    QWidget* makePostalPage();
    void loadTaxAccounts();
    void tickPresentCountries();

    void rowLeft(int tab, int row);
    void tabChanged(int tab);
    // Writes the tab's pending row; false (cursor back on the row) when it was not written.
    bool writePending(int tab);
    void moveCursor(int tab, int row, int column);
    void addRecord(int tab);
    void deleteRecord(int tab);

    void closeWindow(bool loadPostalCodes);
    bool closingAllowed();
    void loadPostalCodes();
    void setStatus(const QString& text, bool bold);

    Database db_;
    bool hasAccountingFile_ = false;
    bool countryClicked_ = false;
    bool fromCloseBox_ = false;
    bool closing_ = false;
    int shownTab_ = 0;

    QTabWidget* tabs_;
    std::array<AuxGrid*, AuxGridTabCount> grids_{};
    std::array<AuxTableModel*, AuxGridTabCount> models_{};
    AuxVatTableModel* vatModel_ = nullptr;
    QStandardItemModel* taxAccounts_;
    QList<QCheckBox*> countryBoxes_;
    QLabel* lblStatus_;
    QPushButton* cmdSchliessen_;
};
