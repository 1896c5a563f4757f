/*
 * Sizes and places windows. It keeps each window's size in the settings as twips under its object
 * name, restores that size when the window is set up, centres windows, and pulls frames back onto
 * the available screen area. RememberWindowSize and SizeToScreenWidth install event filters owned
 * by the window. These filters refit the frame on every show, and SizeKeeper also saves the size
 * on every hide.
 */
#include "platform/ui/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "core/CursorGuard.h"
#include "platform/SettingsStore.h"

namespace {
double dotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the conversion assumes 96 dots per inch.
    return screen ? screen->logicalDotsPerInch() : 96.0;
}
QString sizeKey(const QWidget* window, const char* dimension) {
    // A window's object name is the prefix, so two windows with the same name share their stored
    // size.
    return window->objectName() + QLatin1String(dimension);
}

// Keeps the window's size in the settings each time it is hidden (closed, or its dialog done),
// and its frame on the screen each time it is shown.
class SizeKeeper : public QObject {
public:
    explicit SizeKeeper(QWidget* window) : QObject(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show)
            FitFrameOnScreen(window);
        // A maximized window is not saved, so the stored size stays the normal one.
        if (event->type() == QEvent::Hide && !window->isMaximized()) {
            const QSize size = window->size();
            SaveSetting(kAppTitle, QStringLiteral("Settings"), sizeKey(window, "Width"),
                        QString::number(PixelsToTwips(size.width())));
            SaveSetting(kAppTitle, QStringLiteral("Settings"), sizeKey(window, "Height"),
                        QString::number(PixelsToTwips(size.height())));
        }
        // Returning false lets the window handle the event as usual.
        return false;
    }
};

// Keeps a window's frame on the screen each time it is shown.
class FrameFitter : public QObject {
public:
    explicit FrameFitter(QWidget* window) : QObject(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            FitFrameOnScreen(static_cast<QWidget*>(watched));
        return false;
    }
};

int storedPixels(const QWidget* window, const char* dimension) {
    bool ok = false;
    const int twips =
        GetSetting(kAppTitle, QStringLiteral("Settings"), sizeKey(window, dimension)).toInt(&ok);
    // A missing, non-numeric or non-positive value gives 0, which means no stored size.
    return ok && twips > 0 ? TwipsToPixels(twips) : 0;
}
}  // namespace

void RememberWindowSize(QWidget* window, const QSize& contentSize) {
    QSize size(storedPixels(window, "Width"), storedPixels(window, "Height"));
    // If either dimension is missing, both come from the content size.
    if (size.width() <= 0 || size.height() <= 0)
        size = contentSize;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size());
    // The minimum size hint wins over the screen bound, so a window can still be larger than the
    // screen here; the first show trims it.
    window->resize(size.expandedTo(window->minimumSizeHint()));
    window->installEventFilter(new SizeKeeper(window));
}

void CentreWindow(QWidget* window) {
    if (!window)
        return;
    // The busy cursor stays until the function returns.
    BusyCursor hourglass;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    // The whole frame, title bar included, is centred on the available area.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void SizeToScreenWidth(QWidget* window, int lessHeight) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->resize(area.width(), area.height() - lessHeight);
    window->installEventFilter(new FrameFitter(window));
}

void FitFrameOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen || !window->isVisible())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // On an area 1920 wide, a frame 2000 wide is shrunk by 80 pixels. The resize is applied to the
    // client size, which shrinks the frame by the same amount.
    const QSize excess(qMax(0, frame.width() - area.width()),
                       qMax(0, frame.height() - area.height()));
    if (excess.width() > 0 || excess.height() > 0)
        window->resize(window->size() - excess);
    QRect placed = window->frameGeometry();
    // QRect's right is left + width - 1, hence the +1. A frame 800 wide on an area from 0 to 1919
    // can start anywhere from 0 to 1120.
    placed.moveLeft(qBound(area.left(), placed.left(), area.right() - placed.width() + 1));
    placed.moveTop(qBound(area.top(), placed.top(), area.bottom() - placed.height() + 1));
    if (placed.topLeft() != frame.topLeft())
        window->move(placed.topLeft());
}

int TwipsToPixels(int twips) {
    // There are 1440 twips in an inch, so at 96 dpi 15 twips make a pixel: 12000 twips become 800
    // pixels.
    return int(std::lround(twips * dotsPerInch() / 1440.0));
}

int PixelsToTwips(int pixels) {
    return int(std::lround(pixels * 1440.0 / dotsPerInch()));
}

QRect UsableNormalPlace(const QRect& stored, const QRect& available) {
    // The smallest acceptable size is 800 by 600, or the available size where that is smaller.
    const QSize least = QSize(800, 600).boundedTo(available.size());
    if (stored.width() >= least.width() && stored.height() >= least.height() &&
        available.contains(stored))
        return stored;
    // Otherwise the window gets four fifths of the area, centred: an area of 1920 by 1040 gives
    // 1536 by 832.
    const QSize size = (available.size() * 4 / 5).expandedTo(least);
    QRect place(QPoint(), size);
    place.moveCenter(available.center());
    return place;
}
