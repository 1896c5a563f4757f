/*
 * Runs one help window for the whole program. A shared instance shows local HTML pages in a text
 * browser, with Contents, back, forward and Close buttons above it. InstallHelpViewer registers a
 * callback that reparents the viewer to the current modal window, if there is one, before each
 * page is shown. showPage sets the texts again each time, so a language switch reaches the viewer
 * on its next request.
 */
#include "platform/ui/HelpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/Help.h"
#include "platform/ui/WindowPlacement.h"

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    contents_ = new QPushButton(this);
    back_ = new QPushButton(this);
    forward_ = new QPushButton(this);
    close_ = new QPushButton(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    connect(contents_, &QPushButton::clicked, this, [this] { showPage(HelpPagePath(0)); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // The browser's history signals enable and disable back and forward; both start disabled until
    // there is history.
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    // Escape closes the viewer; with WA_DeleteOnClose cleared in shared(), closing only hides it.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    back_->setEnabled(false);
    forward_->setEnabled(false);
    resize(760, 620);
}

void HelpViewer::retranslate() {
    setWindowTitle(GetText(Text::Help30));
    contents_->setText(GetText(Text::Contents));
    back_->setText(QStringLiteral("<"));
    forward_->setText(QStringLiteral(">"));
    close_->setText(GetText(Text::Close101));
}

void HelpViewer::showPage(const QString& pagePath) {
    // Texts are set on every request rather than in the constructor, so they follow the current
    // interface language.
    retranslate();
    if (QFileInfo::exists(pagePath)) {
        browser_->setSource(QUrl::fromLocalFile(pagePath));
    } else {
        // A path with no file behind it is shown as plain text, so the user sees which page is
        // missing.
        browser_->setPlainText(pagePath);
    }
    // Only a window that was hidden is centred; an open viewer stays where the user put it.
    if (!isVisible()) {
        show();
        CentreWindow(this);
    }
    raise();
    activateWindow();
}

QString HelpViewer::currentPage() const {
    return browser_->source().toLocalFile();
}

HelpViewer* HelpViewer::shared() {
    // The QPointer turns null if the viewer is destroyed, for example together with a modal
    // parent, and a new one is then made.
    static QPointer<HelpViewer> viewer;
    if (!viewer) {
        viewer = new HelpViewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return viewer;
}

void InstallHelpViewer() {
    SetHelpViewer([](const QString& page) {
        HelpViewer* viewer = HelpViewer::shared();
        // Asked from a modal window, the help belongs to that window: a window of its own would
        // open underneath it and take no input while it is open.
        QWidget* modal = QApplication::activeModalWidget();
        // With no modal window the parent becomes null and the viewer is a window of its own
        // again. setParent hides the widget, which is why showPage shows and centres it again.
        if (viewer->parentWidget() != modal)
            viewer->setParent(modal, Qt::Window);
        viewer->showPage(page);
    });
}
