#pragma once

#include <QWidget>

// The empty area of the main window: a quiet background with the product title and the name
// of the current client, so that the user sees at a glance whose data is open.
class MainBackground : public QWidget {
    Q_OBJECT
public:
    explicit MainBackground(QWidget* parent = nullptr);
    void setClient(const QString& clientName, const QString& dataPath);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString clientName_;
    QString dataPath_;
};
