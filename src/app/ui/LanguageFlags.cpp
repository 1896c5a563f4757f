/*
 * Paints small flag pixmaps for the language choice from filled rectangles and lines. Each one
 * sits on a transparent canvas with a one-pixel grey frame. The German picture is 5:3, or square
 * for country 2; the English one is twice as wide as it is high.
 */
#include "app/ui/LanguageFlags.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap canvas(int width, int height) {
    QPixmap pixmap(width, height);
    // A new QPixmap holds undefined pixels, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void frame(QPainter& p, const QRect& r) {
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    // Shrunk by one pixel so the right and bottom edges of the one-pixel pen fall inside the
    // pixmap.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

QPixmap GermanLanguagePicture(int country, int height) {
    const int width = country == 2 ? height : height * 5 / 3;
    QPixmap pixmap = canvas(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect r(0, 0, width, height);
    if (country == 0) {
        // The last stripe takes the rounding remainder: for height 32, h is 10 and the stripes are
        // 10, 10 and 12 pixels high.
        const int h = height / 3;
        p.fillRect(0, 0, width, h, Qt::black);
        p.fillRect(0, h, width, h, QColor(221, 0, 0));
        p.fillRect(0, 2 * h, width, height - 2 * h, QColor(255, 206, 0));
    } else if (country == 1) {
        const int h = height / 3;
        p.fillRect(r, QColor(200, 16, 46));
        p.fillRect(0, h, width, h, Qt::white);
    } else {
        p.fillRect(r, QColor(218, 41, 28));
        // Proportions in 32nds of the height. For height 32 the arms are 6 wide and 20 long,
        // centred on 16, so the upright bar spans x 13 to 19 and y 6 to 26.
        const int arm = height * 6 / 32;
        const int len = height * 20 / 32;
        const int c = height / 2;
        p.fillRect(c - arm / 2 - 0, c - len / 2, arm, len, Qt::white);
        p.fillRect(c - len / 2, c - arm / 2, len, arm, Qt::white);
    }
    frame(p, r);
    return pixmap;
}

QPixmap EnglishLanguagePicture(int height) {
    const int width = height * 2;
    QPixmap pixmap = canvas(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRect r(0, 0, width, height);
    p.fillRect(r, QColor(1, 33, 105));
    p.setPen(QPen(Qt::white, height / 5.0));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(QPen(QColor(200, 16, 46), height / 15.0));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(Qt::NoPen);
    // Outer bars are a third of the height, inner ones a fifth: for height 30 the upright outer
    // bar spans x 25 to 35 and the inner one x 27 to 33.
    p.fillRect(width / 2 - height / 6, 0, height / 3, height, Qt::white);
    p.fillRect(0, height / 2 - height / 6, width, height / 3, Qt::white);
    p.fillRect(width / 2 - height / 10, 0, height / 5, height, QColor(200, 16, 46));
    p.fillRect(0, height / 2 - height / 10, width, height / 5, QColor(200, 16, 46));
    // Antialiasing is switched off again so the frame stays a sharp single pixel.
    p.setRenderHint(QPainter::Antialiasing, false);
    frame(p, r);
    return pixmap;
}
