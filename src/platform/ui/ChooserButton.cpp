/*
 * Makes the "..." chooser button: named, never auto-default, and fixed at the width of four dots
 * plus 16 pixels of margin.
 */
#include "platform/ui/ChooserButton.h"

#include <QPushButton>

QPushButton* NewChooserButton(QWidget* parent, const QString& objectName) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return button;
}
