/*
 * Draws a summary run's figures in two chart views stacked 3:2: horizontal bars of the top rows'
 * revenue and margin, and revenue and margin lines per month. showRun keeps copies of the run's
 * lists so both charts can be redrawn at any time. rebuild empties and refills both charts from
 * those copies in a given palette. It runs on each palette change and twice around painting, first
 * in the paper palette and then back in the screen one. image and savePng render that paper
 * version at kPaperSize.
 */
#include "analyses/ui/SalesChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>

#include "core/ScaleTexts.h"
#include "core/TextTable.h"
#include "platform/ui/ChartStyle.h"

namespace {

// Text numbers handed to GetText for the series names and the months chart's title.
constexpr int kRevenueText = 561;
constexpr int kMarginText = 3304;
constexpr int kMonthsTitle = 564;
// The longest name a bar keeps; the rest is cut with an ellipsis.
constexpr int kLabelLength = 22;
// The size both charts are printed and saved at, in pixels of a 96 dpi screen.
constexpr QSize kPaperSize(900, 1000);

// The view is given a new chart and is itself owned by `parent`.
QChartView* chartView(const char* objectName, QWidget* parent) {
    auto* view = new QChartView(new QChart, parent);
    view->setObjectName(QString::fromLatin1(objectName));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 220);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    view->chart()->setMargins(QMargins(4, 4, 4, 4));
    return view;
}

// The key, followed by the name when there is one that differs from the key. A 30-character label
// is cut to its first 21 characters, trimmed, plus an ellipsis, so no label is longer than
// kLabelLength.
QString barLabel(const SalesShare& share) {
    QString label = share.key.trimmed();
    if (!share.name.isEmpty() && share.name != label)
        label += QStringLiteral(" ") + share.name;
    if (label.size() > kLabelLength)
        label = label.left(kLabelLength - 1).trimmed() + QChar(0x2026);
    return label;
}

// One point per month at x = its index in `months`. `low` and `high` are widened, not reset, so
// both lines share one value range for the amount axis. Points are drawn for up to 36 months.
QLineSeries* monthLine(int text, const QList<SalesMonth>& months,
                       Amount (*figure)(const SalesMonth&), const QColor& colour, double& low,
                       double& high) {
    auto* line = new QLineSeries;
    line->setName(GetText(text));
    for (qsizetype m = 0; m < months.size(); ++m) {
        const double value = figure(months[m]).toDouble();
        line->append(double(m), value);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    line->setPointsVisible(months.size() <= 36);
    QPen pen(colour, 2);
    line->setPen(pen);
    line->setColor(colour);
    return line;
}

}  // namespace

SalesChart::SalesChart(int topTitle, QWidget* parent) : QWidget(parent), topTitle_(topTitle) {
    setObjectName(QStringLiteral("SalesChart"));
    top_ = chartView("chtTop", this);
    months_ = chartView("chtMonths", this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top_, 3);
    layout->addWidget(months_, 2);
}

QChart* SalesChart::topChart() const {
    return top_->chart();
}

QChart* SalesChart::monthChart() const {
    return months_->chart();
}

void SalesChart::showRun(const SalesRun& run) {
    shares_ = run.top;
    monthFigures_ = run.months;
    rebuild(palette());
}

void SalesChart::rebuild(const QPalette& colours) {
    QChart* top = top_->chart();
    ClearChart(top);
    top->setTitle(GetText(topTitle_));
    auto* revenue = new QBarSet(GetText(kRevenueText));
    auto* margin = new QBarSet(GetText(kMarginText));
    revenue->setColor(RevenueColour(colours));
    revenue->setBorderColor(RevenueColour(colours));
    margin->setColor(MarginColour(colours));
    margin->setBorderColor(MarginColour(colours));
    QStringList labels;
    // Starting at 0 keeps zero inside the axis range; a negative margin pushes `low` below it.
    double low = 0;
    double high = 0;
    // The bars grow from the bottom: the highest revenue is added last to stand on top.
    for (auto share = shares_.crbegin(); share != shares_.crend(); ++share) {
        labels.append(barLabel(*share));
        revenue->append(share->revenue.toDouble());
        margin->append(share->margin().toDouble());
        low = std::min({low, share->revenue.toDouble(), share->margin().toDouble()});
        high = std::max({high, share->revenue.toDouble(), share->margin().toDouble()});
    }
    auto* bars = new QHorizontalBarSeries;
    bars->append(margin);
    bars->append(revenue);
    AddBars(top, bars, labels, Qt::AlignLeft, low, high);
    StyleChart(top, colours);
    // Fifteen names one above the other: smaller still, so that each keeps its row, and whole
    // (the bars give up the width).
    for (QAbstractAxis* axis : top->axes(Qt::Vertical)) {
        QFont names = axis->labelsFont();
        names.setPointSizeF(names.pointSizeF() * 0.8);
        axis->setLabelsFont(names);
        axis->setTruncateLabels(false);
    }

    QChart* months = months_->chart();
    ClearChart(months);
    months->setTitle(GetText(kMonthsTitle));
    low = 0;
    high = 0;
    // Both lines widen the same low and high, so the amount axis fits the larger of them.
    QLineSeries* revenueLine = monthLine(
        kRevenueText, monthFigures_, [](const SalesMonth& m) { return m.revenue; },
        RevenueColour(colours), low, high);
    QLineSeries* marginLine = monthLine(
        kMarginText, monthFigures_, [](const SalesMonth& m) { return m.margin(); },
        MarginColour(colours), low, high);
    months->addSeries(revenueLine);
    months->addSeries(marginLine);
    auto* calendar = new QCategoryAxis;
    calendar->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const qsizetype count = monthFigures_.size();
    // At most about twelve month names along the axis, evenly spread.
    const qsizetype every = std::max<qsizetype>(1, (count + 11) / 12);
    // Within one year the months need no year.
    const bool oneYear =
        count > 0 && monthFigures_.first().month.year() == monthFigures_.last().month.year();
    for (qsizetype m = 0; m < count; m += every) {
        const QDate month = monthFigures_[m].month;
        calendar->append(oneYear ? MonthName(month.month()) : MonthText(month), double(m));
    }
    // Half a slot on each side keeps the first and last points off the edges. With no months the
    // range is -0.5 to 0.5, so the axis still has a width.
    calendar->setMin(-0.5);
    calendar->setMax(std::max<double>(0.5, double(count) - 0.5));
    calendar->setLabelsAngle(count > 6 ? -45 : 0);
    months->addAxis(calendar, Qt::AlignBottom);
    revenueLine->attachAxis(calendar);
    marginLine->attachAxis(calendar);
    QCategoryAxis* monthAmounts = AmountAxis(low, high);
    months->addAxis(monthAmounts, Qt::AlignLeft);
    revenueLine->attachAxis(monthAmounts);
    marginLine->attachAxis(monthAmounts);
    StyleChart(months, colours);
}

// Redrawn in the new palette so the on-screen colours follow the theme.
void SalesChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        rebuild(palette());
    QWidget::changeEvent(event);
}

void SalesChart::paint(QPainter& painter, const QSize& size) {
    // For a height of 1000 the gap is 25, the top chart takes (1000 - 25) * 3 / 5 = 585, and the
    // months chart starts at 610 with 390 left.
    const int gap = size.height() / 40;
    const int topHeight = (size.height() - gap) * 3 / 5;
    const QList<std::pair<QChart*, QRect>> parts{
        {top_->chart(), QRect(0, 0, size.width(), topHeight)},
        {months_->chart(),
         QRect(0, topHeight + gap, size.width(), size.height() - topHeight - gap)}};
    // Each chart is resized to its target before its scene is rendered, so its layout fits the
    // page, and is then given back its screen size. The final rebuild restores the screen colours.
    rebuild(PaperPalette());
    for (const auto& [chart, target] : parts) {
        const QSizeF shown = chart->size();
        chart->resize(target.size());
        chart->scene()->render(&painter, target, QRectF(chart->pos(), target.size()));
        chart->resize(shown);
    }
    rebuild(palette());
}

QImage SalesChart::image() {
    // Twice the pixels at a device pixel ratio of 2: painting in 900 × 1000 logical units yields
    // an 1800 × 2000 image.
    QImage image(kPaperSize * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, kPaperSize);
    painter.end();
    return image;
}

bool SalesChart::savePng(const QString& path) {
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit(). If opening or saving fails, commit() is
    // never reached and an existing file stays as it was.
    return file.open(QIODevice::WriteOnly) && image().save(&file, "PNG") && file.commit();
}
