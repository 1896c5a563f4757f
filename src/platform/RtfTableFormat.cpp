/*
 * Translates cell borders, shading, padding and row height between the reader's RtfCellLook and
 * QTextTableCellFormat, and back into row-definition words for the writer. kSides maps each
 * RtfSide to that side's four cell-format properties, so every loop over sides uses one side
 * number to index it, kBorderWords and kPaddingWords together. RtfTakeBorderWord fills an
 * RtfBorder while the reader walks a row definition, and RtfApplyCellLook later turns the finished
 * look into a format. When writing, RtfCellLookColors reads a format for the colours the writer
 * puts in its colour table, and RtfCellLookWords then refers to them by index.
 */
#include "platform/RtfTableFormat.h"

#include "platform/RtfFormat.h"

#include <QTextFormat>

namespace {

// The cell format's properties of each side, by RtfSide.
struct SideProperties {
    QTextFormat::Property width, style, brush, padding;
};
// Ordered top, left, bottom, right to match RtfSide, because the loops below use the side number
// as the index here, in kBorderWords and in kPaddingWords.
constexpr SideProperties kSides[4] = {
    {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
     QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellTopPadding},
    {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
     QTextFormat::TableCellLeftBorderBrush, QTextFormat::TableCellLeftPadding},
    {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
     QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellBottomPadding},
    {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
     QTextFormat::TableCellRightBorderBrush, QTextFormat::TableCellRightPadding}};
// Output words, written with their backslash, unlike the bare words that RtfTakeBorderWord
// compares against.
const char* const kBorderWords[4] = {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"};
// Word's \clpadl is the top padding and \clpadt the left one; other readers follow Word.
const char* const kPaddingWords[4] = {"\\clpadfl3\\clpadl", "\\clpadft3\\clpadt",
                                      "\\clpadfb3\\clpadb", "\\clpadfr3\\clpadr"};

// Index 0 is the automatic colour and always yields `fallback`, as do indexes past the table and
// entries that are not valid colours; with a table of size 3, index 3 falls back too.
QColor colorAt(const QList<QColor>& colors, int index, const QColor& fallback) {
    return index > 0 && index < colors.size() && colors.at(index).isValid() ? colors.at(index)
                                                                            : fallback;
}

// Single, and any style without a case of its own, is drawn solid; RtfApplyCellLook handles None
// before it calls this.
QTextFrameFormat::BorderStyle qtStyle(RtfBorder::Style style) {
    switch (style) {
        case RtfBorder::Double:
            return QTextFrameFormat::BorderStyle_Double;
        case RtfBorder::Dotted:
            return QTextFrameFormat::BorderStyle_Dotted;
        case RtfBorder::Dashed:
            return QTextFrameFormat::BorderStyle_Dashed;
        default:
            return QTextFrameFormat::BorderStyle_Solid;
    }
}

}  // namespace

// `word` arrives without its backslash. Style words set `set` and the style; width, colour and
// spacing words only store their value, so a border given \brdrw but no style word keeps style
// None and `set` false.
bool RtfTakeBorderWord(RtfBorder* border, std::string_view word, int parameter) {
    struct Style {
        std::string_view word;
        RtfBorder::Style style;
    };
    static constexpr Style styles[] = {
        {"brdrs", RtfBorder::Single},      {"brdrth", RtfBorder::Single},
        {"brdrsh", RtfBorder::Single},     {"brdrhair", RtfBorder::Single},
        {"brdrdb", RtfBorder::Double},     {"brdrtriple", RtfBorder::Double},
        {"brdrdot", RtfBorder::Dotted},    {"brdrdash", RtfBorder::Dashed},
        {"brdrdashsm", RtfBorder::Dashed}, {"brdrdashd", RtfBorder::Dashed},
        {"brdrdashdd", RtfBorder::Dashed}, {"brdrnone", RtfBorder::None},
        {"brdrtbl", RtfBorder::None},      {"brdrnil", RtfBorder::None}};
    // A style word is recognised even when `border` is null, so the reader can swallow a border
    // word it keeps no target for.
    for (const Style& style : styles)
        if (style.word == word) {
            if (border) {
                border->set = true;
                border->style = style.style;
            }
            return true;
        }
    // A pointer to member picks which int field the parameter goes into, so the three numeric
    // words share one clamped store below.
    int RtfBorder::*value = word == "brdrw"    ? &RtfBorder::widthTwips
                            : word == "brdrcf" ? &RtfBorder::color
                            : word == "brsp"   ? &RtfBorder::spaceTwips
                                               : nullptr;
    if (!value)
        return false;
    // Negative parameters become 0 and large ones stop at 31680; \brdrw-5 stores 0.
    if (border)
        border->*value = qBound(0, parameter, 31680);
    return true;
}

void RtfApplyCellLook(const RtfCellLook& look, const QList<QColor>& colors,
                      QTextTableCellFormat& format) {
    for (int side = 0; side < 4; ++side) {
        const RtfBorder& border = look.borders[side];
        // A None side gets an explicit width 0 and style None, which RtfCellLookWords later reads
        // as a side with no line and skips.
        if (border.style == RtfBorder::None) {
            format.setProperty(kSides[side].width, 0.0);
            format.setProperty(kSides[side].style, QTextFrameFormat::BorderStyle_None);
        } else {
            // A hairline or a border without width is drawn one pixel wide, as Word does.
            format.setProperty(kSides[side].width,
                               qMax(1.0, qMin(border.widthTwips, 255) / RtfTwipsPerUnit));
            format.setProperty(kSides[side].style, qtStyle(border.style));
            format.setProperty(kSides[side].brush,
                               QBrush(colorAt(colors, border.color, Qt::black)));
        }
        // Padding -1 means not given and leaves the format's own default; given values are capped
        // at 31680 twips before conversion.
        if (look.padding[side] >= 0)
            format.setProperty(kSides[side].padding,
                               qMin(look.padding[side], 31680) / RtfTwipsPerUnit);
    }
    // The background stays invalid when \clcbpat is 0 or names no valid colour, so an unshaded
    // cell without a background gets no background property at all.
    QColor background = colorAt(colors, look.background, QColor());
    if (look.shading > 0) {
        // \clshdng mixes the pattern colour (black unless given) into the background.
        const QColor ink = colorAt(colors, look.pattern, Qt::black);
        const QColor paper = background.isValid() ? background : QColor(Qt::white);
        // With \clshdng2500 on a cell without background and no \clcfpat, paper is white and ink
        // black, share is 0.25 and each channel becomes 1 + (0 − 1) × 0.25 = 0.75, a light grey;
        // shading above 10000 is capped at the full pattern colour.
        const double share = qBound(0, look.shading, 10000) / 10000.0;
        background = QColor::fromRgbF(paper.redF() + (ink.redF() - paper.redF()) * share,
                                      paper.greenF() + (ink.greenF() - paper.greenF()) * share,
                                      paper.blueF() + (ink.blueF() - paper.blueF()) * share);
    }
    if (background.isValid())
        format.setBackground(background);
    if (look.vertical == Qt::AlignVCenter)
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    else if (look.vertical == Qt::AlignBottom)
        format.setVerticalAlignment(QTextCharFormat::AlignBottom);
    // Kept as a custom property so the writer can put the row's \trrh back; 0 means the text's own
    // height and is left out.
    if (look.rowHeight != 0)
        format.setProperty(RtfRowHeightProperty, look.rowHeight);
}

// A side without its own width stands for a solid black line of `defaultBorder`; its style and
// colour are read only when the side sets a width. Sides with width 0 or less, or style None,
// write nothing.
QByteArray RtfCellLookWords(const QTextTableCellFormat& format, double defaultBorder,
                            const std::function<int(const QColor&)>& colorIndex) {
    QByteArray out;
    if (format.verticalAlignment() == QTextCharFormat::AlignMiddle)
        out += "\\clvertalc";
    else if (format.verticalAlignment() == QTextCharFormat::AlignBottom)
        out += "\\clvertalb";
    for (int side = 0; side < 4; ++side) {
        double width = defaultBorder;
        QColor color = Qt::black;
        auto style = QTextFrameFormat::BorderStyle_Solid;
        if (format.hasProperty(kSides[side].width)) {
            width = format.doubleProperty(kSides[side].width);
            if (format.hasProperty(kSides[side].style))
                style = QTextFrameFormat::BorderStyle(format.intProperty(kSides[side].style));
            if (format.hasProperty(kSides[side].brush))
                color = format.brushProperty(kSides[side].brush).color();
        }
        if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
            continue;
        out += kBorderWords[side];
        switch (style) {
            case QTextFrameFormat::BorderStyle_Double:
                out += "\\brdrdb";
                break;
            case QTextFrameFormat::BorderStyle_Dotted:
                out += "\\brdrdot";
                break;
            case QTextFrameFormat::BorderStyle_Dashed:
                out += "\\brdrdash";
                break;
            default:
                out += "\\brdrs";
                break;
        }
        // Widths go back to twips with rounding, the reverse of the division in RtfApplyCellLook.
        out += "\\brdrw" + QByteArray::number(qRound(width * RtfTwipsPerUnit));
        // colorIndex gives 0 for a colour the table lacks, such as the default black when the
        // writer never collected it; then no \brdrcf is written and colour 0, the automatic one,
        // applies on reading.
        const int index = colorIndex(color);
        if (index > 0)
            out += "\\brdrcf" + QByteArray::number(index);
    }
    // Padding is written only for sides that carry it, with the words of kPaddingWords, whose left
    // and top are swapped to match Word.
    for (int side = 0; side < 4; ++side)
        if (format.hasProperty(kSides[side].padding))
            out += kPaddingWords[side] +
                   QByteArray::number(
                       qRound(format.doubleProperty(kSides[side].padding) * RtfTwipsPerUnit));
    // The background goes out as a plain \clcbpat; a mix made from \clshdng on reading comes back
    // as its mixed colour, not as shading.
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        const int index = colorIndex(format.background().color());
        if (index > 0)
            out += "\\clcbpat" + QByteArray::number(index);
    }
    return out;
}

// The border colours and background of a cell, for the writer's colour table.
QList<QColor> RtfCellLookColors(const QTextTableCellFormat& format) {
    // Collects border brushes in side order, then the background, whether or not RtfCellLookWords
    // will write that side, so the table may hold colours the words never refer to.
    QList<QColor> colors;
    for (int side = 0; side < 4; ++side)
        if (format.hasProperty(kSides[side].brush))
            colors.append(format.brushProperty(kSides[side].brush).color());
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        colors.append(format.background().color());
    return colors;
}
