#pragma once

#include <QIcon>
#include <QString>

// The picture of a button of the main window's tool bar (1 client ... 9 exit). Falls back to a
// standard picture of the current style when no SVG icon engine is installed.
QIcon ToolBarIcon(int button);

// A picture of the icon set by its name (the file "<name>.svg"), for the tool bars of other
// windows; empty when there is no such picture or no SVG icon engine.
QIcon ToolBarIcon(const QString& name);
