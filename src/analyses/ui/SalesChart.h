#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

#include "analyses/SalesRun.h"

class QChart;
class QChartView;

// The charts beside a sales summary's grid: the rows with the highest revenue with their
// margin as bars, and revenue and margin per month of the period as lines. Both show the
// figures of the run that filled the grid (SalesRun::top and ::months), never numbers of
// their own. On screen they take the palette's colours; printed and saved they are dark on
// white.
class SalesChart : public QWidget {
    Q_OBJECT
public:
    // `topTitle` is the text number of the ranking's title (items or customers).
    SalesChart(int topTitle, QWidget* parent = nullptr);

    void showRun(const SalesRun& run);

    // Both charts one above the other, dark on white, at twice their size on a page, for the
    // printout and a file.
    QImage image();
    // Writes image() as a PNG file; false when it could not be written.
    bool savePng(const QString& path);

    QChart* topChart() const;
    QChart* monthChart() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild(const QPalette& colours);
    // Paints both charts into `painter` within `size`.
    void paint(QPainter& painter, const QSize& size);

    int topTitle_;
    QChartView* top_ = nullptr;
    QChartView* months_ = nullptr;
    QList<SalesShare> shares_;
    QList<SalesMonth> monthFigures_;
};
