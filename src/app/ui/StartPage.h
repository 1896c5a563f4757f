#pragma once

#include <QWidget>

#include "analyses/StartFigures.h"

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;
class QGroupBox;

// The start page on the main window's background: the current client's revenue per month of
// this year beside last year, the invoices not yet posted, the items at or below their
// minimum stock, and the latest documents. The figures come from ReadStartFigures; the page
// only shows them and reads them again whenever a document is saved, posted or deleted. Its
// commands are signals: the main window opens the windows.
class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent = nullptr);

    // Reads the current client's figures and shows them; false when they could not be read
    // (the page then shows nothing).
    bool refresh();
    const StartFigures& figures() const { return figures_; }
    void applyTexts();

signals:
    void postingRequested();
    void inventoryRequested();
    void documentRequested(int number);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showFigures();
    void showChart();

    StartFigures figures_;
    bool stale_ = false;  // documents changed since the figures were read
    QChartView* chart_ = nullptr;
    QGroupBox* frameUnposted_ = nullptr;
    QLabel* lblUnposted_ = nullptr;
    QPushButton* cmdVerbuchen_ = nullptr;
    QGroupBox* frameStock_ = nullptr;
    QLabel* lblStock_ = nullptr;
    QTableWidget* grdStock_ = nullptr;
    QPushButton* cmdInventar_ = nullptr;
    QGroupBox* frameRecent_ = nullptr;
    QTableWidget* grdRecent_ = nullptr;
};
