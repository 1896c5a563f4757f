/*
 * Tests rich-text printing. RichTextPages lays a QTextDocument out on A4 pages and draws a chosen
 * page; the helpers render it at 144 dpi onto a white QImage and measure where the ink lands,
 * converting twips to pixels. Most layout tests read RTF with RtfReader and run twice: directly,
 * and after RtfWriter wrote the document and RtfReader read it again, so the writer must keep what
 * the reader understood. The expected positions assume a body 850 twips from the left edge and 567
 * from the top, and a footer area starting 1120 twips above the foot. Other tests count the pages
 * of PDFs from WriteRichTextPdf, print through PrintDocumentCopies, ChoosePrinterSetup and
 * PrintRichText with scripted dialogs, and run the converter program.
 */
#include <QtTest>

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "core/ProgramState.h"
#include "platform/RichTextFootBand.h"
#include "platform/RichTextPrinter.h"
#include "platform/RtfPageParts.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "support/ModalDialogs.h"
#include "support/PdfPages.h"
#include "support/RtfCorpus.h"
#include "support/ScriptedDialogs.h"
#include "templates/ui/DocumentPrinting.h"

namespace {

// At 144 dpi one twip is 144 / 1440 = 0.1 pixel, so the 850-twip margin is 85 pixels.
constexpr int kDpi = 144;
// 210 / 25.4 × 144 = 1190.55 rounds to 1191 pixels wide; 297 / 25.4 × 144 = 1683.8 rounds to 1684
// pixels high.
const QSize kA4At144Dpi(qRound(210 / 25.4 * kDpi), qRound(297 / 25.4 * kDpi));

// 1440 twips make an inch, so 567 twips give 567 × 144 / 1440 = 56.7 pixels.
double twipsToPixels(double twips) {
    return twips * kDpi / 1440.0;
}

QImage blankSheet() {
    QImage sheet(kA4At144Dpi, QImage::Format_RGB32);
    // 144 / 0.0254 = 5669.3 rounds to 5669 dots per metre, so painting on the image works at 144
    // dpi and twips convert as above.
    const int dotsPerMeter = qRound(kDpi / 0.0254);
    sheet.setDotsPerMeterX(dotsPerMeter);
    sheet.setDotsPerMeterY(dotsPerMeter);
    sheet.fill(Qt::white);
    return sheet;
}

// The smallest rectangle holding every pixel that is not white, within `area`.
QRect inkedArea(const QImage& image, const QRect& area) {
    QRect inked;
    // A pixel counts as ink when its grey value is below 128; the result is an empty QRect when
    // nothing is inked. The scan line is read as QRgb, which fits the RGB32 sheets used here.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(line[x]) < 128)
                inked |= QRect(x, y, 1, 1);
    }
    return inked;
}

// A solid black picture of `size` document units, placed at the cursor.
void insertBlackPicture(QTextDocument& document, QTextCursor& cursor, const QString& name,
                        QSize size) {
    // The picture has as many pixels as document units, so its printed size shows only how the
    // printer scales document units.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // Registered under `name`, so that the image format finds it by that name.
    document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    cursor.insertImage(format);
}

// Paragraphs are numbered from 1; a block is inserted only before the second and later ones, so
// there is no leading empty paragraph, and 0 leaves the document empty.
void fillParagraphs(QTextDocument& document, int paragraphs) {
    QTextCursor cursor(&document);
    for (int i = 1; i <= paragraphs; ++i) {
        if (i > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Zeile %1 des Dokuments").arg(i));
    }
}

// Gives an empty array when the file cannot be opened, which pdfPageCount turns into -1.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of a PDF file: its page objects, or -1 when the file is not a complete PDF.
int pdfPageCount(const QString& path) {
    const QByteArray pdf = readAll(path);
    // A file cut short lacks the closing %%EOF; trimmed() allows a line break after it.
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        return -1;
    // The lookahead keeps /Type /Pages, the page tree, from counting as a page. Latin-1 maps every
    // byte to one character, so binary streams do not disturb the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// A PDF printer that sends every print job to a file of its own (job1.pdf, job2.pdf, ...),
// so that separate jobs can be told apart from one job with several copies. A painter asks
// its device for the paint engine once per begin, that is once per job.
class PdfFilePerJobPrinter : public QPrinter {
public:
    explicit PdfFilePerJobPrinter(const QString& folder) : folder_(folder) {
        setOutputFormat(QPrinter::PdfFormat);
        setPageSize(QPageSize(QPageSize::A4));
        // A file is chosen, so that printing does not ask for one.
        setOutputFileName(QDir(folder_).filePath(QStringLiteral("job0.pdf")));
    }
    // paintEngine is const, so a const_cast is needed to count the job and rename the output
    // before the engine is handed out. Because jobs_ is incremented first, the first job writes
    // job1.pdf.
    QPaintEngine* paintEngine() const override {
        auto* self = const_cast<PdfFilePerJobPrinter*>(this);
        self->setOutputFileName(
            QDir(folder_).filePath(QStringLiteral("job%1.pdf").arg(++self->jobs_)));
        return QPrinter::paintEngine();
    }
    int jobs() const { return jobs_; }

private:
    QString folder_;
    // The number of paintEngine calls so far, that is of jobs begun.
    int jobs_ = 0;
};

// Page `page` of `rtf` as printed at kDpi; with `roundTrip` after writing and reading it again.
QImage printedPage(const QByteArray& rtf, bool roundTrip = false, int page = 1) {
    // With `roundTrip`, the writer's output is read back into the same document.
    QTextDocument document;
    RtfReader::read(rtf, &document);
    if (roundTrip)
        RtfReader::read(RtfWriter::write(document), &document);
    QImage sheet = blankSheet();
    // RichTextPages lays out for the sheet's device and size; pages are numbered from 1.
    const RichTextPages pages(document, &sheet, sheet.size());
    QPainter painter(&sheet);
    pages.drawPage(painter, page);
    return sheet;
}

// Horizontal lines at least `length` pixels long (runs of such pixel rows count once), and
// whether any pixel is tinted red (borders are black and grey only).
struct Ink {
    int lines = 0;
    bool tinted = false;
};

// A pixel row whose dark pixels reach `length` is a line row, and inLine makes a run of such rows
// count once: a border 2 pixels thick is one line. A pixel is tinted when its red exceeds its blue
// by more than 40, as the table colour 255/100/100 does.
Ink inkOf(const QImage& image, int length) {
    Ink ink;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int dark = 0;
        for (int x = 0; x < image.width(); ++x) {
            const int gray = qGray(line[x]);
            dark += gray < 128;
            ink.tinted = ink.tinted || qRed(line[x]) > qBlue(line[x]) + 40;
        }
        if (dark >= length && !inLine)
            ++ink.lines;
        inLine = dark >= length;
    }
    return ink;
}

// A solid picture of `colour` in RTF, `twips` in size.
QByteArray solidPicture(const QColor& colour, const QSize& twips) {
    // The image has only 4 by 2 pixels; its printed size comes from the picwgoal and pichgoal
    // twips, and its PNG bytes go into the RTF as hex.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\pict\\pngblip\\picwgoal" + QByteArray::number(twips.width()) + "\\pichgoal" +
           QByteArray::number(twips.height()) + " " + png.toHex() + "}";
}

// A shape with the position words `words` holding a blue picture.
QByteArray blueShape(const QByteArray& words) {
    // The picture asks for 600 by 300 twips, but the tests expect the shape's left, top, right and
    // bottom words to set the printed size.
    return "{\\shp{\\*\\shpinst" + words + "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv " +
           solidPicture(Qt::blue, QSize(600, 300)) + "}}}}";
}

// Pure blue passes; black and white fail, since each misses one of the bounds.
bool isBlue(QRgb pixel) {
    return qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

// The smallest rectangle holding every blue pixel of `image`.
QRect blueArea(const QImage& image) {
    QRect blue;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (isBlue(line[x]))
                blue |= QRect(x, y, 1, 1);
    }
    return blue;
}

// Whether there are dark pixels that are not blue (text) within `area`.
bool hasTextIn(const QImage& image, const QRect& area) {
    // Pure blue has a grey value of about 40, below 100, which is why blue pixels must be excluded
    // here; `area` must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100 && !isBlue(image.pixel(x, y)))
                return true;
    return false;
}

// TEST_PROGRAM_DIR is a string literal, joined to the program name at compile time.
QString converter() {
    return QStringLiteral(TEST_PROGRAM_DIR "/bilanzo-rtf");
}

}  // namespace

class TestRichTextPrinter : public QObject {
    Q_OBJECT

private slots:
    void pdfHasOnePageForEachStretchOfText_data();
    void pdfHasOnePageForEachStretchOfText();
    void pdfToUnwritableFolderGivesError();
    void marginsAndLineWidthAreMeasuredFromTheSheetEdge();
    void headerAndFooterAreDrawnInTheMarginsOfEveryPage();
    void tablesDrawTheirBordersAndShadingOnly_data();
    void tablesDrawTheirBordersAndShadingOnly();
    void tableRowsTakeTheirHeightPlaceAndAlignment_data();
    void tableRowsTakeTheirHeightPlaceAndAlignment();
    void paragraphBordersShareOneBox_data();
    void paragraphBordersShareOneBox();
    void tabsEndAtTheirStopsWithTheirLeaders_data();
    void tabsEndAtTheirStopsWithTheirLeaders();
    void pageFieldsShowThePageAndTheCount_data();
    void pageFieldsShowThePageAndTheCount();
    void firstPageHasItsOwnHeaderAndFooter_data();
    void firstPageHasItsOwnHeaderAndFooter();
    void tableHeadingRowRepeatsOnEveryPage();
    void footnotesArePrintedAfterTheText();
    void shapesArePrintedWhereTheirPositionSays_data();
    void shapesArePrintedWhereTheirPositionSays();
    void bodyKeepsClearOfHeaderAndFooterPictures_data();
    void bodyKeepsClearOfHeaderAndFooterPictures();
    void everyCopyIsAPrintJobOfItsOwn_data();
    void everyCopyIsAPrintJobOfItsOwn();
    void failedPrintJobShowsItsErrorOnce();
    void printerSetupGivesTheChosenCopies();
    void printingToAFileNeedsNoPrinter_data();
    void printingToAFileNeedsNoPrinter();
    void pdfPrinterWithoutFileIsRefusedUntilItHasOne();
    void converterWritesPdf();
    void converterRefusesNonRtfInput();
    void pdfTextHasEveryLineOnce();
    void pageCountCountsThePageOfTheFootBand_data();
    void pageCountCountsThePageOfTheFootBand();
};

void TestRichTextPrinter::pdfHasOnePageForEachStretchOfText_data() {
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<bool>("pageBreak");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<int>("maxPages");
    // Even an empty document gives one page.
    QTest::newRow("empty document") << 0 << false << 1 << 1;
    QTest::newRow("short letter") << 5 << false << 1 << 1;
    QTest::newRow("page break") << 5 << true << 2 << 2;
    // About 50 lines fit between the margins of an A4 sheet.
    QTest::newRow("200 paragraphs") << 200 << false << 3 << 6;
}

void TestRichTextPrinter::pdfHasOnePageForEachStretchOfText() {
    QFETCH(int, paragraphs);
    QFETCH(bool, pageBreak);
    QFETCH(int, minPages);
    QFETCH(int, maxPages);
    QTextDocument document;
    fillParagraphs(document, paragraphs);
    if (pageBreak) {
        // Block 2 is the third paragraph, so the break gives two lines on page 1 and three on page
        // 2.
        QTextCursor cursor(document.findBlockByNumber(2));
        QTextBlockFormat format = cursor.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QString error;
    QVERIFY2(WriteRichTextPdf(document, path, &error), qPrintable(error));
    const int pages = pdfPageCount(path);
    QVERIFY2(pages >= minPages && pages <= maxPages, qPrintable(QString::number(pages)));
}

void TestRichTextPrinter::pdfToUnwritableFolderGivesError() {
    QTextDocument document(QStringLiteral("Text"));
    const QTemporaryDir dir;
    // The missing subfolder is not created: the write fails, the error names the path, and no file
    // appears.
    const QString path = dir.filePath(QStringLiteral("missing/out.pdf"));
    QString error;
    QVERIFY(!WriteRichTextPdf(document, path, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void TestRichTextPrinter::marginsAndLineWidthAreMeasuredFromTheSheetEdge() {
    QTextDocument document;
    QTextCursor cursor(&document);
    // 96 units are one inch at the 96 dpi the editor shows documents with.
    insertBlackPicture(document, cursor, QStringLiteral("ink"), QSize(96, 96));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Wort ").repeated(400));
    const QSizeF pageSizeBefore = document.pageSize();

    QImage sheet = blankSheet();
    {
        const RichTextPages pages(document, &sheet, sheet.size());
        QPainter painter(&sheet);
        pages.drawPage(painter, 1);
    }
    const QRect inked = inkedArea(sheet, sheet.rect());
    QVERIFY(!inked.isEmpty());
    // The ink must start at the body's corner: 850 twips = 85 pixels from the left and 567 twips =
    // 56.7 pixels from the top, within 2 pixels.
    QVERIFY2(qAbs(inked.left() - twipsToPixels(850)) <= 2,
             qPrintable(QString::number(inked.left())));
    QVERIFY2(qAbs(inked.top() - twipsToPixels(567)) <= 2, qPrintable(QString::number(inked.top())));
    // The text is wrapped at the line width, and fills it nearly.
    const double lineEnd = twipsToPixels(850 + RichTextLineWidthTwips);
    QVERIFY2(inked.right() <= lineEnd + 1 && inked.right() > lineEnd - twipsToPixels(1000),
             qPrintable(QString::number(inked.right())));
    // The picture prints at its size: one inch.
    const QRect picture = inkedArea(sheet, QRect(0, 0, sheet.width(), inked.top() + kDpi / 2));
    QVERIFY2(qAbs(picture.width() - kDpi) <= 2, qPrintable(QString::number(picture.width())));
    // The editor's document keeps its own layout.
    QCOMPARE(document.pageSize(), pageSizeBefore);
}

void TestRichTextPrinter::headerAndFooterAreDrawnInTheMarginsOfEveryPage() {
    QTextDocument document;
    fillParagraphs(document, 200);
    for (const RtfPagePart which : {RtfPagePart::Header, RtfPagePart::Footer}) {
        auto* part = new QTextDocument;
        QTextCursor cursor(part);
        // Each part holds only a 48 by 12 unit black picture, so its ink is exactly that picture.
        insertBlackPicture(*part, cursor, QStringLiteral("part"), QSize(48, 12));
        SetRtfPagePartDocument(document, which, part);
    }

    QImage sheet = blankSheet();
    const RichTextPages pages(document, &sheet, sheet.size());
    QVERIFY(pages.pageCount() > 1);
    // The header ends at the body's top, 567 twips = 57 pixels; the footer begins 1120 twips = 112
    // pixels above the sheet's foot, at pixel 1572.
    const int top = qRound(twipsToPixels(567));
    const int bottom = sheet.height() - qRound(twipsToPixels(1120));
    // The first and the last page are checked, so the parts must repeat on every page.
    for (int page : {1, pages.pageCount()}) {
        // The sheet is reused, so it is cleared before each page is drawn.
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            pages.drawPage(painter, page);
        }
        const QRect header = inkedArea(sheet, QRect(0, 0, sheet.width(), top));
        const QRect footer =
            inkedArea(sheet, QRect(0, bottom, sheet.width(), sheet.height() - bottom));
        // 12 units at 96 dpi are 18 pixels at 144 dpi; the header ends where the body begins.
        QVERIFY2(qAbs(header.height() - 18) <= 1 && qAbs(header.bottom() - top) <= 2,
                 qPrintable(QStringLiteral("page %1").arg(page)));
        QVERIFY2(qAbs(footer.height() - 18) <= 1 && qAbs(footer.top() - bottom) <= 2,
                 qPrintable(QStringLiteral("page %1").arg(page)));
        // Header and footer start at the same distance from the left edge.
        QCOMPARE(header.left(), footer.left());
    }
}

void TestRichTextPrinter::tablesDrawTheirBordersAndShadingOnly_data() {
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("shaded");
    // Two empty cells ending at 3000 and 6000 twips, then the end of the row.
    const QByteArray empty = "\\pard\\intbl\\cell\\cell\\row\n";
    QTest::newRow("borderless") << "\\trowd\\cellx3000\\cellx6000" + empty << 0 << false;
    // Borders marked as none, or with the table style word, draw nothing.
    QTest::newRow("borders none")
        << "\\trowd\\clbrdrt\\brdrnone\\clbrdrb\\brdrtbl\\cellx3000\\cellx6000" + empty << 0
        << false;
    // The bottom borders of the two cells join into one 6000-twip line; the second row has no
    // borders.
    QTest::newRow("header rule")
        << "\\trowd\\clbrdrb\\brdrs\\brdrw15\\cellx3000\\clbrdrb\\brdrs\\brdrw15\\cellx6000" +
               empty + "\\trowd\\cellx3000\\cellx6000" + empty
        << 1 << false;
    // The grid sets outer borders and inner horizontal and vertical ones: two rows give a top, a
    // middle and a bottom line, and inkOf does not count the vertical ones.
    const QByteArray grid =
        "\\trowd\\trbrdrt\\brdrs\\trbrdrl\\brdrs\\trbrdrb\\brdrs\\trbrdrr\\brdrs\\trbrdrh\\brdrs"
        "\\trbrdrv\\brdrs\\cellx3000\\cellx6000";
    // clang-format off
    QTest::newRow("row borders")       << grid + empty + grid + empty                                    << 3 << false;
    // Both ways of shading use colour 1, so the page is tinted; the empty first entry of the
    // colour table is the automatic colour.
    QTest::newRow("shaded by colour")  << "\\trowd\\clcbpat1\\cellx3000\\cellx6000" + empty              << 0 << true;
    QTest::newRow("shaded by percent") << "\\trowd\\clcfpat1\\clshdng5000\\cellx3000\\cellx6000" + empty << 0 << true;
    // clang-format on
}

// Empty cells, so that every dark pixel is a border.
void TestRichTextPrinter::tablesDrawTheirBordersAndShadingOnly() {
    QFETCH(QByteArray, rows);
    QFETCH(int, lines);
    QFETCH(bool, shaded);
    const QByteArray rtf = "{\\rtf1{\\colortbl;\\red255\\green100\\blue100;}" + rows + "}";
    for (const bool roundTrip : {false, true}) {
        // Only rows with at least 5000 twips = 500 pixels of ink count, which within the 6000-twip
        // table only horizontal borders reach.
        const Ink ink = inkOf(printedPage(rtf, roundTrip), qRound(twipsToPixels(5000)));
        QCOMPARE(ink.lines, lines);
        QCOMPARE(ink.tinted, shaded);
    }
}

void TestRichTextPrinter::tableRowsTakeTheirHeightPlaceAndAlignment_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QRect>("twips");  // where the black picture prints, from the sheet's corner
    // The body starts 850 twips from the left and 567 from the top, 10000 twips wide; a cell's
    // padding is 30 twips.
    const QByteArray small = solidPicture(Qt::black, QSize(300, 300));
    // The 30-twip padding puts the picture at 850 + 30 = 880 and 567 + 30 = 597.
    QTest::newRow("as its text") << "\\trowd\\cellx2000\\pard\\intbl " + small + "\\cell\\row"
                                 << QRect(880, 597, 300, 300);
    // -600 moves the row left: 880 - 600 = 280.
    QTest::newRow("moved left by \\trleft")
        << "\\trowd\\trleft-600\\cellx2000\\pard\\intbl " + small + "\\cell\\row"
        << QRect(280, 597, 300, 300);
    // The 2000-twip row ends at the body's right edge, 850 + 10000 = 10850; right alignment puts
    // the picture at 10850 - 30 - 300 = 10520.
    QTest::newRow("right") << "\\trowd\\trqr\\cellx2000\\pard\\intbl\\qr " + small + "\\cell\\row"
                           << QRect(10520, 597, 300, 300);
    // The row runs from 4850 to 6850 twips; centred, the picture starts at 5850 - 150 = 5700.
    QTest::newRow("centred") << "\\trowd\\trqc\\cellx2000\\pard\\intbl\\qc " + small + "\\cell\\row"
                             << QRect(5700, 597, 300, 300);
    // The row is at least 1440 twips high; centred vertically, the picture's top is 567 + 720 -
    // 150.
    QTest::newRow("at least 1440 high, text in the middle")
        << "\\trowd\\trrh1440\\clvertalc\\cellx2000\\pard\\intbl " + small + "\\cell\\row"
        << QRect(880, 567 + 720 - 150, 300, 300);
    QTest::newRow("at least 1440 high, text at the bottom")
        << "\\trowd\\trrh1440\\clvertalb\\cellx2000\\pard\\intbl " + small + "\\cell\\row"
        << QRect(880, 567 + 1440 - 30 - 300, 300, 300);
    // A negative height means an exact one: the 3000-twip picture is cut to 792 minus the 30-twip
    // padding above and below.
    QTest::newRow("exactly 792 high: a taller picture is cut")
        << "\\trowd\\trrh-792\\cellx3000\\pard\\intbl " +
               solidPicture(Qt::black, QSize(2000, 3000)) + "\\cell\\row"
        << QRect(880, 597, 2000, 792 - 60);
}

void TestRichTextPrinter::tableRowsTakeTheirHeightPlaceAndAlignment() {
    QFETCH(QByteArray, row);
    QFETCH(QRect, twips);
    // \fs4 is a 2-point font, so the line's height comes from the picture alone.
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs4 " + row + "}";
    // Each side of the twips rectangle is converted and rounded on its own, so tolerances of 3 and
    // 4 pixels follow.
    const QRect expected(qRound(twipsToPixels(twips.left())), qRound(twipsToPixels(twips.top())),
                         qRound(twipsToPixels(twips.width())),
                         qRound(twipsToPixels(twips.height())));
    for (const bool roundTrip : {false, true}) {
        const QImage page = printedPage(rtf, roundTrip);
        const QRect inked = inkedArea(page, page.rect());
        // Within a few pixels: the picture lies on its line's baseline.
        QVERIFY2(qAbs(inked.left() - expected.left()) <= 3 &&
                     qAbs(inked.top() - expected.top()) <= 4 &&
                     qAbs(inked.width() - expected.width()) <= 3 &&
                     qAbs(inked.height() - expected.height()) <= 4,
                 qPrintable(QStringLiteral("printed at %1,%2 %3x%4, expected %5,%6 %7x%8")
                                .arg(inked.left())
                                .arg(inked.top())
                                .arg(inked.width())
                                .arg(inked.height())
                                .arg(expected.left())
                                .arg(expected.top())
                                .arg(expected.width())
                                .arg(expected.height())));
    }
}

void TestRichTextPrinter::paragraphBordersShareOneBox_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("across");  // lines across the page
    QTest::addColumn<int>("down");    // lines down the page, at least two paragraphs long
    // Three plain paragraphs give no lines at all.
    QTest::newRow("no borders") << QByteArray("\\pard A\\par B\\par C") << 0 << 0;
    // A box around one paragraph gives a top and a bottom line; its sides are shorter than two
    // paragraphs and do not count.
    QTest::newRow("a box around one paragraph")
        << QByteArray("\\pard A\\par\\box\\brdrs\\brdrw10\\brsp40 B\\par\\pard C") << 2 << 0;
    // Three paragraphs with the same border share one box: two lines across and two sides down,
    // not one box per paragraph.
    QTest::newRow("a box around three paragraphs")
        << QByteArray("\\pard\\box\\brdrs\\brdrw10\\brsp40 A\\par B\\par C") << 2 << 2;
    // The plain paragraph B splits the border into two groups, so A and C each get a rule.
    QTest::newRow("a rule under each of two paragraphs with a plain one between")
        << QByteArray("\\pard\\brdrb\\brdrs A\\par\\pard B\\par\\brdrb\\brdrs C") << 2 << 0;
    // A, B and C share one border group, so the bottom rule appears only once, under C.
    QTest::newRow("a rule under paragraphs of one box only under the last")
        << QByteArray("\\pard\\brdrb\\brdrs A\\par B\\par C") << 1 << 0;
    // The left line runs along A to C and stops at the plain paragraph D.
    QTest::newRow("a left line along three paragraphs")
        << QByteArray("\\pard\\li1000\\brdrl\\brdrs\\brdrw20\\brsp80 A\\par B\\par C\\par\\pard D")
        << 0 << 1;
}

// The lines are the only ink as long as the page is wide or, down the page, two paragraphs
// long; the text stays inside the box.
void TestRichTextPrinter::paragraphBordersShareOneBox() {
    QFETCH(QByteArray, body);
    QFETCH(int, across);
    QFETCH(int, down);
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs24 " + body + "}";
    for (const bool roundTrip : {false, true}) {
        const QImage page = printedPage(rtf, roundTrip);
        QCOMPARE(inkOf(page, qRound(twipsToPixels(5000))).lines, across);
        // Rotated by 90 degrees, lines down the page become rows that inkOf can count.
        const QImage turned = page.transformed(QTransform().rotate(90));
        // 500 twips = 50 pixels, about two 12-point paragraphs at this resolution.
        QCOMPARE(inkOf(turned, qRound(twipsToPixels(500))).lines, down);
    }
}

void TestRichTextPrinter::tabsEndAtTheirStopsWithTheirLeaders_data() {
    QTest::addColumn<QByteArray>("paragraph");
    QTest::addColumn<int>("stop");  // twips from the left margin
    QTest::addColumn<bool>("leader");
    // clang-format off
    QTest::newRow("right tab")                    << QByteArray("\\tqr\\tx6000 A\\tab XXXX")                << 6000 << false;
    QTest::newRow("right tab, indent")            << QByteArray("\\li1440\\tqr\\tx8000 A\\tab XXXX")        << 8000 << false;
    QTest::newRow("right tab, first-line indent") << QByteArray("\\li1440\\fi720\\tqr\\tx8000 A\\tab XXXX") << 8000 << false;
    QTest::newRow("dot leader")                   << QByteArray("\\tldot\\tqr\\tx8000 A\\tab XXXX")         << 8000 << true;
    QTest::newRow("underline leader, indent")     << QByteArray("\\li720\\tlul\\tqr\\tx8000 A\\tab XXXX")   << 8000 << true;
    // clang-format on
}

void TestRichTextPrinter::tabsEndAtTheirStopsWithTheirLeaders() {
    QFETCH(QByteArray, paragraph);
    QFETCH(int, stop);
    QFETCH(bool, leader);
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard " + paragraph + "\\par}";
    const int margin = RichTextMargins().left;
    for (const bool roundTrip : {false, true}) {
        const QImage page = printedPage(rtf, roundTrip);
        const QRect ink = inkedArea(page, page.rect());
        // With a right tab, the XXXX must end at the stop, within 3 pixels.
        QVERIFY2(qAbs(ink.right() - twipsToPixels(margin + stop)) <= 3,
                 qPrintable(QString::number(ink.right())));
        // Between the A and the stop's text there is ink only where a leader fills the tab.
        const QRect gap(qRound(twipsToPixels(margin + 2500)), ink.top(),
                        qRound(twipsToPixels(2500)), ink.height());
        QCOMPARE(!inkedArea(page, gap).isEmpty(), leader);
    }
}

void TestRichTextPrinter::pageFieldsShowThePageAndTheCount_data() {
    QTest::addColumn<bool>("titlePage");
    QTest::newRow("footer") << false;
    QTest::newRow("first-page footer and footer") << true;
}

// Each page's footer looks exactly like one that has its numbers written out, in the
// first-page footer as in the others.
void TestRichTextPrinter::pageFieldsShowThePageAndTheCount() {
    QFETCH(bool, titlePage);
    // 120 lines give three pages; with a title page, page 1 gets a right-aligned first-page footer
    // and the others a centred one.
    const auto document = [titlePage](const QByteArray& footer) {
        QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}";
        if (titlePage)
            rtf += "\\titlepg{\\footerf\\pard\\qr " + footer + "\\par}";
        rtf += "{\\footer\\pard\\qc " + footer + "\\par}";
        for (int line = 0; line < 120; ++line)
            rtf += "\\pard Zeile\\par\n";
        return rtf + "}";
    };
    // PAGE and NUMPAGES fields, with a stale result of 1, and \chpgn: all must show the current
    // values when printed.
    const QByteArray fields = document(
        "Seite {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} von "
        "{\\field{\\*\\fldinst{ NUMPAGES \\\\* MERGEFORMAT}}{\\fldrslt 1}} / \\chpgn");
    // Page 1 checks the first-page footer, and page 3 the last page's number and the count of 3.
    for (int page : {1, 3}) {
        const QByteArray written =
            document(QStringLiteral("Seite %1 von 3 / %1").arg(page).toLatin1());
        for (const bool roundTrip : {false, true})
            QCOMPARE(printedPage(fields, roundTrip, page), printedPage(written, false, page));
    }
}

void TestRichTextPrinter::firstPageHasItsOwnHeaderAndFooter_data() {
    QTest::addColumn<QByteArray>("parts");
    // Heights in pixels of the header's and footer's ink on pages 1 and 2.
    QTest::addColumn<QList<int>>("heights");
    // A header or footer group with a 1440-twip-wide black picture of the given height: 240 twips
    // give 24 pixels, 480 give 48.
    const auto part = [](const char* word, int twips) {
        return "{\\" + QByteArray(word) + "\\pard " + solidPicture(Qt::black, QSize(1440, twips)) +
               "\\par}";
    };
    // A title page without first-page parts leaves page 1's header and footer empty.
    QTest::newRow("title page without first-page parts")
        << "\\titlepg" + part("header", 240) + part("footer", 240) << QList<int>{0, 0, 24, 24};
    QTest::newRow("title page with a first-page header")
        << "\\titlepg" + part("headerf", 480) + part("header", 240) + part("footer", 240)
        << QList<int>{48, 0, 24, 24};
    // With only a first-page footer, page 2 has neither header nor footer.
    QTest::newRow("title page with a first-page footer only")
        << "\\titlepg" + part("footerf", 480) << QList<int>{0, 48, 0, 0};
    // Without \titlepg the first-page parts are ignored, and every page shows the 240-twip parts.
    QTest::newRow("first-page parts without the title page")
        << part("headerf", 480) + part("header", 240) + part("footerf", 480) + part("footer", 240)
        << QList<int>{24, 24, 24, 24};
}

// Page 1 shows the first-page parts (or none) when the document has a title page; the pages
// after it the others.
void TestRichTextPrinter::firstPageHasItsOwnHeaderAndFooter() {
    QFETCH(QByteArray, parts);
    QFETCH(QList<int>, heights);
    QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}" + parts;
    for (int line = 0; line < 120; ++line)
        rtf += "\\pard Zeile\\par\n";
    rtf += "}";
    const int top = qRound(twipsToPixels(567));
    for (const bool roundTrip : {false, true}) {
        QList<int> seen;
        for (int page : {1, 2}) {
            const QImage sheet = printedPage(rtf, roundTrip, page);
            const int bottom = sheet.height() - qRound(twipsToPixels(1120));
            // The header area stops one pixel above the body's top and the footer area starts one
            // pixel below its border, so body text is not counted.
            seen << inkedArea(sheet, QRect(0, 0, sheet.width(), top - 1)).height()
                 << inkedArea(sheet,
                              QRect(0, bottom + 1, sheet.width(), sheet.height() - bottom - 1))
                        .height();
        }
        for (int i = 0; i < seen.size(); ++i)
            QVERIFY2(qAbs(seen.at(i) - heights.at(i)) <= 1,
                     qPrintable(QStringLiteral("%1 round trip %2").arg(i).arg(roundTrip)));
    }
}

// A table marked with a heading row (\trhdr) that runs over pages shows the heading at the
// top of page 2: the shaded band with the same text as on page 1.
void TestRichTextPrinter::tableHeadingRowRepeatsOnEveryPage() {
    // The heading row is shaded in colour 1 (255, 150, 150) and followed by 60 data rows, enough
    // for two pages.
    QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green150\\blue150;}\\pard\\fs24\\par"
        "\\trowd\\trhdr\\clcbpat1\\cellx3000\\clcbpat1\\cellx6000\\pard\\intbl\\fs24 "
        "Artikel\\cell\\qr Betrag\\cell\\row\n";
    for (int line = 1; line <= 60; ++line)
        rtf += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\fs24 Zeile " +
               QByteArray::number(line) + "\\cell\\qr 1.00\\cell\\row\n";
    rtf += "\\pard\\par}";

    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document).ok);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.pdf"));
    QString error;
    QVERIFY2(WriteRichTextPdf(document, path, &error), qPrintable(error));
    QCOMPARE(pdfPageCount(path), 2);

    // Collects the shaded pixels: red above blue by more than 40, as 255 is to 150; black text and
    // white paper do not count.
    const auto tinted = [](const QImage& image) {
        QRect area;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) > qBlue(image.pixel(x, y)) + 40)
                    area |= QRect(x, y, 1, 1);
        return area;
    };
    for (const bool roundTrip : {false, true}) {
        const QImage first = printedPage(rtf, roundTrip, 1);
        const QImage second = printedPage(rtf, roundTrip, 2);
        const QRect band = tinted(first);
        const QRect repeated = tinted(second);
        QVERIFY(!band.isEmpty());
        QVERIFY2(!repeated.isEmpty(), "no heading on page 2");
        QCOMPARE(repeated.left(), band.left());
        QVERIFY(qAbs(repeated.height() - band.height()) <= 1);
        // The heading's text stands at the same place in its band.
        const QRect text = inkedArea(first, band).translated(-band.topLeft());
        const QRect repeatedText = inkedArea(second, repeated).translated(-repeated.topLeft());
        QVERIFY(!text.isEmpty());
        QVERIFY2(qAbs(repeatedText.left() - text.left()) <= 1 &&
                     qAbs(repeatedText.top() - text.top()) <= 1 &&
                     qAbs(repeatedText.width() - text.width()) <= 1 &&
                     qAbs(repeatedText.height() - text.height()) <= 1,
                 qPrintable(QStringLiteral("round trip %1").arg(roundTrip)));
        // Right below the margin: the body's first line on page 2 is the heading.
        QVERIFY(repeated.top() < qRound(twipsToPixels(567)) + 10);
    }
}

void TestRichTextPrinter::footnotesArePrintedAfterTheText() {
    const QByteArray noted =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard Satz{\\super\\chftn}"
        "{\\footnote\\pard\\plain{\\super\\chftn} Die Note}.\\par}";
    const QImage page = printedPage(noted);
    // The plain version has a literal superscript 1 where the footnote mark stands, so the text
    // above the note must look the same.
    const QImage plain =
        printedPage("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard Satz{\\super 1}.\\par}");
    // The text prints as without the note; below it a rule of two inches and the note's text.
    const int textBottom = inkedArea(plain, plain.rect()).bottom();
    const QRect noteArea(0, textBottom + 1, page.width(), page.height() - textBottom - 1);
    QCOMPARE(inkedArea(page, QRect(0, 0, page.width(), textBottom + 1)),
             inkedArea(plain, plain.rect()));
    // The rule is thin, so it shows grey: any pixel that is not white counts.
    int ruleRows = 0;
    for (int y = noteArea.top(); y <= noteArea.bottom(); ++y) {
        int marked = 0;
        for (int x = 0; x < page.width(); ++x)
            marked += qGray(page.pixel(x, y)) < 250;
        // A row belongs to the rule when at least 2880 twips = 288 pixels of it are marked, less 2
        // pixels of tolerance.
        ruleRows += marked >= qRound(twipsToPixels(2880)) - 2;
    }
    QVERIFY(ruleRows >= 1 && ruleRows <= 2);
    QVERIFY(!inkedArea(page, noteArea).isEmpty());
    // After a round trip the page must be identical pixel for pixel.
    QCOMPARE(printedPage(noted, true), page);
}

void TestRichTextPrinter::shapesArePrintedWhereTheirPositionSays_data() {
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("body");   // two pages
    QTest::addColumn<QList<int>>("pages");  // the pages that show the picture
    QTest::addColumn<QRect>("place");       // twips from the sheet's edge
    QTest::addColumn<bool>("textOver");     // text shows over the picture
    // Positioned from the page's corner, the header's shape is 1440 by 720 twips and repeats with
    // the header on both pages.
    QTest::newRow("header, page") << "Kopf" + blueShape(
                                                  "\\shpleft6000\\shptop200\\shpright7440"
                                                  "\\shpbottom920\\shpbxpage\\shpbypage\\shpwr3")
                                  << QByteArray("eins\\page zwei") << QList<int>{1, 2}
                                  << QRect(6000, 200, 1440, 720) << false;
    // Placed from the margins at 850 + 1000 and 567 + 2000, and only on page 2, where its anchor
    // paragraph is.
    QTest::newRow("body, margin, on its anchor's page")
        << QByteArray()
        << "eins\\page zwei" + blueShape(
                                   "\\shpleft1000\\shptop2000\\shpright2440\\shpbottom2720"
                                   "\\shpbxmargin\\shpbymargin")
        << QList<int>{2} << QRect(850 + 1000, 567 + 2000, 1440, 720) << false;
    // The anchor's paragraph follows one as tall as its picture.
    QTest::newRow("body, column and paragraph")
        << QByteArray()
        << "{\\fs2 " + solidPicture(Qt::black, QSize(600, 1440)) + "}\\par\\pard zwei" +
               blueShape(
                   "\\shpleft500\\shptop300\\shpright1940\\shpbottom1020\\shpbxcolumn"
                   "\\shpbypara") +
               "\\page drei"
        << QList<int>{1} << QRect(850 + 500, 567 + 1440 + 300, 1440, 720) << false;
    // With no page or margin words, the shape stands where it is anchored, at the body's corner,
    // sized by its own words.
    QTest::newRow("without position words, inline")
        << QByteArray()
        << blueShape("\\shpleft0\\shptop0\\shpright600\\shpbottom300\\shpwr3") + "\\page zwei"
        << QList<int>{1} << QRect(850, 567, 600, 300) << false;
    // A 4000 by 600 twip shape at the body's corner, over the large XXXX that follows it.
    const QByteArray overText =
        "\\shpleft0\\shptop0\\shpright4000\\shpbottom600\\shpbxmargin"
        "\\shpbymargin\\shpwr3";
    QTest::newRow("in front of the text")
        << QByteArray() << blueShape(overText) + "{\\fs48 XXXXXXXX}\\page zwei" << QList<int>{1}
        << QRect(850, 567, 4000, 600) << false;
    // \shpfblwtxt1 puts the shape behind the text, so text ink shows over the blue; in front, the
    // shape hides the text.
    QTest::newRow("behind the text")
        << QByteArray() << blueShape(overText + "\\shpfblwtxt1") + "{\\fs48 XXXXXXXX}\\page zwei"
        << QList<int>{1} << QRect(850, 567, 4000, 600) << true;
}

void TestRichTextPrinter::shapesArePrintedWhereTheirPositionSays() {
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, body);
    QFETCH(QList<int>, pages);
    QFETCH(QRect, place);
    QFETCH(bool, textOver);
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}" +
        (header.isEmpty() ? QByteArray() : "{\\header\\pard " + header + "\\par}") + "\\pard " +
        body + "\\par}";
    // Built from the corner points, so the inclusive right and bottom of the twips rectangle are
    // converted as well.
    const QRect expected(
        QPoint(qRound(twipsToPixels(place.left())), qRound(twipsToPixels(place.top()))),
        QPoint(qRound(twipsToPixels(place.right())), qRound(twipsToPixels(place.bottom()))));
    for (const bool roundTrip : {false, true})
        for (int page : {1, 2}) {
            const QImage sheet = printedPage(rtf, roundTrip, page);
            const QRect blue = blueArea(sheet);
            const QString where = QStringLiteral("page %1%2: blue at %3,%4 %5x%6")
                                      .arg(page)
                                      .arg(roundTrip ? ", written and read" : "")
                                      .arg(blue.x())
                                      .arg(blue.y())
                                      .arg(blue.width())
                                      .arg(blue.height());
            if (!pages.contains(page)) {
                QVERIFY2(blue.isEmpty(), qPrintable(where));
                continue;
            }
            // The whole picture is at its place, and nowhere else (not at its anchor).
            QVERIFY2(qAbs(blue.left() - expected.left()) <= 2 &&
                         qAbs(blue.top() - expected.top()) <= 2 &&
                         qAbs(blue.right() - expected.right()) <= 2 &&
                         qAbs(blue.bottom() - expected.bottom()) <= 2,
                     qPrintable(where));
            // Shrunk by 3 pixels on each side, so that the picture's edges do not count as text.
            QCOMPARE(hasTextIn(sheet, expected.adjusted(3, 3, -3, -3)), textOver);
        }
}

void TestRichTextPrinter::bodyKeepsClearOfHeaderAndFooterPictures_data() {
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<int>("from");  // twips from the sheet's top: a stretch without body text
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("textFrom");  // and one with text beside it
    QTest::addColumn<int>("textTo");
    // The header picture reaches down to 1700 twips, so body text must begin below it: none from
    // 600 to 1690, some from 1710 to 2400.
    QTest::newRow("header") << "{\\header\\pard " +
                                   blueShape(
                                       "\\shpleft6000\\shptop200\\shpright7440"
                                       "\\shpbottom1700\\shpbxpage\\shpbypage") +
                                   "\\par}"
                            << 600 << 1690 << 1710 << 2400;
    // The footer picture starts at 14300 twips, so body text must end above it: some from 13500 to
    // 14290, none from 14310 to 15700.
    QTest::newRow("footer") << "{\\footer\\pard " +
                                   blueShape(
                                       "\\shpleft6000\\shptop14300\\shpright7440"
                                       "\\shpbottom15800\\shpbxpage\\shpbypage") +
                                   "\\par}"
                            << 14310 << 15700 << 13500 << 14290;
}

void TestRichTextPrinter::bodyKeepsClearOfHeaderAndFooterPictures() {
    QFETCH(QByteArray, part);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, textFrom);
    QFETCH(int, textTo);
    QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}" + part;
    // 120 long lines fill the page, so body text would reach into the picture's stretch if the
    // layout did not keep clear of it.
    for (int line = 0; line < 120; ++line)
        rtf += "\\pard Zeile " + QByteArray("Wort ").repeated(20) + "\\par\n";
    const QImage sheet = printedPage(rtf + "}");
    const auto stretch = [&](int top, int bottom) {
        return QRect(0, qRound(twipsToPixels(top)), sheet.width(),
                     qRound(twipsToPixels(bottom - top)));
    };
    QVERIFY(!hasTextIn(sheet, stretch(from, to)));
    QVERIFY(hasTextIn(sheet, stretch(textFrom, textTo)));
}

void TestRichTextPrinter::everyCopyIsAPrintJobOfItsOwn_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("jobs");
    // Zero copies still print once.
    QTest::newRow("never less than one") << 0 << 1;
    QTest::newRow("three copies") << 3 << 3;
}

void TestRichTextPrinter::everyCopyIsAPrintJobOfItsOwn() {
    QFETCH(int, copies);
    QFETCH(int, jobs);
    const ScriptedDialogs dialogs;
    QTextDocument document;
    fillParagraphs(document, 120);
    const QTemporaryDir dir;
    PdfFilePerJobPrinter printer(dir.path());
    // The printer's own copy count is set but is 1 afterwards: copies are printed as separate
    // jobs, not by the printer.
    printer.setCopyCount(copies);

    QCOMPARE(PrintDocumentCopies(document, printer, copies), jobs);
    QCOMPARE(printer.jobs(), jobs);
    QCOMPARE(printer.copyCount(), 1);
    QVERIFY(dialogs.messages().isEmpty());
    // Every job must hold the same pages as job1, and more than one.
    const int pages = pdfPageCount(dir.filePath(QStringLiteral("job1.pdf")));
    QVERIFY(pages > 1);
    for (int job = 1; job <= jobs; ++job)
        QCOMPARE(pdfPageCount(dir.filePath(QStringLiteral("job%1.pdf").arg(job))), pages);
}

void TestRichTextPrinter::failedPrintJobShowsItsErrorOnce() {
    ScriptedDialogs dialogs;
    QTextDocument document(QStringLiteral("Text"));
    const QTemporaryDir dir;
    // The output folder does not exist, so job1.pdf cannot be written.
    PdfFilePerJobPrinter printer(dir.filePath(QStringLiteral("missing")));

    // No job succeeds, and the error is shown once as a critical message naming job1.pdf, not once
    // per copy.
    QCOMPARE(PrintDocumentCopies(document, printer, 3), 0);
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(dialogs.messages().first().icon, MsgIcon::Critical);
    QVERIFY2(dialogs.shown(QStringLiteral("job1.pdf")), qPrintable(dialogs.prompts().join('|')));
}

void TestRichTextPrinter::printerSetupGivesTheChosenCopies() {
    QPrinter printer;
    bool ran = false;
    // whenModal runs the callback when a modal QPrintDialog opens and sets `ran`; the copies spin
    // box is found by its object name.
    whenModal<QPrintDialog>(
        [](QPrintDialog* dialog) {
            auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
            QVERIFY(copies);
            copies->setValue(3);
            dialog->accept();
        },
        &ran);
    // ChoosePrinterSetup returns the copies chosen in the dialog.
    QCOMPARE(ChoosePrinterSetup(printer, 1, nullptr), 3);
    QVERIFY(ran);

    ran = false;
    whenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); }, &ran);
    // When the dialog is rejected, the copies passed in come back unchanged.
    QCOMPARE(ChoosePrinterSetup(printer, 2, nullptr), 2);
    QVERIFY(ran);
}

void TestRichTextPrinter::printingToAFileNeedsNoPrinter_data() {
    QTest::addColumn<bool>("printFirst");  // Print before the set-up, its file dialog cancelled
    QTest::addColumn<bool>("setUp");       // the file chosen in the print dialog
    QTest::newRow("file chosen in the print dialog") << false << true;
    QTest::newRow("printed before the file was chosen") << true << true;
    QTest::newRow("file asked when printing") << false << false;
}

// The test machine has no printer: the printer writes PDF, and the print dialog offers only
// printing to a file.
void TestRichTextPrinter::printingToAFileNeedsNoPrinter() {
    QFETCH(bool, printFirst);
    QFETCH(bool, setUp);
    // With a real printer installed the dialog would not offer only a file, so the test is
    // skipped.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed");
    ScriptedDialogs dialogs;
    QTextDocument document;
    fillParagraphs(document, 80);
    const QTemporaryDir dir;
    // The file is expected to take the document name with .pdf appended.
    const QString path = dir.filePath(QStringLiteral("Rechnung-2.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Rechnung-2"));
    // Printing before a file is chosen asks for one; with no path scripted the file dialog is
    // cancelled and no job is printed.
    if (printFirst)
        QCOMPARE(PrintDocumentCopies(document, printer, 1), 0);
    if (setUp) {
        bool ran = false;
        whenModal<QPrintDialog>(
            [&path](QPrintDialog* dialog) {
                auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                QVERIFY(printers);
                // The last entry of the printers list is taken as the print-to-file entry.
                printers->setCurrentIndex(printers->count() - 1);
                auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                QVERIFY(file);
                file->setText(path);
                dialog->accept();
            },
            &ran);
        QCOMPARE(ChoosePrinterSetup(printer, 1, nullptr), 1);
        QVERIFY(ran);
    } else {
        // The path answered lacks .pdf, yet the file checked below has it, so printing must add
        // the extension.
        dialogs.answerPath(dir.filePath(QStringLiteral("Rechnung-2")));
    }

    QCOMPARE(PrintDocumentCopies(document, printer, 1), 1);
    QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.prompts().join('|')));
    QVERIFY(pdfPageCount(path) > 1);
}

// A job begun without a file would leave the printer active for good.
void TestRichTextPrinter::pdfPrinterWithoutFileIsRefusedUntilItHasOne() {
    // Language 1 makes the error text English; language 0 is restored before the comparison, so a
    // failing comparison leaves the language as other tests expect it.
    SetLanguage(1);
    QTextDocument document(QStringLiteral("Text"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString error;
    QVERIFY(!PrintRichText(document, printer, RichTextMargins(), &error));
    SetLanguage(0);
    QCOMPARE(error, QStringLiteral("No file has been chosen to print to."));
    // The refused job leaves the printer idle, so it can still print once it has a file.
    QCOMPARE(printer.printerState(), QPrinter::Idle);

    const QTemporaryDir dir;
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    QVERIFY2(PrintRichText(document, printer, RichTextMargins(), &error), qPrintable(error));
    QCOMPARE(pdfPageCount(printer.outputFileName()), 1);
}

void TestRichTextPrinter::converterWritesPdf() {
    const QTemporaryDir dir;
    // The corpus document is optional; the fallback below keeps the test running without it.
    QString input = RtfCorpusDirectory() + QStringLiteral("/generated-libreoffice/angebot.rtf");
    if (!QFile::exists(input)) {
        // Without the corpus a document written by the program's own writer stands in.
        qInfo("%s", RtfCorpusMissing(RtfCorpusDirectory()).constData());
        QTextDocument document;
        fillParagraphs(document, 80);
        input = dir.filePath(QStringLiteral("in.rtf"));
        QString error;
        QVERIFY2(RtfWriter::writeFile(document, input, &error), qPrintable(error));
    }
    const QString output = dir.filePath(QStringLiteral("out.pdf"));
    QProcess process;
    // The converter is called with the word pdf, the input and the output; it gets 60 seconds.
    process.start(converter(), {QStringLiteral("pdf"), input, output});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // On failure the converter's error output becomes the message.
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    QVERIFY(pdfPageCount(output) >= 1);
}

void TestRichTextPrinter::converterRefusesNonRtfInput() {
    const QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("plain.txt"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Nur Text, kein RTF.\n");
    file.close();
    const QString output = dir.filePath(QStringLiteral("out.pdf"));
    QProcess process;
    process.start(converter(), {QStringLiteral("pdf"), input, output});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY(process.exitCode() != 0);
    QVERIFY(!process.readAllStandardError().isEmpty());
    // A refused input gives a non-zero exit code, an error message and no output file.
    QVERIFY(!QFile::exists(output));
}

// A slip of a given height across the foot of the last page.
class TestFootBand : public RichTextFootBand {
public:
    // The band's height is given in millimetres.
    explicit TestFootBand(double heightMm) : heightMm_(heightMm) {}
    double heightMm() const override { return heightMm_; }
    void draw(QPainter& painter, const QRectF& band) const override {
        // Draws a known word, so the band can be found in the PDF's text.
        painter.drawText(band, Qt::AlignCenter, QStringLiteral("Zahlteil"));
    }

private:
    double heightMm_;
};

// Lines at the top of a continuation page are drawn on that page only: the PDF's text (what
// search and copying see) holds every line once.
void TestRichTextPrinter::pdfTextHasEveryLineOnce() {
    QTextDocument document;
    fillParagraphs(document, 200);
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.pdf");
    QVERIFY(WriteRichTextPdf(document, path, nullptr));
    const QString text = PdfText(path);
    for (int i = 1; i <= 200; ++i)
        QVERIFY2(text.count(QStringLiteral("Zeile %1 des").arg(i)) == 1,
                 qPrintable(QString::number(i)));
}

void TestRichTextPrinter::pageCountCountsThePageOfTheFootBand_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    // Five lines leave room for the band on page 1; 40 lines reach the band's place, so it needs a
    // second page.
    QTest::newRow("short text: the band on its page") << 5 << 1;
    QTest::newRow("text down to the band's place: a page of its own") << 40 << 2;
}

void TestRichTextPrinter::pageCountCountsThePageOfTheFootBand() {
    QFETCH(int, lines);
    QFETCH(int, pages);
    QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\footer\\pard\\qc Seite "
        "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} von "
        "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}";
    for (int line = 0; line < lines; ++line)
        rtf += "\\pard Zeile\\par\n";
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf + "}", &document).ok);
    // A 105 mm band is set for the document's last page.
    SetFootBand(document, new TestFootBand(105));
    QTemporaryDir dir;
    const QString path = dir.filePath("band.pdf");
    QVERIFY(WriteRichTextPdf(document, path, nullptr));
    QCOMPARE(PdfPageCount(path), pages);
    const QString text = PdfText(path);
    // NUMPAGES must count the band's page too, and page 1's footer must show that count.
    QVERIFY2(text.contains(QStringLiteral("Seite 1 von %1").arg(pages)), qPrintable(text));
    // The band is printed once, on the last page only.
    QCOMPARE(text.count(QStringLiteral("Zahlteil")), 1);
}

QTEST_MAIN(TestRichTextPrinter)
#include "tst_richtextprinter.moc"
