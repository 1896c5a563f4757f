#include "app/ui/MainBackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

MainBackground::MainBackground(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainBackground"));
}

void MainBackground::setClient(const QString& clientName, const QString& dataPath) {
    clientName_ = clientName;
    dataPath_ = dataPath;
    update();
}

void MainBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Colours come from the palette, so a dark desktop gets a dark background with light writing.
    const QPalette& colours = palette();
    const QColor window = colours.color(QPalette::Window);
    const bool dark = window.lightness() < 128;
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, dark ? window.lighter(115) : window.lighter(104));
    gradient.setColorAt(1, dark ? window.darker(115) : window.darker(106));
    p.fillRect(rect(), gradient);
    const auto faded = [](QColor colour, int alpha) {
        colour.setAlpha(alpha);
        return colour;
    };

    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 2.6);
    title.setBold(true);
    p.setFont(title);
    p.setPen(faded(colours.color(QPalette::Highlight), dark ? 140 : 90));
    const QRect area = rect().adjusted(0, 0, -32, -28);
    const int titleHeight = QFontMetrics(title).height();
    p.drawText(area.adjusted(0, 0, 0, -titleHeight), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Bilanzo Invoice"));

    QFont client = font();
    client.setPointSizeF(client.pointSizeF() * 1.4);
    p.setFont(client);
    p.setPen(faded(colours.color(QPalette::WindowText), 150));
    p.drawText(area.adjusted(0, 0, 0, -QFontMetrics(font()).height() - 4),
               Qt::AlignRight | Qt::AlignBottom, clientName_);
    p.setFont(font());
    p.setPen(faded(colours.color(QPalette::WindowText), 110));
    p.drawText(area, Qt::AlignRight | Qt::AlignBottom, dataPath_);
}
