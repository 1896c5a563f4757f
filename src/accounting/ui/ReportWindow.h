#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "accounting/ReportTable.h"
#include "store/Database.h"
#include "templates/GridPrinter.h"
#include "templates/ListPrint.h"
#include "templates/ListPrintTable.h"

class QCloseEvent;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSqlQuery;
class QStandardItem;
class QStandardItemModel;
class QTableView;

// What every report window shares: a grid showing a work table of the client database,
// ordered by a click on a column heading (a total row stays last), printing and exporting
// all or the selected rows, a details command on the current row, and emptying the work
// table on close. A window builds its own work table, arranges the parts this class makes
// and adds what is its own.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString table;  // the work table shown
        QList<ReportColumn> columns;
        int keyColumn = 0;   // identifies a row; ties in the order follow it
        QString firstOrder;  // the order before any click; the key column's when empty
        ListOrientation orientation = ListOrientation::Landscape;
        QList<int> narrowableColumns;  // give up width when the printout is too wide
        QString exportFileName;
    };

    ~ReportWindow() override;

    // Orders the list by the field of `column`, as a click on its heading does.
    void sortBy(int column);

    // What the print command prints and the export command writes, following the choice
    // of all or the selected rows in its frame. The export keeps numbers as numbers.
    ListPrintTable printTable() const;
    ListPrintTable exportTable() const;
    // A window may add pages of its own (a chart) after the rows.
    virtual GridPrintJob printJob() const;

public slots:
    void print();
    void exportList();

protected:
    ReportWindow(Setup setup, QWidget* parent);

    // The parts a window arranges; each is made once.
    QTableView* createGrid(const QString& objectName);
    QGroupBox* createPrintFrame();
    QGroupBox* createExportFrame();
    // The details command, also reached by a double click on a row; disabled on the total row.
    QPushButton* createDetailsButton(int textNumber, const char* objectName);
    static QPushButton* makeButton(const QString& text, const char* objectName, QWidget* parent);
    static QRadioButton* makeOption(int textNumber, const char* objectName, QWidget* parent);

    // Fills the grid from the work table in the current order and makes the row whose key is
    // `key` current (the first row when there is none).
    void showRows(const QString& key);
    // The work table's total row, kept last in every order and without details; -1 for none.
    void setTotalRow(qint64 rowId) { totalRowId_ = rowId; }
    bool currentIsTotalRow() const;
    // Sizes the window so that every column and row is in view.
    void sizeToColumns();
    QString currentValue(int column) const;
    // Tells the user the database's reason for a failed step.
    void showDatabaseError();
    const Setup& setup() const { return setup_; }

    // Hooks: the window's own colours on a new row, its own reaction to a new current row,
    // whether the current row has details besides being no total row, what the details
    // command opens, the title of the printed pages.
    virtual void decorateRow(QList<QStandardItem*>& cells, const QSqlQuery& row);
    virtual void currentRowChanged();
    virtual bool detailsAllowed() const;
    virtual void openDetails() = 0;
    virtual QString printTitle() const;

    void closeEvent(QCloseEvent* event) override;

    Database db_;
    QStandardItemModel* model_ = nullptr;
    QTableView* grid_ = nullptr;

private:
    QGroupBox* choiceFrame(int title, const char* allName, const char* markedName,
                           const char* commandName, QRadioButton*& marked,
                           void (ReportWindow::*command)());
    Qt::Alignment alignmentOf(int column) const;
    ListPrintTable tableOf(bool selectedOnly, bool rawValues) const;
    void fitPrintWidths(ListPrintTable& table) const;
    void rowChanged();

    Setup setup_;
    QString orderBy_;
    qint64 totalRowId_ = -1;
    QRadioButton* optDruckenMarkiert_ = nullptr;
    QRadioButton* optExportMarkiert_ = nullptr;
    QPushButton* cmdDetails_ = nullptr;
};
