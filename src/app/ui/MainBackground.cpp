/*
 * Paints the main window's background and holds the start page in a layout that stops short of the
 * bottom edge. setClient stores the client name and data path that paintEvent draws at the bottom
 * right. showStartPage switches between the page and the plain background. paintEvent picks its
 * layout from the page's visibility, so both methods call update.
 */
#include "app/ui/MainBackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

#include "app/ui/StartPage.h"

MainBackground::MainBackground(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainBackground"));
    startPage_ = new StartPage(this);
    // Hidden until showStartPage(true), which reads the figures first.
    startPage_->hide();
    auto* layout = new QVBoxLayout(this);
    // The client's name and the data directory stay in view below the page.
    layout->setContentsMargins(0, 0, 0, 2 * fontMetrics().height() + 16);
    layout->addWidget(startPage_);
}

void MainBackground::showStartPage(bool show) {
    // Refreshed before it is made visible, so it appears with figures read for the current client.
    if (show)
        startPage_->refresh();
    startPage_->setVisible(show);
    update();
}

void MainBackground::setClient(const QString& clientName, const QString& dataPath) {
    // Called on every activation of the main window: the figures are read again only for
    // another client.
    const bool other = clientName != clientName_ || dataPath != dataPath_;
    clientName_ = clientName;
    dataPath_ = dataPath;
    if (other && startPage_->isVisible())
        startPage_->refresh();
    update();
}

void MainBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Colours come from the palette, so a dark desktop gets a dark background with light writing.
    const QPalette& colours = palette();
    const QColor window = colours.color(QPalette::Window);
    // Lightness runs from 0 to 255. Below the middle, the gradient and the title alpha take the
    // dark-desktop values.
    const bool dark = window.lightness() < 128;
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, dark ? window.lighter(115) : window.lighter(104));
    gradient.setColorAt(1, dark ? window.darker(115) : window.darker(106));
    p.fillRect(rect(), gradient);
    const auto faded = [](QColor colour, int alpha) {
        colour.setAlpha(alpha);
        return colour;
    };

    const bool page = startPage_->isVisible();
    // 32 pixels stay free at the right; at the bottom 8 stay free beside the page and 28 on the
    // plain background.
    const QRect area = rect().adjusted(0, 0, -32, page ? -8 : -28);
    QFont client = font();
    if (!page) {
        QFont title = font();
        title.setPointSizeF(title.pointSizeF() * 2.6);
        title.setBold(true);
        p.setFont(title);
        p.setPen(faded(colours.color(QPalette::Highlight), dark ? 140 : 90));
        const int titleHeight = QFontMetrics(title).height();
        // The title is bottom-aligned one title height above the area's bottom, leaving room for
        // the client and path lines below it.
        p.drawText(area.adjusted(0, 0, 0, -titleHeight), Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("Bilanzo Invoice"));
        client.setPointSizeF(client.pointSizeF() * 1.4);
    } else {
        client.setBold(true);
    }
    p.setFont(client);
    p.setPen(faded(colours.color(QPalette::WindowText), 150));
    // The client line ends one normal line height plus 4 pixels above the bottom, so the data path
    // fits under it in the normal font.
    p.drawText(area.adjusted(0, 0, 0, -QFontMetrics(font()).height() - 4),
               Qt::AlignRight | Qt::AlignBottom, clientName_);
    p.setFont(font());
    p.setPen(faded(colours.color(QPalette::WindowText), 110));
    p.drawText(area, Qt::AlignRight | Qt::AlignBottom, dataPath_);
}
