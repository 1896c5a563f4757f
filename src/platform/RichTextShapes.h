#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "platform/RtfPicture.h"

class QPainter;
class QTextDocument;

// A picture in a positioned shape (RtfShapePosition) as printing shows it: at the shape's
// place on the sheet rather than in the text at its anchor. Lengths are in layout units
// (1/96 inch, RtfTwipsPerUnit), measured from the sheet's top left corner.
struct RichTextShape {
    QImage image;
    RtfShapePosition position;
    QSizeF pictureSize;  // the picture's size in the text, for a shape that gives none
    int anchor = 0;      // the picture's character position in its document
    QRectF place;        // on the sheet, set by RichTextPlaceShapes
    int page = 0;        // 1 = first; 0 on every page (a header's or footer's shape)
};

// Takes the pictures of positioned shapes out of the text flow of `copy`, a layout copy that
// has not been laid out yet: their places become zero-size pictures, so that they take no
// room and every character keeps its position.
QList<RichTextShape> RichTextTakeShapes(QTextDocument& copy);

// Places the shapes taken from `part` once it is laid out. `top` is where the part's text
// starts on the sheet; `pageHeight` the height of a page of the body, whose shapes go on the
// page of their anchor, or 0 for a header or footer, whose shapes go on every page. `margin` is
// the page margin's top left corner.
void RichTextPlaceShapes(QList<RichTextShape>& shapes, const QTextDocument& part, double top,
                         double pageHeight, const QPointF& margin);

// Where the body begins and ends so that it keeps clear of the shapes of a header or footer
// that stand in front of the text: below those that begin above `middle` (a letterhead's logo),
// above those that end below it. `top` and `bottom` are where it would without them.
double RichTextBodyTopBelowShapes(const QList<RichTextShape>& shapes, double top, double middle);
double RichTextBodyBottomAboveShapes(const QList<RichTextShape>& shapes, double bottom,
                                     double middle);

// Draws the shapes of `page` that stand behind the text, or those in front of it.
void RichTextDrawShapes(QPainter& painter, const QList<RichTextShape>& shapes, int page,
                        bool behindText);
