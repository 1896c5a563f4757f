#pragma once

#include <QList>

#include "accounting/ui/ReportWindow.h"
#include "analyses/SalesFilter.h"
#include "analyses/SalesRun.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SalesChart;

// What the four sales-analysis windows share on top of the report window: the period and the
// "posted only" box, OK to run, the caption with the posted suffix and the grid's caption
// with the period, which is also the printed pages' title. A window says what it builds and
// what its caption names; it opens showing the given period and runs at once when asked.
class SalesWindow : public ReportWindow {
    Q_OBJECT
public:
    // Checks the period (message 96 and the cursor on the faulty field), builds the work
    // table and shows it. False when nothing was shown; a database failure was told.
    bool run();

    SalesFilter filter() const { return shownFilter_; }
    // A summary's chart beside the grid; nullptr for a detail.
    SalesChart* chart() const { return chart_; }
    // Prints the chart after the rows when there is one.
    GridPrintJob printJob() const override;
    // Asks for a file and saves the chart there as PNG; the user is told of a failure.
    void saveChart();

protected:
    // `columnTwips` are the columns' widths on screen; `detailsText` the details command's
    // text number (0 for none); `helpTopic` the page of F1 and Help.
    SalesWindow(Setup setup, QList<int> columnTwips, int detailsText, const char* detailsName,
                int helpTopic, QWidget* parent);

    // Lays the window out and presets the period; `chartTitle` (a text number) gives the
    // window the chart of a summary with that title, 0 none.
    void buildWidgets(const SalesFilter& preset, int chartTitle = 0);
    // A summary's preset: the dates of the first and the last invoice or credit note.
    SalesFilter firstToLastDocument();
    // Opens `details` modal over this window and runs it; it goes when closed.
    void openDetailWindow(SalesWindow* details);

    virtual SalesRun build(Database& db, const SalesFilter& filter) = 0;
    virtual QString captionBase() const = 0;
    QString printTitle() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCaptions();

    QList<int> columnTwips_;
    int detailsText_;
    const char* detailsName_;
    int helpTopic_;
    QLineEdit* txtVon_ = nullptr;
    QLineEdit* txtBis_ = nullptr;
    QCheckBox* chkVerbucht_ = nullptr;
    QLabel* lblCaption_ = nullptr;
    QWidget* framePrint_ = nullptr;
    QWidget* frameExport_ = nullptr;
    SalesChart* chart_ = nullptr;
    QPushButton* cmdDiagramm_ = nullptr;
    SalesFilter shownFilter_;
};
