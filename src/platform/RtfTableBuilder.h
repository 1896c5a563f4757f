#pragma once

#include "platform/RtfTableFormat.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

class QTextCursor;
class QTextDocument;
class QTextTable;

// Tables as the RTF reader reads them. QTextTable works its whole grid out again after every
// change of its rows or columns, so a table built row by row as the rows are read takes time
// that grows with the square of its size. A table is therefore first collected here: its cells
// with their spans and looks in a grid of its own, their text in a document of its own
// (RtfCellText). When the table ends it is built once, with its final rows and columns, and its
// cells are filled.

// One table cell from the row definition (\clmgf/\clmrg/\clvmrg flags, then \cellx).
struct RtfCellDefinition {
    int edge = 0;             // right edge in twips
    bool mergesLeft = false;  // \clmrg: joined to the cell before
    bool mergesUp = false;    // \clvmrg: joined to the cell above
    RtfCellLook look;         // the cell's own borders, shading and padding
};

// Row-wide borders (\trbrdr...): the table's outer edges and the lines between cells, used
// where a cell sets no border of its own.
enum RtfRowBorder {
    RtfRowTop,
    RtfRowLeft,
    RtfRowBottom,
    RtfRowRight,
    RtfRowInnerHorizontal,
    RtfRowInnerVertical
};

// The document's budget of table cells (RtfReader::MaxTableCells); `noteLimit` hears of every
// limit a table goes past.
struct RtfTableCells {
    qint64 used = 0;
    std::function<void(const QString&)> noteLimit;
    // Counts `cells` more; false (and the limit noted) when they would go past the budget.
    bool take(qint64 cells);
};

// The text of the cells of the tables being read, one paragraph after the other. Each cell's
// text starts a stretch of paragraphs of its own (a segment); a table nested in a cell is kept
// apart and its cell's text goes on in a new segment after it.
class RtfCellText {
public:
    RtfCellText();
    ~RtfCellText();
    RtfCellText(const RtfCellText&) = delete;
    RtfCellText& operator=(const RtfCellText&) = delete;

    // A cursor at the end of the text, where the reader writes while in a table.
    QTextCursor end();
    // Starts a segment at `cursor` (at the end of the text) and returns its number.
    int startSegment(QTextCursor& cursor);
    // Appends segment `segment` at `cursor`. `reuse`: the cursor's paragraph is a new, empty one
    // (a cell's first or the one after a nested table) that takes the segment's first paragraph.
    void copySegment(int segment, QTextCursor& cursor, bool reuse) const;
    // Forgets all text once the outermost table is built.
    void clear();

private:
    std::unique_ptr<QTextDocument> document_;
    QList<int> starts_;  // first paragraph of each segment
};

struct RtfTableModel;

// One table being read: the outer one, or one nested in a cell of the table a level up. A nested
// row's definition (\nesttableprops) comes after its cells, so its cells follow each other until
// \nestrow gives their widths and looks.
class RtfTableBuilder {
public:
    RtfTableBuilder();
    ~RtfTableBuilder();
    RtfTableBuilder(RtfTableBuilder&&) noexcept;
    RtfTableBuilder& operator=(RtfTableBuilder&&) noexcept;

    // The row definition read last (\trowd ... \cellx), for the next row.
    QList<RtfCellDefinition> rowDefinition;
    RtfCellDefinition nextCell;  // flags until its \cellx
    RtfBorder rowBorders[6];     // by RtfRowBorder
    int rowPadding[4] = {-1, -1, -1, -1};
    int rowBackground = 0;
    bool rowHeading = false;  // \trhdr: the row repeats at the top of every page
    int rowHeight = 0;        // \trrh: twips, negative exact; 0 as the text needs
    int rowLeft = 0;          // \trleft: the row's left edge from the margin in twips
    Qt::Alignment rowAlignment = Qt::AlignLeft;  // \trql, \trqc, \trqr
    // \trowd: a new row definition.
    void startDefinition();
    // \cellx: the cell defined by the words since the last one ends at `edge`.
    void addCell(int edge, RtfTableCells& cells);
    // Border, shading, padding, alignment and height words of a row definition; false for
    // other words.
    // `borderTarget` is the border that \brdr... words describe: RtfSide of the next cell,
    // 4 + RtfRowBorder of the row, or -1 none kept.
    bool takeLookWord(std::string_view word, int parameter, int& borderTarget);

    // The table being read, cell by cell.
    bool isOpen() const { return model_ != nullptr; }
    bool rowEnded = false;
    bool cellMovePending = false;
    bool coveredCell = false;  // the current cell lies inside a merged one
    int cellIndex = 0;         // cells of the current row read so far

    // Starts a table `depth` tables deep (1 outside any) with the row definition, its text at
    // `cursor` in `text`. False when its cells would go past the budget.
    bool open(int depth, RtfTableCells& cells, const QList<QColor>& colors, RtfCellText& text,
              QTextCursor& cursor);
    // Starts the next row after \row; false when its cells would go past the budget.
    bool nextRow(RtfTableCells& cells, const QList<QColor>& colors, RtfCellText& text,
                 QTextCursor& cursor);
    // Moves on to the cell the next \cell closes: its text starts a new segment unless the
    // cell lies inside a merged one, whose text it then adds to.
    void moveToCell(RtfTableCells& cells, const QList<QColor>& colors, RtfCellText& text,
                    QTextCursor& cursor);
    // \row of an outer table.
    void endRow();
    // \nestrow: the row's definition gives the table its column widths if its cells fit the
    // columns, and the row's cells their looks.
    void finishNestedRow(const QList<QColor>& colors);
    // Ends a nested table: it goes into the current cell of `outer`, whose text goes on in a new
    // segment at `cursor`.
    void closeInto(RtfTableBuilder& outer, RtfCellText& text, QTextCursor& cursor);
    // Ends the outer table: it is built at `at`, which then stands after it; `text` is cleared.
    void build(QTextCursor& at, RtfCellText& text, const QList<QColor>& colors);

private:
    void startRow(RtfTableCells& cells);
    void splitGridColumn(int column, int edge);
    void placeTable();
    void updateColumnWidths();
    int cellColumn(int index) const;
    void applyCellLook(int index, int cell, const QList<QColor>& colors);
    void reset();

    std::unique_ptr<RtfTableModel> model_;
    bool nested_ = false;
    // Each level of nesting about doubles the time to lay a cell out, so a cell counts this
    // many times against the document's cells.
    int cellWeight_ = 1;
    int tableRow_ = 0;
    int headingRows_ = 0;     // leading rows of the table marked as headings
    int textCell_ = -1;       // the cell the text read goes to
    QList<int> grid_;         // right edges of the table's columns; empty if not known
    int gridLeft_ = 0;        // the left edge of the first column
    QList<int> cellColumns_;  // first grid column of each cell of the current row
    int rowEndColumn_ = 0;    // grid column after the row's last defined cell
};
