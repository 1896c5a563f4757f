#include "templates/ListBlock.h"

#include <QList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

#include "templates/Placeholders.h"
#include "templates/TemplateSearch.h"

namespace {

// Inserting a fragment at the start of a paragraph puts its first line into that paragraph,
// which gives the line the paragraph's formatting (here the "EndBlock" line's). When the
// stretch consists of whole paragraphs, each copied paragraph is given back the formatting
// of the paragraph it copies.
void restoreParagraphFormats(QTextDocument& document, int firstPosition,
                             const QList<QTextBlockFormat>& formats, int copies) {
    QTextBlock block = document.findBlock(firstPosition);
    for (int copy = 0; copy < copies; ++copy) {
        for (const QTextBlockFormat& format : formats) {
            if (!block.isValid())
                return;
            QTextCursor(block).setBlockFormat(format);
            block = block.next();
        }
    }
}

void repeatStretch(QTextDocument& document, int start, int end, int lineCount) {
    QTextCursor stretch(&document);
    stretch.setPosition(start);
    stretch.setPosition(end, QTextCursor::KeepAnchor);
    if (lineCount <= 0) {
        stretch.removeSelectedText();
        return;
    }
    if (lineCount == 1)
        return;

    const QTextBlock first = document.findBlock(start);
    const QTextBlock last = document.findBlock(end);
    QList<QTextBlockFormat> formats;
    const bool wholeParagraphs = first.position() == start && last.position() == end;
    if (wholeParagraphs) {
        for (QTextBlock block = first; block.isValid() && block != last; block = block.next())
            formats.append(block.blockFormat());
    }

    const QTextDocumentFragment copy(stretch);
    QTextCursor insert(&document);
    insert.setPosition(end);
    insert.beginEditBlock();
    for (int k = 1; k < lineCount; ++k)
        insert.insertFragment(copy);
    insert.endEditBlock();
    if (wholeParagraphs)
        restoreParagraphFormats(document, end, formats, lineCount - 1);
}

void removeFirstWholeWord(QTextDocument& document, const QString& word) {
    QTextCursor found = FindTemplateText(document, word, 0, QTextDocument::FindWholeWords);
    if (!found.isNull())
        found.removeSelectedText();
}

// The cell at a marker, or an invalid cell outside tables.
QTextTableCell markerCell(const QTextCursor& marker, QTextTable** table) {
    QTextCursor at(marker);
    at.setPosition(marker.selectionStart());
    *table = at.currentTable();
    return *table ? (*table)->cellAt(at) : QTextTableCell();
}

// The paragraphs of a cell, without those of tables nested in it.
QList<QTextBlock> cellParagraphs(const QTextTableCell& cell) {
    QList<QTextBlock> blocks;
    for (auto it = cell.begin(); !it.atEnd(); ++it)
        if (!it.currentFrame())
            blocks.append(it.currentBlock());
    return blocks;
}

// Removes a marker in a table cell with the blanks that part it from the cell's text, and
// its paragraph when nothing else was in it and the cell has other paragraphs, so that the
// row does not grow by an empty line.
void removeCellMarker(QTextCursor marker, QTextTable* table) {
    const QTextBlock block = marker.block();
    const QString text = block.text();
    int start = marker.selectionStart() - block.position();
    int end = marker.selectionEnd() - block.position();
    while (end < text.size() && text.at(end) == QLatin1Char(' '))
        ++end;
    if (end == marker.selectionEnd() - block.position())
        while (start > 0 && text.at(start - 1) == QLatin1Char(' '))
            --start;
    marker.setPosition(block.position() + start);
    marker.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    marker.removeSelectedText();
    if (block.length() > 1)
        return;
    const QList<QTextBlock> paragraphs = cellParagraphs(table->cellAt(block.position()));
    const qsizetype index = paragraphs.indexOf(block);
    if (paragraphs.size() < 2 || index < 0)
        return;
    // The paragraph that stays keeps its own formats.
    const QTextBlock kept = paragraphs.at(index > 0 ? index - 1 : index + 1);
    const QTextBlockFormat format = kept.blockFormat();
    const QTextCharFormat charFormat = kept.charFormat();
    QTextCursor cursor(marker.document());
    if (index > 0 && kept.next() == block) {
        cursor.setPosition(block.position() - 1);
        cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
    } else if (index == 0 && block.next() == kept) {
        cursor.setPosition(block.position());
        cursor.setPosition(kept.position(), QTextCursor::KeepAnchor);
    } else {
        return;  // a nested table stands between them
    }
    cursor.removeSelectedText();
    cursor.setBlockFormat(format);
    cursor.setBlockCharFormat(charFormat);
}

// One cell of the row that repeats, as each copy gets it.
struct RowCell {
    int column = 0;
    int span = 1;
    QTextTableCellFormat format;
    QTextDocumentFragment content;
    QList<QTextBlockFormat> paragraphFormats;
    QList<QTextCharFormat> paragraphCharFormats;  // the look of an empty paragraph
};

// Repeats row `row` of `table` for `lineCount` lines: the copies follow it and keep its cell
// formats (borders, shading, padding), merged columns, contents and paragraph formats. With
// no lines the row goes.
void repeatTableRow(QTextTable* table, int row, int lineCount) {
    if (lineCount <= 0) {
        table->removeRows(row, 1);
        return;
    }
    if (lineCount == 1)
        return;
    QList<RowCell> cells;
    for (int column = 0; column < table->columns();) {
        const QTextTableCell cell = table->cellAt(row, column);
        RowCell copy;
        copy.column = column;
        copy.span = qMax(1, cell.columnSpan());
        copy.format = cell.format().toTableCellFormat();
        QTextCursor content = cell.firstCursorPosition();
        content.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        copy.content = QTextDocumentFragment(content);
        for (const QTextBlock& block : cellParagraphs(cell)) {
            copy.paragraphFormats.append(block.blockFormat());
            copy.paragraphCharFormats.append(block.charFormat());
        }
        cells.append(copy);
        column += copy.span;
    }
    table->insertRows(row + 1, lineCount - 1);
    for (int copy = row + 1; copy < row + lineCount; ++copy) {
        for (const RowCell& source : std::as_const(cells)) {
            if (source.span > 1)
                table->mergeCells(copy, source.column, 1, source.span);
            QTextTableCell cell = table->cellAt(copy, source.column);
            cell.setFormat(source.format);
            QTextCursor at = cell.firstCursorPosition();
            at.insertFragment(source.content);
            // Inserting into the cell's empty paragraph gives its first line that paragraph's
            // format; each paragraph gets back the one it copies.
            const QList<QTextBlock> paragraphs = cellParagraphs(table->cellAt(copy, source.column));
            for (qsizetype i = 0; i < paragraphs.size() && i < source.paragraphFormats.size();
                 ++i) {
                QTextCursor paragraph(paragraphs.at(i));
                paragraph.setBlockFormat(source.paragraphFormats.at(i));
                paragraph.setBlockCharFormat(source.paragraphCharFormats.at(i));
            }
        }
    }
}

// The list block in a table row: when both markers stand in one row of one table, that row is
// the line and repeats. Returns false, changing nothing, when the markers are not in a table.
// Markers in different tables, rows or nesting levels, one in a table and one outside, or a
// row with a cell merged over several rows give no repetition (the markers are removed, the
// first line is filled): copying a partial table would duplicate or drop template text.
bool expandTableRowBlock(const QTextCursor& begin, const QTextCursor& end, int lineCount) {
    QTextTable* beginTable = nullptr;
    QTextTable* endTable = nullptr;
    const QTextTableCell beginCell = markerCell(begin, &beginTable);
    const QTextTableCell endCell = end.isNull() ? QTextTableCell() : markerCell(end, &endTable);
    if (!beginTable && !endTable)
        return false;
    const int row = beginCell.isValid() ? beginCell.row() : -1;
    bool repeats = beginTable && beginTable == endTable && endCell.row() == row;
    for (int column = 0; repeats && column < beginTable->columns(); ++column) {
        const QTextTableCell cell = beginTable->cellAt(row, column);
        repeats = cell.row() == row && cell.rowSpan() == 1;
    }
    if (!repeats) {
        removeFirstWholeWord(*begin.document(), kBeginBlockMarker);
        removeFirstWholeWord(*begin.document(), kEndBlockMarker);
        return true;
    }
    removeCellMarker(end, endTable);
    removeCellMarker(begin, beginTable);
    repeatTableRow(beginTable, row, lineCount);
    return true;
}

}  // namespace

void ExpandListBlock(QTextDocument& document, int lineCount) {
    const QTextCursor begin = FindTemplateText(document, kBeginBlockMarker);
    if (!begin.isNull()) {
        const QTextCursor end = FindTemplateText(document, kEndBlockMarker, begin.selectionEnd());
        if (expandTableRowBlock(begin, end, lineCount))
            return;
        const QTextCursor bracket =
            FindTemplateText(document, QStringLiteral("["), begin.selectionEnd());
        if (!bracket.isNull()) {
            const QTextCursor end =
                FindTemplateText(document, kEndBlockMarker, bracket.selectionStart());
            if (!end.isNull())
                repeatStretch(document, bracket.selectionStart(), end.selectionStart(), lineCount);
        }
    }
    removeFirstWholeWord(document, kBeginBlockMarker);
    removeFirstWholeWord(document, kEndBlockMarker);
}
