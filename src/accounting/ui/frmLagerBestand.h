#pragma once

#include <QString>
#include <QWidget>

#include "accounting/StockOrder.h"
#include "store/Database.h"
#include "templates/GridPrinter.h"
#include "templates/ListPrintTable.h"

class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

// The inventory report: every item with its stock, minimum, target and need, the rows at or
// below their minimum highlighted while the client keeps stock. The list is printed or
// exported (all rows or the selected ones), an item is opened for change from its row, and a
// purchase order can be prepared for the current row's vendor. Opened modeless; its work table
// is emptied when it closes.
class frmLagerBestand : public QWidget {
    Q_OBJECT
public:
    explicit frmLagerBestand(QWidget* parent = nullptr);
    ~frmLagerBestand() override;

    // Builds the work table anew and shows it, on the row of `artikelNr` when given. False
    // when the database refused (the user was told).
    bool rebuild(const QString& artikelNr = QString());
    // Orders the list by the field of `column`, as a click on its heading does.
    void sortBy(int column);

    // What the print command prints and the export command writes, following the choice
    // of all or the selected rows in its frame. The export keeps numbers as numbers.
    ListPrintTable printTable() const;
    ListPrintTable exportTable() const;
    GridPrintJob printJob() const;

public slots:
    void print();
    void exportList();
    void openItem();
    // Builds the order for the current row's vendor with the chosen items and template and
    // hands it on through orderGenerated().
    void generateOrder();

signals:
    // The entry form receives the order: it begins a new document with the chosen template,
    // takes the vendor's address into the header and appends the lines.
    void orderGenerated(const StockOrder& order, const QString& templateName);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWidgets();
    void showRows(const QString& orderBy, const QString& artikelNr);
    void showLegend();
    void sizeToColumns();
    void updateOrderFrame();
    QString currentValue(int column) const;
    ListPrintTable tableOf(bool selectedOnly, bool rawValues) const;

    Database db_;
    QString orderBy_;
    QStandardItemModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* lblLegende_ = nullptr;
    QLabel* lblLegendeText_ = nullptr;
    QRadioButton* optDruckenAlle_ = nullptr;
    QRadioButton* optDruckenMarkiert_ = nullptr;
    QRadioButton* optExportAlle_ = nullptr;
    QRadioButton* optExportMarkiert_ = nullptr;
    QGroupBox* frameBestellung_ = nullptr;
    QRadioButton* optMindestbestand_ = nullptr;
    QRadioButton* optBedarf_ = nullptr;
    QComboBox* comboVorlage_ = nullptr;
    QPushButton* cmdBestellung_ = nullptr;
};
