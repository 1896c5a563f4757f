#include "app/ui/MainBackground.h"

#include <QLinearGradient>
#include <QPainter>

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
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, QColor(246, 248, 251));
    gradient.setColorAt(1, QColor(226, 232, 240));
    p.fillRect(rect(), gradient);

    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 2.6);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(43, 108, 176, 70));
    const QRect area = rect().adjusted(0, 0, -32, -28);
    const int titleHeight = QFontMetrics(title).height();
    p.drawText(area.adjusted(0, 0, 0, -titleHeight), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Bilanzo Invoice"));

    QFont client = font();
    client.setPointSizeF(client.pointSizeF() * 1.4);
    p.setFont(client);
    p.setPen(QColor(47, 59, 76, 150));
    p.drawText(area.adjusted(0, 0, 0, -QFontMetrics(font()).height() - 4),
               Qt::AlignRight | Qt::AlignBottom, clientName_);
    p.setFont(font());
    p.setPen(QColor(47, 59, 76, 110));
    p.drawText(area, Qt::AlignRight | Qt::AlignBottom, dataPath_);
}
