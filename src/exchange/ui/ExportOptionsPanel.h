#pragma once

#include <QWidget>

#include "templates/GridExport.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The options every export window shares: the column delimiter (none chosen at each opening;
// the user's own text in a box shown only for that choice), the character set (kept for the
// program run) and whether texts are enclosed in quotes (unticked at each opening).
class ExportOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExportOptionsPanel(QWidget* parent = nullptr);

    bool hasDelimiter() const;
    // The chosen options. The character set is kept for the rest of the program run as soon
    // as it is chosen.
    GridExportOptions options() const;

signals:
    void delimiterChanged();

private:
    void chooseDelimiter();

    QRadioButton* optTab_ = nullptr;
    QRadioButton* optKomma_ = nullptr;
    QRadioButton* optLeerzeichen_ = nullptr;
    QRadioButton* optSemikolon_ = nullptr;
    QRadioButton* optBenutzer_ = nullptr;
    QLabel* lblSeparator_ = nullptr;
    QLineEdit* txtboxSeparator_ = nullptr;
    QRadioButton* optAnsi_ = nullptr;
    QRadioButton* optDos_ = nullptr;
    QCheckBox* chkboxAnfuehrung_ = nullptr;
};
