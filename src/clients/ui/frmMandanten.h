#pragma once

#include <QDialog>
#include <QString>

#include "store/Database.h"

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The client list: every client of the directory database; the selected row is the current
// client. Closing it stores the current client and loads what that client needs. The list
// manages the clients as a whole, so it also copies the whole data directory, all clients
// with it, from its folder to a database server or from a server into a folder.
class frmMandanten : public QDialog {
    Q_OBJECT
public:
    explicit frmMandanten(QWidget* parent = nullptr);

    QTableView* grid() const { return grdMandanten_; }
    // The client number of a grid row.
    int clientNumberAt(int row) const;

    // Re-reads the list in its sort order and selects the current client's row; false (after
    // the message) when the list could not be read.
    bool refresh();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void sortBy(int column, Qt::SortOrder order);
    void rowChosen(int row);
    void selectCurrentClient();
    void updateButtons();
    void fitColumns();
    void addClient();
    void setUpOwnCompany();
    void editClient();
    void deleteClient();
    void checkClientFiles();
    void copyToServer();
    void copyToFiles();
    void copyDataTo(const QString& target);

    Database db_;
    // The heading's sort: a column of the grid and its order.
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool refreshing_ = false;

    QTableView* grdMandanten_;
    QStandardItemModel* clients_;
    QPushButton* cmdNeu_;
    QPushButton* cmdAendern_;
    QPushButton* cmdLoeschen_;
    QPushButton* cmdPruefen_;
    QPushButton* cmdFirstSteps_;
    // The data directory goes whole to a server, or from a server into a folder.
    QPushButton* cmdServerKopie_;
    QPushButton* cmdDateiKopie_;
    QPushButton* cmdSchliessen_;
};
