#pragma once

class QRect;
class QSize;
class QWidget;

// Places a window in the middle of the screen it is on (with the hourglass while it moves).
void CentreWindow(QWidget* window);

// Gives the window the size it had when last closed (settings "<objectName>Width" and
// "...Height" in twips, section "Settings" of the program's file), or else `contentSize`, the
// size that shows its content; either within the screen. The size is kept again whenever the
// window is hidden. The window needs its object name.
void RememberWindowSize(QWidget* window, const QSize& contentSize);

// Makes a window as wide as the screen's usable area and `lessHeight` pixels lower, with its
// frame kept on the screen when it is shown.
void SizeToScreenWidth(QWidget* window, int lessHeight);

// Shrinks and moves a shown window so that its frame, title bar included, lies on the screen's
// usable area: a window sized to the whole area before its frame was known would reach past it.
void FitFrameOnScreen(QWidget* window);

// Twips (1/1440 inch) and pixels of the primary screen.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// The place a main window takes when it is not maximised: `stored` where it lies on the
// screen area `available` and is at least 800 x 600 pixels (or the whole area where that is
// smaller); otherwise four fifths of the area in its middle, so that un-maximising never
// leaves a window too small to use.
QRect UsableNormalPlace(const QRect& stored, const QRect& available);
