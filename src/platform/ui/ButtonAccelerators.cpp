/*
 * Gives each window's text buttons keyboard accelerators. An application-wide event filter acts
 * whenever a window is shown or activated: it collects the window's own non-tool buttons that have
 * text, passes their texts to WithAccelerators, and writes back only the texts that changed.
 */
#include "platform/ui/ButtonAccelerators.h"

#include <QAbstractButton>
#include <QEvent>
#include <QToolButton>
#include <QWidget>

#include "platform/Accelerators.h"

namespace {

class AcceleratorKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Running again on activation also covers buttons added or renamed after the window was
        // first shown.
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            assign(static_cast<QWidget*>(watched));
        // Returning false lets every event go on to its widget unchanged.
        return false;
    }

private:
    // The window's own buttons: those of a window inside it (a child dialog) are its own.
    static void assign(QWidget* window) {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->window() == window && !qobject_cast<QToolButton*>(button) &&
                !button->text().isEmpty())
                buttons << button;
        }
        QStringList texts;
        for (const QAbstractButton* button : std::as_const(buttons))
            texts << button->text();
        // The result is indexed alongside texts, so it must hold one entry per input, in the same
        // order.
        const QStringList marked = WithAccelerators(texts);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            if (marked.at(i) != texts.at(i))
                buttons.at(i)->setText(marked.at(i));
        }
    }
};

}  // namespace

void KeepButtonAccelerators(QObject* application) {
    // The keeper is parented to the application object, which owns and deletes it.
    application->installEventFilter(new AcceleratorKeeper(application));
}
