#include "platform/RichTextParagraphBorders.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include "platform/RtfFormat.h"

namespace {

bool drawn(const RtfParagraphBorder& border) {
    return border.style != RtfBorder::None;
}

// A line's pen width in layout units: a hairline or a border without width is one pixel wide,
// as in tables.
double penWidth(const RtfParagraphBorder& border) {
    return qMax(1.0, qMin(border.widthTwips, 255) / RtfTwipsPerUnit);
}

// The whole line's thickness: a double line is two lines with a line's width between them.
double thickness(const RtfParagraphBorder& border) {
    if (!drawn(border))
        return 0;
    return penWidth(border) * (border.style == RtfBorder::Double ? 3 : 1);
}

// The room a side's line takes from the text outwards.
double reach(const RtfParagraphBorder& border) {
    return drawn(border) ? border.spaceTwips / RtfTwipsPerUnit + thickness(border) : 0;
}

// Whether `next` goes on in the box `block` stands in: the same borders in the same frame,
// and in a table the same cell.
bool sharesBox(const QTextDocument& document, const QTextBlock& block, const QTextBlock& next) {
    if (!next.isValid() || next.blockFormat().property(RtfParagraphBordersProperty) !=
                               block.blockFormat().property(RtfParagraphBordersProperty))
        return false;
    QTextFrame* frame = document.frameAt(block.position());
    if (frame != document.frameAt(next.position()))
        return false;
    const auto* table = qobject_cast<QTextTable*>(frame);
    return !table || table->cellAt(block.position()) == table->cellAt(next.position());
}

// Draws one side's line from `from` to `to` along the middle of its thickness; `across` is the
// unit vector across the line.
void drawSide(QPainter& painter, const RtfParagraphBorder& border, const QPointF& from,
              const QPointF& to, const QPointF& across) {
    const double width = penWidth(border);
    QPen pen(border.color.isValid() ? border.color : QColor(Qt::black), width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(border.style == RtfBorder::Dotted   ? Qt::DotLine
                 : border.style == RtfBorder::Dashed ? Qt::DashLine
                                                     : Qt::SolidLine);
    painter.setPen(pen);
    if (border.style == RtfBorder::Double) {
        painter.drawLine(from - across * width, to - across * width);
        painter.drawLine(from + across * width, to + across * width);
    } else {
        painter.drawLine(from, to);
    }
}

}  // namespace

QList<RichTextBorderBox> RichTextMakeRoomForBorders(QTextDocument& copy) {
    QList<RichTextBorderBox> boxes;
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().hasProperty(RtfParagraphBordersProperty))
            continue;
        RichTextBorderBox box{block, block, RtfParagraphBordersOf(block.blockFormat())};
        while (sharesBox(copy, box.last, box.last.next()))
            box.last = box.last.next();
        block = box.last;
        boxes.append(box);
    }
    // The layout keeps the larger of the space below a paragraph and the space above the next
    // one, so the room goes to both; the first paragraph of the document has no space above.
    const auto widen = [&copy](const QTextBlock& block, double top, double bottom) {
        if (!block.isValid() || top + bottom == 0)
            return;
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(format.topMargin() + top);
        format.setBottomMargin(format.bottomMargin() + bottom);
        QTextCursor(block).setBlockFormat(format);
    };
    for (const RichTextBorderBox& box : std::as_const(boxes)) {
        const double above = reach(box.borders.sides[RtfTop]);
        const double below = reach(box.borders.sides[RtfBottom]);
        widen(box.first, above, 0);
        widen(box.last, 0, below);
        const QTextBlock previous = box.first.previous();
        if (previous.isValid() &&
            copy.frameAt(previous.position()) == copy.frameAt(box.first.position()))
            widen(previous, 0, above);
        else if (!previous.isValid() && above > 0) {
            QTextFrameFormat root = copy.rootFrame()->frameFormat();
            root.setTopMargin(root.topMargin() + above);
            copy.rootFrame()->setFrameFormat(root);
        }
        const QTextBlock next = box.last.next();
        if (next.isValid() && copy.frameAt(next.position()) == copy.frameAt(box.last.position()))
            widen(next, below, 0);
    }
    return boxes;
}

void RichTextDrawBorderBoxes(QPainter& painter, const QTextDocument& document,
                             const QList<RichTextBorderBox>& boxes, const QRectF& area) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    painter.save();
    for (const RichTextBorderBox& box : boxes) {
        const QTextLayout* firstLayout = box.first.layout();
        const QTextLayout* lastLayout = box.last.layout();
        if (firstLayout->lineCount() == 0 || lastLayout->lineCount() == 0)
            continue;
        // The layout's lines are placed from its position, which blockBoundingRect gives in
        // the document's coordinates.
        const QPointF firstAt = layout->blockBoundingRect(box.first).topLeft();
        if (firstAt.y() > area.bottom())
            break;  // boxes follow each other down the document
        const QPointF lastAt = layout->blockBoundingRect(box.last).topLeft();
        const QTextLine firstLine = firstLayout->lineAt(0);
        const QTextLine endLine = firstLayout->lineAt(firstLayout->lineCount() - 1);
        const QTextLine lastLine = lastLayout->lineAt(lastLayout->lineCount() - 1);
        // Between the paragraph's indents, from its first line's top to its last's bottom.
        const QRectF text(QPointF(firstAt.x() + box.first.blockFormat().leftMargin(),
                                  firstAt.y() + firstLine.y()),
                          QPointF(firstAt.x() + endLine.x() + endLine.width(),
                                  lastAt.y() + lastLine.y() + lastLine.height()));
        const RtfParagraphBorder* sides = box.borders.sides;
        const QRectF outer = text.adjusted(-reach(sides[RtfLeft]), -reach(sides[RtfTop]),
                                           reach(sides[RtfRight]), reach(sides[RtfBottom]));
        if (outer.bottom() < area.top())
            continue;
        if (drawn(sides[RtfTop])) {
            const double y = outer.top() + thickness(sides[RtfTop]) / 2;
            drawSide(painter, sides[RtfTop], {outer.left(), y}, {outer.right(), y}, {0, 1});
        }
        if (drawn(sides[RtfBottom])) {
            const double y = outer.bottom() - thickness(sides[RtfBottom]) / 2;
            drawSide(painter, sides[RtfBottom], {outer.left(), y}, {outer.right(), y}, {0, 1});
        }
        if (drawn(sides[RtfLeft])) {
            const double x = outer.left() + thickness(sides[RtfLeft]) / 2;
            drawSide(painter, sides[RtfLeft], {x, outer.top()}, {x, outer.bottom()}, {1, 0});
        }
        if (drawn(sides[RtfRight])) {
            const double x = outer.right() - thickness(sides[RtfRight]) / 2;
            drawSide(painter, sides[RtfRight], {x, outer.top()}, {x, outer.bottom()}, {1, 0});
        }
    }
    painter.restore();
}
