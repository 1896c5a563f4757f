#pragma once

class QWidget;

// Writes a widget's text in the palette's placeholder colour: a secondary line that stays
// readable on a light and on a dark palette alike.
void ShowSecondary(QWidget* widget);
