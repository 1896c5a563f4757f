/*
 * Greys a widget's text by taking the palette's placeholder colour as its WindowText.
 */
#include "platform/ui/PaletteColours.h"

#include <QPalette>
#include <QWidget>

void ShowSecondary(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    widget->setPalette(palette);
}
