/*
 * Switches the application's override cursor for the life of a guard object, pushing a cursor when
 * it is built and popping it when it is destroyed, but only when a GUI application is running.
 */
#include "core/CursorGuard.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
bool haveGui() {
    // A plain QCoreApplication, or no application at all, fails the cast, so console runs touch no
    // cursor.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
}  // namespace

BusyCursor::BusyCursor() : active_(haveGui()) {
    if (active_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}

NormalCursorGuard::NormalCursorGuard() : active_(haveGui()) {
    if (active_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

NormalCursorGuard::~NormalCursorGuard() {
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}
