#pragma once

class QWidget;

// F1 anywhere in `window` opens the help at `topic` (0: the contents).
void AddHelpKey(QWidget* window, int topic);
