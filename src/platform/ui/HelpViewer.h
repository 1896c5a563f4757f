#pragma once

#include <QWidget>

class QTextBrowser;
class QPushButton;

// The help window: shows the HTML help pages of the program folder with contents, back and
// forward. One instance serves every help request.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    void showPage(const QString& pagePath);
    QString currentPage() const;

    // The shared viewer, created on first use.
    static HelpViewer* shared();

private:
    void retranslate();
    QTextBrowser* browser_;
    QPushButton* contents_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* close_;
};

// Installs the shared viewer as the program's help viewer.
void InstallHelpViewer();
