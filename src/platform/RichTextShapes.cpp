/*
 * Handles pictures in positioned shapes for printing. RichTextTakeShapes runs on an unlaid copy
 * and replaces the pictures with zero-size ones, so they take no room while positions stay the
 * same. Once the copy is laid out, RichTextPlaceShapes gives each shape its rectangle on the sheet
 * and, for the body, its page. The two body functions then keep the text clear of header and
 * footer shapes that stand in front of it. RichTextDrawShapes paints a page's shapes in one layer
 * at a time.
 */
#include "platform/RichTextShapes.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

#include "platform/RtfFormat.h"

namespace {

// A resource may be stored as a pixmap or as an image; a pixmap is converted, and any other value
// yields a null image.
QImage resourceImage(const QTextDocument& document, const QString& name) {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return resource.value<QImage>();
}

}  // namespace

QList<RichTextShape> RichTextTakeShapes(QTextDocument& copy) {
    // Most documents have no shape; their fragments are not visited.
    const QList<QTextFormat> formats = copy.allFormats();
    // A format list without the shape property means there is nothing to take, so the walk over
    // every fragment is skipped.
    if (std::none_of(formats.cbegin(), formats.cend(), [](const QTextFormat& format) {
            return format.hasProperty(RtfPictureShapeProperty);
        }))
        return {};
    QList<RichTextShape> shapes;
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            if (!format.isValid() || !format.hasProperty(RtfPictureShapeProperty))
                continue;
            RichTextShape shape;
            shape.position =
                RtfShapePositionOf(format.property(RtfPictureShapeProperty).toByteArray());
            // Shapes that are not positioned keep their picture in the text flow.
            if (!shape.position.positioned)
                continue;
            shape.image = resourceImage(copy, format.name());
            shape.pictureSize = QSizeF(format.width(), format.height());
            // Each character of the fragment becomes its own shape with its own anchor.
            for (int i = 0; i < it.fragment().length(); ++i) {
                shape.anchor = it.fragment().position() + i;
                shapes.append(shape);
            }
        }
    // Only width and height are merged, so the character stays in place and every other position
    // in the copy is unchanged.
    QTextImageFormat zeroSize;
    zeroSize.setWidth(0);
    zeroSize.setHeight(0);
    QTextCursor cursor(&copy);
    for (const RichTextShape& shape : shapes) {
        cursor.setPosition(shape.anchor);
        cursor.setPosition(shape.anchor + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(zeroSize);
    }
    return shapes;
}

void RichTextPlaceShapes(QList<RichTextShape>& shapes, const QTextDocument& part, double top,
                         double pageHeight, const QPointF& margin) {
    for (RichTextShape& shape : shapes) {
        const QTextBlock block = part.findBlock(shape.anchor);
        const QRectF paragraph = part.documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineForTextPosition(shape.anchor - block.position());
        // The middle of the anchor's line: its top may lie a rounding error above the page.
        const double anchorY =
            paragraph.top() + (line.isValid() ? line.y() + line.height() / 2 : 0);
        double pageTop = 0;
        if (pageHeight > 0) {
            // For example, with a page height of 1000 and anchorY of 2350, the shape goes on page
            // 3 and pageTop is 2000.
            shape.page = int(anchorY / pageHeight) + 1;
            pageTop = (shape.page - 1) * pageHeight;
        }
        const QRect& twips = shape.position.twips;
        // The shape's own size is used when both of its sides are positive; otherwise the
        // picture's size in the text is used.
        const QSizeF size = twips.width() > 0 && twips.height() > 0
                                ? QSizeF(twips.size()) / RtfTwipsPerUnit
                                : shape.pictureSize;
        // The offset counts from the sheet's corner. Only a margin reference moves it
        // horizontally, so any other horizontal reference counts from the sheet's left edge.
        QPointF at = QPointF(twips.topLeft()) / RtfTwipsPerUnit;
        if (shape.position.horizontal == RtfShapePosition::Horizontal::Margin)
            at.rx() += margin.x();
        if (shape.position.vertical == RtfShapePosition::Vertical::Margin)
            at.ry() += margin.y();
        else if (shape.position.vertical == RtfShapePosition::Vertical::Paragraph)
            // A paragraph that began on an earlier page counts from this page's top.
            at.ry() += top + std::max(paragraph.top(), pageTop) - pageTop;
        shape.place = QRectF(at, size);
    }
}

double RichTextBodyTopBelowShapes(const QList<RichTextShape>& shapes, double top, double middle) {
    // Shapes behind the text never push the body; of those in front that begin above `middle`, the
    // lowest bottom wins.
    for (const RichTextShape& shape : shapes)
        if (!shape.position.behindText && shape.place.top() < middle)
            top = std::max(top, shape.place.bottom());
    return top;
}

double RichTextBodyBottomAboveShapes(const QList<RichTextShape>& shapes, double bottom,
                                     double middle) {
    // This mirrors the top function: the highest top of the front shapes ending below `middle`
    // sets the bottom.
    for (const RichTextShape& shape : shapes)
        if (!shape.position.behindText && shape.place.bottom() > middle)
            bottom = std::min(bottom, shape.place.top());
    return bottom;
}

void RichTextDrawShapes(QPainter& painter, const QList<RichTextShape>& shapes, int page,
                        bool behindText) {
    // Shapes on page 0 are drawn on every page, and shapes with a null image are skipped.
    for (const RichTextShape& shape : shapes)
        if ((shape.page == 0 || shape.page == page) && shape.position.behindText == behindText &&
            !shape.image.isNull())
            painter.drawImage(shape.place, shape.image);
}
