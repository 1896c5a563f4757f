/*
 * Builds the frameless, always-on-top splash window: a large bold title, the version, a separating
 * line, the notice and the language pictures, centred on the screen. waitShown then keeps the
 * caller busy for the given time while the window keeps repainting.
 */
#include "app/ui/frmSplash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>

#include "app/ui/LanguageFlags.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "core/Version.h"
#include "platform/ui/PaletteColours.h"
#include "platform/ui/WindowPlacement.h"

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("BILANZO INVOICE"));
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("Bilanzo Invoice"), this);
    QFont titleFont = title->font();
    // The title is 2.4 times the label's default point size, bold, in the palette's link colour.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: palette(link);"));

    auto* version = new QLabel(GetText(Text::Version114) + VersionText(), this);
    auto* notice = new QLabel(GetText(Text::CopyrightAllRightsReserved), this);
    ShowSecondary(notice);

    auto* pictures = new QHBoxLayout;
    pictures->addStretch();
    const int h = 22;
    // Language 0 shows three German-language pictures, numbered 0 to 2 for GermanLanguagePicture;
    // any other language shows one English picture. Every picture is 22 pixels high.
    if (state().Sprache == 0) {
        for (int country = 0; country < 3; ++country) {
            auto* flag = new QLabel(this);
            flag->setPixmap(GermanLanguagePicture(country, h));
            pictures->addWidget(flag);
        }
    } else {
        auto* flag = new QLabel(this);
        flag->setPixmap(EnglishLanguagePicture(h));
        pictures->addWidget(flag);
    }

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 30, 36, 24);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(line);
    layout->addWidget(notice);
    layout->addSpacing(12);
    layout->addLayout(pictures);
    // The style sheet draws a one-pixel border around this widget, which has no window frame.
    setStyleSheet(QStringLiteral("frmSplash { border: 1px solid palette(mid); }"));
    setMinimumWidth(440);
    adjustSize();
    CentreWindow(this);
}

void frmSplash::waitShown(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        // User input is excluded, so clicks and keys stay queued until the wait ends. Each pass
        // handles events for up to 20 ms and then sleeps 20 ms, so the wait can run over by about
        // one pass.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(20);
    }
}
