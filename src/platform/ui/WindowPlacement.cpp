#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "core/CursorGuard.h"

namespace {
double dotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}
}  // namespace

void CentreWindow(QWidget* window) {
    if (!window)
        return;
    BusyCursor hourglass;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

int TwipsToPixels(int twips) {
    return int(std::lround(twips * dotsPerInch() / 1440.0));
}

int PixelsToTwips(int pixels) {
    return int(std::lround(pixels * 1440.0 / dotsPerInch()));
}
