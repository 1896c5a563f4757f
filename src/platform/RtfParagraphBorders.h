#pragma once

#include "platform/RtfTableFormat.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMetaType>

#include <functional>
#include <string_view>

class QTextBlockFormat;

// The lines a paragraph draws around itself (\brdrt, \brdrl, \brdrb, \brdrr, \box with their
// style, width, colour and \brsp spacing), kept in its QTextBlockFormat. Paragraphs that follow
// each other with the same borders share one box, as word processors draw it: the top line
// above the first, the bottom line below the last, the sides along all of them.
struct RtfParagraphBorder {
    RtfBorder::Style style = RtfBorder::None;
    int widthTwips = 0;
    int spaceTwips = 0;  // between the line and the text
    QColor color;        // invalid: automatic (black)
    bool operator==(const RtfParagraphBorder&) const = default;
};

struct RtfParagraphBorders {
    RtfParagraphBorder sides[4];  // by RtfSide
    bool isEmpty() const;
    bool operator==(const RtfParagraphBorders&) const = default;
};
Q_DECLARE_METATYPE(RtfParagraphBorders)

// The borders the reader collected for a paragraph (`borders` by RtfSide), their colour
// indexes taken from `colors`.
RtfParagraphBorders RtfParagraphBordersFrom(const RtfBorder (&borders)[4],
                                            const QList<QColor>& colors);

// The borders kept in `format`; empty when it has none.
RtfParagraphBorders RtfParagraphBordersOf(const QTextBlockFormat& format);
// Keeps `borders` in `format`, or takes the property away when they are empty.
void SetRtfParagraphBorders(QTextBlockFormat& format, const RtfParagraphBorders& borders);

// The paragraph words of `borders` ("\brdrt\brdrs\brdrw10\brsp40..."); `colorIndex` gives the
// colour table index (1-based) of a colour.
QByteArray RtfParagraphBorderWords(const RtfParagraphBorders& borders,
                                   const std::function<int(const QColor&)>& colorIndex);
// The colours RtfParagraphBorderWords needs in the colour table.
QList<QColor> RtfParagraphBorderColors(const QTextBlockFormat& format);

// The sides (a mask of 1 << RtfSide) a paragraph border word names (\brdrt ... \box); 0 for
// any other word.
int RtfParagraphBorderSides(std::string_view word);
