#include "platform/RtfTableBuilder.h"

#include "platform/RtfFormat.h"
#include "platform/RtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <deque>
#include <vector>

// A table while it is read: a grid of cells as QTextTable keeps it (a merged cell fills every
// grid place it covers), with each cell's look and text. While a table is read its cells only
// span columns; rows are joined when it is built.
struct RtfTableModel {
    struct Content {
        int segment = -1;                       // of RtfCellText, or
        std::unique_ptr<RtfTableModel> nested;  // a table in the cell
    };
    struct Cell {
        int row = 0;
        int column = 0;
        int span = 1;       // columns
        bool gone = false;  // taken into a merged cell
        QTextTableCellFormat format;
        std::vector<Content> content;
    };
    // \clvmrg cells, joined to the cells above when the table is built.
    struct VerticalMerge {
        int row, first, last;
    };

    QTextTableFormat format;
    int rows = 0;
    int columns = 0;
    std::deque<Cell> cells;  // a deque: growing it copies no cell (nor its nested tables)
    std::vector<int> grid;   // rows x columns: the cell at each place
    QList<VerticalMerge> verticalMerges;
    // Cells of the last row started whose lower edge is the row's \trbrdrb if the table ends
    // with it (inner rows take the \trbrdrh line instead).
    QList<int> openBottoms;
    RtfBorder openBottom;

    int cellAt(int row, int column) const {
        if (row < 0 || row >= rows || column < 0 || column >= columns)
            return -1;
        return grid[std::size_t(row) * columns + column];
    }

    int newCell(int row, int column, const QTextTableCellFormat& format) {
        Cell cell;
        cell.row = row;
        cell.column = column;
        cell.format = format;
        cells.push_back(std::move(cell));
        return int(cells.size()) - 1;
    }

    void appendRow() {
        for (int column = 0; column < columns; ++column)
            grid.push_back(newCell(rows, column, {}));
        ++rows;
    }

    // As QTextTable::insertColumns: a cell reaching over `at` grows; elsewhere a new cell takes
    // the look of the cell that follows it in the text (the next row's first one at the end).
    void insertColumns(int at, int count) {
        std::vector<int> next;
        next.reserve(std::size_t(rows) * (columns + count));
        for (int row = 0; row < rows; ++row) {
            const int before = at > 0 && at <= columns ? cellAt(row, at - 1) : -1;
            const int after = at < columns ? cellAt(row, at) : -1;
            const bool reaches = at > 0 && at < columns && after == before;
            QTextTableCellFormat format;
            if (!reaches) {
                const int follower = at < columns ? after : cellAt(row + 1, 0);
                if (follower >= 0)
                    format = cells[follower].format;
            }
            for (int column = 0; column < columns + count; ++column) {
                if (column >= at && column < at + count) {
                    next.push_back(reaches ? before : newCell(row, column, format));
                    continue;
                }
                const int cell = cellAt(row, column < at ? column : column - count);
                next.push_back(cell);
            }
            if (reaches)
                cells[before].span += count;
        }
        columns += count;
        grid = std::move(next);
        for (std::size_t index = 0; index < grid.size(); ++index)
            if (index % columns == 0 || grid[index - 1] != grid[index])
                cells[grid[index]].column = int(index % columns);
    }

    // As QTextTable::mergeCells over one row: nothing happens unless `column` starts a cell and
    // no cell reaches over the area's right edge.
    void mergeColumns(int row, int column, int count) {
        const int first = cellAt(row, column);
        if (first < 0 || cells[first].row != row || cells[first].column != column)
            return;
        count = std::min(count, columns - column);
        if (count < cells[first].span)
            return;
        if (column + count < columns &&
            cellAt(row, column + count) == cellAt(row, column + count - 1))
            return;
        for (int c = column + cells[first].span; c < column + count; ++c) {
            const int other = cellAt(row, c);
            if (other != first && !cells[other].gone) {
                cells[other].gone = true;
                for (Content& content : cells[other].content)
                    cells[first].content.push_back(std::move(content));
                cells[other].content.clear();
            }
            grid[std::size_t(row) * columns + c] = first;
        }
        cells[first].span = count;
    }
};

namespace {

// QTextTable::mergeCells hands the first paragraph format of each cell it removes to the
// paragraph before that cell and drops empty cells, so the formats of the merged cell and of the
// paragraphs before the area are put back afterwards.
void mergeCellsKeepingFormats(QTextTable* table, int row, int column, int rows, int columns) {
    QList<QTextBlockFormat> merged;
    QList<std::pair<QTextCursor, QTextBlockFormat>> before;
    QTextBlockFormat topLeft;
    for (int r = row; r < row + rows; ++r) {
        for (int c = column; c < column + columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            if (r == row && c == column)
                topLeft = cell.firstCursorPosition().blockFormat();
            else if (c == column)
                before.append({QTextCursor(cell.firstCursorPosition().block().previous()),
                               cell.firstCursorPosition().block().previous().blockFormat()});
            if (cell.firstPosition() == cell.lastPosition())
                continue;
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                if (!it.currentFrame())
                    merged.append(it.currentBlock().blockFormat());
        }
    }
    table->mergeCells(row, column, rows, columns);
    for (auto& [cursor, format] : before)
        cursor.setBlockFormat(format);
    if (merged.isEmpty())
        merged.append(topLeft);
    const QTextTableCell cell = table->cellAt(row, column);
    QList<QTextBlock> blocks;
    for (auto it = cell.begin(); !it.atEnd(); ++it)
        if (!it.currentFrame())
            blocks.append(it.currentBlock());
    if (blocks.size() == merged.size())
        for (int i = 0; i < blocks.size(); ++i)
            QTextCursor(blocks.at(i)).setBlockFormat(merged.at(i));
}

// Fills `cell` with its text and nested tables.
void fillCell(const QTextTableCell& cell, std::vector<RtfTableModel::Content>& content,
              const RtfCellText& text, const QList<QColor>& colors);

// Builds `model` at `at` as QTextTable with its final rows and columns, and leaves `at` at the
// cursor position the table's insertion left it.
QTextTable* buildTable(QTextCursor& at, RtfTableModel& model, const RtfCellText& text,
                       const QList<QColor>& colors) {
    QTextTable* table = at.insertTable(model.rows, model.columns, model.format);
    for (const RtfTableModel::Cell& cell : model.cells)
        if (!cell.gone && cell.span > 1)
            table->mergeCells(cell.row, cell.column, 1, cell.span);
    for (RtfTableModel::Cell& cell : model.cells) {
        if (cell.gone)
            continue;
        QTextTableCell target = table->cellAt(cell.row, cell.column);
        if (cell.format.propertyCount() > 0)
            target.setFormat(cell.format);
        if (!cell.content.empty())
            fillCell(target, cell.content, text, colors);
    }
    for (const RtfTableModel::VerticalMerge& merge : std::as_const(model.verticalMerges)) {
        const int span = merge.last - merge.first + 1;
        const QTextTableCell cell = table->cellAt(merge.row, merge.first);
        const QTextTableCell above = table->cellAt(merge.row - 1, merge.first);
        if (cell.row() == merge.row && cell.column() == merge.first && cell.columnSpan() == span &&
            cell.rowSpan() == 1 && above.column() == merge.first && above.columnSpan() == span)
            mergeCellsKeepingFormats(table, above.row(), merge.first, merge.row - above.row() + 1,
                                     span);
    }
    if (model.openBottom.set)
        for (const int open : std::as_const(model.openBottoms)) {
            const RtfTableModel::Cell& source = model.cells[open];
            const QTextTableCell cell = table->cellAt(source.row, source.column);
            // A cell joined to the one above keeps that one's lower edge.
            if (!cell.isValid() || cell.row() != source.row || cell.column() != source.column)
                continue;
            RtfCellLook look;
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            look.borders[RtfBottom] = model.openBottom;
            QTextTableCellFormat bottom;
            RtfApplyCellLook(look, colors, bottom);
            format.setProperty(QTextFormat::TableCellBottomBorder,
                               bottom.property(QTextFormat::TableCellBottomBorder));
            format.setProperty(QTextFormat::TableCellBottomBorderStyle,
                               bottom.property(QTextFormat::TableCellBottomBorderStyle));
            format.setProperty(QTextFormat::TableCellBottomBorderBrush,
                               bottom.property(QTextFormat::TableCellBottomBorderBrush));
            QTextTableCell(cell).setFormat(format);
        }
    return table;
}

void fillCell(const QTextTableCell& cell, std::vector<RtfTableModel::Content>& content,
              const RtfCellText& text, const QList<QColor>& colors) {
    QTextCursor cursor = cell.firstCursorPosition();
    bool reuse = true;
    for (RtfTableModel::Content& part : content) {
        if (part.nested) {
            // The table stands after the paragraph written so far, and the text goes on in the
            // empty paragraph after it.
            const QTextTable* nested = buildTable(cursor, *part.nested, text, colors);
            cursor = nested->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextBlock);
            reuse = true;
        } else {
            text.copySegment(part.segment, cursor, reuse);
            reuse = false;
        }
    }
}

}  // namespace

bool RtfTableCells::take(qint64 cells) {
    if (used + cells > RtfReader::MaxTableCells) {
        if (noteLimit)
            noteLimit(QStringLiteral("more than %1 table cells; the rest is read as text")
                          .arg(RtfReader::MaxTableCells));
        return false;
    }
    used += cells;
    return true;
}

RtfCellText::RtfCellText() = default;
RtfCellText::~RtfCellText() = default;

QTextCursor RtfCellText::end() {
    if (!document_) {
        document_ = std::make_unique<QTextDocument>();
        document_->setUndoRedoEnabled(false);
    }
    QTextCursor cursor(document_.get());
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

int RtfCellText::startSegment(QTextCursor& cursor) {
    // The document's first paragraph starts the first segment; every later one a paragraph of
    // its own, without the formats of the one before.
    if (!starts_.isEmpty() || cursor.position() > 0)
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    starts_.append(cursor.blockNumber());
    return int(starts_.size()) - 1;
}

void RtfCellText::copySegment(int segment, QTextCursor& cursor, bool reuse) const {
    const int last =
        segment + 1 < starts_.size() ? starts_.at(segment + 1) - 1 : document_->blockCount() - 1;
    for (QTextBlock block = document_->findBlockByNumber(starts_.at(segment));
         block.isValid() && block.blockNumber() <= last; block = block.next()) {
        if (reuse)
            cursor.setBlockFormat(block.blockFormat());
        else
            cursor.insertBlock(block.blockFormat(), block.charFormat());
        reuse = false;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            cursor.insertText(it.fragment().text(), it.fragment().charFormat());
    }
}

void RtfCellText::clear() {
    if (document_)
        document_->clear();
    starts_.clear();
}

RtfTableBuilder::RtfTableBuilder() = default;
RtfTableBuilder::~RtfTableBuilder() = default;
RtfTableBuilder::RtfTableBuilder(RtfTableBuilder&&) noexcept = default;
RtfTableBuilder& RtfTableBuilder::operator=(RtfTableBuilder&&) noexcept = default;

void RtfTableBuilder::startDefinition() {
    rowDefinition.clear();
    nextCell = RtfCellDefinition();
    std::fill(std::begin(rowBorders), std::end(rowBorders), RtfBorder());
    std::fill(std::begin(rowPadding), std::end(rowPadding), -1);
    rowBackground = 0;
    rowHeading = false;
    rowHeight = 0;
    rowLeft = 0;
    rowAlignment = Qt::AlignLeft;
}

void RtfTableBuilder::addCell(int edge, RtfTableCells& cells) {
    nextCell.edge = edge;
    if (rowDefinition.size() < RtfReader::MaxTableColumns)
        rowDefinition.append(nextCell);
    else if (cells.noteLimit)
        cells.noteLimit(
            QStringLiteral("table row wider than %1 cells").arg(RtfReader::MaxTableColumns));
    nextCell = RtfCellDefinition();
}

bool RtfTableBuilder::takeLookWord(std::string_view w, int p, int& borderTarget) {
    // Every word this reads starts so; the others are told apart before any look-up.
    if (!w.starts_with("cl") && !w.starts_with("tr") && !w.starts_with("brdr"))
        return false;
    struct Word {
        std::string_view word;
        int value;
    };
    static constexpr Word targets[] = {{"clbrdrt", RtfTop},
                                       {"clbrdrl", RtfLeft},
                                       {"clbrdrb", RtfBottom},
                                       {"clbrdrr", RtfRight},
                                       {"trbrdrt", 4 + RtfRowTop},
                                       {"trbrdrl", 4 + RtfRowLeft},
                                       {"trbrdrb", 4 + RtfRowBottom},
                                       {"trbrdrr", 4 + RtfRowRight},
                                       {"trbrdrh", 4 + RtfRowInnerHorizontal},
                                       {"trbrdrv", 4 + RtfRowInnerVertical},
                                       // Paragraph borders the reader keeps itself; these not.
                                       {"brdrbtw", -1},
                                       {"brdrbar", -1}};
    // Word writes \clpadl for the top padding and \clpadt for the left one.
    static constexpr Word cellPadding[] = {
        {"clpadl", RtfTop}, {"clpadt", RtfLeft}, {"clpadb", RtfBottom}, {"clpadr", RtfRight}};
    static constexpr Word rowPaddings[] = {
        {"trpaddt", RtfTop}, {"trpaddl", RtfLeft}, {"trpaddb", RtfBottom}, {"trpaddr", RtfRight}};
    const auto find = [w](const auto& words) -> const Word* {
        for (const Word& word : words)
            if (word.word == w)
                return &word;
        return nullptr;
    };
    if (const Word* target = find(targets)) {
        borderTarget = target->value;
        return true;
    }
    RtfBorder* border = borderTarget < 0   ? nullptr
                        : borderTarget < 4 ? &nextCell.look.borders[borderTarget]
                                           : &rowBorders[borderTarget - 4];
    if (RtfTakeBorderWord(border, w, p))
        return true;
    RtfCellLook& look = nextCell.look;
    if (const Word* side = find(cellPadding))
        look.padding[side->value] = qMax(0, p);
    else if (const Word* rowSide = find(rowPaddings))
        rowPadding[rowSide->value] = qMax(0, p);
    else if (w == "clcbpat")
        look.background = qMax(0, p);
    else if (w == "clcfpat")
        look.pattern = qMax(0, p);
    else if (w == "clshdng")
        look.shading = qMax(0, p);
    else if (w == "trcbpat")
        rowBackground = qMax(0, p);
    else if (w == "clvertalt" || w == "clvertalc" || w == "clvertalb")
        look.vertical = w == "clvertalc"   ? Qt::AlignVCenter
                        : w == "clvertalb" ? Qt::AlignBottom
                                           : Qt::AlignTop;
    else if (w == "trrh")
        rowHeight = qBound(-31680, p, 31680);
    else if (w == "trleft")
        rowLeft = qBound(-31680, p, 31680);
    else if (w == "trql" || w == "trqc" || w == "trqr")
        rowAlignment = w == "trqc"   ? Qt::AlignHCenter
                       : w == "trqr" ? Qt::AlignRight
                                     : Qt::AlignLeft;
    else
        return false;
    return true;
}

bool RtfTableBuilder::open(int depth, RtfTableCells& cells, const QList<QColor>& colors,
                           RtfCellText& text, QTextCursor& cursor) {
    cellWeight_ = 1 << (depth - 1);
    if (!cells.take(qMax(1, int(rowDefinition.size())) * cellWeight_))
        return false;
    model_ = std::make_unique<RtfTableModel>();
    model_->format.setCellPadding(2);
    model_->format.setBorder(0);  // every cell draws the borders it was given
    model_->format.setBorderCollapse(true);
    model_->columns = qMax(1, int(rowDefinition.size()));
    nested_ = depth > 1;
    // A nested table's row definition comes after its cells (finishNestedRow).
    if (!nested_)
        placeTable();
    model_->appendRow();
    grid_.clear();
    for (const RtfCellDefinition& cell : std::as_const(rowDefinition)) {
        if (!grid_.isEmpty() && cell.edge <= grid_.last()) {
            grid_.clear();
            break;
        }
        grid_.append(cell.edge);
    }
    tableRow_ = 0;
    headingRows_ = 0;
    cellIndex = 0;
    rowEnded = false;
    cellMovePending = false;
    if (!grid_.isEmpty())
        startRow(cells);
    moveToCell(cells, colors, text, cursor);
    return true;
}

bool RtfTableBuilder::nextRow(RtfTableCells& cells, const QList<QColor>& colors, RtfCellText& text,
                              QTextCursor& cursor) {
    RtfTableModel& m = *model_;
    if (!cells.take(qint64(m.columns) * cellWeight_))
        return false;
    m.appendRow();
    ++tableRow_;
    cellIndex = 0;
    rowEnded = false;
    cellMovePending = false;
    // A nested row's cells follow each other: its definition comes with its end.
    const int missing = nested_ ? 0 : int(rowDefinition.size()) - m.columns;
    if (grid_.isEmpty() && missing > 0 && cells.take(qint64(missing) * m.rows * cellWeight_))
        m.insertColumns(m.columns, missing);
    if (!nested_)
        startRow(cells);
    if (grid_.isEmpty())
        updateColumnWidths();
    moveToCell(cells, colors, text, cursor);
    return true;
}

// Sets up the next table row from its definition: the columns form a grid of all cell edges
// seen in the table, so a cell whose edges span several grid columns (or that \clmrg joins to
// its neighbour) becomes a merged cell, and \clvmrg joins a cell to the one above.
void RtfTableBuilder::startRow(RtfTableCells& cells) {
    RtfTableModel& m = *model_;
    const int row = tableRow_;
    cellColumns_.clear();
    rowEndColumn_ = 0;
    bool increasing = !rowDefinition.isEmpty();
    for (int i = 1; i < rowDefinition.size() && increasing; ++i)
        increasing = rowDefinition.at(i).edge > rowDefinition.at(i - 1).edge;
    if (!increasing || grid_.isEmpty()) {
        grid_.clear();  // cells simply follow each other
        return;
    }
    for (const RtfCellDefinition& cell : std::as_const(rowDefinition)) {
        const auto at = std::lower_bound(grid_.begin(), grid_.end(), cell.edge);
        if (at != grid_.end() && *at == cell.edge)
            continue;
        if (grid_.size() >= RtfReader::MaxTableColumns ||
            !cells.take(qint64(m.rows) * cellWeight_)) {
            grid_.clear();
            return;
        }
        const int column = int(at - grid_.begin());
        if (at == grid_.end()) {
            m.insertColumns(m.columns, 1);
            grid_.append(cell.edge);
        } else {
            splitGridColumn(column, cell.edge);
        }
    }
    updateColumnWidths();
    int next = 0;
    for (int i = 0; i < rowDefinition.size(); ++i) {
        const RtfCellDefinition& cell = rowDefinition.at(i);
        const int last = int(grid_.indexOf(cell.edge));
        int first = next;
        if (cell.mergesLeft && i > 0)
            first = cellColumns_.last();
        cellColumns_.append(first);
        next = last + 1;
        if (last > first)
            m.mergeColumns(row, first, last - first + 1);
        if (cell.mergesUp && row > 0 && m.verticalMerges.size() < 100000)
            m.verticalMerges.append({row, first, last});
    }
    rowEndColumn_ = next;
}

// A new edge inside grid column `column` splits it in two; cells of the rows above that ended
// with it are widened over both halves. The new column goes after the old one so that the
// merged cells keep their content first.
void RtfTableBuilder::splitGridColumn(int column, int edge) {
    RtfTableModel& m = *model_;
    m.insertColumns(column + 1, 1);  // cells reaching past `column` grow by themselves
    grid_.insert(column, edge);
    for (RtfTableModel::VerticalMerge& merge : m.verticalMerges) {
        if (merge.first > column)
            ++merge.first;
        if (merge.last >= column)
            ++merge.last;
    }
    for (int row = 0; row < tableRow_; ++row) {  // the current row's cells come later
        const RtfTableModel::Cell& cell = m.cells[m.cellAt(row, column)];
        if (cell.row == row && cell.column + cell.span - 1 == column)
            m.mergeColumns(row, cell.column, cell.span + 1);
    }
}

// The table stands where its first row does.
void RtfTableBuilder::placeTable() {
    if (rowAlignment != Qt::AlignLeft)
        model_->format.setAlignment(rowAlignment);
    else if (rowLeft != 0)
        model_->format.setLeftMargin(rowLeft / RtfTwipsPerUnit);
    gridLeft_ = rowLeft;
}

void RtfTableBuilder::updateColumnWidths() {
    QTextTableFormat& format = model_->format;
    format.clearColumnWidthConstraints();
    QList<QTextLength> widths;
    int left = gridLeft_;
    for (int edge : std::as_const(grid_)) {
        if (edge <= left || edge - left > 31680)
            break;
        widths.append(QTextLength(QTextLength::FixedLength, (edge - left) / RtfTwipsPerUnit));
        left = edge;
    }
    if (!widths.isEmpty() && widths.size() == model_->columns)
        format.setColumnWidthConstraints(widths);
}

// The grid column of the current row's cell `index`.
int RtfTableBuilder::cellColumn(int index) const {
    if (grid_.isEmpty())
        return index;
    if (index < cellColumns_.size())
        return cellColumns_.at(index);
    return rowEndColumn_ + (index - int(cellColumns_.size()));
}

void RtfTableBuilder::moveToCell(RtfTableCells& cells, const QList<QColor>& colors,
                                 RtfCellText& text, QTextCursor& cursor) {
    RtfTableModel& m = *model_;
    int column = cellColumn(cellIndex);
    bool beyondLimit = false;
    if (column >= m.columns) {
        const int added = column - m.columns + 1;
        if (column < RtfReader::MaxTableColumns &&
            cells.take(qint64(added) * m.rows * cellWeight_)) {
            m.insertColumns(m.columns, added);
            grid_.clear();  // the columns no longer match cell edges
            updateColumnWidths();
        } else {
            if (column >= RtfReader::MaxTableColumns && cells.noteLimit)
                cells.noteLimit(QStringLiteral("table row wider than %1 cells")
                                    .arg(RtfReader::MaxTableColumns));
            column = m.columns - 1;
            beyondLimit = true;
        }
    }
    const int cell = m.cellAt(tableRow_, column);
    // Text of a cell inside a merged one, or past the limits, is added to the text of the cell
    // that holds it: the cell read last.
    coveredCell = beyondLimit || m.cells[cell].row != tableRow_ || m.cells[cell].column != column ||
                  (cellIndex > 0 && cellIndex < cellColumns_.size() &&
                   cellColumns_.at(cellIndex) == cellColumns_.at(cellIndex - 1));
    if (coveredCell)
        return;
    textCell_ = cell;
    m.cells[cell].content.push_back({text.startSegment(cursor), nullptr});
    if (!nested_)
        applyCellLook(cellIndex, cell, colors);
}

// Gives the cell the current row definition's borders, shading and padding; sides the cell
// leaves open take the row's borders.
void RtfTableBuilder::applyCellLook(int index, int cell, const QList<QColor>& colors) {
    if (index >= rowDefinition.size())
        return;
    RtfTableModel& m = *model_;
    RtfCellLook look = rowDefinition.at(index).look;
    const bool first = index == 0;
    const bool last = index == rowDefinition.size() - 1;
    const auto open = [&](RtfSide side, RtfRowBorder rowBorder) {
        if (!look.borders[side].set)
            look.borders[side] = rowBorders[rowBorder];
    };
    open(RtfTop, tableRow_ == 0 ? RtfRowTop : RtfRowInnerHorizontal);
    open(RtfLeft, first ? RtfRowLeft : RtfRowInnerVertical);
    open(RtfRight, last ? RtfRowRight : RtfRowInnerVertical);
    if (first)
        m.openBottoms.clear();
    if (!look.borders[RtfBottom].set) {
        look.borders[RtfBottom] = rowBorders[RtfRowInnerHorizontal];
        m.openBottoms.append(cell);
        m.openBottom = rowBorders[RtfRowBottom];
    }
    for (int side = 0; side < 4; ++side)
        if (look.padding[side] < 0)
            look.padding[side] = rowPadding[side];
    if (look.background == 0 && look.shading == 0)
        look.background = rowBackground;
    look.rowHeight = rowHeight;
    RtfApplyCellLook(look, colors, m.cells[cell].format);
}

void RtfTableBuilder::endRow() {
    // The row's definition stands before its cells or is repeated before \row; leading
    // rows marked as headings repeat at the top of each page the table runs over.
    if (rowHeading && headingRows_ == tableRow_) {
        ++headingRows_;
        model_->format.setHeaderRowCount(headingRows_);
    }
    rowEnded = true;
    cellMovePending = false;
}

void RtfTableBuilder::finishNestedRow(const QList<QColor>& colors) {
    RtfTableModel& m = *model_;
    const QList<RtfCellDefinition>& cells = rowDefinition;
    bool increasing = !cells.isEmpty() && cells.size() == m.columns;
    for (int i = 1; i < cells.size() && increasing; ++i)
        increasing = cells.at(i).edge > cells.at(i - 1).edge;
    if (tableRow_ == 0)
        placeTable();
    if (grid_.isEmpty() && increasing) {
        cellColumns_.clear();
        for (const RtfCellDefinition& cell : cells) {
            cellColumns_.append(int(grid_.size()));
            grid_.append(cell.edge);
        }
        rowEndColumn_ = int(cells.size());
        updateColumnWidths();
    }
    for (int i = 0; i < cells.size(); ++i) {
        const int column = cellColumn(i);
        if (column >= m.columns)
            break;
        const int cell = m.cellAt(tableRow_, column);
        if (m.cells[cell].row == tableRow_ && m.cells[cell].column == column &&
            (i == 0 || cellColumn(i - 1) != column))
            applyCellLook(i, cell, colors);
    }
    rowEnded = true;
    cellMovePending = false;
}

void RtfTableBuilder::closeInto(RtfTableBuilder& outer, RtfCellText& text, QTextCursor& cursor) {
    if (!model_)
        return;
    // A nested table opens in a cell of the table around it; without one it has no place.
    if (!outer.model_ || outer.textCell_ < 0) {
        reset();
        return;
    }
    RtfTableModel::Cell& cell = outer.model_->cells[outer.textCell_];
    cell.content.push_back({-1, std::move(model_)});
    cell.content.push_back({text.startSegment(cursor), nullptr});
    reset();
    rowDefinition.clear();  // the next table at this depth brings its own rows
}

void RtfTableBuilder::build(QTextCursor& at, RtfCellText& text, const QList<QColor>& colors) {
    if (!model_)
        return;
    const QTextTable* table = buildTable(at, *model_, text, colors);
    at = table->lastCursorPosition();
    at.movePosition(QTextCursor::NextBlock);
    text.clear();
    reset();
}

void RtfTableBuilder::reset() {
    model_.reset();
    gridLeft_ = 0;
    grid_.clear();
    coveredCell = false;
    textCell_ = -1;
}
