#pragma once

#include <QIcon>

// The picture of a button of the main window's tool bar (1 client ... 9 exit). Falls back to a
// standard picture of the current style when no SVG icon engine is installed.
QIcon ToolBarIcon(int button);
