#pragma once

#include <QColor>
#include <QPalette>
#include <QStringList>

class QAbstractBarSeries;
class QCategoryAxis;
class QChart;

// Charts in the palette's colours, so that they read on a light and a dark palette alike, and
// their amount scales written by the program's own number formatter (grouped whole numbers in
// the user's locale), which Qt Charts' printf-style formats cannot do.

// Takes every series and axis off `chart`, to be filled anew.
void ClearChart(QChart* chart);

// Colours, background and fonts of `chart` from `palette`; its series keep their own colours.
void StyleChart(QChart* chart, const QPalette& palette);

// The palette a chart is printed and saved with: dark writing on white paper.
QPalette PaperPalette();

// The colours of the two figures every chart shows: revenue, and the margin beside it.
QColor RevenueColour(const QPalette& palette);
QColor MarginColour(const QPalette& palette);

// A scale from `low` to `high` (0 always included) in round steps, each step's value labelled
// as a whole amount. The axis has no owner yet: add it to a chart.
QCategoryAxis* AmountAxis(double low, double high);

// Puts `bars` on `chart` with `categories` along `categorySide` (Qt::AlignLeft or
// Qt::AlignBottom) and an amount scale from `low` to `high` along the other.
void AddBars(QChart* chart, QAbstractBarSeries* bars, const QStringList& categories,
             Qt::Alignment categorySide, double low, double high);
