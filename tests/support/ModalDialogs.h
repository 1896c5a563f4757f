#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

// Runs `action` on the modal dialog of type T as soon as it is on screen (a click that opens one
// does not return until it closes). Gives up after three seconds; *ran tells whether it ran.
template <class T>
void whenModal(std::function<void(T*)> action, bool* ran) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, action, ran, tries] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && ++*tries < 300)
            return;
        poll->stop();
        poll->deleteLater();
        if (dialog) {
            *ran = true;
            action(dialog);
        }
    });
    poll->start();
}
