#pragma once

#include <QWidget>

class QLabel;

// A small borderless window centred on the screen that shows one line of text while a long
// step runs. Setting the text repaints it at once.
class frmProgress : public QWidget {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);
    void setText(const QString& text);

private:
    QLabel* label_;
};
