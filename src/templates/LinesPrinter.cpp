/*
 * Prints the heading and lines with its own page breaks. Each line is wrapped in its own
 * QTextLayout to the page width less the indent. y is kept in device pixels from the top of the
 * paint rectangle and goes back to 0 on each new page.
 */
#include "templates/LinesPrinter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "templates/ListPrint.h"

namespace {

constexpr int kIndentCharacters = 12;

}  // namespace

int PrintLines(QPagedPaintDevice& device, const QString& heading, const QStringList& lines) {
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    QFont plain = ListHeaderFont(10);
    plain.setBold(false);
    QFont bold = plain;
    bold.setBold(true);
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double width = page.width();
    const double height = page.height();
    const QFontMetricsF metrics(plain, &device);
    // Twelve average character widths of the plain font.
    const double indent = metrics.averageCharWidth() * kIndentCharacters;
    const double lineHeight = metrics.lineSpacing();

    painter.setFont(bold);
    painter.drawText(QRectF(0, 0, width, lineHeight * 2),
                     int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), heading);
    // Below one bold line, plus one plain line left empty.
    double y = QFontMetricsF(bold, &device).lineSpacing() + lineHeight;  // and an empty line
    painter.setFont(plain);
    int pages = 1;
    int onPage = 0;
    for (const QString& text : lines) {
        QTextLayout layout(text, plain, &device);
        LayOutWrapped(layout, width - indent);
        const double needed = std::max(lineHeight, layout.boundingRect().height());
        // A new page starts after 50 lines or when the line no longer fits. Without onPage > 0, a
        // line taller than a page would start one empty page after another.
        if (onPage == kPrintedLinesPerPage || (onPage > 0 && y + needed > height)) {
            // A refused page stops printing; the count covers the pages already begun.
            if (!device.newPage())
                break;
            ++pages;
            onPage = 0;
            y = 0;
        }
        layout.draw(&painter, QPointF(indent, y));
        y += needed;
        ++onPage;
    }
    painter.end();
    return pages;
}
