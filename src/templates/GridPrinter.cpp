/*
 * Prints a ListPrintTable as a paged grid. GridPageRenderer builds one Geometry from the device's
 * resolution, its font metrics and the page layout, and widens the heading strip for wrapped
 * headings. It then paints any page by its number, keeping nothing from earlier pages. The table's
 * pages come first, holding rowsPerPage rows each, followed by one page per figure; each page gets
 * the header and footer. PrintGrid drives it, calling newPage between pages and stopping at the
 * first one the device refuses.
 */
#include "templates/GridPrinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "templates/ListPrint.h"

namespace {

// Column widths and paddings are in twips; twips() turns them into device pixels with the device's
// dpi.
constexpr double kTwipsPerInch = 1440.0;
// Free space kept left and right of a cell's text.
constexpr double kCellPaddingTwips = 60.0;
// Room above and below the text of a row, as the list grids on screen leave it.
constexpr double kRowLeadingTwips = 40.0;

// If the family is missing, Qt's font matching picks a substitute.
QFont arial(int pointSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont GridPrintJob::defaultRowFont() {
    return arial(8, false);
}

namespace {

// Headings wrap between words, and inside a word that is wider than the column.
QTextOption headingOption(Qt::Alignment alignment) {
    // Only the horizontal part of the column's alignment is kept, left when none is set;
    // vertically the text is always centred.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    QTextOption option((horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The lines `text` takes in `width` device pixels.
int headingLines(const QString& text, const QFont& font, const QPaintDevice* device, double width) {
    // An empty heading, or a column no wider than its padding, counts as one line.
    if (text.isEmpty() || width <= 0)
        return 1;
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
    return LayOutWrapped(layout, width);
}

}  // namespace

// Every size of the page in device pixels, derived from the fonts on the device.
struct GridPageRenderer::Geometry {
    QFont headerFont;
    QFont headingFont;
    QFont rowFont;
    QFont footerFont;
    double width = 0;
    double height = 0;
    double dpi = 96;
    double headerAscent = 0;
    double headingTop = 0;
    double headingHeight = 0;
    double headingLineHeight = 0;
    double rowsTop = 0;
    double rowHeight = 0;
    double footerTop = 0;
    double padding = 0;

    Geometry(const QPaintDevice& device, const QPageLayout& layout, const GridPrintJob& job)
        : headerFont(ListHeaderFont(job.headerFontSize)),
          headingFont(arial(10, true)),
          rowFont(job.rowFont),
          footerFont(arial(8, false)) {
        // A device that reports no logical dpi is treated as 96 dpi.
        dpi = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
        // The printable area inside the margins, in inches: a 7.5 inch wide area at 300 dpi gives
        // 2250 pixels.
        const QRectF area = layout.paintRect(QPageLayout::Inch);
        width = area.width() * dpi;
        height = area.height() * dpi;
        const QPaintDevice* d = &device;
        const QFontMetricsF header(headerFont, d);
        const QFontMetricsF heading(headingFont, d);
        const QFontMetricsF row(rowFont, d);
        const QFontMetricsF footer(footerFont, d);
        headerAscent = header.ascent();
        // The header takes one and a half of its font's heights. The heading strip starts at 1.4
        // heading heights, and fitHeadings may enlarge it; the rows start right below it.
        headingTop = header.height() * 1.5;
        headingHeight = heading.height() * 1.4;
        headingLineHeight = heading.lineSpacing();
        rowsTop = headingTop + headingHeight;
        // At 96 dpi the 40 twips add about 2.7 pixels to the row font's height.
        rowHeight = row.height() + twips(kRowLeadingTwips);
        // The footer takes one font height at the bottom of the printable area.
        footerTop = height - footer.height();
        padding = twips(kCellPaddingTwips);
    }

    // For example, 60 twips at 600 dpi are 25 pixels.
    double twips(double value) const { return value * dpi / kTwipsPerInch; }

    // The heading strip as tall as the heading of most lines needs.
    void fitHeadings(const ListPrintTable& table, const QPaintDevice* device) {
        int lines = 1;
        for (const ListPrintColumn& column : table.columns)
            lines =
                std::max(lines, headingLines(column.heading, headingFont, device,
                                             twips(std::max(0, column.widthTwips)) - 2 * padding));
        // For example, three lines of 16 px spacing with 4 px padding give 56 px, if that exceeds
        // the default height. rowsTop must follow, as rowsPerPage and paintRows count from it.
        headingHeight = std::max(headingHeight, lines * headingLineHeight + 2 * padding);
        rowsTop = headingTop + headingHeight;
    }

    int rowsPerPage() const {
        // Rows fill the space from rowsTop to half a row above the footer, and at least one row
        // counts even when none fits. Example: rowsTop 60, footerTop 1000 and rowHeight 20 leave
        // 930, which holds 46 rows.
        const double room = footerTop - rowHeight * 0.5 - rowsTop;
        return std::max(1, static_cast<int>(std::floor(room / rowHeight)));
    }

    // Columns sit side by side from x = 0 in table order, without scaling to the page. Those past
    // the right edge fall outside the clip.
    QList<QRectF> columnRects(const ListPrintTable& table, double top, double h) const {
        QList<QRectF> rects;
        double x = 0;
        for (const ListPrintColumn& column : table.columns) {
            const double w = twips(std::max(0, column.widthTwips));
            rects.append(QRectF(x, top, w, h));
            x += w;
        }
        return rects;
    }
};

namespace {

void drawCell(QPainter& painter, const QRectF& cell, const QString& text, Qt::Alignment alignment,
              double padding) {
    // Padding only left and right; vertical centring comes from the drawText flags.
    const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
    // A cell no wider than its two paddings shows no text, only its border.
    if (inner.width() <= 0)
        return;
    const QFontMetricsF metrics(painter.font(), painter.device());
    // The value stays on one line and is cut with a trailing ellipsis where it is too wide.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, inner.width());
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    painter.drawText(inner,
                     static_cast<int>((horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter |
                                      Qt::TextSingleLine),
                     shown);
}

}  // namespace

GridPageRenderer::GridPageRenderer(const QPaintDevice& device, const QPageLayout& layout,
                                   const ListPrintTable& table, const GridPrintJob& job)
    : table_(table), job_(job), g_(std::make_unique<Geometry>(device, layout, job)) {
    // Must run before rows are counted, because it moves rowsTop.
    g_->fitHeadings(table, &device);
    // Measured once: every page shows the same run of blanks.
    spacer_ = ListHeaderSpacer(job.title, g_->headerFont, layout, &device);
}

GridPageRenderer::~GridPageRenderer() = default;

int GridPageRenderer::rowsPerPage() const {
    return g_->rowsPerPage();
}

namespace {

// Ceiling division with at least one page: 0 rows give 1 page, 46 rows at 46 per page give 1, and
// 47 give 2.
int tablePages(const ListPrintTable& table, int perPage) {
    const int rows = static_cast<int>(table.rows.size());
    return std::max(1, (rows + perPage - 1) / perPage);
}

}  // namespace

int GridPageRenderer::pageCount() const {
    return tablePages(table_, rowsPerPage()) + static_cast<int>(job_.figures.size());
}

QRectF GridPageRenderer::headingArea() const {
    return QRectF(0, g_->headingTop, g_->width, g_->headingHeight);
}

void GridPageRenderer::paintPage(QPainter& painter, int page) const {
    const Geometry& g = *g_;

    // save/restore keeps pen, font and clip from carrying over to the caller or the next page.
    painter.save();
    painter.setClipping(false);
    painter.setPen(Qt::black);
    painter.setFont(g.headerFont);
    // Not clipped: the run of blanks may round the page number a little into the right
    // margin, which is still paper.
    painter.drawText(QPointF(0, g.headerAscent), ListPageHeader(job_.title, spacer_, page));

    // Everything below the header is clipped to the printable area, so columns beyond the right
    // margin are cut.
    painter.setClipRect(QRectF(0, 0, g.width, g.height));
    // Pages after the table's map to figures: with 3 table pages, page 4 shows figure 0. Any other
    // number paints rows, so a page past the end shows only the headings.
    const int figure = page - 1 - tablePages(table_, rowsPerPage());
    if (figure >= 0 && figure < job_.figures.size()) {
        paintFigure(painter, job_.figures[figure]);
    } else {
        paintRows(painter, page);
    }

    painter.setFont(g.footerFont);
    painter.drawText(QRectF(0, g.footerTop, g.width, g.height - g.footerTop),
                     static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                     ListPageFooter(job_.printedAt));
    painter.restore();
}

void GridPageRenderer::paintFigure(QPainter& painter, const QImage& image) const {
    const Geometry& g = *g_;
    // A figure gets the space from the top of the heading strip down to one row height above the
    // footer.
    const QRectF room(0, g.headingTop, g.width, g.footerTop - g.headingTop - g.rowHeight);
    if (image.isNull() || room.isEmpty())
        return;
    // One scale for both sides keeps the proportions, and it may enlarge the image. The image is
    // centred horizontally and placed at the top. Example: a 1000×500 image in an 800×800 space is
    // scaled by 0.8 to 800×400.
    const double scale = std::min(room.width() / image.width(), room.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRectF(QPointF(room.left() + (room.width() - size.width()) / 2, room.top()), size), image);
}

void GridPageRenderer::paintRows(QPainter& painter, int page) const {
    const Geometry& g = *g_;
    // The width follows the resolution, so the line is as thick on paper at any dpi.
    const QPen gridPen(QColor(150, 150, 150), g.dpi / 144.0);  // half a point
    painter.setFont(g.headingFont);
    const QList<QRectF> headings = g.columnRects(table_, g.headingTop, g.headingHeight);
    // Each table page repeats the headings. The fill is painted before the border so that the
    // border stays visible.
    for (int c = 0; c < headings.size(); ++c) {
        painter.fillRect(headings[c], QColor(228, 228, 228));
        painter.setPen(gridPen);
        painter.drawRect(headings[c]);
        painter.setPen(Qt::black);
        const QRectF inner = headings[c].adjusted(g.padding, 0, -g.padding, 0);
        if (inner.width() > 0)
            painter.drawText(inner, table_.columns[c].heading,
                             headingOption(table_.columns[c].alignment));
    }

    painter.setFont(g.rowFont);
    const int perPage = rowsPerPage();
    // Page p shows rows (p−1)·perPage onward, at most perPage of them; each row's y counts from
    // the page's first row.
    const int first = (page - 1) * perPage;
    const int last = std::min(static_cast<int>(table_.rows.size()), first + perPage);
    for (int r = std::max(0, first); r < last; ++r) {
        const QVariantList& values = table_.rows[r];
        const QList<QRectF> cells =
            g.columnRects(table_, g.rowsTop + (r - first) * g.rowHeight, g.rowHeight);
        for (int c = 0; c < cells.size(); ++c) {
            painter.setPen(gridPen);
            painter.drawRect(cells[c]);
            painter.setPen(Qt::black);
            // A short row shows blank cells for its missing values, with their borders still
            // drawn.
            const QString text = c < values.size() ? ListPrintValueText(values[c]) : QString();
            drawCell(painter, cells[c], text, table_.columns[c].alignment, g.padding);
        }
    }
}

int PrintGrid(QPagedPaintDevice& device, const ListPrintTable& table, const GridPrintJob& job) {
    // The renderer takes the device's page layout before painting begins, so all pages share one
    // geometry.
    const GridPageRenderer renderer(device, device.pageLayout(), table, job);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const int pages = renderer.pageCount();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && !device.newPage())
            return page - 1;
        renderer.paintPage(painter, page);
    }
    painter.end();
    return pages;
}
