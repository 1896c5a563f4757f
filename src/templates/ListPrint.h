#pragma once

#include <QDateTime>
#include <QFont>
#include <QPageLayout>
#include <QString>

class QTextLayout;

class QPagedPaintDevice;
class QPaintDevice;

// The page set-up shared by every list printout: orientation, margins, the page header
// (title, a run of blanks, "Seite" and the page number ending at the right margin) and the
// footer "Printed <date> <time>".

enum class ListOrientation { Unchanged, Portrait, Landscape };

// "quer"/"landscape" and "hoch"/"portrait" (letter case and surrounding blanks ignored);
// any other word leaves the orientation as it is.
ListOrientation ListOrientationFromWord(const QString& word);

// Margins of a list page: top 15 mm, bottom 10 mm, left 15 mm, right 15 mm in landscape and
// 5 mm in portrait; with the U.S. measurement system ("1") the same margins in inches (0.59,
// 0.393, 0.59, 0.59 or 0.197).
struct ListPageMargins {
    QPageLayout::Unit unit = QPageLayout::Millimeter;
    QMarginsF margins;  // left, top, right, bottom in `unit`
};
ListPageMargins ListMarginsFor(QPageLayout::Orientation orientation,
                               const QString& measurementSystem);

// The complete layout of a list page on the given paper.
QPageLayout ListPageLayout(const QPageSize& paper, QPageLayout::Orientation orientation,
                           const QString& measurementSystem);

// Applies the list page set-up to a printer or PDF writer, keeping its paper. Unchanged keeps
// the device's orientation. `measurementSystem` is the locale's "0" (metric) or "1" (U.S.).
void PrepareListPrint(QPagedPaintDevice& device, ListOrientation orientation,
                      const QString& measurementSystem);
// Same with the program's locale.
void PrepareListPrint(QPagedPaintDevice& device, ListOrientation orientation);

// The font of the page header: Arial, bold, in the given size.
QFont ListHeaderFont(int pointSize = 10);

// Lays `layout` out in lines of `width` device pixels, one under the other, wrapping between
// words and inside a word wider than the line, as list printouts wrap a heading or a line that
// does not fit. Returns the number of lines (at least 1).
int LayOutWrapped(QTextLayout& layout, double width);

// Widths in centimetres that decide the run of blanks in the page header.
struct ListHeaderMeasures {
    double pageWidthCm = 0;   // paper width in the printed orientation
    double marginsCm = 0;     // left plus right margin
    double titleCm = 0;       // the title in the header font
    double pageNumberCm = 0;  // "Seite 99" in the header font
    double blankCm = 0;       // one blank in the header font
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The number of blanks between title and page number: the free width of the line divided by
// the width of one blank, rounded, at least 1. The page width counts as at least 21 cm in
// portrait and 27.9 cm in landscape.
int ListHeaderBlankCount(const ListHeaderMeasures& m);

// Measures title, "Seite 99" and a blank in `font` on `device` (a 1200 dpi image when null)
// against `layout` and returns the run of blanks.
QString ListHeaderSpacer(const QString& title, const QFont& font, const QPageLayout& layout,
                         const QPaintDevice* device = nullptr);

// "<title><spacer>Seite <page>" with text 827 of the current language.
QString ListPageHeader(const QString& title, const QString& spacer, int page);
// "Printed <date> <time>", the date in the user's date order.
QString ListPageFooter(const QDateTime& printedAt);
