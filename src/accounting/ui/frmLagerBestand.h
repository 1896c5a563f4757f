#pragma once

#include <QString>

#include "accounting/StockOrder.h"
#include "accounting/ui/ReportWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The inventory report: every item with its stock, minimum, target and need, the rows at or
// below their minimum highlighted while the client keeps stock. The list is printed or
// exported (all rows or the selected ones), an item is opened for change from its row, and a
// purchase order can be prepared for the current row's vendor. Opened modeless; its work table
// is emptied when it closes.
class frmLagerBestand : public ReportWindow {
    Q_OBJECT
public:
    explicit frmLagerBestand(QWidget* parent = nullptr);
    ~frmLagerBestand() override;

    // Builds the work table anew and shows it, on the row of `artikelNr` when given. False
    // when the database refused (the user was told).
    bool rebuild(const QString& artikelNr = QString());

public slots:
    void openItem();
    // Builds the order for the current row's vendor with the chosen items and template and
    // hands it on through orderGenerated().
    void generateOrder();

signals:
    // The entry form receives the order: it begins a new document with the chosen template,
    // takes the vendor's address into the header and appends the lines.
    void orderGenerated(const StockOrder& order, const QString& templateName);

protected:
    void decorateRow(QList<QStandardItem*>& cells, const QSqlQuery& row) override;
    void currentRowChanged() override;
    void openDetails() override;

private:
    void buildWidgets();
    void showLegend();

    QLabel* lblLegende_ = nullptr;
    QLabel* lblLegendeText_ = nullptr;
    QGroupBox* frameBestellung_ = nullptr;
    QRadioButton* optMindestbestand_ = nullptr;
    QRadioButton* optBedarf_ = nullptr;
    QComboBox* comboVorlage_ = nullptr;
    QPushButton* cmdBestellung_ = nullptr;
};
