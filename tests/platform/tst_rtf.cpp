/*
 * Tests an RTF reader and writer that turn RTF bytes into a QTextDocument and back. The helpers in
 * the anonymous namespace build inputs (picture bytes, device-independent bitmaps, oversized
 * tables) and flatten results into comparable strings (body text, a table layout, border specs,
 * nesting depth). Most tests run twice, through passInput: once on the given RTF and once on the
 * writer's output for it, so each feature must survive a write and a read. Header, footer,
 * footnote and page-setup results are held with the document and are reached through the Rtf*
 * accessor functions. The last tests walk an RTF corpus directory and are skipped when it is
 * absent.
 */
#include <QtTest>

#include "platform/RtfDocumentCopy.h"
#include "platform/RtfFootnotes.h"
#include "platform/RtfFormat.h"
#include "platform/RtfPageParts.h"
#include "platform/RtfPageSetup.h"
#include "platform/RtfParagraphBorders.h"
#include "platform/RtfPlainText.h"
#include "platform/RtfReader.h"
#include "platform/RtfSymbolFonts.h"
#include "platform/RtfWriter.h"
#include "support/RtfCorpus.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFontDatabase>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtEndian>

namespace {

// A row that declares one column and then closes thousands of cells, followed by rows that
// repeat all of them: without limits each row holds every cell.
QByteArray tableBomb(int cells, int rows) {
    // The single \cellx defines one column, yet every "\cell " closes another cell, and each
    // repeated "\row\intbl\cell " starts a row over the same definition. With 5000 cells and 200
    // rows that is 5000 × 6 bytes plus 200 × 16 bytes, about 33 KB, the size named in the test
    // rows that use it.
    return "{\\rtf1\\trowd\\cellx1000\\intbl x" + QByteArray("\\cell ").repeated(cells) +
           QByteArray("\\row\\intbl\\cell ").repeated(rows) + "}";
}

// Whitespace differs between converters (line ends, cell separators); the words must not.
QString normalized(QString text) {
    // Cell separators count as spaces, so a table flattened with '|' compares equal to one
    // flattened with tabs.
    text.replace(QLatin1Char('|'), QLatin1Char(' '));
    // Non-breaking and ordinary spaces are treated alike, and soft hyphens are dropped, because
    // converters differ in whether they keep them.
    text.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    text.remove(QChar(QChar::SoftHyphen));
    // A leading byte order mark is dropped; QString::simplified would not remove it because it is
    // not whitespace.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // simplified() trims both ends and collapses every run of whitespace, including newlines and
    // tabs, into one space.
    return text.simplified();
}

QString bodyText(const QByteArray& rtf, RtfReadResult* result = nullptr) {
    // A fresh document for each call, so nothing read earlier leaks into the text.
    QTextDocument document;
    const RtfReadResult r = RtfReader::read(rtf, &document);
    // The read result is copied out only when the caller asks for it; otherwise a failed read
    // still returns whatever body text was read.
    if (result)
        *result = r;
    return RtfBodyText(document);
}

// The fragment that holds `text`, so formats can be checked run by run.
QTextFragment fragmentWith(const QTextDocument& document, const QString& text) {
    // Blocks are visited in document order, which includes blocks inside table cells. Only the
    // first fragment whose text contains the search string is returned, and a fragment ends
    // wherever the character format changes, so a string spanning two formats is not found.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment();
    // An invalid fragment when nothing matched; its charFormat() is an empty format, so checks on
    // it fail rather than crash.
    return QTextFragment();
}

// Encoded image bytes as the hex text of a \\pict group.
QByteArray encoded(const QImage& image, const char* format) {
    // Raw encoded bytes; callers that need the hex of a \pict group call toHex() on the result
    // themselves.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If the format cannot be written, save() fails and the returned bytes stay empty.
    image.save(&buffer, format);
    return bytes;
}

QImage redImage(int width, int height) {
    // A solid red image in an opaque 32-bit format, so every pixel a test samples is red.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    return image;
}

// A device-independent bitmap as \\dibitmap0 holds it: BITMAPINFOHEADER and 24-bit rows.
QByteArray redDib(int width, int height) {
    // Each DIB row is padded to a multiple of four bytes: for a width of 3, 9 bytes of pixels
    // round up to a stride of 12.
    const int stride = (width * 3 + 3) / 4 * 4;
    // Zero-filled, so the padding bytes and the blue and green channels of every pixel need no
    // further writes.
    QByteArray dib(40 + stride * height, '\0');
    uchar* p = reinterpret_cast<uchar*>(dib.data());
    // The header size, then width and height, in the little-endian layout of BITMAPINFOHEADER.
    qToLittleEndian<quint32>(40, p);
    qToLittleEndian<qint32>(width, p + 4);
    qToLittleEndian<qint32>(height, p + 8);
    // One plane and 24 bits per pixel; the compression and remaining fields stay zero, meaning
    // uncompressed.
    qToLittleEndian<quint16>(1, p + 12);
    qToLittleEndian<quint16>(24, p + 14);
    // A positive height stores rows bottom-up, which does not matter here because every row is the
    // same red.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p[40 + y * stride + x * 3 + 2] = 255;  // BGR
    return dib;
}

// Every inline image in document order, including images inside table cells, since every block of
// the document is walked.
QList<QTextImageFormat> imagesOf(const QTextDocument& document) {
    QList<QTextImageFormat> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.append(it.fragment().charFormat().toImageFormat());
    return images;
}

QTextTable* firstTable(const QTextDocument& document) {
    // Only direct children of the root frame are searched, so a table nested in another table or
    // frame is not returned.
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    // Null when the document has no top-level table; callers check before using it.
    return nullptr;
}

// Every cell as "row,column rows x columns: text", row by row, the text's paragraphs apart by
// '/'. A table nested in a cell stands in its text as "[its cells]{its column widths in twips}".
QString tableLayout(QTextTable* table) {
    // Cells are visited row by row; a spanned cell is listed once, at its top-left position.
    QStringList cells;
    for (int row = 0; row < table->rows(); ++row)
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // cellAt() returns the spanning cell for every position it covers, so positions whose
            // cell starts elsewhere are skipped.
            if (cell.row() != row || cell.column() != column)
                continue;
            QStringList parts;
            // The cell iterator steps over a child frame as a whole, so blocks inside a nested
            // table are reached only through the recursion below.
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (auto* nested = qobject_cast<QTextTable*>(it.currentFrame())) {
                    QStringList widths;
                    for (const QTextLength& width : nested->format().columnWidthConstraints())
                        widths << QString::number(qRound(width.rawValue() * RtfTwipsPerUnit));
                    parts << QLatin1Char('[') + tableLayout(nested) + QLatin1String("]{") +
                                 widths.join(QLatin1Char(',')) + QLatin1Char('}');
                } else if (!it.currentFrame()) {
                    parts << it.currentBlock().text();
                }
            }
            // For example "0,1 1x2:b" is the cell at row 0, column 1, one row tall and two columns
            // wide, holding "b".
            cells << QStringLiteral("%1,%2 %3x%4:%5")
                         .arg(row)
                         .arg(column)
                         .arg(cell.rowSpan())
                         .arg(cell.columnSpan())
                         .arg(parts.join(QLatin1Char('/')));
        }
    return cells.join(QLatin1String(" | "));
}

// How many tables deep the frame's content nests.
int tableDepth(QTextFrame* frame) {
    // Depth 0 for a document without tables; a table holding a table holding a table gives 3.
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, tableDepth(child));
    // The root frame is not a table, so only table frames add a level on the way down.
    return deepest + (qobject_cast<QTextTable*>(frame) ? 1 : 0);
}

// Tests run twice: on the RTF itself, then on what the writer makes of it.
QByteArray passInput(const QByteArray& rtf, int pass) {
    // Pass 0 tests the reader alone; pass 1 tests the reader on the writer's output, so a feature
    // must survive one write and one read.
    if (pass == 0)
        return rtf;
    QTextDocument first;
    // The read result is ignored here; the following read of the written bytes is what the test
    // checks.
    RtfReader::read(rtf, &first);
    return RtfWriter::write(first);
}

// write(read(x)) is a fixed point: reading and writing it again gives the same bytes.
QByteArray stableWrite(const QByteArray& rtf, QByteArray* second) {
    // Both writes start from a fresh document; `second` must point to a valid array, as it is
    // written unconditionally.
    QTextDocument first;
    RtfReader::read(rtf, &first);
    const QByteArray written = RtfWriter::write(first);
    QTextDocument again;
    RtfReader::read(written, &again);
    *second = RtfWriter::write(again);
    return written;
}

// A paragraph's borders as "side:style,width,space[,colour]" for each side that has a line.
QString bordersText(const QTextBlockFormat& format) {
    // Sides are listed in the order of RtfParagraphBorders::sides, which is indexed 0 to 3 below.
    static const char* const sides[4] = {"top", "left", "bottom", "right"};
    // Names are looked up by the border's style value used as an index into this list.
    static const char* const styles[] = {"none", "single", "double", "dotted", "dashed"};
    QStringList parts;
    const RtfParagraphBorders borders = RtfParagraphBordersOf(format);
    for (int side = 0; side < 4; ++side) {
        const RtfParagraphBorder& border = borders.sides[side];
        // A side whose style is None is left out entirely, even if it has a width or colour, so an
        // empty string means no visible borders.
        if (border.style == RtfBorder::None)
            continue;
        QString part = QStringLiteral("%1:%2,%3,%4")
                           .arg(QLatin1String(sides[side]), QLatin1String(styles[border.style]))
                           .arg(border.widthTwips)
                           .arg(border.spaceTwips);
        // The colour is appended only when one was set, giving for example
        // "bottom:double,15,0,#ff0000".
        if (border.color.isValid())
            part += QLatin1Char(',') + border.color.name();
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

// Each private slot is one QtTest case; a slot ending in _data fills the table of rows that QTest
// runs its same-named test with, once per row.
class TestRtf : public QObject {
    Q_OBJECT
private slots:
    void decodesText_data();
    void decodesText();
    void boldAndItalicRuns();
    void tabStopsAreRead();
    void protectedTextSurvivesRoundTrip();
    void writerOutputReadsBackWithTextAndFormats();
    void tableCellsBecomeTextTable();
    void picturesBecomeImages_data();
    void picturesBecomeImages();
    void picturesAreWrittenBackWithTheirBytes();
    void headerAndFooterBecomePageParts();
    void firstPagePartsAreKeptWithTheTitlePage();
    void leadingHeadingRowsAreKept_data();
    void leadingHeadingRowsAreKept();
    void paperAndMarginsAreWrittenBack_data();
    void paperAndMarginsAreWrittenBack();
    void pageSetupGivesSheetAndMargins_data();
    void pageSetupGivesSheetAndMargins();
    void footnotesAreKeptBesideTheirMarks();
    void notesCountByKind_data();
    void notesCountByKind();
    void symbolFontTextPrintsInAFontWithIt();
    void capitalsAreSwitchedOneByOne_data();
    void capitalsAreSwitchedOneByOne();
    void contextualSpacingDropsSpaceWithinAStyle();
    void tableCellsKeepSpansAndNestedTables_data();
    void tableCellsKeepSpansAndNestedTables();
    void spacingAndHighlightAreReadAndWritten();
    void tablePlaceAndRowLooksAreReadAndWritten_data();
    void tablePlaceAndRowLooksAreReadAndWritten();
    void fontsKeepTheirFamilyClass();
    void paragraphBordersAreReadAndWritten_data();
    void paragraphBordersAreReadAndWritten();
    void stylesGiveTheirFormats_data();
    void stylesGiveTheirFormats();
    void writerOutputIsStable_data();
    void writerOutputIsStable();
    void nestedCellsGetTheirOwnLooks();
    void malformedNestedTablesKeepTheirText_data();
    void malformedNestedTablesKeepTheirText();
    void malformedInputGivesErrorWithoutCrash_data();
    void malformedInputGivesErrorWithoutCrash();
    void corpusFilesReadWithinTimeAndRoundTrip();
    void corpusTextMatchesExpectedText();
};

void TestRtf::decodesText_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // Under \ansicpg1252 each \' byte is decoded with that code page, giving the umlauts and ß.
    QTest::newRow("hex under ansicpg1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe K\\'e4se}")
        << QStringLiteral("Grüße Käse");
    QTest::newRow("unicode with fallback")
        << QByteArray("{\\rtf1 K\\u228?se}") << QStringLiteral("Käse");
    QTest::newRow("uc1 skips one hex fallback")
        << QByteArray("{\\rtf1\\uc1 K\\u228\\'e4se}") << QStringLiteral("Käse");
    QTest::newRow("uc2 skips two")
        << QByteArray("{\\rtf1\\uc2 K\\u228\\'61\\'61se}") << QStringLiteral("Käse");
    QTest::newRow("uc0 skips nothing")
        << QByteArray("{\\rtf1\\uc0 K\\u228 se}") << QStringLiteral("Käse");
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3900?}") << QString(QChar(0xF0C4));
    // -3913 + 65536 = 0xF0B7, a symbol-font code that must come out as a real bullet; the
    // \listtext group keeps its tab.
    QTest::newRow("symbol bullet becomes a bullet")
        << QByteArray("{\\rtf1{\\listtext\\f1\\u-3913?\\tab}Item}")
        << QStringLiteral("\u2022\tItem");
    QTest::newRow("wingdings bullets")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Wingdings;}}{\\f1 \\'a7\\'fc\\'d8}}")
        << QStringLiteral("\u25AA\u2713\u27A2");
    // Footnote bodies are left out of the body text, and each \chftn mark is numbered in order: 1
    // then 2.
    QTest::newRow("footnote marks numbered, footnote text left out")
        << QByteArray(
               "{\\rtf1 a{\\super\\chftn}{\\footnote\\chftn note} b{\\super\\chftn}"
               "{\\footnote\\chftn note}}")
        << QStringLiteral("a1 b2");
    // The text box content appears once where the shape stands; the \shprslt copy of the same text
    // must not double it.
    QTest::newRow("text box text read at the box")
        << QByteArray(
               "{\\rtf1 a {\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}{\\sv 202}}"
               "{\\shptxt boxed}}{\\shprslt boxed}}b}")
        << QStringLiteral("a boxedb");
    // 2,700 nested groups must be read fully; the 200,000-deep input among the malformed rows must
    // fail instead.
    QTest::newRow("2,700 nested groups")
        << "{\\rtf1 a" + QByteArray(2700, '{') + "deep" + QByteArray(2700, '}') + " after}"
        << QStringLiteral("adeep after");
    QTest::newRow("surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QStringLiteral("\U0001F600");
    // The font's \fcharset picks the code page per run: charset 0 for the first byte, charset 238
    // for the second.
    QTest::newRow("font charset 238 is cp1250")
        << QByteArray(
               "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset238 B;}}"
               "\\f0\\'e4\\f1\\'b9}")
        << QStringLiteral("äą");
    QTest::newRow("symbol font letters")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}q{\\f1 q\\'b7}}")
        << QStringLiteral("qθ•");
    // A document code page other than 1252, here Cyrillic.
    QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}")
                                 << QStringLiteral("При");
    // \mac selects the Mac Roman code page for \' bytes.
    QTest::newRow("mac roman") << QByteArray("{\\rtf1\\mac \\'8a\\'9a}") << QStringLiteral("äö");
    // Under code page 932 two \' escapes form one double-byte character.
    QTest::newRow("shift-jis double byte")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}") << QStringLiteral("あ");
    // A \* destination the reader does not know is skipped with all its nested groups.
    QTest::newRow("unknown starred destination")
        << QByteArray("{\\rtf1 a{\\*\\unknownthing secret {nested}}b}") << QStringLiteral("ab");
    // Header, footer, footnote and \info text are all kept out of the body text.
    QTest::newRow("header footer footnote left out")
        << QByteArray("{\\rtf1{\\header H}{\\footer F}x{\\footnote N}y{\\info{\\title T}}}")
        << QStringLiteral("xy");
    QTest::newRow("upr takes its unicode part")
        << QByteArray("{\\rtf1{\\upr{ansi ?}{\\*\\ud{uni \\u228?}}}x}") << QStringLiteral("uni äx");
    QTest::newRow("upr in a skipped group stays out")
        << QByteArray("{\\rtf1{\\info{\\upr{a}{\\*\\ud{title}}}}x}") << QStringLiteral("x");
    // Field instructions are hidden; only the field result shows.
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}}")
        << QStringLiteral("link");
    // \par, \line and \page end lines, and a backslash followed by a line feed counts as a
    // paragraph end too.
    QTest::newRow("paragraphs lines tabs")
        << QByteArray("{\\rtf1 a\\par b\\line c\\tab d\\page e\\\nf}")
        << QStringLiteral("a\nb\nc\td\ne\nf");
    QTest::newRow("escapes and special")
        << QByteArray("{\\rtf1 \\{x\\}\\\\ \\emdash\\~\\ldblquote}")
        << QStringLiteral("{x}\\ \u2014 \u201C");
    // \bin3 takes the next three bytes, the braces "}}}", as binary, so they do not close groups;
    // the fourth "}" closes the blob group.
    QTest::newRow("binary data skipped")
        << QByteArray("{\\rtf1 a{\\*\\blob\\bin3 }}}}b}") << QStringLiteral("ab");
    QTest::newRow("control characters dropped, tab and line feed kept")
        << QByteArray("{\\rtf1 a\\'00b\\'07\\'1fc\\u0?d\\u9?e\\u10?f\\'09g\\u31?}")
        << QStringLiteral("abcd\te\nf\tg");
    QTest::newRow("column break ends its paragraph")
        << QByteArray("{\\rtf1 a\\column b}") << QStringLiteral("a\nb");
    // Charset 0 on the font outranks the document's \ansicpg932, so \'fc is read as ü.
    QTest::newRow("font charset 0 is cp1252 whatever the document's")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset0 Times;}}\\f0 M\\'fcnchen}")
        << QStringLiteral("München");
    // A font named like a symbol font is treated as one even without \fcharset2.
    QTest::newRow("font named Symbol without its charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}{\\f1 \\'b7 a\\'ae}}")
        << QStringLiteral("\u2022 \u03B1\u2192");
    QTest::newRow("symbol font glyphs written as unicode")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}{\\f1\\u-3998?\\u-3908?}}")
        << QStringLiteral("\u03B2\u2026");
    QTest::newRow("wingdings boxes and arrows")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Wingdings;}}{\\f1 \\'fe\\'fd\\'6f\\'ef\\'9f}}")
        << QStringLiteral("\u2611\u2612\u25A1\u21E6\u2022");
    QTest::newRow("webdings tick and cross")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Webdings;}}{\\f1 a r}}")
        << QStringLiteral("\u2714 \u2716");
    // A SYMBOL field shows the character its instruction names in the named font, whether its
    // result is empty or not.
    QTest::newRow("symbol field shows its character")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0 Arial;}}a{\\field{\\*\\fldinst SYMBOL 224 \\\\f "
               "\"Wingdings\" "
               "\\\\s 9.5}{\\fldrslt}} b{\\field{\\*\\fldinst SYMBOL 183 \\\\f "
               "\"Symbol\"}{\\fldrslt "
               "\\'b7}}c}")
        << QStringLiteral("a\u2794 b\u2022c");
    // A \pn bullet paragraph gets its bullet text and a tab before the paragraph text.
    QTest::newRow("old-style bullets")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 "
               "Symbol;}}\\pard\\fi-360\\li720{\\*\\pn\\pnlvlblt\\pnf1"
               "\\pnindent0{\\pntxtb\\'b7}}One\\par\\pard{\\*\\pn\\pnlvlblt{\\pntxtb a.}}Two\\par}")
        << QStringLiteral("\u2022\tOne\na.\tTwo\n");
    // Consecutive \pn paragraphs with the same numbering count on: \pnstart2 in upper roman gives
    // (II) then (III); a paragraph without \pn breaks the run, and the next \pndec list restarts
    // at 1.
    QTest::newRow("old-style numbers count on in a row")
        << QByteArray(
               "{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart2{\\pntxtb (}{\\pntxta )}}A\\par"
               "\\pard{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart2{\\pntxtb (}{\\pntxta )}}B\\par\\pard "
               "C\\par"
               "\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}D\\par}")
        << QStringLiteral("(II)\tA\n(III)\tB\nC\n1.\tD\n");
    // When \pntext already holds the number text, the number generated from \pn must not be added
    // a second time.
    QTest::newRow("old-style number with its text not doubled")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn"
               "\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}Item\\par}")
        << QStringLiteral("\u2022\tItem\n");
}

// Both the text and the success flag are checked, so a read that gives the right text but reports
// an error fails.
void TestRtf::decodesText() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    RtfReadResult result;
    QCOMPARE(bodyText(rtf, &result), text);
    QVERIFY2(result.ok, qPrintable(result.error));
}

// Checks that each group and reset gives its run the right character format.
void TestRtf::boldAndItalicRuns() {
    QTextDocument document;
    // \fs36 is in half-points, so the "big" run is 18 points; \plain then resets the font, size
    // and colour.
    const RtfReadResult result = RtfReader::read(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "plain {\\b bold }{\\i italic }\\ul under\\ulnone  \\f1\\fs36\\cf1 big\\plain  back}",
        &document);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(document.toPlainText(), QStringLiteral("plain bold italic under big back"));
    const QTextCharFormat plain = fragmentWith(document, "plain").charFormat();
    QCOMPARE(plain.fontWeight(), int(QFont::Normal));
    QVERIFY(!plain.fontItalic());
    QCOMPARE(plain.fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(fragmentWith(document, "bold").charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(!fragmentWith(document, "bold").charFormat().fontItalic());
    QVERIFY(fragmentWith(document, "italic").charFormat().fontItalic());
    QCOMPARE(fragmentWith(document, "italic").charFormat().fontWeight(), int(QFont::Normal));
    QVERIFY(fragmentWith(document, "under").charFormat().fontUnderline());
    const QTextCharFormat big = fragmentWith(document, "big").charFormat();
    QCOMPARE(big.fontPointSize(), 18.0);
    QCOMPARE(big.fontFamilies().toStringList(), QStringList{"Courier New"});
    QCOMPARE(big.foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat back = fragmentWith(document, "back").charFormat();
    // After \plain the size falls back to 12 points, the default of 24 half-points.
    QCOMPARE(back.fontPointSize(), 12.0);
    QVERIFY(!back.fontUnderline());
}

void TestRtf::tabStopsAreRead() {
    QTextDocument document;
    // \tqr and \tqdec change only the tab stop defined by the \tx that follows them.
    QVERIFY(RtfReader::read("{\\rtf1\\pard\\tx1440\\tqr\\tx7200\\tqdec\\tx9000 a\\tab b\\par"
                            "\\pard c\\par}",
                            &document)
                .ok);
    const QList<QTextOption::Tab> tabs = document.begin().blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 3);
    // 1440 twips is one inch; the position is stored in document units.
    QCOMPARE(tabs.at(0).position, 1440 / RtfTwipsPerUnit);
    QCOMPARE(tabs.at(0).type, QTextOption::LeftTab);
    QCOMPARE(tabs.at(1).position, 7200 / RtfTwipsPerUnit);
    QCOMPARE(tabs.at(1).type, QTextOption::RightTab);
    // A decimal tab is read as a delimiter tab.
    QCOMPARE(tabs.at(2).type, QTextOption::DelimiterTab);
    QVERIFY(document.begin().next().blockFormat().tabPositions().isEmpty());  // \pard resets them
}

void TestRtf::protectedTextSurvivesRoundTrip() {
    QTextDocument document;
    // \protect is kept as a boolean property on the run, since a text format has no native flag
    // for it.
    QVERIFY(RtfReader::read("{\\rtf1 free {\\protect fixed} free again}", &document).ok);
    QVERIFY(fragmentWith(document, "fixed").charFormat().boolProperty(RtfProtectedProperty));
    QVERIFY(!fragmentWith(document, "free again").charFormat().boolProperty(RtfProtectedProperty));

    const QByteArray written = RtfWriter::write(document);
    // The writer must emit \protect so the flag survives the round trip.
    QVERIFY(written.contains("\\protect"));
    QTextDocument again;
    QVERIFY(RtfReader::read(written, &again).ok);
    QVERIFY(fragmentWith(again, "fixed").charFormat().boolProperty(RtfProtectedProperty));
    QVERIFY(!fragmentWith(again, "free again").charFormat().boolProperty(RtfProtectedProperty));
}

void TestRtf::writerOutputReadsBackWithTextAndFormats() {
    // Builds a document in code, not from RTF, so the writer is tested on formats the reader did
    // not produce.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({QStringLiteral("Times New Roman")});
    bold.setFontPointSize(14);
    // Braces and a backslash in the text must be escaped by the writer.
    cursor.insertText(QStringLiteral("Rechnung Nr. {1}\\"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertBlock(QTextBlockFormat());
    QTextCharFormat coloured;
    coloured.setForeground(QColor(0, 128, 255));
    coloured.setFontItalic(true);
    coloured.setFontUnderline(true);
    coloured.setFontPointSize(10);
    // Non-Latin-1 text, the euro sign and a character outside the BMP, which the writer must
    // encode so they read back unchanged.
    cursor.insertText(QStringLiteral("Größe 5 € \U0001F600\tEnde"), coloured);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // Tab stops are compared exactly after the round trip, so the writer must store their
    // positions without loss: 36 units at 1/96 inch are 540 twips.
    const QList<QTextOption::Tab> tabs = {QTextOption::Tab(36, QTextOption::LeftTab),
                                          QTextOption::Tab(200, QTextOption::CenterTab),
                                          QTextOption::Tab(300, QTextOption::RightTab)};
    right.setTabPositions(tabs);
    cursor.setBlockFormat(right);

    QTextDocument again;
    const RtfReadResult result = RtfReader::read(RtfWriter::write(document), &again);
    QVERIFY2(result.ok, qPrintable(result.error));
    // The whole plain text, escapes and emoji included, must read back identically.
    QCOMPARE(again.toPlainText(), document.toPlainText());
    // Only the horizontal part of the alignment is compared, as the reader may add vertical flags.
    QCOMPARE(again.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(again.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    QCOMPARE(again.begin().next().blockFormat().tabPositions(), tabs);
    const QTextCharFormat first = fragmentWith(again, "Rechnung").charFormat();
    QCOMPARE(first.fontWeight(), int(QFont::Bold));
    QCOMPARE(first.fontPointSize(), 14.0);
    QCOMPARE(first.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    const QTextCharFormat second = fragmentWith(again, "Größe").charFormat();
    QCOMPARE(second.foreground().color(), QColor(0, 128, 255));
    QVERIFY(second.fontItalic());
    QVERIFY(second.fontUnderline());
    QCOMPARE(second.fontWeight(), int(QFont::Normal));
    QCOMPARE(second.fontPointSize(), 10.0);
}

void TestRtf::tableCellsBecomeTextTable() {
    // Cell A2 holds two paragraphs; B2 is empty.
    const QByteArray rtf =
        "{\\rtf1 before\\par"
        "\\trowd\\cellx1000\\cellx3000\\pard\\intbl A1\\cell A2\\par more\\cell\\row"
        "\\trowd\\cellx1000\\cellx3000\\pard\\intbl B1\\cell\\cell\\row"
        "\\pard after\\par}";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        // The second pass reads the writer's output for the same RTF, like passInput does.
        const RtfReadResult result = RtfReader::read(
            pass == 0 ? rtf : [&] {
                QTextDocument first;
                RtfReader::read(rtf, &first);
                return RtfWriter::write(first);
            }(),
            &document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QTextTable* table = nullptr;
        // The table is found among the root frame's direct children.
        for (QTextFrame* frame : document.rootFrame()->childFrames())
            if ((table = qobject_cast<QTextTable*>(frame)))
                break;
        QVERIFY2(table, pass == 0 ? "read" : "round trip");
        QCOMPARE(table->rows(), 2);
        QCOMPARE(table->columns(), 2);
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        QCOMPARE(widths.size(), 2);
        // \cellx gives right edges, so 1000 and 3000 mean widths of 1000 and 2000 twips.
        QCOMPARE(widths.at(0), QTextLength(QTextLength::FixedLength, 1000 / RtfTwipsPerUnit));
        QCOMPARE(widths.at(1), QTextLength(QTextLength::FixedLength, 2000 / RtfTwipsPerUnit));
        const auto cellText = [&](int row, int column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextCursor c = cell.firstCursorPosition();
            c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // Paragraph separators inside a cell become '/', so "A2\par more" reads "A2/more".
            return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('/'));
        };
        QCOMPARE(cellText(0, 0), QStringLiteral("A1"));
        QCOMPARE(cellText(0, 1), QStringLiteral("A2/more"));
        QCOMPARE(cellText(1, 0), QStringLiteral("B1"));
        QCOMPARE(cellText(1, 1), QString());
        // RtfBodyText puts a tab between cells, a space between paragraphs within a cell and a
        // newline after each row.
        QCOMPARE(RtfBodyText(document).trimmed(),
                 QStringLiteral("before\nA1\tA2 more\nB1\t\nafter"));
    }
}

namespace {

QByteArray pngHex() {
    // PNG bytes of a 4 by 2 red image as hex text, ready for a \pict group.
    return encoded(redImage(4, 2), "PNG").toHex();
}

}  // namespace

void TestRtf::picturesBecomeImages_data() {
    QTest::addColumn<QByteArray>("picture");
    // Sizes are in document units of 1/96 inch; twips divide by 15 to get them.
    QTest::addColumn<QSizeF>("size");  // 1/96 inch
    // A picture that cannot be decoded becomes a drawn empty box instead of being dropped.
    QTest::addColumn<bool>("drawn");   // false: an empty box stands in
    const QByteArray png = pngHex();
    const QByteArray pngBytes = encoded(redImage(4, 2), "PNG");
    // \picwgoal600 and \pichgoal300 twips give 40 by 20 units.
    QTest::newRow("png hex with goal size")
        << "{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300 " + png + "}" << QSizeF(40, 20)
        << true;
    // Scales apply to the goal size: 600 × 50% = 300 twips = 20, 300 × 200% = 600 twips = 40.
    QTest::newRow("png scaled")
        << "{\\pict\\picscalex50\\picscaley200\\pngblip\\picwgoal600\\pichgoal300\n" + png + "}"
        << QSizeF(20, 40) << true;
    // With no goal size the pixel size is used at 96 dpi, so 4 by 2 pixels give 4 by 2 units.
    QTest::newRow("png without goal at 96 dpi")
        << "{\\pict\\pngblip " + png + "}" << QSizeF(4, 2) << true;
    // The same PNG given as \bin raw bytes instead of hex, with the byte count taken from the
    // data.
    QTest::newRow("png as binary") << "{\\pict\\pngblip\\picwgoal600\\pichgoal300\\bin" +
                                          QByteArray::number(pngBytes.size()) + " " + pngBytes + "}"
                                   << QSizeF(40, 20) << true;
    // 1440 twips is one inch, 96 units.
    QTest::newRow("jpeg") << "{\\pict\\jpegblip\\picwgoal1440\\pichgoal1440 " +
                                 encoded(redImage(8, 8), "JPEG").toHex() + "}"
                          << QSizeF(96, 96) << true;
    // 900 by 600 twips give 60 by 40 units.
    QTest::newRow("dibitmap") << "{\\pict\\dibitmap0\\picw3\\pich2\\picwgoal900\\pichgoal600 " +
                                     redDib(3, 2).toHex() + "}"
                              << QSizeF(60, 40) << true;
    // A Windows bitmap with no goal size takes its 2 by 2 pixel size.
    QTest::newRow("wbitmap 24 bit")
        << QByteArray(
               "{\\pict\\wbitmap0\\picw2\\pich2\\wbmbitspixel24\\wbmplanes1"
               "\\wbmwidthbytes6 0000ff0000ff0000ff0000ff}")
        << QSizeF(2, 2) << true;
    // A metafile is not drawn, so it becomes a box at its goal size, 1440 by 720 twips = 96 by 48.
    QTest::newRow("metafile is a box")
        << QByteArray(
               "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 "
               "010009000003}")
        << QSizeF(96, 48) << false;
    // Without a goal, a metafile's \picw and \pich are hundredths of a millimetre: 2540 is 25.4
    // mm, one inch, 96 units.
    QTest::newRow("emf without goal uses its extent")
        << QByteArray("{\\pict\\emfblip\\picw2540\\pich5080 0100000000}") << QSizeF(96, 192)
        << false;
    // Bytes that are not a PNG still give a box at the goal size rather than no image.
    QTest::newRow("broken png is a box")
        << QByteArray("{\\pict\\pngblip\\picwgoal600\\pichgoal300 deadbeef}") << QSizeF(40, 20)
        << false;
    // The \shppict picture is used and the \nonshppict fallback is skipped, so only one image
    // appears.
    QTest::newRow("shppict taken, nonshppict skipped")
        << "{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\pngblip\\picwgoal600"
           "\\pichgoal300{\\*\\blipuid 0123}" +
               png + "}}{\\nonshppict{\\pict\\wmetafile8\\picwgoal600\\pichgoal300 0100}}"
        << QSizeF(40, 20) << true;
    // A shape's picture comes from its pib property and the \shprslt fallback is skipped.
    QTest::newRow("picture in a shape, its fallback skipped")
        << "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright600\\shpbottom300\\shpwr3"
           "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fillColor}{\\sv 255}}"
           "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picwgoal600\\pichgoal300 " +
               png + "}}}}{\\shprslt{\\pict\\wmetafile8\\picwgoal600\\pichgoal300 0100}}}"
        << QSizeF(40, 20) << true;
    // A shape positioned on the page and behind the text is still read as an inline picture of its
    // goal size.
    QTest::newRow("picture in a shape placed on the page, behind the text")
        << "{\\shp{\\*\\shpinst\\shpleft6000\\shptop200\\shpright7440\\shpbottom920\\shpbxpage"
           "\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpfblwtxt1\\shpfhdr1"
           "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picwgoal600\\pichgoal300 " +
               png + "}}}}}"
        << QSizeF(40, 20) << true;
    // Cropping removes twips from the goal size: 600 − 300 = 300 twips = 20 units, 300 − 150 = 150
    // twips = 10.
    QTest::newRow("cropped")
        << "{\\pict\\pngblip\\picwgoal600\\pichgoal300\\piccropr300\\piccropb150 " + png + "}"
        << QSizeF(20, 10) << true;
}

void TestRtf::picturesBecomeImages() {
    QFETCH(QByteArray, picture);
    QFETCH(QSizeF, size);
    QFETCH(bool, drawn);
    QTextDocument document;
    // The picture sits between "a" and "b", so it must become exactly one object character with
    // nothing else added.
    const RtfReadResult result = RtfReader::read("{\\rtf1 a" + picture + "b}", &document);
    QVERIFY2(result.ok, qPrintable(result.error));
    // U+FFFC is the object replacement character QTextDocument uses for an inline image.
    QCOMPARE(document.toPlainText(), QStringLiteral("a\uFFFCb"));
    const QList<QTextImageFormat> images = imagesOf(document);
    QCOMPARE(images.size(), 1);
    QCOMPARE(QSizeF(images.first().width(), images.first().height()), size);
    // The image format's name is the URL of the resource the reader added to the document.
    const QImage image =
        document.resource(QTextDocument::ImageResource, QUrl(images.first().name()))
            .value<QImage>();
    QVERIFY(!image.isNull());
    if (drawn) {
        const QColor pixel = image.pixelColor(0, 0);
        QVERIFY2(pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60,
                 qPrintable(pixel.name()));
    } else {
        // A box is transparent inside and drawn at its edge, so the centre has alpha 0 and the
        // corner does not.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 0);
        QVERIFY(image.pixelColor(0, 0).alpha() > 0);  // the frame
    }
    // Written and read again, the picture keeps its size and its shape.
    QTextDocument again;
    QVERIFY(RtfReader::read(RtfWriter::write(document), &again).ok);
    const QList<QTextImageFormat> back = imagesOf(again);
    QCOMPARE(back.size(), 1);
    QCOMPARE(QSizeF(back.first().width(), back.first().height()), size);
    // The shape property must read back equal, so a box stays a box and a drawn picture stays
    // drawn.
    QCOMPARE(back.first().property(RtfPictureShapeProperty),
             images.first().property(RtfPictureShapeProperty));
}

void TestRtf::picturesAreWrittenBackWithTheirBytes() {
    const QByteArray png = pngHex();
    const QByteArray jpeg = encoded(redImage(8, 8), "JPEG").toHex();
    // Metafile bytes are not decoded; the writer must write them back verbatim with their original
    // size words.
    const QByteArray metafile = "0100090000030e00000000000000";
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1{\\pict\\pngblip\\picwgoal600\\pichgoal300 " + png +
                                "}{\\pict\\jpegblip\\picwgoal1440\\pichgoal1440 " + jpeg +
                                "}{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440"
                                "\\pichgoal720 " +
                                metafile + "}}",
                            &document)
                .ok);
    const QByteArray written = RtfWriter::write(document);
    QVERIFY(written.contains("\\pngblip"));
    QVERIFY(written.contains("\\jpegblip"));
    QVERIFY(written.contains("\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720"));
    // Newlines are removed because the writer may wrap long hex lines; the hex itself must be
    // unchanged.
    const QByteArray flat = QByteArray(written).replace('\n', "");
    for (const QByteArray& hex : {png, jpeg, metafile})
        QVERIFY(flat.contains(hex));
    QTextDocument again;
    QVERIFY(RtfReader::read(written, &again).ok);
    QCOMPARE(imagesOf(again).size(), 3);
    // Writing the read-back document gives the same bytes, so picture data does not drift between
    // rounds.
    QCOMPARE(RtfWriter::write(again), written);

    // An image the program inserted itself is written as PNG at its size.
    QTextDocument made;
    // An image resource added by the program, with no RTF bytes behind it.
    made.addResource(QTextDocument::ImageResource, QUrl("logo"), redImage(6, 3));
    QTextImageFormat logo;
    logo.setName(QStringLiteral("logo"));
    logo.setWidth(60);
    logo.setHeight(30);
    QTextCursor(&made).insertImage(logo);
    const QByteArray madeRtf = RtfWriter::write(made);
    // The writer encodes it as PNG with its pixel size and the format's size as goal: 60 units ×
    // 15 = 900 twips, 30 × 15 = 450.
    QVERIFY(madeRtf.contains("\\pngblip\\picw6\\pich3\\picwgoal900\\pichgoal450"));
    QTextDocument madeAgain;
    QVERIFY(RtfReader::read(madeRtf, &madeAgain).ok);
    const QList<QTextImageFormat> images = imagesOf(madeAgain);
    QCOMPARE(images.size(), 1);
    // The display size and the 6 by 3 pixel size both read back.
    QCOMPARE(images.first().width(), 60.0);
    QCOMPARE(madeAgain.resource(QTextDocument::ImageResource, QUrl(images.first().name()))
                 .value<QImage>()
                 .size(),
             QSize(6, 3));
}

void TestRtf::headerAndFooterBecomePageParts() {
    // Left and first-page parts come with the main header and footer; the main ones must be the
    // ones returned, with their own formats.
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green128\\blue0;}"
        "{\\headerl left}{\\header\\pard\\qc\\f1\\cf1 Head\\par}{\\headerf first}"
        "{\\footerf first foot}{\\footer Page foot\\par}\\pard Body\\par}";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        const QByteArray input = passInput(rtf, pass);
        if (pass == 1) {
            // The written file must hold one font table shared by the body and the page parts.
            QCOMPARE(input.count("{\\fonttbl"), 1);
            QVERIFY(input.contains("{\\header"));
            QVERIFY(input.contains("{\\footer"));
        }
        const RtfReadResult result = RtfReader::read(input, &document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(RtfBodyText(document).trimmed(), QStringLiteral("Body"));
        // Page parts are held as separate documents attached to the body document.
        const QTextDocument* header = RtfPagePartDocument(document, RtfPagePart::Header);
        const QTextDocument* footer = RtfPagePartDocument(document, RtfPagePart::Footer);
        QVERIFY(header);
        QVERIFY(footer);
        QCOMPARE(header->toPlainText(), QStringLiteral("Head"));
        QCOMPARE(footer->toPlainText(), QStringLiteral("Page foot"));
        // The header keeps its paragraph alignment and its font and colour from the shared tables.
        QCOMPARE(header->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        const QTextCharFormat head = fragmentWith(*header, "Head").charFormat();
        QCOMPARE(head.fontFamilies().toStringList(), QStringList{"Courier New"});
        QCOMPARE(head.foreground().color(), QColor(0, 128, 0));
    }

    // Without a main header the first-page one stands in; reading again drops old parts.
    QTextDocument document;
    // With only \headerf present, it serves as the main header.
    QVERIFY(RtfReader::read("{\\rtf1{\\headerf first}x}", &document).ok);
    QCOMPARE(RtfPagePartDocument(document, RtfPagePart::Header)->toPlainText(),
             QStringLiteral("first"));
    // Reading into the same document clears the page parts of the earlier read, so the accessor
    // returns null.
    QVERIFY(RtfReader::read("{\\rtf1 x}", &document).ok);
    QVERIFY(!RtfPagePartDocument(document, RtfPagePart::Header));
}

// \titlepg gives page 1 the \headerf/\footerf parts; they and the flag survive a round trip.
void TestRtf::firstPagePartsAreKeptWithTheTitlePage() {
    // The PAGE field's result "2" stands for the page number.
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\titlepg{\\headerf\\pard First head\\par}"
        "{\\header\\pard Rechnung {\\field{\\*\\fldinst PAGE}{\\fldrslt 2}}\\par}"
        "{\\footerf\\pard First foot\\par}\\pard Body\\par}";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        const RtfReadResult result = RtfReader::read(passInput(rtf, pass), &document);
        QVERIFY2(result.ok, qPrintable(result.error));
        // \titlepg is kept as a flag on the document.
        QVERIFY(RtfTitlePage(document));
        QCOMPARE(RtfBodyText(document).trimmed(), QStringLiteral("Body"));
        QCOMPARE(RtfPagePartDocument(document, RtfPagePart::FirstHeader)->toPlainText(),
                 QStringLiteral("First head"));
        QCOMPARE(RtfPagePartDocument(document, RtfPagePart::FirstFooter)->toPlainText(),
                 QStringLiteral("First foot"));
        const QTextDocument* header = RtfPagePartDocument(document, RtfPagePart::Header);
        QCOMPARE(header->toPlainText(), QStringLiteral("Rechnung 2"));
        // The field result carries a property marking it as the page number, so it can be replaced
        // when printing.
        QCOMPARE(fragmentWith(*header, "2").charFormat().intProperty(RtfPageFieldProperty),
                 int(RtfPageNumber));
        // No \footer was given, so the main footer is null even though a first-page footer exists.
        QVERIFY(!RtfPagePartDocument(document, RtfPagePart::Footer));
        // A copy keeps them too.
        const std::unique_ptr<QTextDocument> copy = CopyRtfDocument(document);
        QVERIFY(RtfTitlePage(*copy));
        QCOMPARE(RtfPagePartDocument(*copy, RtfPagePart::FirstFooter)->toPlainText(),
                 QStringLiteral("First foot"));
    }
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1\\titlepg x}", &document).ok);
    QVERIFY(RtfTitlePage(document));
    // A new read clears the flag, and the writer then leaves \titlepg out.
    QVERIFY(RtfReader::read("{\\rtf1 x}", &document).ok);
    QVERIFY(!RtfTitlePage(document));
    QVERIFY(!RtfWriter::write(document).contains("titlepg"));
}

void TestRtf::leadingHeadingRowsAreKept_data() {
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<int>("headingRows");
    // Two cells for each row, closed by \row or by the definition in the heading row.
    const QByteArray cells = "\\pard\\intbl A\\cell B\\cell";
    const QByteArray plain = "\\trowd\\cellx2000\\cellx4000";
    const QByteArray heading = "\\trowd\\trhdr\\cellx2000\\cellx4000";
    // clang-format off
    QTest::newRow("none") << plain + cells + "\\row" + plain + cells + "\\row" << 0;
    // The first two rows carry \trhdr and count; the third does not.
    QTest::newRow("two leading") << heading + cells + "\\row" + heading + cells + "\\row" + plain + cells + "\\row" << 2;
    // The row definition is repeated after the cells; the first row is still a heading row and the
    // plain second row is not.
    QTest::newRow("definition repeated after the cells") << heading + cells + heading + "\\row" + plain + cells + plain + "\\row" << 1;
    // Heading rows count only from the top, so a marked row after a plain one does not make the
    // table have a heading.
    QTest::newRow("a marked row after a plain one is no heading") << plain + cells + "\\row" + heading + cells + "\\row" << 0;
    // clang-format on
}

void TestRtf::leadingHeadingRowsAreKept() {
    QFETCH(QByteArray, rows);
    QFETCH(int, headingRows);
    const QByteArray rtf = "{\\rtf1 " + rows + "\\pard after\\par}";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        const QByteArray input = passInput(rtf, pass);
        QVERIFY(RtfReader::read(input, &document).ok);
        QTextTable* table = nullptr;
        for (QTextFrame* frame : document.rootFrame()->childFrames())
            if ((table = qobject_cast<QTextTable*>(frame)))
                break;
        QVERIFY(table);
        // The count is stored as QTextTableFormat's header row count.
        QCOMPARE(table->format().headerRowCount(), headingRows);
        if (pass == 1)
            QCOMPARE(int(input.count("\\trhdr")), headingRows);
    }
}

void TestRtf::paperAndMarginsAreWrittenBack_data() {
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QByteArray>("written");
    // All six words read and written back in the same form.
    QTest::newRow("A4 with all margins")
        << QByteArray("\\paperw11906\\paperh16838\\margl1134\\margr567\\margt851\\margb1418")
        << QByteArray("\\paperw11906\\paperh16838\\margl1134\\margr567\\margt851\\margb1418");
    // Margins of 0 are kept; the writer puts words in a fixed order whatever the input order.
    QTest::newRow("letter, margins of 0 and unordered")
        << QByteArray("\\margb0\\margl1800\\paperh15840\\paperw12240")
        << QByteArray("\\paperw12240\\paperh15840\\margl1800\\margb0");
    // A zero width, an oversized height and a negative margin are dropped; only the valid right
    // margin remains.
    QTest::newRow("impossible values passed over")
        << QByteArray("\\paperw0\\paperh99999\\margl-5\\margr720") << QByteArray("\\margr720");
    QTest::newRow("gutter, header and footer places, mirrored, landscape")
        << QByteArray(
               "\\landscape\\margmirror\\footery850\\headery709\\gutter567"
               "\\paperw16838\\paperh11906\\margl1134")
        << QByteArray(
               "\\paperw16838\\paperh11906\\margl1134\\gutter567\\headery709"
               "\\footery850\\margmirror\\landscape");
    // Words without a usable value are dropped: \gutter has none, \headery is negative and
    // \margmirror0 turns mirroring off.
    QTest::newRow("a length without a value passed over")
        << QByteArray("\\gutter\\headery-1\\margmirror0") << QByteArray();
    // Section words and words inside the header group do not set the document's page setup.
    QTest::newRow("section and header words are not the document's")
        << QByteArray("\\pgwsxn11906{\\header\\margl50\\landscape Kopf\\par}") << QByteArray();
}

void TestRtf::paperAndMarginsAreWrittenBack() {
    QFETCH(QByteArray, words);
    QFETCH(QByteArray, written);
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + words + "\\pard Text\\par}";
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document).ok);
    const QByteArray output = RtfWriter::write(document);
    // RtfPageSetupWords gives exactly the bytes the writer uses for the stored setup.
    QCOMPARE(RtfPageSetupWords(RtfPageSetupOf(document)), written);
    QVERIFY2(output.contains(written), output.constData());
    // When nothing valid was read, the output holds neither paper nor margin words.
    QCOMPARE(output.contains("\\paperw") || output.contains("\\marg"), !written.isEmpty());
    // Read again, the same values; another document read into it keeps none of them.
    QTextDocument again;
    QVERIFY(RtfReader::read(output, &again).ok);
    QCOMPARE(RtfPageSetupOf(again), RtfPageSetupOf(document));
    // A copy keeps the page setup.
    QCOMPARE(RtfPageSetupOf(*CopyRtfDocument(again)), RtfPageSetupOf(document));
    QVERIFY(RtfReader::read("{\\rtf1 Text}", &again).ok);
    // A fresh read resets the setup to the default-constructed value.
    QCOMPARE(RtfPageSetupOf(again), RtfPageSetup());
}

void TestRtf::pageSetupGivesSheetAndMargins_data() {
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<int>("page");
    QTest::addColumn<QSize>("sheet");
    QTest::addColumn<QMarginsF>("margins");
    // Without words the sheet is A4 in twips, 11906 by 16838, with RTF's default margins of 1800
    // left and right and 1440 top and bottom.
    QTest::newRow("nothing given: A4 and RTF's margins")
        << QByteArray() << 1 << QSize(11906, 16838) << QMarginsF(1800, 1440, 1800, 1440);
    // An upright sheet with \landscape is turned, swapping width and height.
    QTest::newRow("landscape turns an upright sheet")
        << QByteArray("\\paperw11906\\paperh16838\\landscape") << 1 << QSize(16838, 11906)
        << QMarginsF(1800, 1440, 1800, 1440);
    // A sheet already wider than tall stays as given.
    QTest::newRow("landscape keeps a turned sheet")
        << QByteArray("\\paperw16838\\paperh11906\\landscape") << 1 << QSize(16838, 11906)
        << QMarginsF(1800, 1440, 1800, 1440);
    // Margins and a gutter, used by the next three rows.
    const QByteArray bound = "\\margl1000\\margr600\\margt700\\margb800\\gutter300";
    // The gutter is added to the left margin: 1000 + 300 = 1300.
    QTest::newRow("gutter on the left")
        << bound << 2 << QSize(11906, 16838) << QMarginsF(1300, 700, 600, 800);
    QTest::newRow("mirrored, odd page")
        << bound + "\\margmirror" << 3 << QSize(11906, 16838) << QMarginsF(1300, 700, 600, 800);
    // On even pages of mirrored margins left and right swap and the gutter goes with the inner
    // margin: 600 on the left, 1000 + 300 on the right.
    QTest::newRow("mirrored, even page")
        << bound + "\\margmirror" << 2 << QSize(11906, 16838) << QMarginsF(600, 700, 1300, 800);
}

void TestRtf::pageSetupGivesSheetAndMargins() {
    QFETCH(QByteArray, words);
    QFETCH(int, page);
    QFETCH(QSize, sheet);
    QFETCH(QMarginsF, margins);
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        QVERIFY(RtfReader::read(passInput("{\\rtf1" + words + "\\pard Text\\par}", pass), &document)
                    .ok);
        const RtfPageSetup setup = RtfPageSetupOf(document);
        // The sheet size in twips after any landscape turn.
        QCOMPARE(RtfSheetTwips(setup), sheet);
        // Margins for the given page number, in QMarginsF order left, top, right, bottom.
        QCOMPARE(RtfPageMarginsTwips(setup, page), margins);
    }
}

void TestRtf::footnotesAreKeptBesideTheirMarks() {
    // The second note has no mark of its own; a note in the header is left out.
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\header H{\\footnote lost}}\\pard "
        "Satz{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Erste {\\b Note}.} "
        "und{\\footnote Zweite}.\\par}";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        QVERIFY(RtfReader::read(passInput(rtf, pass), &document).ok);
        // The notes' text is not in the body; "Satz" is followed by the mark "1", and the second
        // note's anchor adds nothing to the body text.
        QCOMPARE(RtfBodyText(document).trimmed(), QStringLiteral("Satz1 und."));
        const QList<QTextDocument*> notes = RtfFootnoteDocuments(document);
        // The note inside the header is not counted, so only two notes remain.
        QCOMPARE(notes.size(), 2);
        // The note's own \chftn becomes its number, followed by its text.
        QCOMPARE(notes.at(0)->toPlainText(), QStringLiteral("1 Erste Note."));
        QCOMPARE(notes.at(1)->toPlainText(), QStringLiteral("Zweite"));
        // Formats inside a note are kept.
        QVERIFY(fragmentWith(*notes.at(0), "Note").charFormat().font().bold());
        const QTextCharFormat mark = fragmentWith(document, "1").charFormat();
        // The mark carries the note's number, 1, and stays superscript.
        QCOMPARE(mark.intProperty(RtfFootnoteProperty), 1);
        QCOMPARE(mark.verticalAlignment(), QTextCharFormat::AlignSuperScript);
        // A note without its own mark is anchored by the RtfFootnoteAnchor character, which
        // carries the note number 2.
        const QTextCharFormat anchor =
            fragmentWith(document, QString(RtfFootnoteAnchor)).charFormat();
        QCOMPARE(anchor.intProperty(RtfFootnoteProperty), 2);
    }
    // A copy keeps the notes; reading another file into the document drops them.
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document).ok);
    // The copy carries both notes, in order.
    const std::unique_ptr<QTextDocument> copy = CopyRtfDocument(document);
    QCOMPARE(RtfFootnoteDocuments(*copy).size(), 2);
    QCOMPARE(RtfFootnoteDocuments(*copy).at(1)->toPlainText(), QStringLiteral("Zweite"));
    // Reading into the same document drops the notes read before.
    QVERIFY(RtfReader::read("{\\rtf1 x}", &document).ok);
    QVERIFY(RtfFootnoteDocuments(document).isEmpty());
}

void TestRtf::notesCountByKind_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("notes");
    // LibreOffice and pandoc write notes as optional destinations.
    QTest::newRow("starred notes")
        << QByteArray(
               "{\\rtf1 a{\\super\\chftn}{\\*\\footnote\\chftn\\~\\plain\\pard One.\\par} "
               "b{\\super\\chftn{\\*\\footnote \\chftn\\pard\\plain Two.}}}")
        << QStringLiteral("a1 b2") << QStringList{"1 One.", "2Two."};
    // \ftnalt marks an endnote; footnotes and endnotes count separately: 1 and 2 for footnotes, i
    // and ii for endnotes.
    QTest::newRow("footnotes 1, 2, endnotes i, ii")
        << QByteArray(
               "{\\rtf1 a{\\chftn}{\\footnote\\chftn F} b{\\chftn}{\\footnote\\ftnalt\\chftn E} "
               "c{\\chftn}{\\footnote\\chftn G} d{\\chftn}{\\footnote\\ftnalt\\chftn H}}")
        << QStringLiteral("a1 bi c2 dii") << QStringList{"1F", "iE", "2G", "iiH"};
    // \ftnnauc numbers footnotes with upper-case letters and \aftnnar numbers endnotes with
    // digits.
    QTest::newRow("numbering words")
        << QByteArray(
               "{\\rtf1\\ftnnauc\\aftnnar a{\\chftn}{\\footnote\\chftn F} b{\\chftn}"
               "{\\footnote\\ftnalt\\chftn E} c{\\chftn}{\\footnote\\chftn G}}")
        << QStringLiteral("aA b1 cB") << QStringList{"AF", "1E", "BG"};
    // \ftnnchi numbers footnotes with symbols (*, then dagger) and \aftnnruc numbers endnotes with
    // upper roman.
    QTest::newRow("chicago and upper roman")
        << QByteArray(
               "{\\rtf1\\ftnnchi\\aftnnruc a{\\chftn}{\\footnote\\chftn F} b{\\chftn}"
               "{\\footnote\\chftn G} c{\\chftn}{\\footnote\\ftnalt\\chftn E}}")
        << QStringLiteral("a* b\u2020 cI") << QStringList{"*F", "\u2020G", "IE"};
}

void TestRtf::notesCountByKind() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, body);
    QFETCH(QStringList, notes);
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        QVERIFY(RtfReader::read(passInput(rtf, pass), &document).ok);
        // The whole body text is compared, so each mark must show its number in its kind's style.
        QCOMPARE(RtfBodyText(document), body);
        QStringList texts;
        for (const QTextDocument* note : RtfFootnoteDocuments(document))
            texts << note->toPlainText();
        QCOMPARE(texts, notes);
    }
}

// Characters read from symbol fonts print in a font that has them; a glyph Unicode has no
// character for stays in its own font's private use area.
void TestRtf::symbolFontTextPrintsInAFontWithIt() {
    QTextDocument document;
    // \'b7 in Symbol and \'fc in Wingdings have Unicode equivalents; \'ff in Wingdings is taken as
    // one without.
    QVERIFY(RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}{\\f2 Wingdings;}}"
                            "Text {\\f1 \\'b7}{\\f2 \\'fc\\'ff}}",
                            &document)
                .ok);
    const QStringList fallback{RtfSymbolFallbackFamily()};
    // Text in an ordinary font keeps its family.
    QCOMPARE(fragmentWith(document, "Text").charFormat().fontFamilies().toStringList(),
             QStringList{"Arial"});
    // Converted symbol characters get the fallback family so they print with a font that has them.
    QCOMPARE(fragmentWith(document, "\u2022\u2713").charFormat().fontFamilies().toStringList(),
             fallback);
    // The unconverted byte stays at 0xF000 + 0xFF in the private use area and keeps Wingdings, the
    // only font that draws it.
    QCOMPARE(
        fragmentWith(document, QString(QChar(0xF0FF))).charFormat().fontFamilies().toStringList(),
        QStringList{"Wingdings"});
    // The fallback family must be installed, and must cover a set of the converted characters.
    QVERIFY(QFontDatabase::families().contains(RtfSymbolFallbackFamily()));
    const QRawFont font = QRawFont::fromFont(QFont(RtfSymbolFallbackFamily()));
    QCOMPARE(font.familyName(), RtfSymbolFallbackFamily());
    for (const char32_t character : {U'\u2022', U'\u2713', U'\u03B1', U'\u2611', U'\u25AA'})
        QVERIFY2(font.supportsCharacter(character), qPrintable(QString::number(character, 16)));
}

void TestRtf::capitalsAreSwitchedOneByOne_data() {
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<int>("capitalization");
    // clang-format off
    QTest::newRow("small capitals, capitals off") << QByteArray("\\scaps\\caps0")               << int(QFont::SmallCaps);
    QTest::newRow("capitals, small capitals off") << QByteArray("\\caps\\scaps0")               << int(QFont::AllUppercase);
    // With both on, capitals win.
    QTest::newRow("both show capitals")           << QByteArray("\\scaps\\caps")                << int(QFont::AllUppercase);
    // Turning both off again gives mixed case.
    QTest::newRow("both off")                     << QByteArray("\\scaps\\caps\\scaps0\\caps0") << int(QFont::MixedCase);
    // clang-format on
}

void TestRtf::capitalsAreSwitchedOneByOne() {
    QFETCH(QByteArray, words);
    QFETCH(int, capitalization);
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        QVERIFY(RtfReader::read(passInput("{\\rtf1 {" + words + " Text}}", pass), &document).ok);
        QCOMPARE(int(fragmentWith(document, "Text").charFormat().fontCapitalization()),
                 capitalization);
    }
}

// Word's \contextualspace: no space between paragraphs of one style that ask so.
void TestRtf::contextualSpacingDropsSpaceWithinAStyle() {
    QTextDocument document;
    // The style and the three list paragraphs ask for contextual spacing; Intro and After have
    // other styles.
    QVERIFY(RtfReader::read(
                "{\\rtf1{\\stylesheet{\\s16\\sb100\\sa200\\contextualspace List;}}"
                "\\pard\\sa200 Intro\\par"
                "\\pard\\s16\\sb100\\sa200\\contextualspace One\\par"
                "\\pard\\s16\\sb100\\sa200\\contextualspace Two\\par"
                "\\pard\\s16\\sb100\\sa200\\contextualspace Three\\par\\pard\\sb100 After\\par}",
                &document)
                .ok);
    QList<std::pair<double, double>> margins;  // above, below; in twips
    // The loop stops at the first empty block, which is the empty paragraph after the last \par.
    for (QTextBlock block = document.begin(); block.isValid() && !block.text().isEmpty();
         block = block.next())
        margins.append({qRound(block.blockFormat().topMargin() * RtfTwipsPerUnit),
                        qRound(block.blockFormat().bottomMargin() * RtfTwipsPerUnit)});
    // Intro keeps its 200 below; One keeps 100 above, since Intro has another style, but loses its
    // space below; Two loses both; Three loses the space above but keeps 200 below; After keeps
    // its own 100 above.
    const QList<std::pair<double, double>> expected{{0, 200}, {100, 0}, {0, 0}, {0, 200}, {100, 0}};
    QCOMPARE(margins, expected);
}

void TestRtf::tableCellsKeepSpansAndNestedTables_data() {
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("layout");
    // Columns come from the union of all rows' \cellx edges; the second row's edges 1000 and 3000
    // make "e" span the columns ending at 2000 and 3000.
    QTest::newRow("wider cell spans columns")
        << QByteArray(
               "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell "
               "c\\cell\\row\\trowd\\cellx1000\\cellx3000\\pard\\intbl d\\cell e\\cell\\row")
        << "0,0 1x1:a | 0,1 1x1:b | 0,2 1x1:c | 1,0 1x1:d | 1,1 1x2:e";
    // The first row's edge at 3000 spans two columns once the second row adds an edge at 2000.
    QTest::newRow("later row splits a column")
        << QByteArray(
               "\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
               "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl c\\cell d\\cell "
               "e\\cell\\row")
        << "0,0 1x1:a | 0,1 1x2:b | 1,0 1x1:c | 1,1 1x1:d | 1,2 1x1:e";
    // A column added by a later row gives the earlier row an empty cell there.
    QTest::newRow("later row adds a column")
        << QByteArray(
               "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
               "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl c\\cell d\\cell e\\cell\\row")
        << "0,0 1x1:a | 0,1 1x1:b | 0,2 1x1: | 1,0 1x1:c | 1,1 1x1:d | 1,2 1x1:e";
    // A row with fewer cells leaves the remaining columns as empty cells.
    QTest::newRow("shorter row leaves its columns empty")
        << QByteArray(
               "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
               "\\trowd\\cellx1000\\pard\\intbl d\\cell\\row")
        << "0,0 1x1:a | 0,1 1x1:b | 0,2 1x1:c | 1,0 1x1:d | 1,1 1x1: | 1,2 1x1:";
    // Text of a \clmrg cell is added to the \clmgf cell it joins: "a" plus "b" gives "ab".
    QTest::newRow("text of a joined cell goes to the merged one")
        << QByteArray(
               "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\pard\\intbl "
               "a\\cell b\\cell c\\cell\\row")
        << "0,0 1x2:ab | 0,2 1x1:c";
    // An empty joined cell adds nothing to the merged one.
    QTest::newRow("clmgf clmrg")
        << QByteArray(
               "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\pard\\intbl "
               "a\\cell\\cell c\\cell\\row")
        << "0,0 1x2:a | 0,2 1x1:c";
    // \clvmgf starts a vertical merge continued by each \clvmrg below it, so "a" spans three rows
    // and the merged cells' empty text is lost.
    QTest::newRow("clvmgf clvmrg")
        << QByteArray(
               "\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
               "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell d\\cell\\row"
               "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell f\\cell\\row")
        << "0,0 3x1:a | 0,1 1x1:b | 1,1 1x1:d | 2,1 1x1:f";
    // The last row's edges 500, 1000, 2000, 3000 make four columns, so the merged "a", up to 1000,
    // spans two rows and two columns.
    QTest::newRow("vertical merge and a later split")
        << QByteArray(
               "\\trowd\\clvmgf\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
               "\\trowd\\clvmrg\\cellx1000\\cellx3000\\pard\\intbl\\cell d\\cell\\row"
               "\\trowd\\cellx500\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl "
               "e\\cell f\\cell g\\cell h\\cell\\row")
        << "0,0 2x2:a | 0,2 1x2:b | 1,2 1x2:d | 2,0 1x1:e | 2,1 1x1:f | 2,2 1x1:g | 2,3 1x1:h";
    // The nested table sits in the outer second cell after an empty paragraph, and "after" follows
    // it; its widths are 1500 and 3500 − 1500 = 2000.
    QTest::newRow("two levels")
        << QByteArray(
               "\\trowd\\cellx3000\\cellx7000\\pard\\intbl A\\cell\\pard\\intbl\\itap2 "
               "N11\\nestcell "
               "N12\\nestcell{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3500\\nestrow}"
               "{\\nonesttables\\par}\\pard\\intbl\\itap2 N21\\nestcell N22\\nestcell"
               "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3500\\nestrow}{\\nonesttables\\par}"
               "\\pard\\intbl after\\cell\\row")
        << "0,0 1x1:A | 0,1 1x1:/[0,0 1x1:N11 | 0,1 1x1:N12 | 1,0 1x1:N21 | 1,1 "
           "1x1:N22]{1500,2000}/after";
    // \itap3 nests one more level: the innermost widths are 1200 and 2400 − 1200 = 1200.
    QTest::newRow("three levels")
        << QByteArray(
               "\\trowd\\cellx2000\\cellx8000\\pard\\intbl one\\cell\\pard\\intbl\\itap2 "
               "two\\nestcell\\pard\\intbl\\itap3 3A\\nestcell 3B\\nestcell{\\*\\nesttableprops"
               "\\trowd\\cellx1200\\cellx2400\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap2 "
               "below\\nestcell{\\*\\nesttableprops\\trowd\\cellx1500\\cellx4500\\nestrow}"
               "{\\nonesttables\\par}\\pard\\intbl end\\cell\\row")
        << "0,0 1x1:one | 0,1 1x1:/[0,0 1x1:two | 0,1 1x1:/[0,0 1x1:3A | 0,1 "
           "1x1:3B]{1200,1200}/below]{1500,3000}/end";
    // As Word writes them: \\nonesttables after every cell, the definition in a group, and the
    // outer row's definition again before its last cell.
    QTest::newRow("after text, and in the next cell")
        << QByteArray(
               "\\trowd\\cellx3000\\cellx6000\\pard\\intbl intro\\par\\pard\\intbl\\itap2 "
               "{a\\nestcell{\\nonesttables\\par}}{b\\nestcell{\\nonesttables\\par}}\\pard\\intbl"
               "\\itap2{\\f0{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
               "{\\nonesttables\\par}}\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\cell\\pard"
               "\\intbl\\itap2 c\\nestcell{\\*\\nesttableprops\\trowd\\cellx2500\\nestrow}"
               "{\\nonesttables\\par}\\pard\\intbl\\cell\\row")
        << "0,0 1x1:intro//[0,0 1x1:a | 0,1 1x1:b]{1000,1000}/ | 0,1 1x1:/[0,0 1x1:c]{2500}/";
}

// The layout is checked after reading and again after a write and read.
void TestRtf::tableCellsKeepSpansAndNestedTables() {
    QFETCH(QByteArray, rows);
    QFETCH(QString, layout);
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1 " + rows + "\\pard after}", &document).ok);
    QTextTable* table = firstTable(document);
    QVERIFY(table);
    QCOMPARE(tableLayout(table), layout);
    // Every column must have a width constraint, even those added by a later row.
    QCOMPARE(table->format().columnWidthConstraints().size(), table->columns());

    QTextDocument again;
    QVERIFY(RtfReader::read(RtfWriter::write(document), &again).ok);
    QVERIFY(firstTable(again));
    QCOMPARE(tableLayout(firstTable(again)), layout);
    // Column widths must survive the round trip exactly.
    QCOMPARE(firstTable(again)->format().columnWidthConstraints(),
             table->format().columnWidthConstraints());
}

void TestRtf::spacingAndHighlightAreReadAndWritten() {
    // \sl360 with \slmult1 is a multiple of single spacing; a negative \sl is an exact height; a
    // positive one with no \slmult is a minimum.
    const QByteArray rtf =
        "{\\rtf1{\\colortbl;\\red255\\green255\\blue0;\\red0\\green0\\blue255;}"
        "\\pard\\sb120\\sa240\\sl360\\slmult1 a\\par\\pard\\sl-300\\slmult0 b\\par"
        "\\pard\\sl280 {\\highlight1 yellow}{\\cb2 blue} plain\\par}";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        QVERIFY(RtfReader::read(passInput(rtf, pass), &document).ok);
        const QTextBlockFormat a = document.begin().blockFormat();
        QCOMPARE(a.topMargin(), 120 / RtfTwipsPerUnit);
        QCOMPARE(a.bottomMargin(), 240 / RtfTwipsPerUnit);
        QCOMPARE(a.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        // 360 / 240 = 1.5, so the line height is 150 percent.
        QCOMPARE(a.lineHeight(), 150.0);
        const QTextBlockFormat b = document.begin().next().blockFormat();
        QCOMPARE(b.lineHeightType(), int(QTextBlockFormat::FixedHeight));
        QCOMPARE(b.lineHeight(), 300 / RtfTwipsPerUnit);
        // \pard resets the spacing before, so the second paragraph has no top margin.
        QCOMPARE(b.topMargin(), 0.0);
        const QTextBlockFormat c = document.begin().next().next().blockFormat();
        QCOMPARE(c.lineHeightType(), int(QTextBlockFormat::MinimumHeight));
        QCOMPARE(c.lineHeight(), 280 / RtfTwipsPerUnit);
        // \highlight and \cb both become the run's background, from colour table entries 1 and 2.
        QCOMPARE(fragmentWith(document, "yellow").charFormat().background().color(),
                 QColor(255, 255, 0));
        QCOMPARE(fragmentWith(document, "blue").charFormat().background().color(),
                 QColor(0, 0, 255));
        // Text after the groups has no background property at all, not merely a transparent one.
        QVERIFY(!fragmentWith(document, "plain")
                     .charFormat()
                     .hasProperty(QTextFormat::BackgroundBrush));
    }
}

void TestRtf::tablePlaceAndRowLooksAreReadAndWritten_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("look");
    const QByteArray cells = "\\pard\\intbl A\\cell B\\cell\\row";
    // \cellx edges 2000 and 5000 give widths 2000 and 3000; without a height no cell has the row
    // height property.
    QTest::newRow("plain") << "\\trowd\\cellx2000\\cellx5000" + cells
                           << QStringLiteral("left 0 widths 2000,3000 | top none, top none");
    // \trqc and \trqr set the table's horizontal alignment.
    QTest::newRow("centred") << "\\trowd\\trqc\\cellx2000\\cellx5000" + cells
                             << QStringLiteral("centre 0 widths 2000,3000 | top none, top none");
    QTest::newRow("right") << "\\trowd\\trqr\\cellx2000\\cellx5000" + cells
                           << QStringLiteral("right 0 widths 2000,3000 | top none, top none");
    // \trleft-108 moves the table left by 108 twips, and the first column's width measures from
    // there: 2000 + 108 = 2108.
    QTest::newRow("moved left") << "\\trowd\\trleft-108\\cellx2000\\cellx5000" + cells
                                << QStringLiteral(
                                       "left -108 widths 2108,3000 | top none, top none");
    // A positive \trrh is a minimum height; \clvertalc and \clvertalb set each cell's vertical
    // alignment.
    QTest::newRow("at least a height, cells aligned down")
        << "\\trowd\\trrh400\\clvertalc\\cellx2000\\clvertalb\\cellx5000" + cells
        << QStringLiteral("left 0 widths 2000,3000 | middle 400, bottom 400");
    // A negative \trrh is an exact height and keeps its sign in the stored property.
    QTest::newRow("an exact height")
        << "\\trowd\\trrh-792\\clvertalt\\cellx2000\\cellx5000" + cells
        << QStringLiteral("left 0 widths 2000,3000 | top -792, top -792");
}

void TestRtf::tablePlaceAndRowLooksAreReadAndWritten() {
    QFETCH(QByteArray, row);
    QFETCH(QString, look);
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        QVERIFY(RtfReader::read(passInput("{\\rtf1 " + row + "}", pass), &document).ok);
        QTextTable* table = firstTable(document);
        QVERIFY(table);
        const QTextTableFormat format = table->format();
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        QStringList widths;
        for (const QTextLength& width : format.columnWidthConstraints())
            widths << QString::number(qRound(width.rawValue() * RtfTwipsPerUnit));
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCellFormat cell = table->cellAt(0, column).format().toTableCellFormat();
            const QTextCharFormat::VerticalAlignment vertical = cell.verticalAlignment();
            // Each cell's look is its vertical alignment and its stored row height, or "none" when
            // the property is absent.
            cells << QStringLiteral("%1 %2")
                         .arg(vertical == QTextCharFormat::AlignMiddle   ? "middle"
                              : vertical == QTextCharFormat::AlignBottom ? "bottom"
                                                                         : "top")
                         .arg(cell.hasProperty(RtfRowHeightProperty)
                                  ? QString::number(cell.intProperty(RtfRowHeightProperty))
                                  : QStringLiteral("none"));
        }
        // The whole look is compared as one string so a failure shows every part at once.
        QCOMPARE(QStringLiteral("%1 %2 widths %3 | %4")
                     .arg(alignment & Qt::AlignHCenter ? "centre"
                          : alignment & Qt::AlignRight ? "right"
                                                       : "left")
                     .arg(qRound(format.leftMargin() * RtfTwipsPerUnit))
                     .arg(widths.join(QLatin1Char(',')), cells.join(QLatin1String(", "))),
                 look);
    }
}

// A font missing on this machine prints in one of its family class (\froman: a serif font).
void TestRtf::fontsKeepTheirFamilyClass() {
    // Neither family is installed, so only the family class can steer which font is used.
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0\\froman Nirgendwo Antiqua Cyr;}"
        "{\\f1\\fswiss Nirgendwo Grotesk Cyr;}}\\f0 Serif {\\f1 Sans}\\par}";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        QVERIFY(RtfReader::read(passInput(rtf, pass), &document).ok);
        const QTextCharFormat serif = fragmentWith(document, "Serif").charFormat();
        const QTextCharFormat sans = fragmentWith(document, "Sans").charFormat();
        // \froman and \fswiss become serif and sans-serif style hints on the runs.
        QCOMPARE(serif.fontStyleHint(), QFont::Serif);
        QCOMPARE(sans.fontStyleHint(), QFont::SansSerif);
        // The family name read from the font table is kept even when the font is missing.
        QCOMPARE(serif.fontFamilies().toStringList(), QStringList{"Nirgendwo Antiqua Cyr"});
        // The hints must resolve to different installed families.
        QVERIFY(QFontInfo(serif.font()).family() != QFontInfo(sans.font()).family());
    }
}

void TestRtf::paragraphBordersAreReadAndWritten_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("borders");  // of the paragraph "Text"
    // \box puts the same border on all four sides.
    const QString box = QStringLiteral(
        "top:single,10,40 left:single,10,40 "
        "bottom:single,10,40 right:single,10,40");
    // \brdrw sets the width and \brsp the space between border and text, both in twips.
    QTest::newRow("box") << QByteArray("\\pard\\box\\brdrs\\brdrw10 \\brsp40 Text\\par") << box;
    // \brdrcf1 picks colour table entry 1, the red defined in the test.
    QTest::newRow("bottom, double, coloured")
        << QByteArray("\\pard\\brdrb\\brdrdb\\brdrw15\\brdrcf1 Text\\par")
        << QStringLiteral("bottom:double,15,0,#ff0000");
    // A style word applies to the side named before it; \brdrw30 follows \brdrl, so only the left
    // border has a width.
    QTest::newRow("sides of their own")
        << QByteArray("\\pard\\brdrt\\brdrdot\\brdrl\\brdrdash\\brdrw30 Text\\par")
        << QStringLiteral("top:dotted,0,0 left:dashed,30,0");
    // A side with a width but no style is not drawn, so nothing is listed.
    QTest::newRow("a side without a style draws nothing")
        << QByteArray("\\pard\\brdrb\\brdrw10 Text\\par") << QString();
    // Borders defined in a paragraph style apply to paragraphs of that style.
    QTest::newRow("from the paragraph's style")
        << QByteArray(
               "{\\stylesheet{\\s1\\brdrb\\brdrs\\brdrw10 Ruled;}}"
               "\\pard\\s1 Text\\par")
        << QStringLiteral("bottom:single,10,0");
    // \pard clears the borders of the paragraph before.
    QTest::newRow("\\pard ends them")
        << QByteArray("\\pard\\box\\brdrs Before\\par\\pard Text\\par") << QString();
    // Paragraph borders inside a table cell are the paragraph's own.
    QTest::newRow("in a table cell")
        << QByteArray(
               "\\trowd\\clbrdrb\\brdrs\\cellx3000\\pard\\intbl\\brdrt\\brdrs\\brdrw20 "
               "Text\\cell\\row")
        << QStringLiteral("top:single,20,0");
    // A \clbrdr cell border does not become a border of the cell's paragraph.
    QTest::newRow("cell borders are not the paragraph's")
        << QByteArray("\\trowd\\clbrdrb\\brdrs\\brdrw10\\cellx3000\\pard\\intbl Text\\cell\\row")
        << QString();
}

void TestRtf::paragraphBordersAreReadAndWritten() {
    QFETCH(QByteArray, body);
    QFETCH(QString, borders);
    const QByteArray rtf = "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}" + body + "}";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        QVERIFY(RtfReader::read(passInput(rtf, pass), &document).ok);
        QTextBlock text;
        // The last block whose text is exactly "Text" is checked.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            if (block.text() == QLatin1String("Text"))
                text = block;
        QVERIFY(text.isValid());
        QCOMPARE(bordersText(text.blockFormat()), borders);
    }
}

void TestRtf::stylesGiveTheirFormats_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("italic");
    // Indent is the left margin in document units; 720 twips are 48.
    QTest::addColumn<double>("indent");  // 1/96 inch
    // The first-line indent is compared in twips, rounded.
    QTest::addColumn<double>("first");   // twips
    // clang-format off
    QTest::newRow("paragraph style")                       << QByteArray("\\pard\\s1 Text\\par")                << 20.0 << false << 48.0 << -300.0;
    // Style 2 is based on style 1 and adds italic.
    QTest::newRow("based on")                              << QByteArray("\\pard\\s2 Text\\par")                << 20.0 << true  << 48.0 << -300.0;
    // \s0 is the style without a number, Normal here: \fs20 gives 10 points.
    QTest::newRow("style 0 without number")                << QByteArray("\\pard\\s0 Text\\par")                << 10.0 << false << 0.0  << 0.0;
    // A character style applies only to its group; the size stays at 12 points.
    QTest::newRow("character style")                       << QByteArray("\\pard A {\\cs10 Text}\\par")         << 12.0 << true  << 0.0  << 0.0;
    // Words after \s2 override the style's: \fs16 gives 8 points.
    QTest::newRow("own words after the style win")         << QByteArray("\\pard\\s2\\li0\\i0\\fs16 Text\\par") << 8.0  << false << 0.0  << 0.0;
    // Word leaves out \fi0 where it writes a paragraph's indents after its style.
    QTest::newRow("own indents without first-line indent") << QByteArray("\\pard\\s1\\li720\\ri0 Text\\par")    << 20.0 << false << 48.0 << 0.0;
    QTest::newRow("own first-line indent")                 << QByteArray("\\pard\\s1\\fi851\\li0 Text\\par")    << 20.0 << false << 0.0  << 851.0;
    // clang-format on
}

void TestRtf::stylesGiveTheirFormats() {
    QFETCH(QByteArray, body);
    QFETCH(double, points);
    QFETCH(bool, italic);
    QFETCH(double, indent);
    QFETCH(double, first);
    const QByteArray rtf =
        "{\\rtf1{\\stylesheet{\\fs20 Normal;}{\\s1\\sbasedon0\\fi-300\\li720\\fs40 Heading;}"
        "{\\s2\\sbasedon1\\i Sub;}{\\*\\cs10\\i Emphasis;}}" +
        body + "}";
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document).ok);
    for (const bool written : {false, true}) {
        // The second round reads the writer's output into the same document, replacing what the
        // first read gave.
        if (written)
            RtfReader::read(RtfWriter::write(document), &document);
        const QTextFragment fragment = fragmentWith(document, QStringLiteral("Text"));
        QVERIFY(fragment.isValid());
        QCOMPARE(fragment.charFormat().fontPointSize(), points);
        QCOMPARE(fragment.charFormat().fontItalic(), italic);
        const QTextBlockFormat block = document.findBlock(fragment.position()).blockFormat();
        QCOMPARE(block.leftMargin(), indent);
        QCOMPARE(qRound(block.textIndent() * RtfTwipsPerUnit), qRound(first));
    }
}

void TestRtf::writerOutputIsStable_data() {
    QTest::addColumn<QByteArray>("rtf");
    // Code page text, a style-free colour, indents, tabs, a page break, protection and
    // superscript.
    QTest::newRow("formats") << QByteArray(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 \\'8aum;}}{\\colortbl;\\red1\\green2"
        "\\blue3;}\\pard\\qc\\li200\\fi-100\\tqr\\tx5000 {\\b\\cf1 Gr\\'fc\\'dfe}\\tab "
        "{\\f1\\'b9}\\u8364?\\line x\\page\\pard\\qj{\\protect p}{\\super 2}\\par}");
    // A vertical merge over rows with different edges.
    QTest::newRow("merged table") << QByteArray(
        "{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
        "\\trowd\\clvmrg\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl\\cell\\sb100 d\\cell "
        "e\\cell\\row\\pard after}");
    QTest::newRow("nested tables") << QByteArray(
        "{\\rtf1\\trowd\\cellx2000\\cellx8000\\pard\\intbl one\\cell\\pard\\intbl\\itap2 two"
        "\\nestcell\\pard\\intbl\\itap3 3A\\nestcell\\clvmrg "
        "3B\\nestcell{\\*\\nesttableprops\\trowd"
        "\\clcbpat1\\cellx1200\\cellx2400\\nestrow}\\pard\\intbl\\itap2 x\\par y\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx4500\\nestrow}\\pard\\intbl\\cell\\row}");
    // A header with an empty paragraph and a footer holding a table.
    QTest::newRow("page parts") << QByteArray(
        "{\\rtf1{\\header\\pard\\qr H\\par\\pard\\par}{\\footer\\trowd\\cellx1000\\pard\\intbl "
        "F\\cell\\row}body}");
    // The \macpict picture is kept as a box; scales and odd goal sizes must not drift between
    // writes.
    QTest::newRow("pictures") << "{\\rtf1 a{\\pict\\pngblip\\picscalex33\\picwgoal601"
                                 "\\pichgoal301 " +
                                     pngHex() + "}{\\pict\\dibitmap0\\picw3\\pich2 " +
                                     redDib(3, 2).toHex() +
                                     "}{\\pict\\macpict\\picw10\\pich10 0011}}";
    QTest::newRow("spacing and highlight") << QByteArray(
        "{\\rtf1{\\colortbl;\\red9\\green9\\blue9;}\\pard\\sb7\\sa13\\sl333\\slmult1 "
        "{\\highlight1 x}\\par\\pard\\sl-7 y}");
}

void TestRtf::writerOutputIsStable() {
    QFETCH(QByteArray, rtf);
    QByteArray second;
    const QByteArray first = stableWrite(rtf, &second);
    // The first and second writes must be identical, so any normalisation happens on the first
    // write.
    QCOMPARE(second, first);
}

void TestRtf::nestedCellsGetTheirOwnLooks() {
    // The outer cell has a single bottom border of 15 twips; the nested row's first cell has
    // colour 2, a double 45 twip border in colour 1; its second cell has no words.
    const QByteArray rtf =
        "{\\rtf1{\\colortbl;\\red0\\green0\\blue255;\\red200\\green230\\blue255;}"
        "\\trowd\\clbrdrb\\brdrs\\brdrw15\\cellx3000\\pard\\intbl\\itap2 a\\nestcell "
        "b\\nestcell{\\*\\nesttableprops\\trowd\\clcbpat2\\clbrdrb\\brdrdb\\brdrw45\\brdrcf1"
        "\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\cell\\row}";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        QVERIFY(RtfReader::read(passInput(rtf, pass), &document).ok);
        QTextTable* outer = firstTable(document);
        QVERIFY(outer);
        QTextTable* nested = nullptr;
        for (QTextFrame* child : outer->childFrames())
            nested = qobject_cast<QTextTable*>(child);
        QVERIFY(nested);
        const QTextTableCellFormat a = nested->cellAt(0, 0).format().toTableCellFormat();
        QCOMPARE(a.background().color(), QColor(200, 230, 255));
        // 45 twips at 15 twips per unit give a border width of 3.
        QCOMPARE(a.bottomBorder(), 3.0);
        QCOMPARE(a.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
        QCOMPARE(a.bottomBorderBrush().color(), QColor(0, 0, 255));
        // Cell words apply only to the \cellx they come before, so the second nested cell has no
        // background.
        QVERIFY(!nested->cellAt(0, 1).format().hasProperty(QTextFormat::BackgroundBrush));
        // The nested row's words do not change the outer cell.
        const QTextTableCellFormat cell = outer->cellAt(0, 0).format().toTableCellFormat();
        QVERIFY(!cell.hasProperty(QTextFormat::BackgroundBrush));
        // The outer border of 15 twips is 1 unit, solid, unchanged by the nested row's words.
        QCOMPARE(cell.bottomBorder(), 1.0);
        QCOMPARE(cell.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    }
}

void TestRtf::malformedNestedTablesKeepTheirText_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("depth");  // of the tables read
    // Nested cell and row words outside any table only separate words; no table is made.
    QTest::newRow("nestcell and nestrow outside tables")
        << QByteArray("a\\nestcell b\\nestrow c\\itap2\\nestrow\\pard\\par d") << "a b c d" << 0;
    // The outer row never gets a nested row end, yet its nested cells still make a second level.
    QTest::newRow("row never ended")
        << QByteArray(
               "\\trowd\\cellx2000\\pard\\intbl x\\cell\\pard\\itap2 n1\\nestcell n2\\nestcell "
               "n3\\nestcell\\pard\\intbl y\\cell\\row z")
        << "x n1 n2 n3 y z" << 2;
    // A paragraph of the outer table between nested cells ends the nested row.
    QTest::newRow("back to the outer table mid-row")
        << QByteArray(
               "\\trowd\\cellx2000\\pard\\intbl\\itap2 n1\\nestcell\\pard\\intbl mid\\pard\\itap2 "
               "n2\\nestcell{\\*\\nesttableprops\\trowd\\cellx900\\cellx1000\\nestrow}\\row z")
        << "n1 mid n2 z" << 2;
    // Row definitions inside a plain paragraph, edges going backwards and a definition naming
    // level 1 must not lose text.
    QTest::newRow("row definitions out of place")
        << QByteArray(
               "\\pard\\intbl x{\\*\\nesttableprops\\trowd\\cellx100\\cellx50\\nestrow}\\cell"
               "{\\*\\nesttableprops\\itap1\\trowd\\cellx5\\nestrow}\\row\\pard\\itap3\\trowd "
               "w\\nestcell\\nestrow\\nestrow v")
        << "x w v" << 3;
    // Groups that close inside a table and one never closed.
    QTest::newRow("unbalanced groups")
        << QByteArray(
               "{\\trowd\\cellx900\\pard\\intbl{\\itap3 deep\\nestcell{\\*\\nesttableprops\\trowd"
               "\\cellx500\\nestrow}}\\itap2 mid}\\nestcell\\cell{{ more")
        << "deep mid more" << 3;
    // Depth is capped at the reader's MaxTableDepth, however large \itap is.
    QTest::newRow("deeper than the reader nests")
        << QByteArray("\\pard\\itap99999 p\\nestcell q\\nestrow r") << "p q r"
        << int(RtfReader::MaxTableDepth);
    QByteArray levels;
    QString words;
    // Each level adds one nesting; level 1 ends its cell with \cell, deeper ones with \nestcell.
    for (int depth = 1; depth <= 20; ++depth) {
        levels += "\\pard\\intbl\\itap" + QByteArray::number(depth) + " L" +
                  QByteArray::number(depth) + (depth > 1 ? "\\nestcell" : "\\cell");
        words += QStringLiteral("L%1 ").arg(depth);
    }
    QTest::newRow("twenty levels") << levels << words.trimmed() << int(RtfReader::MaxTableDepth);
    // Rows of 50 cells, one more row than fits in MaxTableCells, so the cell budget is passed by
    // the last row.
    const int rows = RtfReader::MaxTableCells / 50 + 1;
    QTest::newRow("nested rows past the cell budget")
        << ("\\pard\\itap2 " + QByteArray("x\\nestcell ").repeated(50) + "\\nestrow ")
               .repeated(rows)
        << QStringLiteral("x ").repeated(rows * 50).trimmed() << 2;
}

void TestRtf::malformedNestedTablesKeepTheirText() {
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(int, depth);
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    // The read result is not checked; only the text and the nesting matter here.
    RtfReader::read("{\\rtf1 " + body + "}", &document);
    // Text is normalized, so different cell separators and line ends do not matter.
    QCOMPARE(normalized(RtfBodyText(document)), text);
    QCOMPARE(tableDepth(document.rootFrame()), depth);
    QTextDocument again;
    // The writer's output for a broken structure must still hold all the text.
    RtfReader::read(RtfWriter::write(document), &again);
    QCOMPARE(normalized(RtfBodyText(again)), text);
    // Reading, writing and reading again must finish within five seconds.
    QVERIFY(timer.elapsed() < 5000);
}

void TestRtf::malformedInputGivesErrorWithoutCrash_data() {
    QTest::addColumn<QByteArray>("rtf");
    // Empty input, text without a header and bytes that are not RTF must all fail.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not rtf") << QByteArray("foobar");
    QTest::newRow("control word only") << QByteArray("\\foobar");
    // The length is given so the embedded zero byte stays in the array.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff{\\rtf\x01\x02", 9);
    QTest::newRow("truncated in text") << QByteArray("{\\rtf1 abc");
    QTest::newRow("truncated in group") << QByteArray("{\\rtf1 {\\b abc");
    QTest::newRow("truncated backslash") << QByteArray("{\\rtf1 abc\\");
    QTest::newRow("truncated hex") << QByteArray("{\\rtf1 \\'4");
    QTest::newRow("truncated unicode") << QByteArray("{\\rtf1 \\u");
    QTest::newRow("truncated font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari");
    // A \bin length far beyond the input must not cause an allocation of that size.
    QTest::newRow("huge bin length") << QByteArray("{\\rtf1 \\bin2147483647 xyz");
    // Numbers beyond the range of int must be handled without overflow.
    QTest::newRow("huge numbers") << QByteArray(
        "{\\rtf1\\uc99999999999\\fs-99999999999999 "
        "\\cf999999\\f-5\\u99999999999 x");
    // 200,000 open groups pass the reader's nesting limit.
    QTest::newRow("deep nesting") << (QByteArray("{\\rtf1") + QByteArray(200000, '{') + "x");
    QTest::newRow("table garbage")
        << QByteArray("{\\rtf1\\cell\\row\\cell\\intbl\\row\\nestcell\\cell x\\trowd\\cellx1 y");
    QTest::newRow("extra text after end") << QByteArray("{\\rtf1 a}garbage");
    QTest::newRow("truncated picture")
        << QByteArray("{\\rtf1 {\\pict\\pngblip\\picwgoal100 89504e47");
    // Bitmap sizes that do not match the data and negative scales and goals.
    QTest::newRow("bitmap sizes lie") << QByteArray(
        "{\\rtf1{\\pict\\wbitmap0\\picw100000\\pich100000\\wbmbitspixel24"
        "\\wbmwidthbytes-5 00}{\\pict\\wbitmap0\\picw8\\pich8\\wbmwidthbytes1 00}"
        "{\\pict\\picscalex-7\\picwgoal-99999999\\pngblip 00}x");
    // DIB headers with sizes that do not match their bytes.
    QTest::newRow("dib header lies") << QByteArray(
        "{\\rtf1{\\pict\\dibitmap0 28000000ffffff7fffffff7f0100180000000000"
        "ffffffff}{\\pict\\dibitmap0 ffffffff}x");
    QTest::newRow("header never closed")
        << QByteArray("{\\rtf1{\\header\\trowd\\cellx9\\pard\\intbl a{\\pict\\pngblip 00");
    QTest::newRow("merge flags without rows") << QByteArray(
        "{\\rtf1\\trowd\\clvmrg\\clmrg\\cellx-5\\cellx-10\\pard\\intbl a\\cell\\row"
        "\\trowd\\clvmrg\\clmrg\\cellx5\\clvmrg\\cellx3\\pard\\intbl\\cell\\cell\\cell\\row"
        "\\trowd\\clmrg\\cellx1\\clvmrg\\cellx2\\clvmrg\\cellx9\\pard\\intbl x\\cell y");
    QTest::newRow("nested tables truncated") << QByteArray(
        "{\\rtf1\\trowd\\cellx9\\pard\\itap3 a\\nestcell{\\*\\nesttableprops\\trowd\\cellx5"
        "\\clvmrg\\clmrg\\cellx1\\nestrow}\\itap2\\nestcell\\itap9 b{\\nonesttables\\par");
    // Indents at the limits of int, so sums of indents must not overflow.
    QTest::newRow("indents at the limits of int, never closed") << QByteArray(
        "{\\rtf1\\pard\\li360\\fi2147483647\\tx360\\tab a\\par"
        "\\li-2147483648\\fi-2147483648\\ri2147483647\\tx1\\tab b\\par");
    // The two table bombs differ only in size, so the time limit tests that work does not grow
    // with cells × rows.
    QTest::newRow("table cells beyond the row, 33 KB") << tableBomb(5000, 200);
    QTest::newRow("table cells beyond the row, 66 KB") << tableBomb(10000, 400);
}

void TestRtf::malformedInputGivesErrorWithoutCrash() {
    QFETCH(QByteArray, rtf);
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    const RtfReadResult result = RtfReader::read(rtf, &document);
    // Every row must fail with a non-empty error.
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    // Each row must finish within five seconds.
    QVERIFY(timer.elapsed() < 5000);
    // Whatever partial document the failed read left must still be writable.
    RtfWriter::write(document);  // what was read can be written again
}

void TestRtf::corpusFilesReadWithinTimeAndRoundTrip() {
    // The corpus is optional; without its manifest the test is skipped with a message from
    // RtfCorpusMissing.
    const QString dir = RtfCorpusDirectory();
    QFile manifest(dir + QStringLiteral("/manifest.tsv"));
    if (!manifest.open(QIODevice::ReadOnly))
        QSKIP(RtfCorpusMissing(dir).constData());
    QSet<QString> notRtf;
    // A manifest line marked NOT-RTF names, before its first tab, a file the reader must reject.
    for (const QByteArray& line : manifest.readAll().split('\n'))
        if (line.contains("NOT-RTF"))
            notRtf.insert(QString::fromUtf8(line.left(line.indexOf('\t'))));
    // A manifest without NOT-RTF entries is taken as a broken manifest.
    QVERIFY(!notRtf.isEmpty());

    int files = 0;
    int roundTrips = 0;
    QStringList roundTripFailures;
    QStringList unstable;  // write(read(write(read(x)))) differs from write(read(x))
    // Every .rtf file in the corpus, in all subdirectories.
    QDirIterator it(dir, {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(dir).relativeFilePath(path);
        QElapsedTimer timer;
        timer.start();
        QTextDocument document;
        const RtfReadResult result = RtfReader::readFile(path, &document);
        // Each file must be read within ten seconds.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(relative + " took too long"));
        ++files;
        if (notRtf.contains(relative)) {
            // Files listed as not RTF must fail and are not written.
            QVERIFY2(!result.ok, qPrintable(relative));
            continue;
        }
        // The writer must keep every character the reader found.
        const QByteArray written = RtfWriter::write(document);
        QTextDocument again;
        RtfReader::read(written, &again);
        // The body text read back from the writer's output must equal the text first read.
        if (RtfBodyText(again) == RtfBodyText(document))
            ++roundTrips;
        else
            roundTripFailures << relative;
        // A second write must give the first write's bytes.
        if (RtfWriter::write(again) != written)
            unstable << relative;
    }
    // More than 300 files must be found, so a mostly empty corpus fails.
    QVERIFY(files > 300);
    // The summary is printed before the checks so it appears even when they fail.
    qInfo("%d corpus files read; writer round trip keeps the text of %d of %d", files, roundTrips,
          files - int(notRtf.size()));
    if (!roundTripFailures.isEmpty())
        qInfo("round trip differs: %s", qPrintable(roundTripFailures.join(QStringLiteral(", "))));
    QCOMPARE(roundTripFailures, QStringList());
    QCOMPARE(unstable, QStringList());
}

void TestRtf::corpusTextMatchesExpectedText() {
    // Expected plain text for each file sits in a text directory beside the RTF directory, matched
    // by base name.
    const QDir rtfDir(RtfCorpusDirectory() + QStringLiteral("/striprtf-py/rtf"));
    const QDir textDir(RtfCorpusDirectory() + QStringLiteral("/striprtf-py/text"));
    // The test is skipped when the expected texts are missing.
    if (!textDir.exists())
        QSKIP(RtfCorpusMissing(textDir.path()).constData());
    int compared = 0;
    QStringList mismatches;
    for (const QString& name : textDir.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile expectedFile(textDir.filePath(name));
        QVERIFY(expectedFile.open(QIODevice::ReadOnly));
        // Expected text is normalized like the reader's, so only words are compared.
        const QString expected = normalized(QString::fromUtf8(expectedFile.readAll()));
        QTextDocument document;
        // A missing or unreadable RTF file gives an empty document, which counts as a mismatch.
        RtfReader::readFile(rtfDir.filePath(QFileInfo(name).completeBaseName() + ".rtf"),
                            &document);
        ++compared;
        if (normalized(RtfBodyText(document)) != expected)
            mismatches << name;
    }
    qInfo("striprtf texts: %d of %d match (differ: %s)", compared - int(mismatches.size()),
          compared, qPrintable(mismatches.join(QStringLiteral(", "))));
    // At least 30 files must be compared.
    QVERIFY(compared >= 30);
    // Guards against regressions; the remaining differences are recorded above.
    QVERIFY(compared - mismatches.size() >= compared / 2);
}

// QTEST_MAIN makes a main() that runs every private slot of TestRtf.
QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
