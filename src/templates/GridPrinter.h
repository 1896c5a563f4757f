#pragma once

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

#include "templates/ListPrintTable.h"

class QPagedPaintDevice;

// What a list printout shows besides its rows.
struct GridPrintJob {
    QString title;            // the page header's title: the report title or the grid's caption
    int headerFontSize = 10;  // the size given to the page set-up
    QDateTime printedAt = QDateTime::currentDateTime();
    // The rows' font: Arial 8, regular, as the grids show their rows; only the headings are bold.
    QFont rowFont = defaultRowFont();
    // Pictures printed after the rows (a report's charts), each on a page of its own under
    // the same header and footer, scaled to the room between them with their proportions.
    QList<QImage> figures;

    static QFont defaultRowFont();
};

class QPaintDevice;
class QPainter;
class QPageLayout;

// Lays a table out on pages and paints one page at a time: on every page the header (title,
// blanks, "Seite" and page number), the column headings in 10 point bold, as many rows as fit
// and the footer "Printed <date> <time>". Columns keep their widths in twips; whatever lies
// beyond the right margin is cut off. A heading wider than its column wraps (between words,
// or inside a word longer than the column), and the heading strip grows to the tallest one,
// so no heading is cut; a value too long for its cell ends in "…". Sizes are taken from `device`
// (its resolution and font metrics) and `layout`; a page is painted with the origin at the top left
// of the printable area, as printers and PDF writers place it.
class GridPageRenderer {
public:
    GridPageRenderer(const QPaintDevice& device, const QPageLayout& layout,
                     const ListPrintTable& table, const GridPrintJob& job);
    ~GridPageRenderer();
    GridPageRenderer(const GridPageRenderer&) = delete;
    GridPageRenderer& operator=(const GridPageRenderer&) = delete;

    int rowsPerPage() const;
    // The table's pages (an empty table still prints one page with its headings), then one
    // page per figure.
    int pageCount() const;
    // The strip of the column headings, the same on every page (device pixels).
    QRectF headingArea() const;
    // Paints page `page` (1 = first).
    void paintPage(QPainter& painter, int page) const;

private:
    void paintRows(QPainter& painter, int page) const;
    void paintFigure(QPainter& painter, const QImage& image) const;

    struct Geometry;
    const ListPrintTable& table_;
    const GridPrintJob& job_;
    std::unique_ptr<Geometry> g_;
    QString spacer_;
};

// Prints `table` on `device` (a printer or PDF writer already set up with PrepareListPrint),
// page by page with GridPageRenderer. Returns the number of pages printed, 0 when the device
// could not be opened for painting.
int PrintGrid(QPagedPaintDevice& device, const ListPrintTable& table, const GridPrintJob& job);
