#pragma once

#include <QDialog>

#include "store/Database.h"

class QRadioButton;

// The client's stock-keeping switch (none, silent, with warnings), opened modally from the
// options menu. OK stores the choice for the current client and takes it into the program
// state; Cancel leaves everything as it was.
class frmLagerVerbuchung : public QDialog {
    Q_OBJECT
public:
    explicit frmLagerVerbuchung(QWidget* parent = nullptr);

    // The switch value of the chosen option.
    int chosenValue() const;

public slots:
    void save();

private:
    Database db_;
    QRadioButton* options_[3] = {};
};
