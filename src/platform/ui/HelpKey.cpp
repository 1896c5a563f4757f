/*
 * Binds F1 in a window to the help topic, through a shortcut owned by the window.
 */
#include "platform/ui/HelpKey.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "platform/Help.h"

void AddHelpKey(QWidget* window, int topic) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(f1, &QShortcut::activated, window, [topic] { ShowHelp(topic); });
}
