/*
 * Serialises a QTextDocument, with its headers, footers and notes, to RTF bytes. Writer::run works
 * in two passes: collect walks the body, each page-part document and each note to fill fonts_ and
 * colors_, then the font and colour tables, page setup, note numbering and page parts are written
 * before the body. writeFrame walks frames, writeTable writes rows and recurses for nested tables,
 * and writeBlock writes paragraph words and hands each fragment to writeFragment for fields, note
 * marks, pictures or text. current_ names the document being written and is switched while a note
 * is written inside the body.
 */
#include "platform/RtfWriter.h"

#include "core/FailureTexts.h"
#include "platform/RtfFootnotes.h"
#include "platform/RtfFormat.h"
#include "platform/RtfPageParts.h"
#include "platform/RtfPageSetup.h"
#include "platform/RtfParagraphBorders.h"
#include "platform/RtfTableFormat.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// Fonts and colours are referred to by their position in fonts_ and colors_, so each must be
// collected before any writeDocument call; an uncollected font falls back to font 0 and an
// uncollected colour writes no colour word.
class Writer {
public:
    explicit Writer(const QTextDocument& document) : document_(document) {}

    QByteArray run();

private:
    void collect(QTextFrame* frame);
    void collectBlock(const QTextBlock& block);
    void collectColor(const QColor& color);
    void writeDocument(const QTextDocument& document);
    void writeFootnoteMark(const QTextFragment& fragment);
    void writeFrame(QTextFrame* frame);
    void writeTable(QTextTable* table, int depth);
    void writeBlock(const QTextBlock& block, int depth, bool endsCell);
    void writeFragment(const QTextFragment& fragment);
    void writeCharFormat(const QTextCharFormat& format);
    void writePicture(const QTextImageFormat& format);
    void writeText(const QString& text);
    int fontIndex(const QTextCharFormat& format) const;
    int fontNumber(const QTextCharFormat& format) const;  // font 0 for one not in the table

    const QTextDocument& document_;
    const QTextDocument* current_ = nullptr;  // the body, header, footer or note being written
    QList<QTextDocument*> footnotes_;
    QStringList fonts_;
    QList<QFont::StyleHint> fontFamilies_;  // by font: the family class to write
    QList<QColor> colors_;
    QByteArray out_;
};

// The document words for how footnotes and endnotes count, where the notes count otherwise than
// readers do by default (footnotes 1, 2, 3, endnotes i, ii, iii).
QByteArray noteNumberingWords(const QList<QTextDocument*>& notes) {
    // Only the first footnote and the first endnote decide: done is set after each note whatever
    // its numbering, so later notes of that kind are never checked. A first footnote not in Arabic
    // adds \ftnn plus its word; a first endnote in lower Roman adds nothing.
    QByteArray words;
    bool footnoteDone = false, endnoteDone = false;
    for (const QTextDocument* note : notes) {
        const bool endnote = RtfNoteIsEndnote(*note);
        bool& done = endnote ? endnoteDone : footnoteDone;
        const RtfNumbering numbering = RtfNoteNumberingOf(*note);
        if (!done && numbering != (endnote ? RtfNumbering::LowerRoman : RtfNumbering::Arabic)) {
            const std::string_view word = RtfNoteNumberingWord(numbering);
            words +=
                (endnote ? "\\aftnn" : "\\ftnn") + QByteArray(word.data(), qsizetype(word.size()));
        }
        done = true;
    }
    // The newline follows only when a word was written, so default numbering adds no empty line.
    return words.isEmpty() ? words : words + '\n';
}

const char* fontFamilyWord(QFont::StyleHint family) {
    switch (family) {
        case QFont::Serif:
            return "\\froman";
        case QFont::SansSerif:
            return "\\fswiss";
        case QFont::Monospace:
            return "\\fmodern";
        case QFont::Cursive:
            return "\\fscript";
        case QFont::Decorative:
            return "\\fdecor";
        default:
            return "\\fnil";
    }
}

// Without an explicit style hint the class is AnyStyle, which fontFamilyWord writes as \fnil.
QFont::StyleHint familyClassOf(const QTextCharFormat& format) {
    return format.hasProperty(QTextFormat::FontStyleHint) ? format.fontStyleHint()
                                                          : QFont::AnyStyle;
}

QString familyOf(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// Only formats naming a family add a font, and one already present with the same family class is
// not added again.
void Writer::collectBlock(const QTextBlock& block) {
    for (const QColor& color : RtfParagraphBorderColors(block.blockFormat()))
        collectColor(color);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        const QString family = familyOf(format);
        if (!family.isEmpty() && fontIndex(format) < 0) {
            fonts_.append(family);
            fontFamilies_.append(familyClassOf(format));
        }
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            collectColor(format.foreground().color());
        if (format.hasProperty(QTextFormat::BackgroundBrush))
            collectColor(format.background().color());
    }
}

// Invalid colours and repeats are skipped, so each colour keeps one position and its RTF index is
// that position + 1.
void Writer::collectColor(const QColor& color) {
    if (color.isValid() && !colors_.contains(color))
        colors_.append(color);
}

void Writer::collect(QTextFrame* frame) {
    // Every grid position is read, so a merged cell's colours come once per position it covers;
    // collectColor drops the repeats.
    if (auto* table = qobject_cast<QTextTable*>(frame))
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column)
                for (const QColor& color :
                     RtfCellLookColors(table->cellAt(row, column).format().toTableCellFormat()))
                    collectColor(color);
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame())
            collect(child);
        else
            collectBlock(it.currentBlock());
    }
}

QByteArray Writer::run() {
    const QString defaultFamily = document_.defaultFont().family();
    // Font 0 is the document's default family, or Arial when that is empty; fontNumber falls back
    // to it for fonts not in the table.
    fonts_.append(defaultFamily.isEmpty() ? QStringLiteral("Arial") : defaultFamily);
    fontFamilies_.append(QFont::AnyStyle);
    footnotes_ = RtfFootnoteDocuments(document_);
    collect(document_.rootFrame());
    // Headers, footers and notes share the body's font and colour tables.
    for (const RtfPagePart part : kRtfPageParts)
        if (const QTextDocument* partDocument = RtfPagePartDocument(document_, part))
            collect(partDocument->rootFrame());
    for (const QTextDocument* note : std::as_const(footnotes_))
        collect(note->rootFrame());

    out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
        out_ +=
            "{\\f" + QByteArray::number(i) + fontFamilyWord(fontFamilies_.at(i)) + "\\fcharset0 ";
        writeText(fonts_.at(i));
        out_ += ";}";
    }
    // The first, empty entry is the automatic colour 0, so colors_[i] is written as index i + 1
    // wherever colours are referred to.
    out_ += "}\n{\\colortbl;";
    for (const QColor& color : colors_)
        out_ += "\\red" + QByteArray::number(color.red()) + "\\green" +
                QByteArray::number(color.green()) + "\\blue" + QByteArray::number(color.blue()) +
                ';';
    out_ += "}\n";
    const QByteArray pageSetup = RtfPageSetupWords(RtfPageSetupOf(document_));
    if (!pageSetup.isEmpty())
        out_ += pageSetup + '\n';
    if (RtfTitlePage(document_))
        out_ += "\\titlepg\n";
    out_ += noteNumberingWords(footnotes_);
    // Page parts go before the body, each in its own group; the last branch serves any part that
    // is not Header, Footer or FirstHeader.
    for (const RtfPagePart part : kRtfPageParts) {
        const QTextDocument* partDocument = RtfPagePartDocument(document_, part);
        if (!partDocument)
            continue;
        out_ += part == RtfPagePart::Header        ? "{\\header\n"
                : part == RtfPagePart::Footer      ? "{\\footer\n"
                : part == RtfPagePart::FirstHeader ? "{\\headerf\n"
                                                   : "{\\footerf\n";
        writeDocument(*partDocument);
        out_ += "}\n";
    }
    writeDocument(document_);
    out_ += "}\n";
    return out_;
}

void Writer::writeDocument(const QTextDocument& document) {
    // current_ also tells writeFrame and writeFootnoteMark whether the body is being written, and
    // writePicture which document holds the image resources.
    current_ = &document;
    writeFrame(document.rootFrame());
}

void Writer::writeFrame(QTextFrame* frame) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            // Tables met directly in a frame start at depth 1; other frames are written as their
            // paragraphs only.
            if (auto* table = qobject_cast<QTextTable*>(child))
                writeTable(table, 1);
            else
                writeFrame(child);
        } else {
            // Readers take the last \par for the start of one more, empty paragraph.
            const QTextBlock block = it.currentBlock();
            writeBlock(block, 0, false);
            // The body's last paragraph has no \par; page parts end with one, which their
            // reader drops again.
            if (current_ == &document_ && frame == current_->rootFrame() &&
                !block.next().isValid() && out_.endsWith("\\par\n"))
                out_.chop(5);
        }
    }
}

// Merged cells are written the way Word does: a cell spanning columns gets the right edge of
// its last column, a cell spanning rows is \clvmgf and the cells below it \clvmrg. Where a
// column edge would then appear in no row at all, readers could not rebuild that column, so
// such a span is written as \clmgf/\clmrg pieces instead. A table in a cell (`depth` 2 and more)
// is written as Word does: \itapN paragraphs, \nestcell, and the row definition after the cells
// in \nesttableprops, with a paragraph end for readers that do not nest tables.
void Writer::writeTable(QTextTable* table, int depth) {
    // Fixed column widths are kept; otherwise columns share a text width of 16 cm.
    const int columns = table->columns();
    // Constraints are used only when there is one per column; otherwise every column gets the even
    // share computed below.
    const QList<QTextLength> constraints = table->format().columnWidthConstraints();
    // The table's place: aligned, or moved by its left margin (\trleft, where the first
    // column's left edge stands).
    QByteArray place;
    const Qt::Alignment alignment = table->format().alignment() & Qt::AlignHorizontal_Mask;
    // Centre and right alignment win over the left margin; the margin becomes \trleft only for
    // other tables, and the first column edge is counted from it.
    int left = 0;
    if (alignment & Qt::AlignHCenter)
        place = "\\trqc";
    else if (alignment & Qt::AlignRight)
        place = "\\trqr";
    else if (const int margin = qRound(table->format().leftMargin() * RtfTwipsPerUnit))
        left = margin;
    if (left != 0)
        place += "\\trleft" + QByteArray::number(left);
    QList<int> edges;
    int edge = left;
    // Edges are cumulative right edges in twips: three columns without fixed widths and no margin
    // give 3000, 6000 and 9000, and a fixed width rounding to 0 still advances by 1.
    for (int column = 0; column < columns; ++column) {
        const bool fixed = constraints.size() == columns &&
                           constraints.at(column).type() == QTextLength::FixedLength;
        edge += fixed ? qMax(1, qRound(constraints.at(column).rawValue() * RtfTwipsPerUnit))
                      : 9000 / qMax(1, columns);
        edges.append(edge);
    }
    // The columns a cell covers from `column` to its right end, at least 1 and at most the columns
    // left; for a column inside a span this counts only the rest of the span.
    const auto spanAt = [&](int row, int column) {
        const QTextTableCell cell = table->cellAt(row, column);
        return qBound(1, cell.column() + cell.columnSpan() - column, columns - column);
    };
    // boundary[c] is true when some row ends a cell at column c, so that edges.at(c) appears in
    // some \cellx.
    QList<bool> boundary(columns, false);
    for (int row = 0; row < table->rows(); ++row)
        for (int column = 0; column < columns; column += spanAt(row, column))
            boundary[column + spanAt(row, column) - 1] = true;
    // In a three-column table where every row has one cell over columns 0–1 and one in column 2,
    // boundary is {false, true, true}, so inPieces(0, 2) is true and the wide cell is written as
    // \clmgf\cellx3000 then \clmrg\cellx6000, keeping the 3000 edge.
    const auto inPieces = [&](int column, int span) {
        for (int c = column; c < column + span - 1; ++c)
            if (!boundary.at(c))
                return true;
        return false;
    };

    const double defaultBorder = table->format().border();
    // indexOf gives -1 for an unknown colour, so the index is 0 and RtfCellLookWords writes no
    // colour word.
    const auto colorIndex = [this](const QColor& color) { return int(colors_.indexOf(color)) + 1; };
    // Stands in for a cell with no paragraph of its own: one covered by a cell from a row above,
    // or each extra piece of a span written in pieces.
    const QByteArray emptyCell =
        depth > 1 ? "\\pard\\intbl\\itap" + QByteArray::number(depth) + "\\nestcell\n"
                  : QByteArray("\\pard\\intbl\\cell\n");
    // Heading rows are marked only in top-level tables.
    const int headingRows = depth == 1 ? table->format().headerRowCount() : 0;
    for (int row = 0; row < table->rows(); ++row) {
        QByteArray definition = "\\trowd\\trgaph108" + place;
        if (row < headingRows)
            definition += "\\trhdr";
        // The first cell in the row with a stored height gives the row its \trrh; heights of later
        // cells are not looked at.
        for (int column = 0; column < columns; ++column)
            if (const QVariant height =
                    table->cellAt(row, column).format().property(RtfRowHeightProperty);
                height.isValid()) {
                definition += "\\trrh" + QByteArray::number(height.toInt());
                break;
            }
        for (int column = 0; column < columns;) {
            const QTextTableCell cell = table->cellAt(row, column);
            const int span = spanAt(row, column);
            // A cell that starts in an earlier row is \clvmrg and one that starts here and spans
            // rows is \clvmgf; each piece of a span written in pieces repeats these words and the
            // cell's look.
            const QByteArray vertical =
                (cell.row() < row ? "\\clvmrg" : (cell.rowSpan() > 1 ? "\\clvmgf" : "")) +
                RtfCellLookWords(cell.format().toTableCellFormat(), defaultBorder, colorIndex);
            if (span > 1 && inPieces(column, span)) {
                for (int k = 0; k < span; ++k)
                    definition += vertical + (k == 0 ? "\\clmgf" : "\\clmrg") + "\\cellx" +
                                  QByteArray::number(edges.at(column + k));
            } else {
                definition +=
                    vertical + "\\cellx" + QByteArray::number(edges.at(column + span - 1));
            }
            column += span;
        }
        // A top-level row's definition goes before its cells; a nested row's is kept until after
        // them, in \nesttableprops.
        if (depth == 1)
            out_ += definition + '\n';
        for (int column = 0; column < columns;) {
            const QTextTableCell cell = table->cellAt(row, column);
            const int span = spanAt(row, column);
            column += span;
            // A cell's last paragraph ends it; a nested table is always followed by one.
            QTextBlock last;
            // Only the row where the cell starts gets its text; in rows it merely covers, `last`
            // stays invalid, the loop below does nothing and emptyCell is written.
            if (cell.row() == row)
                for (auto it = cell.begin(); !it.atEnd(); ++it)
                    if (!it.currentFrame())
                        last = it.currentBlock();
            // A table in a cell follows an empty paragraph that the layout puts before it.
            QTextBlock empty;
            // An empty paragraph that is not the cell's last is held back one step: if a nested
            // table follows, it is dropped, otherwise it is written before the next item.
            for (auto it = cell.begin(); last.isValid() && !it.atEnd(); ++it) {
                const QTextBlock block = it.currentBlock();
                if (auto* nested = qobject_cast<QTextTable*>(it.currentFrame()))
                    writeTable(nested, depth + 1);
                else if (empty.isValid())
                    writeBlock(empty, depth, false);
                empty = QTextBlock();
                if (!it.currentFrame() && block != last && block.length() == 1)
                    empty = block;
                else if (!it.currentFrame())
                    writeBlock(block, depth, block == last);
            }
            if (!last.isValid())
                out_ += emptyCell;
            // The first piece closes with the cell's own text; each further piece gets an empty
            // cell, so the cells written match the \cellx words of the definition.
            if (span > 1 && inPieces(column - span, span))
                for (int k = 1; k < span; ++k)
                    out_ += emptyCell;
        }
        if (depth == 1)
            out_ += "\\row\n";
        else
            out_ += "{\\*\\nesttableprops" + definition + "\\nestrow}{\\nonesttables\\par}\n";
    }
    // \pard after the last row ends the table, so the following paragraph is not read into it.
    if (depth == 1)
        out_ += "\\pard\n";
}

void Writer::writeBlock(const QTextBlock& block, int depth, bool endsCell) {
    const QTextBlockFormat format = block.blockFormat();
    // \pard\plain resets paragraph and character properties, so each paragraph states its whole
    // formatting anew.
    out_ += "\\pard\\plain";
    if (depth > 0)
        out_ += "\\intbl";
    if (depth > 1)
        out_ += "\\itap" + QByteArray::number(depth);
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        out_ += "\\pagebb";
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        out_ += "\\qc";
    else if (alignment & Qt::AlignRight)
        out_ += "\\qr";
    else if (alignment & Qt::AlignJustify)
        out_ += "\\qj";
    else
        out_ += "\\ql";
    if (format.leftMargin() != 0)
        out_ += "\\li" + QByteArray::number(qRound(format.leftMargin() * RtfTwipsPerUnit));
    if (format.rightMargin() != 0)
        out_ += "\\ri" + QByteArray::number(qRound(format.rightMargin() * RtfTwipsPerUnit));
    // The layout measures tab stops from the start of the first line, RTF from the margin.
    const double lineStart = format.leftMargin() + format.textIndent();
    // The leaders property holds one character per tab stop, in order; a missing or unknown
    // character writes no leader word.
    const QString leaders = format.stringProperty(RtfTabLeadersProperty);
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    for (int i = 0; i < tabs.size(); ++i) {
        const QTextOption::Tab& tab = tabs.at(i);
        switch (i < leaders.size() ? leaders.at(i).unicode() : u' ') {
            case u'.':
                out_ += "\\tldot";
                break;
            case u'-':
                out_ += "\\tlhyph";
                break;
            case u'_':
                out_ += "\\tlul";
                break;
            case u'=':
                out_ += "\\tleq";
                break;
            case 0x00B7:
                out_ += "\\tlmdot";
                break;
            default:
                break;
        }
        if (tab.type == QTextOption::RightTab)
            out_ += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            out_ += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            out_ += "\\tqdec";
        // A tab at 100 units in a paragraph with left margin 20 and indent 10 is written at (100 +
        // 30) × RtfTwipsPerUnit, rounded.
        out_ += "\\tx" + QByteArray::number(qRound((tab.position + lineStart) * RtfTwipsPerUnit));
    }
    if (format.textIndent() != 0)
        out_ += "\\fi" + QByteArray::number(qRound(format.textIndent() * RtfTwipsPerUnit));
    if (format.topMargin() > 0)
        out_ += "\\sb" + QByteArray::number(qRound(format.topMargin() * RtfTwipsPerUnit));
    if (format.bottomMargin() > 0)
        out_ += "\\sa" + QByteArray::number(qRound(format.bottomMargin() * RtfTwipsPerUnit));
    // Proportional heights are percentages and \slmult1 counts 240ths of a line, so 150 becomes
    // \sl360\slmult1; fixed heights are written negative and minimum heights positive, both in
    // twips.
    const qreal lineHeight = format.lineHeight();
    switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (lineHeight > 0)
                out_ += "\\sl" + QByteArray::number(qRound(lineHeight * 240 / 100)) + "\\slmult1";
            break;
        case QTextBlockFormat::MinimumHeight:
            if (lineHeight > 0)
                out_ +=
                    "\\sl" + QByteArray::number(qRound(lineHeight * RtfTwipsPerUnit)) + "\\slmult0";
            break;
        case QTextBlockFormat::FixedHeight:
            if (lineHeight > 0)
                out_ += "\\sl-" + QByteArray::number(qRound(lineHeight * RtfTwipsPerUnit)) +
                        "\\slmult0";
            break;
        default:
            break;
    }
    out_ += RtfParagraphBorderWords(RtfParagraphBordersOf(format), [this](const QColor& color) {
        return int(colors_.indexOf(color)) + 1;
    });
    out_ += ' ';
    for (auto it = block.begin(); !it.atEnd(); ++it)
        writeFragment(it.fragment());
    // The paragraph that ends a cell closes it instead of \par: with \nestcell at depth 2 and
    // more, \cell at depth 1.
    out_ += !endsCell ? "\\par\n" : depth > 1 ? "\\nestcell\n" : "\\cell\n";
}

// A font of the table by its name and family class, which two fonts of one name may differ
// in; -1 when it has none.
int Writer::fontIndex(const QTextCharFormat& format) const {
    const QString family = familyOf(format);
    const QFont::StyleHint familyClass = familyClassOf(format);
    for (int i = 0; i < fonts_.size(); ++i)
        if (fonts_.at(i) == family && fontFamilies_.at(i) == familyClass)
            return i;
    return -1;
}

// Formats without a family, or with one not collected, use font 0.
int Writer::fontNumber(const QTextCharFormat& format) const {
    const int index = fontIndex(format);
    return index < 0 ? 0 : index;
}

void Writer::writeFragment(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    const int pageField = format.intProperty(RtfPageFieldProperty);
    // A page number or page count field keeps the fragment's shown text as its result, formatted
    // without the field property so it is not written as a field again.
    if (pageField == RtfPageNumber || pageField == RtfPageCount) {
        out_ += pageField == RtfPageNumber ? "{\\field{\\*\\fldinst PAGE}{\\fldrslt "
                                           : "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt ";
        QTextCharFormat result = format;
        result.clearProperty(RtfPageFieldProperty);
        out_ += "{";
        writeCharFormat(result);
        out_ += ' ';
        writeText(fragment.text());
        out_ += "}}}";
        return;
    }
    // The footnote property marks a note reference, whose text goes through writeFootnoteMark
    // rather than being written as text.
    if (format.hasProperty(RtfFootnoteProperty)) {
        writeFootnoteMark(fragment);
        return;
    }
    out_ += "{";
    writeCharFormat(format);
    out_ += ' ';
    // An image fragment writes one picture for each object replacement character in its text.
    if (format.isImageFormat()) {
        for (const QChar ch : fragment.text())
            if (ch == QChar::ObjectReplacementCharacter)
                writePicture(format.toImageFormat());
    } else {
        writeText(fragment.text());
    }
    out_ += '}';
}

// A numbered mark is written as \chftn, which readers number themselves. In the body the
// note follows its mark, as Word writes it.
void Writer::writeFootnoteMark(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    // A fragment whose text is exactly RtfFootnoteAnchor writes no mark of its own; any other mark
    // text becomes \chftn, so the text itself is not kept.
    if (fragment.text() != QString(RtfFootnoteAnchor)) {
        QTextCharFormat mark = format;
        mark.clearProperty(RtfFootnoteProperty);
        out_ += "{";
        writeCharFormat(mark);
        out_ += "\\chftn}";
    }
    const int number = format.intProperty(RtfFootnoteProperty);
    // Note numbers count from 1 into footnotes_; only marks in the body write their note, so marks
    // in page parts or notes, and numbers out of range, write the mark alone.
    if (current_ != &document_ || number < 1 || number > footnotes_.size())
        return;
    const QTextDocument* body = current_;
    out_ += RtfNoteIsEndnote(*footnotes_.at(number - 1)) ? "{\\footnote\\ftnalt\\pard\\plain\n"
                                                         : "{\\footnote\\pard\\plain\n";
    // writeDocument switches current_ to the note, so it is put back afterwards; otherwise the
    // rest of the body would not be recognised as the body, and the trim of its final \par would
    // not happen.
    writeDocument(*footnotes_.at(number - 1));
    out_ += "}";
    current_ = body;
}

void Writer::writeCharFormat(const QTextCharFormat& format) {
    // \fs counts half-points, so 10.5 pt gives \fs21; without a size the default font's size is
    // used, and a size of 0 or less writes no \fs.
    out_ += "\\f" + QByteArray::number(fontNumber(format));
    const double points = format.hasProperty(QTextFormat::FontPointSize)
                              ? format.fontPointSize()
                              : document_.defaultFont().pointSizeF();
    if (points > 0)
        out_ += "\\fs" + QByteArray::number(qRound(points * 2));
    // Weights from DemiBold up count as bold.
    if (format.fontWeight() >= QFont::DemiBold)
        out_ += "\\b";
    if (format.fontItalic())
        out_ += "\\i";
    if (format.fontUnderline())
        out_ += "\\ul";
    if (format.fontStrikeOut())
        out_ += "\\strike";
    if (format.fontCapitalization() == QFont::AllUppercase)
        out_ += "\\caps";
    else if (format.fontCapitalization() == QFont::SmallCaps)
        out_ += "\\scaps";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out_ += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out_ += "\\sub";
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        // Colours missing from the table write no \cf or \highlight.
        const int color = colors_.indexOf(format.foreground().color());
        if (color >= 0)
            out_ += "\\cf" + QByteArray::number(color + 1);
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        const int color = colors_.indexOf(format.background().color());
        if (color >= 0)
            out_ += "\\highlight" + QByteArray::number(color + 1);
    }
    if (format.boolProperty(RtfProtectedProperty))
        out_ += "\\protect";
}

// Pictures read from RTF go back with their original bytes, so a round trip neither grows
// the file nor loses a metafile; other images are written as PNG.
void Writer::writePicture(const QTextImageFormat& format) {
    QByteArray kind = format.stringProperty(RtfPictureKindProperty).toLatin1();
    QByteArray bytes = format.property(RtfPictureBytesProperty).toByteArray();
    QSize pixels = format.property(RtfPictureExtentProperty).toSize();
    // The image is looked up in the document being written, so pictures in page parts and notes
    // come from their own documents.
    const QVariant resource = current_->resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (resource.userType() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.userType() == QMetaType::QPixmap ||
             resource.userType() == QMetaType::QByteArray)
        image = QImage::fromData(resource.toByteArray());
    // Without both a stored kind and stored bytes, the resource image is written as PNG, and the
    // picture is left out when there is no image either.
    if (kind.isEmpty() || bytes.isEmpty()) {
        if (image.isNull())
            return;  // nothing to draw: the picture is left out rather than written empty
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        kind = "pngblip";
    }
    // The pixel size falls back to the image's own when none was stored or the stored one is
    // empty.
    if (!pixels.isValid() || pixels.isEmpty())
        pixels = image.size();
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    // The goal size is the uncropped one; the crop takes the shown size back off it.
    const QRect crop = format.hasProperty(RtfPictureCropProperty)
                           ? format.property(RtfPictureCropProperty).toRect()
                           : QRect(QPoint(0, 0), QPoint(0, 0));
    // A picture read from a shape goes back inside \shp with its stored instruction words; the
    // five closing braces at the end close pict, sv, sp, shpinst and shp.
    const bool shape = format.hasProperty(RtfPictureShapeProperty);
    if (shape)
        out_ += "{\\shp{\\*\\shpinst" + format.property(RtfPictureShapeProperty).toByteArray() +
                "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv ";
    out_ += "{\\pict\\" + kind;
    if (kind == "wmetafile")
        out_ += QByteArray::number(format.intProperty(RtfPictureKindParameterProperty));
    // The goal size adds the crops back: a shown width W with crops of 100 twips left and right
    // gives \picwgoal round(W × RtfTwipsPerUnit) + 200.
    out_ += "\\picw" + QByteArray::number(pixels.width()) + "\\pich" +
            QByteArray::number(pixels.height()) + "\\picwgoal" +
            QByteArray::number(qRound(width * RtfTwipsPerUnit) + crop.left() + crop.right()) +
            "\\pichgoal" +
            QByteArray::number(qRound(height * RtfTwipsPerUnit) + crop.top() + crop.bottom());
    if (format.hasProperty(RtfPictureCropProperty))
        out_ += "\\piccropl" + QByteArray::number(crop.left()) + "\\piccropt" +
                QByteArray::number(crop.top()) + "\\piccropr" + QByteArray::number(crop.right()) +
                "\\piccropb" + QByteArray::number(crop.bottom());
    out_ += '\n';
    const QByteArray hex = bytes.toHex();
    // Hex is written in lines of 128 characters, 64 bytes each, since line ends carry no meaning
    // to readers.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        out_.append(hex.constData() + i, qMin<qsizetype>(128, hex.size() - i));
        out_ += '\n';
    }
    out_ += shape ? "}}}}}" : "}";
}

void Writer::writeText(const QString& text) {
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out_ += '\\';
            out_ += char(u);
        } else if (u == '\t') {
            out_ += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            out_ += "\\line ";
        } else if (u == QChar::Nbsp) {
            out_ += "\\~";
        } else if (u >= 0x20 && u < 0x80) {
            out_ += char(u);
        } else {
            // Control characters too, since raw ones are ignored by readers. RTF parameters are
            // signed 16-bit; surrogate halves are written one by one.
            out_ += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

}  // namespace

QByteArray RtfWriter::write(const QTextDocument& document) {
    Writer writer(document);
    return writer.run();
}

bool RtfWriter::writeFile(const QTextDocument& document, const QString& path, QString* error) {
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(write(document)) < 0 || !file.commit()) {
        if (error)
            *error = FileNotWrittenMessage(path, file.errorString());
        return false;
    }
    return true;
}
