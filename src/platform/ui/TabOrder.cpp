/*
 * Chains the named children into a Tab order, in list order.
 */
#include "platform/ui/TabOrder.h"

#include <QWidget>

void SetTabOrder(QWidget* window, const QStringList& objectNames) {
    QWidget* previous = nullptr;
    for (const QString& name : objectNames) {
        auto* next = window->findChild<QWidget*>(name);
        if (!next)
            continue;
        // Because `previous` only moves on a name that was found, a missing name is skipped and
        // its neighbours are joined directly.
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}
