#pragma once

#include <QDialog>

// The About window: product title, maker, version, notice, the credits of shipped data, and
// a button that shows the program's and the machine's data (SystemInfo).
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

private:
    void showSystemInfo();
};
