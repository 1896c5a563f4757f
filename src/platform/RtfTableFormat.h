#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>

#include <functional>

class QTextTableCellFormat;

// Borders, shading and padding of a table cell as RTF describes them (\clbrdr..., \trbrdr...,
// \clcbpat, \clshdng, \trpadd..., \clpad...), and their form in a QTextTableCellFormat. A cell
// without any border word has no lines: RTF tables are borderless unless they say otherwise.
struct RtfBorder {
    enum Style { None, Single, Double, Dotted, Dashed };
    bool set = false;  // a border word named this side (\brdrnone sets it too)
    Style style = None;
    int widthTwips = 0;
    int color = 0;  // colour table index; 0 automatic (black)
};

enum RtfSide { RtfTop, RtfLeft, RtfBottom, RtfRight };

struct RtfCellLook {
    RtfBorder borders[4];               // by RtfSide
    int background = 0;                 // \clcbpat colour index; 0 none
    int pattern = 0;                    // \clcfpat colour index of the shading pattern
    int shading = 0;                    // \clshdng in hundredths of a percent of the pattern colour
    int padding[4] = {-1, -1, -1, -1};  // twips by RtfSide; -1 not given
};

// Sets borders, background and padding of `format`; colour indexes refer to `colors`.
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
