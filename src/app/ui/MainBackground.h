#pragma once

#include <QWidget>

class StartPage;

// The empty area of the main window: a quiet background with the name of the current client,
// so that the user sees at a glance whose data is open, and on it the start page with the
// client's figures, or, when the user chose the plain background, the product title.
class MainBackground : public QWidget {
    Q_OBJECT
public:
    explicit MainBackground(QWidget* parent = nullptr);
    void setClient(const QString& clientName, const QString& dataPath);
    // Shows the start page (reading its figures) or the plain background.
    void showStartPage(bool show);
    StartPage* startPage() const { return startPage_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StartPage* startPage_ = nullptr;
    QString clientName_;
    QString dataPath_;
};
