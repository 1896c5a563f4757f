/*
 * Page set-up, header and footer text, and line wrapping for printed lists. PrepareListPrint keeps
 * the device's paper size and applies fixed margins chosen by the measurement system, with the
 * orientation optionally overridden. ListHeaderSpacer measures the title, a page-number sample and
 * one blank in centimetres. ListHeaderBlankCount turns the width left over into a number of
 * blanks, so that ListPageHeader puts the page number near the right margin.
 */
#include "templates/ListPrint.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "core/DateText.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

constexpr double kCmPerInch = 2.54;

// A resolution of 0 gives 0 instead of dividing by zero.
double toCm(double pixels, double dpi) {
    return dpi > 0 ? pixels / dpi * kCmPerInch : 0;
}

// The page number is measured with two digits, "99".
QString pageNumberSample() {
    return GetText(Text::Page827) + QStringLiteral(" 99");
}

}  // namespace

// Case and surrounding blanks are ignored, e.g. " Quer" gives Landscape; an unknown word keeps the
// device's orientation.
ListOrientation ListOrientationFromWord(const QString& word) {
    const QString w = word.trimmed().toLower();
    if (w == QLatin1String("quer") || w == QLatin1String("landscape"))
        return ListOrientation::Landscape;
    if (w == QLatin1String("hoch") || w == QLatin1String("portrait"))
        return ListOrientation::Portrait;
    return ListOrientation::Unchanged;
}

ListPageMargins ListMarginsFor(QPageLayout::Orientation orientation,
                               const QString& measurementSystem) {
    const bool portrait = orientation == QPageLayout::Portrait;
    ListPageMargins m;
    // Only "1" selects inches; anything else, empty included, gives millimetres. QMarginsF takes
    // left, top, right, bottom, so only the right margin changes with the orientation.
    if (measurementSystem.trimmed() == QLatin1String("1")) {
        // The inch values are the rounded figures users know from the page set-up, not exact
        // conversions of the millimetres.
        m.unit = QPageLayout::Inch;
        m.margins = QMarginsF(0.59, 0.59, portrait ? 0.197 : 0.59, 0.393);
    } else {
        m.unit = QPageLayout::Millimeter;
        m.margins = QMarginsF(15, 15, portrait ? 5 : 15, 10);
    }
    return m;
}

QPageLayout ListPageLayout(const QPageSize& paper, QPageLayout::Orientation orientation,
                           const QString& measurementSystem) {
    const ListPageMargins m = ListMarginsFor(orientation, measurementSystem);
    QPageLayout layout(paper, orientation, m.margins, m.unit);
    // In standard mode QPageLayout keeps the margins within the paper's minimum margins.
    layout.setMode(QPageLayout::StandardMode);
    return layout;
}

void PrepareListPrint(QPagedPaintDevice& device, ListOrientation orientation,
                      const QString& measurementSystem) {
    QPageLayout current = device.pageLayout();
    QPageLayout::Orientation o = current.orientation();
    if (orientation == ListOrientation::Portrait)
        o = QPageLayout::Portrait;
    else if (orientation == ListOrientation::Landscape)
        o = QPageLayout::Landscape;
    device.setPageLayout(ListPageLayout(current.pageSize(), o, measurementSystem));
}

void PrepareListPrint(QPagedPaintDevice& device, ListOrientation orientation) {
    PrepareListPrint(device, orientation, state().locale.measurementSystem);
}

QFont ListHeaderFont(int pointSize) {
    QFont font(QStringLiteral("Arial"));
    // A size of 0 or less falls back to 10 points.
    font.setPointSize(pointSize > 0 ? pointSize : 10);
    font.setBold(true);
    return font;
}

int ListHeaderBlankCount(const ListHeaderMeasures& m) {
    const bool portrait = m.orientation == QPageLayout::Portrait;
    // The width is at least that of A4 in the given orientation. Example, portrait: 21.0 − 2.0
    // margins − 1.2 page number − 5.0 title = 12.8 cm free. With 0.25 cm per blank, lround(51.2)
    // gives 51 blanks.
    const double width = std::max(m.pageWidthCm, portrait ? 21.0 : 27.9);
    // The free width is measured against the margins actually set, so the page number ends
    // at the right margin in both orientations.
    const double free = width - m.marginsCm - m.pageNumberCm - m.titleCm;
    // A blank of no width gives one blank rather than a division by zero; a title wider than the
    // free width is still followed by at least one.
    if (m.blankCm <= 0)
        return 1;
    const long blanks = std::lround(free / m.blankCm);
    return static_cast<int>(std::max(1L, blanks));
}

QString ListHeaderSpacer(const QString& title, const QFont& font, const QPageLayout& layout,
                         const QPaintDevice* device) {
    // Without a device, widths are measured on a 1 × 1 image set to 1200 dpi, that is qRound(1200
    // / 0.0254) = 47244 dots per metre.
    QImage probe;
    if (!device) {
        // A printer-like resolution keeps hinting from distorting the widths.
        probe = QImage(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(1200 / 0.0254);
        probe.setDotsPerMeterX(dotsPerMeter);
        probe.setDotsPerMeterY(dotsPerMeter);
        device = &probe;
    }
    const QFontMetricsF metrics(font, device);
    const double dpi = device->logicalDpiX();

    ListHeaderMeasures m;
    m.orientation = layout.orientation();
    // Millimetres divided by 10 give centimetres.
    m.pageWidthCm = layout.fullRect(QPageLayout::Millimeter).width() / 10.0;
    const QMarginsF mm = layout.margins(QPageLayout::Millimeter);
    m.marginsCm = (mm.left() + mm.right()) / 10.0;
    m.titleCm = toCm(metrics.horizontalAdvance(title), dpi);
    m.pageNumberCm = toCm(metrics.horizontalAdvance(pageNumberSample()), dpi);
    m.blankCm = toCm(metrics.horizontalAdvance(QLatin1Char(' ')), dpi);
    return QString(ListHeaderBlankCount(m), QLatin1Char(' '));
}

QString ListPageHeader(const QString& title, const QString& spacer, int page) {
    return title + spacer + GetText(Text::Page827) + QLatin1Char(' ') + QString::number(page);
}

QString ListPageFooter(const QDateTime& printedAt) {
    // The time is on the 24-hour clock, e.g. 14:05.
    return QStringLiteral("Printed ") + TodayText(printedAt.date(), state().locale) +
           QLatin1Char(' ') + printedAt.time().toString(QStringLiteral("HH:mm"));
}

int LayOutWrapped(QTextLayout& layout, double width) {
    QTextOption option = layout.textOption();
    // Words are broken inside only when no word boundary fits the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    double y = 0;
    // Every line gets the full width and is stacked below the one before by its height.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++lines;
    }
    layout.endLayout();
    // An empty text still counts as one line.
    return std::max(1, lines);
}
