#pragma once

#include <QObject>
#include <QRectF>

class QPainter;
class QTextDocument;

// A band across the foot of a document's last page, printed over the bottom margin and the
// footer: a payment slip. When the text reaches into it, it is printed on a page of its own.
// Kept as a child of the document, as the header and footer are, so that every way of
// printing the document (printer, PDF, mail) prints it.
class RichTextFootBand : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The band's height in millimetres.
    virtual double heightMm() const = 0;
    // Draws the band into `band` (device pixels, the whole sheet's width); the painter's
    // device gives the resolution.
    virtual void draw(QPainter& painter, const QRectF& band) const = 0;
};

// The foot band of `body`, or nullptr.
RichTextFootBand* FootBandOf(const QTextDocument& body);

// Gives `body` a foot band (which becomes its child), replacing an earlier one; nullptr
// removes it.
void SetFootBand(QTextDocument& body, RichTextFootBand* band);
