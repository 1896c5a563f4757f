#pragma once

#include <QList>
#include <QRectF>
#include <QTextBlock>

#include "platform/RtfParagraphBorders.h"

class QPainter;
class QTextDocument;

// Paragraphs that follow each other in one frame or table cell with the same borders
// (RtfParagraphBordersProperty): one box around them, as word processors draw it.
struct RichTextBorderBox {
    QTextBlock first;
    QTextBlock last;
    RtfParagraphBorders borders;
};

// The boxes of `copy`, a layout copy that has not been laid out yet. Their paragraphs get room
// for the lines: the first above its text for the top line, the last below it for the bottom
// line; the side lines stand in the margins beside the text, which keeps its place.
QList<RichTextBorderBox> RichTextMakeRoomForBorders(QTextDocument& copy);

// Draws the boxes of the laid-out `document` that reach into `area`, in the document's own
// coordinates (layout units). The layout is asked no further than the first box below it.
void RichTextDrawBorderBoxes(QPainter& painter, const QTextDocument& document,
                             const QList<RichTextBorderBox>& boxes, const QRectF& area);
