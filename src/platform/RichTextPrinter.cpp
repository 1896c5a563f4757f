#include "platform/RichTextPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <algorithm>

#include "platform/RtfPageParts.h"

namespace {

constexpr double kTwipsPerInch = 1440.0;
// A PDF at this resolution has one device pixel per twip, so every margin is exact.
constexpr int kPdfResolution = 1440;
// However tall a header and footer are, each page keeps this much room for the body, so that
// the text always moves on from page to page.
constexpr double kMinimumBodyTwips = 1440.0;
// Lengths in a QTextDocument (indents, spacing, tab stops, column widths, pictures) are in
// units of 1/96 inch. Qt's layout scales fonts to a paint device but not those lengths, so
// the document is laid out at this resolution, as the editor shows it, and the painter
// scales the laid-out pages to the device.
constexpr int kLayoutDpi = 96;

double toLayoutUnits(double twips) {
    return twips * kLayoutDpi / kTwipsPerInch;
}

// A paint device of exactly kLayoutDpi, so that fonts are measured at the layout resolution
// whatever screen the program runs on.
QPaintDevice* layoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// A copy of `source` laid out at the layout resolution with the given line width. The
// document margin is dropped because the page margins take its place.
std::unique_ptr<QTextDocument> layoutCopy(const QTextDocument& source, double width) {
    std::unique_ptr<QTextDocument> copy(source.clone());
    copy->documentLayout()->setPaintDevice(layoutDevice());
    copy->setDocumentMargin(0);
    copy->setTextWidth(width);
    return copy;
}

void drawDocument(QPainter& painter, const QTextDocument& document, const QRectF& clip) {
    QAbstractTextDocumentLayout::PaintContext context;
    // Paper is white whatever the desktop's colours are.
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = clip;
    painter.setClipRect(clip);
    document.documentLayout()->draw(&painter, context);
}

}  // namespace

struct RichTextPages::Layout {
    std::unique_ptr<QTextDocument> body;
    std::unique_ptr<QTextDocument> header;
    std::unique_ptr<QTextDocument> footer;
    // Device pixels per layout unit.
    double scaleX = 1;
    double scaleY = 1;
    // The rest in layout units.
    QSizeF sheet;
    double left = 0;
    double bodyTop = 0;
    double bodyHeight = 0;
    double headerTop = 0;
    double footerTop = 0;
};

RichTextPages::RichTextPages(const QTextDocument& document, QPaintDevice* device,
                             const QSizeF& sheet, const RichTextMargins& margins)
    : d_(std::make_unique<Layout>()) {
    d_->scaleX = double(device->logicalDpiX()) / kLayoutDpi;
    d_->scaleY = double(device->logicalDpiY()) / kLayoutDpi;
    const double lineWidth = toLayoutUnits(RichTextLineWidthTwips);
    d_->sheet = QSizeF(sheet.width() / d_->scaleX, sheet.height() / d_->scaleY);
    d_->left = toLayoutUnits(margins.left);

    double headerHeight = 0;
    if (const QTextDocument* header = RtfPagePartDocument(document, RtfPagePart::Header)) {
        d_->header = layoutCopy(*header, lineWidth);
        headerHeight = d_->header->size().height();
    }
    double footerHeight = 0;
    if (const QTextDocument* footer = RtfPagePartDocument(document, RtfPagePart::Footer)) {
        d_->footer = layoutCopy(*footer, lineWidth);
        footerHeight = d_->footer->size().height();
    }

    d_->bodyTop = std::max(toLayoutUnits(margins.top), headerHeight);
    const double bodyBottom =
        d_->sheet.height() - std::max(toLayoutUnits(margins.bottom), footerHeight);
    d_->bodyHeight = std::max(bodyBottom - d_->bodyTop, toLayoutUnits(kMinimumBodyTwips));
    d_->headerTop = d_->bodyTop - headerHeight;
    d_->footerTop = d_->bodyTop + d_->bodyHeight;

    d_->body = layoutCopy(document, lineWidth);
    // With a page height the layout moves lines and pictures that would cross a page's lower
    // edge onto the next page, and honours page breaks.
    d_->body->setPageSize(QSizeF(lineWidth, d_->bodyHeight));
}

RichTextPages::~RichTextPages() = default;

int RichTextPages::pageCount() const {
    return std::max(1, d_->body->pageCount());
}

void RichTextPages::drawPage(QPainter& painter, int page) const {
    const Layout& d = *d_;
    painter.save();
    painter.scale(d.scaleX, d.scaleY);
    // Horizontally the whole sheet stays visible, so that a table wider than the line width or
    // a negative indent is still printed; vertically only this page's stretch of the body.
    const double pageTop = (page - 1) * d.bodyHeight;
    painter.save();
    painter.translate(d.left, d.bodyTop - pageTop);
    drawDocument(painter, *d.body, QRectF(-d.left, pageTop, d.sheet.width(), d.bodyHeight));
    painter.restore();

    const auto drawPart = [&](const std::unique_ptr<QTextDocument>& part, double top) {
        if (!part)
            return;
        painter.save();
        painter.translate(d.left, top);
        drawDocument(painter, *part, QRectF(-d.left, 0, d.sheet.width(), part->size().height()));
        painter.restore();
    };
    drawPart(d.header, d.headerTop);
    drawPart(d.footer, d.footerTop);
    painter.restore();
}

bool PrintRichText(const QTextDocument& document, QPagedPaintDevice& device,
                   const RichTextMargins& margins, QString* error) {
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QPainter painter;
    if (!painter.begin(&device))
        return fail(QStringLiteral("The printer could not be opened for printing."));

    const int dpi = device.logicalDpiX();
    const QPageLayout page = device.pageLayout();
    // The painter's origin lies at the device's own page margin (none in full-page mode);
    // moving back by it measures everything from the sheet's edge.
    const QPointF origin = page.paintRectPixels(dpi).topLeft();
    const RichTextPages pages(document, &device, page.fullRectPixels(dpi).size(), margins);
    for (int p = 1; p <= pages.pageCount(); ++p) {
        if (p > 1 && !device.newPage()) {
            painter.end();
            return fail(QStringLiteral("The printer did not accept page %1.").arg(p));
        }
        painter.save();
        painter.translate(-origin);
        pages.drawPage(painter, p);
        painter.restore();
    }
    if (!painter.end())
        return fail(QStringLiteral("The printer could not finish the print job."));
    return true;
}

struct RichTextPdfBook::Writer {
    QSaveFile file;
    std::unique_ptr<QPdfWriter> pdf;
    QPainter painter;
    bool failed = false;
    explicit Writer(const QString& path) : file(path) {}
};

RichTextPdfBook::RichTextPdfBook(const QString& path) : path_(path) {}

RichTextPdfBook::~RichTextPdfBook() {
    if (d_ && d_->painter.isActive())
        d_->painter.end();
    if (d_)
        d_->file.cancelWriting();
}

bool RichTextPdfBook::add(const QTextDocument& document, const RichTextMargins& margins,
                          QString* error) {
    const auto fail = [this, error](const QString& reason) {
        if (d_)
            d_->failed = true;
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path_, reason);
        return false;
    };
    if (d_ && d_->failed)
        return fail(QStringLiteral("an earlier page failed"));
    if (!d_) {
        d_ = std::make_unique<Writer>(path_);
        if (!d_->file.open(QIODevice::WriteOnly))
            return fail(d_->file.errorString());
        d_->pdf = std::make_unique<QPdfWriter>(&d_->file);
        d_->pdf->setResolution(kPdfResolution);
        d_->pdf->setPageSize(QPageSize(QPageSize::A4));
        d_->pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!d_->painter.begin(d_->pdf.get()))
            return fail(QStringLiteral("the PDF writer could not be opened"));
    }
    const int dpi = d_->pdf->logicalDpiX();
    const RichTextPages pages(document, d_->pdf.get(),
                              d_->pdf->pageLayout().fullRectPixels(dpi).size(), margins);
    for (int p = 1; p <= pages.pageCount(); ++p) {
        if (pages_ > 0 && !d_->pdf->newPage())
            return fail(QStringLiteral("page %1 was refused").arg(pages_ + 1));
        pages.drawPage(d_->painter, p);
        ++pages_;
    }
    return true;
}

bool RichTextPdfBook::finish(QString* error) {
    if (!d_) {
        QTextDocument blank;
        if (!add(blank, RichTextMargins(), error))
            return false;
    }
    if (d_->failed)
        return false;
    d_->painter.end();
    d_->pdf.reset();
    if (!d_->file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path_, d_->file.errorString());
        return false;
    }
    return true;
}

bool WriteRichTextPdf(const QTextDocument& document, const QString& path, QString* error) {
    QSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, reason);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        QString printError;
        if (!PrintRichText(document, writer, RichTextMargins(), &printError)) {
            file.cancelWriting();
            return fail(printError);
        }
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
