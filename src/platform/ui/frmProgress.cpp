/*
 * Builds a framed tool window with one centred label; setText fits the window to the new text,
 * centres it, shows it and repaints it at once.
 */
#include "platform/ui/frmProgress.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/WindowPlacement.h"

frmProgress::frmProgress(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(label_);
    setStyleSheet(
        QStringLiteral("frmProgress { border: 1px solid palette(mid); background: palette(window); }"));
    setAttribute(Qt::WA_StyledBackground, true);
}

void frmProgress::setText(const QString& text) {
    label_->setText(text);
    adjustSize();
    CentreWindow(this);
    if (!isVisible())
        show();
    repaint();
    // Handles pending events except user input, so the window appears even while the caller's long
    // step keeps the event loop busy.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
