#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>

#include <functional>
#include <string_view>

class QTextTableCellFormat;

// Borders, shading and padding of a table cell as RTF describes them (\clbrdr..., \trbrdr...,
// \clcbpat, \clshdng, \trpadd..., \clpad...), and their form in a QTextTableCellFormat. A cell
// without any border word has no lines: RTF tables are borderless unless they say otherwise.
struct RtfBorder {
    enum Style { None, Single, Double, Dotted, Dashed };
    bool set = false;  // a border word named this side (\brdrnone sets it too)
    Style style = None;
    int widthTwips = 0;
    int color = 0;       // colour table index; 0 automatic (black)
    int spaceTwips = 0;  // \brsp: between the line and the text (paragraph borders only)
};

// Takes a border's style, width, colour or spacing word (\brdrs, \brdrdb, ..., \brdrw,
// \brdrcf, \brsp) into `border` (none: the word is read and dropped); false for any other word.
bool RtfTakeBorderWord(RtfBorder* border, std::string_view word, int parameter);

enum RtfSide { RtfTop, RtfLeft, RtfBottom, RtfRight };

struct RtfCellLook {
    RtfBorder borders[4];               // by RtfSide
    int background = 0;                 // \clcbpat colour index; 0 none
    int pattern = 0;                    // \clcfpat colour index of the shading pattern
    int shading = 0;                    // \clshdng in hundredths of a percent of the pattern colour
    int padding[4] = {-1, -1, -1, -1};  // twips by RtfSide; -1 not given
    Qt::Alignment vertical = Qt::AlignTop;  // \clvertalt, \clvertalc, \clvertalb
    int rowHeight = 0;  // \trrh of the cell's row in twips: at least, or exactly if negative
};

// Sets borders, background, padding, vertical alignment and the row's height
// (RtfRowHeightProperty) of `format`; colour indexes refer to `colors`.
void RtfApplyCellLook(const RtfCellLook& look, const QList<QColor>& colors,
                      QTextTableCellFormat& format);

// The RTF row-definition words for a cell (borders, background, padding) as `format` has them;
// `colorIndex` gives the colour table index (1-based) of a colour. `defaultBorder` (in
// 1/96 inch) stands for every side the cell does not set itself, so that a table with only a
// table-wide border keeps its grid.
QByteArray RtfCellLookWords(const QTextTableCellFormat& format, double defaultBorder,
                            const std::function<int(const QColor&)>& colorIndex);

// The colours RtfCellLookWords needs in the colour table.
QList<QColor> RtfCellLookColors(const QTextTableCellFormat& format);
