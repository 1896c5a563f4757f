#pragma once

#include <QDialog>

// The About window: product title, maker, version, notice, the credits of shipped data, and
// a button that starts the system's information tool.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The command that shows system information on this machine, or empty when none exists.
    static QString systemInfoProgram();

private:
    void showSystemInfo();
};
