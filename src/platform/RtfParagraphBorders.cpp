/*
 * Moves paragraph borders between the reader's per-side RtfBorder values, a QTextBlockFormat
 * property and the RTF words the writer emits. The reader turns colour indexes into colours with
 * RtfParagraphBordersFrom. The writer first gathers RtfParagraphBorderColors into its colour
 * table, then emits RtfParagraphBorderWords with a lookup into that table.
 */
#include "platform/RtfParagraphBorders.h"

#include "platform/RtfFormat.h"

#include <QTextFormat>

namespace {

// Indexed by side like the border arrays; RtfParagraphBorderSides compares a word against these
// without the backslash.
const char* const kSideWords[4] = {"\\brdrt", "\\brdrl", "\\brdrb", "\\brdrr"};

const char* styleWord(RtfBorder::Style style) {
    switch (style) {
        case RtfBorder::Double:
            return "\\brdrdb";
        case RtfBorder::Dotted:
            return "\\brdrdot";
        case RtfBorder::Dashed:
            return "\\brdrdash";
        default:
            // Single lines, and any style without a word of its own, are written as \brdrs.
            return "\\brdrs";
    }
}

}  // namespace

bool RtfParagraphBorders::isEmpty() const {
    for (const RtfParagraphBorder& side : sides)
        if (side.style != RtfBorder::None)
            return false;
    return true;
}

RtfParagraphBorders RtfParagraphBordersFrom(const RtfBorder (&borders)[4],
                                            const QList<QColor>& colors) {
    RtfParagraphBorders result;
    for (int side = 0; side < 4; ++side) {
        const RtfBorder& border = borders[side];
        if (border.style == RtfBorder::None)
            continue;
        RtfParagraphBorder& target = result.sides[side];
        target.style = border.style;
        target.widthTwips = border.widthTwips;
        target.spaceTwips = border.spaceTwips;
        // An index of 0, or one outside the table, leaves the colour invalid, which the struct
        // treats as automatic.
        if (border.color > 0 && border.color < colors.size())
            target.color = colors.at(border.color);
    }
    return result;
}

RtfParagraphBorders RtfParagraphBordersOf(const QTextBlockFormat& format) {
    return format.property(RtfParagraphBordersProperty).value<RtfParagraphBorders>();
}

void SetRtfParagraphBorders(QTextBlockFormat& format, const RtfParagraphBorders& borders) {
    // An empty set removes the property, so a paragraph without borders compares equal to one that
    // never had any.
    if (borders.isEmpty())
        format.clearProperty(RtfParagraphBordersProperty);
    else
        format.setProperty(RtfParagraphBordersProperty, QVariant::fromValue(borders));
}

QByteArray RtfParagraphBorderWords(const RtfParagraphBorders& borders,
                                   const std::function<int(const QColor&)>& colorIndex) {
    QByteArray words;
    for (int side = 0; side < 4; ++side) {
        const RtfParagraphBorder& border = borders.sides[side];
        if (border.style == RtfBorder::None)
            continue;
        words += kSideWords[side];
        words += styleWord(border.style);
        words += "\\brdrw" + QByteArray::number(border.widthTwips);
        if (border.spaceTwips > 0)
            words += "\\brsp" + QByteArray::number(border.spaceTwips);
        // \brdrcf is written only for a valid colour with a positive table index; otherwise the
        // automatic colour applies when the text is read back.
        if (const int index = border.color.isValid() ? colorIndex(border.color) : 0; index > 0)
            words += "\\brdrcf" + QByteArray::number(index);
    }
    return words;
}

QList<QColor> RtfParagraphBorderColors(const QTextBlockFormat& format) {
    QList<QColor> colors;
    if (!format.hasProperty(RtfParagraphBordersProperty))
        return colors;
    for (const RtfParagraphBorder& side : RtfParagraphBordersOf(format).sides)
        if (side.style != RtfBorder::None && side.color.isValid())
            colors.append(side.color);
    return colors;
}

int RtfParagraphBorderSides(std::string_view word) {
    if (word == "box")
        return 0xF;
    for (int side = 0; side < 4; ++side)
        if (word == kSideWords[side] + 1)
            return 1 << side;
    return 0;
}
