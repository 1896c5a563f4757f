/*
 * Walks the window's focus chain once around and keeps the named widgets that Tab can reach.
 */
#include "support/TabChain.h"

#include <QWidget>

QStringList TabChain(QWidget* window) {
    QStringList names;
    QWidget* first = window->nextInFocusChain();
    QWidget* widget = first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
            widget->window() == window && !widget->objectName().isEmpty())
            names << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first && widget != window);
    return names;
}
