#pragma once

class QWidget;

// Places a window in the middle of the screen it is on (with the hourglass while it moves).
void CentreWindow(QWidget* window);

// Twips (1/1440 inch) and pixels of the primary screen.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
