#include "platform/RtfReaderState.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

RtfTableBuilder& RtfSink::level(int depth) {
    return depth <= 1 ? static_cast<RtfTableBuilder&>(*this) : nestedTables.at(depth - 2);
}

// Puts the cursor into the current cell of the table at `depth`, in the current cells of the
// tables around it, after tables nested deeper.
void RtfSink::ensureTableCell(int depth, RtfSinkTables& tables) {
    leaveTables(depth, tables);
    for (int d = 1; d <= depth && !tables.full; ++d)
        enterCell(level(d), d, tables);
}

void RtfSink::enterCell(RtfTableBuilder& t, int depth, RtfSinkTables& tables) {
    if (tables.full)
        return;
    RtfSink& target = *this;
    if (t.isOpen() && (t.rowEnded || t.cellMovePending))
        leaveTables(depth, tables);  // the tables nested in the cell that ends
    if (!t.isOpen()) {
        tables.flush();
        QTextCursor& cursor = target.cursor;
        if (depth == 1) {
            // A table after \par would otherwise follow an empty paragraph of its own. In a
            // cell the table always follows one, which the writer leaves out.
            const QTextBlock previous = cursor.block().previous();
            const bool afterEmpty = cursor.block().length() == 1 && previous.isValid() &&
                                    !QTextCursor(previous).currentTable();
            QTextCursor text = target.cellText.end();
            if (!t.open(depth, tables.cells, tables.colors, target.cellText, text)) {
                tables.full = true;
                return;
            }
            if (afterEmpty)
                cursor.deletePreviousChar();
            target.outside = cursor;
            cursor = text;
        } else if (!t.open(depth, tables.cells, tables.colors, target.cellText, cursor)) {
            tables.full = true;
        }
        return;
    }
    if (t.rowEnded) {
        tables.flush();
        if (!t.nextRow(tables.cells, tables.colors, target.cellText, target.cursor)) {
            leaveTables(0, tables);
            tables.full = true;
        }
        return;
    }
    if (t.cellMovePending) {
        tables.flush();
        t.moveToCell(tables.cells, tables.colors, target.cellText, target.cursor);
        t.cellMovePending = false;
    }
}

// Ends the tables nested deeper than `keep` (0: all tables), innermost first.
void RtfSink::leaveTables(int keep, RtfSinkTables& tables) {
    for (int depth = RtfReader::MaxTableDepth; depth > qMax(0, keep); --depth)
        leaveTable(depth, tables);
}

// A nested table goes into the cell it stands in; the outer table is built in the document.
void RtfSink::leaveTable(int depth, RtfSinkTables& tables) {
    RtfTableBuilder& t = level(depth);
    if (!t.isOpen())
        return;
    tables.flush();
    RtfSink& target = *this;
    if (depth > 1) {
        t.closeInto(level(depth - 1), target.cellText, target.cursor);
        return;
    }
    t.build(target.outside, target.cellText, tables.colors);
    target.cursor = target.outside;
}

void RtfSink::formatParagraph(const ParaState& para, const QList<QColor>& colors) {
    RtfSink& t = *this;
    // Between two paragraphs of one style, each that asks so (\contextualspace) loses its space
    // towards the other.
    const QTextBlock block = t.cursor.block();
    if (block.position() != t.formatted.position || block.document() != t.formatted.document)
        t.beforeFormatted = t.formatted;
    const RtfSink::Formatted& before = t.beforeFormatted;
    const QTextBlock previous = block.previous();
    const bool sameStyle = previous.isValid() && previous.document() == before.document &&
                           previous.position() == before.position && before.style == para.style;
    if (sameStyle && before.contextual && previous.blockFormat().bottomMargin() != 0) {
        QTextBlockFormat previousFormat = previous.blockFormat();
        previousFormat.setBottomMargin(0);
        QTextCursor(previous).setBlockFormat(previousFormat);
    }
    t.formatted = {block.document(), block.position(), para.style, para.contextual};
    QTextBlockFormat format = RtfBlockFormat(para, colors);
    if (sameStyle && para.contextual)
        format.clearProperty(QTextFormat::BlockTopMargin);
    if (t.pageBreakPending || para.pageBreakBefore) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        t.pageBreakPending = false;
    }
    t.cursor.setBlockFormat(format);
}

void RtfSink::finishPart() {
    QTextBlock last = document->lastBlock();
    if (last.length() == 1 && last.previous().isValid() &&
        !QTextCursor(last.previous()).currentTable()) {
        QTextCursor cursor(last);
        cursor.deletePreviousChar();
    }
    depth = -1;  // done; no later group ends it again
}
