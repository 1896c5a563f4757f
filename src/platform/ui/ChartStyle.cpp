/*
 * Builds and styles the program's charts: palette colours for background, text and grid, a white
 * paper palette for printing, and an amount scale whose labels come from the program's
 * whole-amount formatter. The usual order is ClearChart, then AddBars for each bar series, then
 * StyleChart. StyleChart only reaches axes that are already on the chart, so it has to come after
 * the axes are added.
 */
#include "platform/ui/ChartStyle.h"

#include <QAbstractBarSeries>
#include <QAbstractSeries>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "core/Amount.h"
#include "core/ScaleTexts.h"

namespace {

// Lightness runs from 0 to 255, so below 128 is the darker half, judged by the window background.
bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

// A step of 1, 2, 2.5 or 5 times a power of ten that divides `range` into at most `count`
// parts; never below 1, so that every label is a different whole number.
double roundStep(double range, int count) {
    // With range 4300 and count 5, raw is 860 and power is 100; 100, 200, 250 and 500 are all
    // below 860, so the step is 1000.
    const double raw = std::max(1.0, range / count);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (factor * power >= raw)
            return std::max(1.0, factor * power);
    }
    return 10 * power;
}

}  // namespace

void ClearChart(QChart* chart) {
    chart->removeAllSeries();
    // removeAllSeries deletes the series, but removeAxis hands each axis back to the caller, hence
    // the delete.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void StyleChart(QChart* chart, const QPalette& palette) {
    const QColor text = palette.color(QPalette::WindowText);
    QColor grid = palette.color(QPalette::Mid);
    chart->setBackgroundBrush(palette.color(QPalette::Base));
    chart->setBackgroundPen(QPen(palette.color(QPalette::Mid), 0));
    chart->setPlotAreaBackgroundVisible(false);
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    // The axes' labels a little smaller than the title, so that names and months fit.
    QFont labels = chart->titleFont();
    labels.setPointSizeF(labels.pointSizeF() * 0.85);
    // Only axes already attached are styled, so call this after AddBars.
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsFont(labels);
        axis->setLabelsColor(text);
        axis->setLinePenColor(grid);
        // The axis line keeps the full grid colour, the grid lines get a faded copy, more opaque
        // on a dark palette. The alpha goes back to 255 so the next axis line is opaque again.
        grid.setAlpha(isDark(palette) ? 110 : 80);
        axis->setGridLineColor(grid);
        grid.setAlpha(255);
    }
}

// Only these roles are set; every other role keeps QPalette's defaults.
QPalette PaperPalette() {
    QPalette paper;
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    paper.setColor(QPalette::Text, Qt::black);
    paper.setColor(QPalette::Mid, QColor(160, 160, 160));
    paper.setColor(QPalette::Highlight, QColor(48, 96, 176));
    return paper;
}

QColor RevenueColour(const QPalette& palette) {
    const QColor highlight = palette.color(QPalette::Highlight);
    // On a dark palette the highlight is lightened by 30 percent so the bars stand out from the
    // dark background.
    return isDark(palette) ? highlight.lighter(130) : highlight;
}

QColor MarginColour(const QPalette& palette) {
    // A green that keeps its distance from the highlight on either palette.
    return isDark(palette) ? QColor(110, 200, 120) : QColor(40, 140, 60);
}

QCategoryAxis* AmountAxis(double low, double high) {
    low = std::min(0.0, low);
    high = std::max(0.0, high);
    // A scale from 0 to 0 is widened to 0 to 1, which gives roundStep a range of at least 1.
    if (high - low < 1)
        high = low + 1;
    const double step = roundStep(high - low, 5);
    // With low -300 and high 4000 the step is 1000, so first is -1000 and last is 4000, and the
    // labels run -1000, 0, 1000, up to 4000.
    const double first = std::floor(low / step) * step;
    const double last = std::ceil(high / step) * step;
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setMin(first);
    axis->setMax(last);
    axis->setStartValue(first);
    // The half-step margin keeps the last value in the loop even when repeated additions land a
    // little above it.
    for (double value = first; value <= last + step / 2; value += step)
        axis->append(WholeAmountText(Amount::fromDouble(value)), value);
    return axis;
}

void AddBars(QChart* chart, QAbstractBarSeries* bars, const QStringList& categories,
             Qt::Alignment categorySide, double low, double high) {
    // The series has to be on the chart before axes can be attached to it.
    chart->addSeries(bars);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    chart->addAxis(names, categorySide);
    bars->attachAxis(names);
    QCategoryAxis* amounts = AmountAxis(low, high);
    // Categories on the left make horizontal bars with the amounts along the bottom; any other
    // side puts the amounts on the left.
    chart->addAxis(amounts, categorySide == Qt::AlignLeft ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(amounts);
}
