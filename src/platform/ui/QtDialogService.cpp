/*
 * Shows the program's message boxes, input boxes and file dialogs with Qt. Each request's buttons
 * and icon are translated into QMessageBox values, and the clicked button is translated back into
 * an MsgResult. Message and input boxes first run the before-message hook. They belong to the
 * active window, or open on the configured screen when there is none.
 */
#include "platform/ui/QtDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

namespace {

// Pairs a Qt button with the answer it stands for.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    MsgResult result;
};

// The order of each list matters: defaultButton indexes into it, and its last entry is the answer
// for closing the box.
QList<ButtonSpec> buttonsFor(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return {{QMessageBox::Ok, MsgResult::Ok}};
        case MsgButtons::OkCancel:
            return {{QMessageBox::Ok, MsgResult::Ok}, {QMessageBox::Cancel, MsgResult::Cancel}};
        case MsgButtons::AbortRetryIgnore:
            return {{QMessageBox::Abort, MsgResult::Abort},
                    {QMessageBox::Retry, MsgResult::Retry},
                    {QMessageBox::Ignore, MsgResult::Ignore}};
        case MsgButtons::YesNoCancel:
            return {{QMessageBox::Yes, MsgResult::Yes},
                    {QMessageBox::No, MsgResult::No},
                    {QMessageBox::Cancel, MsgResult::Cancel}};
        case MsgButtons::YesNo:
            return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
        case MsgButtons::RetryCancel:
            return {{QMessageBox::Retry, MsgResult::Retry},
                    {QMessageBox::Cancel, MsgResult::Cancel}};
    }
    // Reached only for a value outside the enum, which gets a single Ok.
    return {{QMessageBox::Ok, MsgResult::Ok}};
}

QMessageBox::Icon iconFor(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None:
            return QMessageBox::NoIcon;
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
    }
    // Reached only for a value outside the enum, which gets no icon.
    return QMessageBox::NoIcon;
}

// The width a window manager's title bar takes besides the title: its icon and buttons.
constexpr int kTitleBarButtonsWidth = 140;

}  // namespace

MsgResult QtDialogService::message(const MessageRequest& request) {
    if (beforeMessage_)
        beforeMessage_();
    // A box with no owner is top-level; it then uses the configured screen, if one is set.
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(iconFor(request.icon), request.title, request.prompt, QMessageBox::NoButton,
                    owner);
    if (!owner && screen_)
        box.setScreen(screen_);
    const QList<ButtonSpec> specs = buttonsFor(request.buttons);
    for (const ButtonSpec& choice : specs)
        box.addButton(choice.button);
    // An out-of-range default is clamped: 5 with YesNo selects No (index 1), and -1 selects the
    // first button.
    const int defaultIndex = qBound(0, request.defaultButton, int(specs.size()) - 1);
    box.setDefaultButton(specs.at(defaultIndex).button);
    // A box sizes itself by its text alone: with a short text ("Datumfehler") its title would
    // be cut to "...". A strut across the bottom keeps it as wide as the title needs, with
    // room for the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // A title 200 pixels wide gives a 340-pixel strut, with 140 added for the title bar's icon
        // and buttons. The strut spans every column of a new bottom row.
        const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                                   .horizontalAdvance(request.title) +
                               kTitleBarButtonsWidth;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // exec returns the StandardButton that was clicked, so it can be matched against the specs
    // directly.
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const ButtonSpec& choice : specs) {
        if (choice.button == clicked)
            return choice.result;
    }
    // Closing the box with Escape or its close button counts as its last button's answer
    // (Cancel, No or Ok), never as a yes.
    return specs.size() == 1
               ? specs.first().result
               : (request.buttons == MsgButtons::YesNo ? MsgResult::No : specs.last().result);
}

QString QtDialogService::chooseDirectory(const FileDialogRequest& request) {
    // Qt returns an empty string when the user cancels.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), request.title,
                                             request.directory);
}

QString QtDialogService::openFileName(const FileDialogRequest& request) {
    // The filters are joined with ";;", the separator Qt's file dialogs expect between filters.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title,
                                        request.directory, request.filters.join(";;"));
}

QString QtDialogService::saveFileName(const FileDialogRequest& request) {
    QString start = request.directory;
    // A suggested file name is placed inside the start directory, so the dialog opens there with
    // the name filled in.
    if (!request.fileName.isEmpty())
        start = QDir(start).filePath(request.fileName);
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, start,
                                        request.filters.join(";;"));
}

QString QtDialogService::inputText(const InputRequest& request) {
    // Start-up asks for a server's password before its splash has gone.
    if (beforeMessage_)
        beforeMessage_();
    QWidget* owner = QApplication::activeWindow();
    QInputDialog box(owner);
    if (!owner && screen_)
        box.setScreen(screen_);
    box.setWindowTitle(request.title);
    box.setLabelText(request.prompt);
    box.setTextEchoMode(request.secret ? QLineEdit::Password : QLineEdit::Normal);
    box.setTextValue(request.text);
    // A cancelled box returns an empty string, so callers cannot tell it from an empty entry.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}
