#include "platform/RichTextPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>

#include "core/FailureTexts.h"
#include "core/TextTable.h"
#include "platform/PdfAttachment.h"
#include "platform/RichTextFootBand.h"
#include "platform/RichTextParagraphBorders.h"
#include "platform/RichTextRowHeights.h"
#include "platform/RichTextShapes.h"
#include "platform/RtfFootnotes.h"
#include "platform/RtfFormat.h"
#include "platform/RtfPageParts.h"

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kPdfResolution = RichTextPdfResolution;
// However tall a header and footer are, each page keeps this much room for the body, so that
// the text always moves on from page to page.
constexpr double kMinimumBodyTwips = 1440.0;
constexpr int kNotOpenedText = 259;
constexpr int kPageRefusedText = 260;
constexpr int kNotFinishedText = 261;
constexpr int kNoFileText = 262;

QString pageRefusedText(int page) {
    return PrinterFaultMessage(PrinterFault::PageRefused, page);
}

// The rule above the notes: two inches, as word processors draw it.
constexpr double kFootnoteRuleTwips = 2880.0;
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

// The notes of `source` after the text of `copy`, below a short rule, as endnotes are printed.
void appendFootnotes(QTextDocument& copy, const QTextDocument& source, double width) {
    const QList<QTextDocument*> notes = RtfFootnoteDocuments(source);
    if (notes.isEmpty())
        return;
    QTextCursor cursor(&copy);
    cursor.movePosition(QTextCursor::End);
    // The rule is drawn across the middle of its block, so the block is as wide as the rule.
    QTextBlockFormat rule;
    rule.setTopMargin(toLayoutUnits(240));
    rule.setRightMargin(width - toLayoutUnits(kFootnoteRuleTwips));
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock(rule, QTextCharFormat());
    for (const QTextDocument* note : notes) {
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertFragment(QTextDocumentFragment(note));
    }
}

// A copy of `source` laid out at the layout resolution with the given line width, and with
// pages of `pageHeight` when that is given; the body's copy also gets its notes. The document
// margin is dropped because the page margins take its place.
//
// Each change of the layout's device, margin or page size starts the layout over, and a table
// is laid out whole each time. So the copy gets an empty page size, which the layout leaves
// alone, until everything else is set; the real page size then starts the one layout, which
// goes on only as far as what is asked of it. With `shapes`, the pictures of positioned shapes
// are taken out of the text flow into it before that. `boxes` receives the copy's paragraph
// border boxes, for which room is made before that too, as for the heights of table rows.
std::unique_ptr<QTextDocument> layoutCopy(const QTextDocument& source, double width,
                                          QList<RichTextBorderBox>& boxes, double pageHeight = -1,
                                          QList<RichTextShape>* shapes = nullptr,
                                          bool withFootnotes = false) {
    std::unique_ptr<QTextDocument> copy(source.clone());
    copy->setPageSize(QSizeF(0, 0));
    if (shapes)
        *shapes = RichTextTakeShapes(*copy);
    if (withFootnotes)
        appendFootnotes(*copy, source, width);
    copy->setDocumentMargin(0);
    boxes = RichTextMakeRoomForBorders(*copy);
    copy->documentLayout()->setPaintDevice(layoutDevice());
    RichTextApplyRowHeights(*copy, layoutDevice());
    copy->setPageSize(QSizeF(width, pageHeight));
    return copy;
}

// Layout units by which a line may reach over a page's edge and still count as off the page.
constexpr double kEdgeTolerance = 0.5;

void drawDocument(QPainter& painter, const QTextDocument& document, const QRectF& clip,
                  const QList<RichTextBorderBox>& boxes) {
    QAbstractTextDocumentLayout::PaintContext context;
    // Paper is white whatever the desktop's colours are; rules take the window text colour.
    context.palette.setColor(QPalette::Text, Qt::black);
    context.palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    // Lines that only touch the page's stretch belong to the page before or after: drawn and
    // clipped here they would stay invisible in the PDF's text, where extraction finds them
    // twice. Text lines never straddle a page edge; pictures are cut by the painter's clip.
    context.clip = clip.adjusted(0, kEdgeTolerance, 0, -kEdgeTolerance);
    painter.setClipRect(clip);
    document.documentLayout()->draw(&painter, context);
    RichTextDrawBorderBoxes(painter, document, boxes, clip);
}

bool hasPageFields(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(RtfPageFieldProperty))
                return true;
    return false;
}

// A laid-out copy of `part` with its page-number fields showing `page` and `count`.
std::unique_ptr<QTextDocument> numberedCopy(const QTextDocument& part, int page, int count,
                                            double width, QList<RichTextBorderBox>& boxes) {
    std::unique_ptr<QTextDocument> copy = layoutCopy(part, width, boxes);
    struct Field {
        int position, length, kind;
    };
    QList<Field> fields;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const int kind = it.fragment().charFormat().intProperty(RtfPageFieldProperty))
                fields.append({it.fragment().position(), it.fragment().length(), kind});
    // From the end, so that earlier positions stay valid.
    for (auto field = fields.crbegin(); field != fields.crend(); ++field) {
        QTextCursor cursor(copy.get());
        cursor.setPosition(field->position + 1);
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(field->position);
        cursor.setPosition(field->position + field->length, QTextCursor::KeepAnchor);
        cursor.insertText(QString::number(field->kind == RtfPageNumber ? page : count), format);
    }
    return copy;
}

// The blocks of `document` with tab leaders.
QList<QTextBlock> blocksWithLeaders(const QTextDocument& document) {
    QList<QTextBlock> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().hasProperty(RtfTabLeadersProperty))
            blocks.append(block);
    return blocks;
}

// The layout has no tab leaders, so the space each tab spans is filled with its leader
// character afterwards. A tab goes to the first stop after where it starts.
void drawTabLeaders(QPainter& painter, const QList<QTextBlock>& blocks) {
    for (const QTextBlock& block : blocks) {
        const QString leaders = block.blockFormat().stringProperty(RtfTabLeadersProperty);
        const QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = text.indexOf(QLatin1Char('\t')); i >= 0;
             i = text.indexOf(QLatin1Char('\t'), i + 1)) {
            const QTextLine line = layout->lineForTextPosition(i);
            if (!line.isValid())
                continue;
            const double from = line.cursorToX(i);
            const double to = line.cursorToX(i + 1);
            int stop = 0;
            while (stop < tabs.size() && line.x() + tabs.at(stop).position <= from + 0.5)
                ++stop;
            if (stop >= tabs.size() || stop >= leaders.size() || leaders.at(stop) == u' ')
                continue;
            QTextCharFormat format = block.charFormat();
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().contains(block.position() + i))
                    format = it.fragment().charFormat();
            const QFont tabFont(format.font(), layoutDevice());
            const QFontMetricsF metrics(tabFont, layoutDevice());
            const double width = metrics.horizontalAdvance(leaders.at(stop));
            const int count = width > 0 ? int((to - from - width / 2) / width) : 0;
            if (count <= 0 || count > 2000)
                continue;
            // Laid out like the text, so the font is measured at the layout resolution.
            QTextLayout dots(QString(count, leaders.at(stop)), tabFont, layoutDevice());
            dots.beginLayout();
            QTextLine dotsLine = dots.createLine();
            dots.endLayout();
            painter.setPen(Qt::black);
            const QPointF origin = layout->position();
            dots.draw(&painter, QPointF(origin.x() + to - count * width - width / 4,
                                        origin.y() + line.y() + line.ascent() - dotsLine.ascent()));
        }
    }
}

// A header or footer laid out for printing.
struct PrintedPart {
    std::unique_ptr<QTextDocument> document;
    QList<QTextBlock> leaders;
    QList<RichTextBorderBox> boxes;
    QList<RichTextShape> shapes;  // drawn on each page that shows the part
    bool numbers = false;         // shows page numbers: it is laid out for each page
    double top = 0;               // on the sheet, in layout units
    double height() const { return document ? document->size().height() : 0; }
};

}  // namespace

QString PrinterFaultMessage(PrinterFault fault, int page) {
    switch (fault) {
        case PrinterFault::NotOpened:
            return GetText(kNotOpenedText);
        case PrinterFault::PageRefused:
            return GetText(kPageRefusedText) + QLatin1Char(' ') + QString::number(page);
        case PrinterFault::NotFinished:
            return GetText(kNotFinishedText);
    }
    return {};
}

struct RichTextPages::Layout {
    std::unique_ptr<QTextDocument> body;
    QList<QTextBlock> bodyLeaders;
    QList<RichTextBorderBox> bodyBoxes;
    QList<RichTextShape> bodyShapes;
    PrintedPart parts[4];    // by RtfPagePart
    bool titlePage = false;  // page 1 shows the first-page parts
    double lineWidth = 0;
    // Device pixels per layout unit.
    double scaleX = 1;
    double scaleY = 1;
    // The rest in layout units.
    QSizeF sheet;
    double left = 0;
    double bodyTop = 0;
    double bodyHeight = 0;
    // The foot band (payment slip) needs a page of its own after the text.
    bool bandPage = false;

    // The header or footer shown on `page`, or nullptr.
    const PrintedPart* shownPart(bool header, int page) const {
        const bool first = titlePage && page == 1;
        const RtfPagePart part = header ? (first ? RtfPagePart::FirstHeader : RtfPagePart::Header)
                                        : (first ? RtfPagePart::FirstFooter : RtfPagePart::Footer);
        const PrintedPart& shown = parts[int(part)];
        return shown.document ? &shown : nullptr;
    }
};

// The layout gives every page the same body height, so the body lies between the taller of
// the headers and the taller of the footers the pages show; each header ends where the body
// begins and each footer starts where it ends.
RichTextPages::RichTextPages(const QTextDocument& document, QPaintDevice* device,
                             const QSizeF& sheet, const RichTextMargins& margins)
    : d_(std::make_unique<Layout>()) {
    d_->scaleX = double(device->logicalDpiX()) / kLayoutDpi;
    d_->scaleY = double(device->logicalDpiY()) / kLayoutDpi;
    const double lineWidth = toLayoutUnits(RichTextLineWidthTwips);
    d_->sheet = QSizeF(sheet.width() / d_->scaleX, sheet.height() / d_->scaleY);
    d_->left = toLayoutUnits(margins.left);
    d_->titlePage = RtfTitlePage(document);

    QList<RtfPagePart> shown = {RtfPagePart::Header, RtfPagePart::Footer};
    if (d_->titlePage)
        shown << RtfPagePart::FirstHeader << RtfPagePart::FirstFooter;
    const auto isHeader = [](RtfPagePart part) {
        return part == RtfPagePart::Header || part == RtfPagePart::FirstHeader;
    };
    double headerHeight = 0;
    double footerHeight = 0;
    for (const RtfPagePart which : shown) {
        PrintedPart& part = d_->parts[int(which)];
        if (const QTextDocument* source = RtfPagePartDocument(document, which)) {
            part.document = layoutCopy(*source, lineWidth, part.boxes, -1, &part.shapes);
            double& height = isHeader(which) ? headerHeight : footerHeight;
            height = std::max(height, part.height());
        }
    }

    const QPointF margin(d_->left, toLayoutUnits(margins.top));
    const double headerBottom = std::max(toLayoutUnits(margins.top), headerHeight);
    const double bodyBottom =
        d_->sheet.height() - std::max(toLayoutUnits(margins.bottom), footerHeight);
    QList<RichTextShape> headerShapes, footerShapes;
    for (const RtfPagePart which : shown) {
        PrintedPart& part = d_->parts[int(which)];
        if (!part.document)
            continue;
        part.top = isHeader(which) ? headerBottom - part.height() : bodyBottom;
        RichTextPlaceShapes(part.shapes, *part.document, part.top, 0, margin);
        (isHeader(which) ? headerShapes : footerShapes) += part.shapes;
    }
    // The body keeps clear of the pictures a header or footer places in front of the text, as
    // of their text: a template made elsewhere had margins wide enough for them.
    const double middle = d_->sheet.height() / 2;
    d_->bodyTop = RichTextBodyTopBelowShapes(headerShapes, headerBottom, middle);
    d_->bodyHeight =
        std::max(RichTextBodyBottomAboveShapes(footerShapes, bodyBottom, middle) - d_->bodyTop,
                 toLayoutUnits(kMinimumBodyTwips));
    // A body of the least height pushes the footers down.
    const double footerTop = std::max(bodyBottom, d_->bodyTop + d_->bodyHeight);
    for (const RtfPagePart which : shown) {
        PrintedPart& part = d_->parts[int(which)];
        if (!part.document || isHeader(which))
            continue;
        part.top = footerTop;
        RichTextPlaceShapes(part.shapes, *part.document, part.top, 0, margin);
    }

    // With a page height the layout moves lines and pictures that would cross a page's lower
    // edge onto the next page, honours page breaks and repeats a table's heading rows.
    d_->body =
        layoutCopy(document, lineWidth, d_->bodyBoxes, d_->bodyHeight, &d_->bodyShapes, true);
    RichTextPlaceShapes(d_->bodyShapes, *d_->body, d_->bodyTop, d_->bodyHeight, margin);
    d_->lineWidth = lineWidth;
    d_->bodyLeaders = blocksWithLeaders(*d_->body);
    for (PrintedPart& part : d_->parts) {
        if (!part.document)
            continue;
        part.leaders = blocksWithLeaders(*part.document);
        part.numbers = hasPageFields(*part.document);
    }
    if (const RichTextFootBand* band = FootBandOf(document)) {
        const double bandTop = sheet.height() - band->heightMm() * device->logicalDpiY() / 25.4;
        d_->bandPage = lastPageTextBottom() > bandTop;
    }
}

RichTextPages::~RichTextPages() = default;

int RichTextPages::pageCount() const {
    return std::max(1, d_->body->pageCount());
}

bool RichTextPages::footBandHasPageOfItsOwn() const {
    return d_->bandPage;
}

double RichTextPages::lastPageTextBottom() const {
    const Layout& d = *d_;
    // Empty paragraphs at the end print nothing (an RTF file's last \\par leaves one).
    QTextBlock last = d.body->lastBlock();
    while (last.previous().isValid() && last.length() <= 1 && !QTextCursor(last).currentTable())
        last = last.previous();
    const double bottom = d.body->documentLayout()->blockBoundingRect(last).bottom();
    const double onLastPage = bottom - (pageCount() - 1) * d.bodyHeight;
    return (d.bodyTop + std::max(0.0, onLastPage)) * d.scaleY;
}

void RichTextPages::drawPage(QPainter& painter, int page) const {
    const Layout& d = *d_;
    const PrintedPart* header = d.shownPart(true, page);
    const PrintedPart* footer = d.shownPart(false, page);
    QList<RichTextShape> shapes = d.bodyShapes;
    for (const PrintedPart* part : {header, footer})
        if (part)
            shapes += part->shapes;
    painter.save();
    painter.scale(d.scaleX, d.scaleY);
    RichTextDrawShapes(painter, shapes, page, true);
    // Horizontally the whole sheet stays visible, so that a table wider than the line width or
    // a negative indent is still printed; vertically only this page's stretch of the body.
    const double pageTop = (page - 1) * d.bodyHeight;
    painter.save();
    painter.translate(d.left, d.bodyTop - pageTop);
    drawDocument(painter, *d.body, QRectF(-d.left, pageTop, d.sheet.width(), d.bodyHeight),
                 d.bodyBoxes);
    drawTabLeaders(painter, d.bodyLeaders);
    painter.restore();

    for (const PrintedPart* part : {header, footer}) {
        if (!part)
            continue;
        std::unique_ptr<QTextDocument> numbered;
        QList<RichTextBorderBox> numberedBoxes;
        if (part->numbers)
            numbered = numberedCopy(*part->document, page, pageCount() + (d.bandPage ? 1 : 0),
                                    d.lineWidth, numberedBoxes);
        const QTextDocument& shown = numbered ? *numbered : *part->document;
        painter.save();
        painter.translate(d.left, part->top);
        drawDocument(painter, shown, QRectF(-d.left, 0, d.sheet.width(), shown.size().height()),
                     numbered ? numberedBoxes : part->boxes);
        drawTabLeaders(painter, numbered ? blocksWithLeaders(shown) : part->leaders);
        painter.restore();
    }
    RichTextDrawShapes(painter, shapes, page, false);
    painter.restore();
}

bool PrintRichText(const QTextDocument& document, QPagedPaintDevice& device,
                   const RichTextMargins& margins, QString* error) {
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // Qt would leave such a printer's job begun for good: it could then not be given a file.
    if (const auto* printer = dynamic_cast<const QPrinter*>(&device);
        printer && printer->outputFormat() == QPrinter::PdfFormat &&
        printer->outputFileName().isEmpty())
        return fail(GetText(kNoFileText));
    QPainter painter;
    if (!painter.begin(&device))
        return fail(GetText(kNotOpenedText));

    const int dpi = device.logicalDpiX();
    const QPageLayout page = device.pageLayout();
    // The painter's origin lies at the device's own page margin (none in full-page mode);
    // moving back by it measures everything from the sheet's edge.
    const QPointF origin = page.paintRectPixels(dpi).topLeft();
    const RichTextPages pages(document, &device, page.fullRectPixels(dpi).size(), margins);
    for (int p = 1; p <= pages.pageCount(); ++p) {
        if (p > 1 && !device.newPage()) {
            painter.end();
            return fail(pageRefusedText(p));
        }
        painter.save();
        painter.translate(-origin);
        pages.drawPage(painter, p);
        painter.restore();
    }
    if (const RichTextFootBand* band = FootBandOf(document)) {
        const QSizeF sheet = page.fullRectPixels(dpi).size();
        const double height = band->heightMm() * device.logicalDpiY() / 25.4;
        const QRectF area(0, sheet.height() - height, sheet.width(), height);
        if (pages.footBandHasPageOfItsOwn() && !device.newPage()) {
            painter.end();
            return fail(pageRefusedText(pages.pageCount() + 1));
        }
        painter.save();
        painter.translate(-origin);
        // Over the footer and the margin: the band is a slip of its own.
        painter.fillRect(area, Qt::white);
        band->draw(painter, area);
        painter.restore();
    }
    if (!painter.end())
        return fail(GetText(kNotFinishedText));
    return true;
}

struct RichTextPdfBook::Writer {
    QSaveFile file;
    std::unique_ptr<QPdfWriter> pdf;
    QPainter painter;
    QString failure;  // the message of the first failure; the book is of no use after it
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
        if (d_ && d_->failure.isEmpty())
            d_->failure = FileNotWrittenMessage(path_, reason);
        if (error)
            *error = d_ ? d_->failure : FileNotWrittenMessage(path_, reason);
        return false;
    };
    // The book is of no use after a failure; each later call gives the first reason again.
    if (d_ && !d_->failure.isEmpty())
        return fail(d_->failure);
    if (!d_) {
        d_ = std::make_unique<Writer>(path_);
        if (!d_->file.open(QIODevice::WriteOnly))
            return fail(d_->file.errorString());
        d_->pdf = std::make_unique<QPdfWriter>(&d_->file);
        d_->pdf->setResolution(kPdfResolution);
        d_->pdf->setPageSize(QPageSize(QPageSize::A4));
        d_->pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!d_->painter.begin(d_->pdf.get()))
            return fail(GetText(kNotOpenedText));
    }
    const int dpi = d_->pdf->logicalDpiX();
    const RichTextPages pages(document, d_->pdf.get(),
                              d_->pdf->pageLayout().fullRectPixels(dpi).size(), margins);
    for (int p = 1; p <= pages.pageCount(); ++p) {
        if (pages_ > 0 && !d_->pdf->newPage())
            return fail(pageRefusedText(pages_ + 1));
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
    if (!d_->failure.isEmpty()) {
        if (error)
            *error = d_->failure;
        return false;
    }
    d_->painter.end();
    d_->pdf.reset();
    if (!d_->file.commit()) {
        if (error)
            *error = FileNotWrittenMessage(path_, d_->file.errorString());
        return false;
    }
    return true;
}

bool WriteRichTextPdf(const QTextDocument& document, const QString& path, QString* error) {
    QSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = FileNotWrittenMessage(path, reason);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // A document with an attachment becomes a PDF/A-3: Qt writes PDF/A-1b (metadata, output
    // intent, embedded fonts), the attachment is added afterwards.
    const PdfAttachment* attachment = PdfAttachmentOf(document);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(attachment ? static_cast<QIODevice*>(&buffer) : &file);
        writer.setResolution(kPdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        if (attachment)
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        QString printError;
        if (!PrintRichText(document, writer, RichTextMargins(), &printError)) {
            file.cancelWriting();
            return fail(printError);
        }
    }
    if (attachment) {
        QString embedError;
        const QByteArray hybrid = EmbedInPdf(buffer.data(), *attachment, &embedError);
        if (hybrid.isEmpty() || file.write(hybrid) != hybrid.size()) {
            file.cancelWriting();
            return fail(embedError.isEmpty() ? file.errorString() : embedError);
        }
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
