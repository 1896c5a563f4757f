#pragma once

#include <QComboBox>

// The editor's insert-field list: a drop-down whose popup is a table of every placeholder with
// its field name, the placeholder that gets inserted and its intended use. The collapsed box
// shows the field name. fieldChosen is sent each time the user picks a row, also the same
// row again.
class InsertFieldBox : public QComboBox {
    Q_OBJECT
public:
    explicit InsertFieldBox(QWidget* parent = nullptr);

    // The placeholder of a row (0-based), as it is inserted.
    QString placeholderAt(int row) const;

    void showPopup() override;

signals:
    void fieldChosen(const QString& placeholder);
};
