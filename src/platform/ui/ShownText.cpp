/*
 * Sets a line edit's text with the cursor at position 0, so the start of the text is visible.
 */
#include "platform/ui/ShownText.h"

#include <QLineEdit>

void ShowFromStart(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setCursorPosition(0);
}
