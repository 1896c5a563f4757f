#pragma once

#include <QWidget>

// The start window: product title, version, the maker's notice and the language pictures,
// centred on the screen while the program starts.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    // Keeps the window on screen for the given time while it repaints.
    void waitShown(int milliseconds);
};
