#pragma once

#include <QSizeF>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

// Page margins of printed documents in twips, measured from the edge of the sheet.
struct RichTextMargins {
    int left = 850;
    int top = 567;
    int right = 567;
    int bottom = 1120;
};

// PDFs written here have one device pixel per twip, so every margin is exact.
inline constexpr int RichTextPdfResolution = 1440;

// What went wrong with a printer, told in the interface language; `page` for a refused page.
enum class PrinterFault { NotOpened, PageRefused, NotFinished };
QString PrinterFaultMessage(PrinterFault fault, int page = 0);

// The editor's line width: text is wrapped at 10000 twips whatever the paper.
inline constexpr int RichTextLineWidthTwips = 10000;

// A document laid out on sheets of one size at one device resolution. The layout works on a
// copy, so the caller's document (the editor's) keeps its own layout and screen metrics.
//
// The body is wrapped at RichTextLineWidthTwips and starts at the left margin. The RTF header
// (if any) is drawn on every page in the top margin, ending where the body begins; the footer
// in the bottom margin, starting where the body ends. A document with a title page
// (RtfPageParts.h) shows its first-page header and footer, or none, on page 1 instead. A header
// or footer taller than its margin pushes the body back rather than overlapping it; as every
// page has the same body area, the taller of the two headers (footers) sets it. A table's
// heading rows (QTextTableFormat::headerRowCount) are repeated at the top of each page the
// table runs over. Pictures of shapes placed relative to
// the page, the margin or their paragraph are drawn at that place (RichTextShapes.h).
class RichTextPages {
public:
    // `device` gives the resolution (a printer, PDF writer or image); the text is laid out at
    // screen resolution, as the editor shows it, and scaled to the device when drawn.
    // `sheet` is the size of the whole sheet in device pixels.
    RichTextPages(const QTextDocument& document, QPaintDevice* device, const QSizeF& sheet,
                  const RichTextMargins& margins = {});
    ~RichTextPages();
    RichTextPages(const RichTextPages&) = delete;
    RichTextPages& operator=(const RichTextPages&) = delete;

    int pageCount() const;  // at least 1: an empty document prints one blank page
    // Whether the document's foot band does not fit under the text of the last page and takes
    // a page of its own after it. Page numbers count that page.
    bool footBandHasPageOfItsOwn() const;
    // Paints page `page` (1 = first) with the painter's origin at the sheet's top left corner.
    void drawPage(QPainter& painter, int page) const;
    // Where the body text ends on the last page, in device pixels from the sheet's top; empty
    // paragraphs at the end do not count.
    double lastPageTextBottom() const;

private:
    struct Layout;
    std::unique_ptr<Layout> d_;
};

// Lays `document` out page by page on `device` (a printer or a PDF writer) and prints every
// page, and the document's foot band (platform/RichTextFootBand.h) at the foot of the last
// page or, when the text reaches into it, of a page of its own. The margins are measured from the
// sheet's edge whatever page margins or full-page mode the device has: the painter is moved back by
// the device's own top-left margin. Returns false with an error text in the interface language
// when the device cannot be painted on (also a printer that writes PDF but has no file) or
// refuses a new page.
bool PrintRichText(const QTextDocument& document, QPagedPaintDevice& device,
                   const RichTextMargins& margins, QString* error);

// Several documents in one A4 PDF file, each starting on a new sheet and laid out as printing
// lays it out (a mail merge's letters). Nothing is written to `path` until finish() succeeds;
// a book destroyed without finish() leaves an existing file as it was.
class RichTextPdfBook {
public:
    explicit RichTextPdfBook(const QString& path);
    ~RichTextPdfBook();
    RichTextPdfBook(const RichTextPdfBook&) = delete;
    RichTextPdfBook& operator=(const RichTextPdfBook&) = delete;

    // Adds `document` after the documents added before. False with an error text when the
    // file cannot be opened or the writer refuses a page; the book is then of no use.
    bool add(const QTextDocument& document, const RichTextMargins& margins, QString* error);
    int pageCount() const { return pages_; }
    // Completes the file and puts it in place. An empty book writes one blank page.
    bool finish(QString* error);

private:
    struct Writer;
    std::unique_ptr<Writer> d_;
    QString path_;
    int pages_ = 0;
};

// Writes `document` as an A4 PDF file with the same layout as printing, at 1440 dpi so that
// one twip is one device pixel. The file is replaced only when it was written completely.
// A document with a PdfAttachment (platform/PdfAttachment.h) is written as PDF/A-3b carrying
// it.
// Returns false with an error text (e.g. the folder is not writable).
bool WriteRichTextPdf(const QTextDocument& document, const QString& path, QString* error);
