#pragma once

#include <QStringList>

// Keyboard accelerators for the buttons of one window: the texts of the text table name one
// ("&Neu") or none ("Liste ausdrucken"). A text without one gets "&" before its first letter
// or digit that no other button of the window uses yet, letter case ignored; texts that already
// name one keep it and reserve it first. "&&" stands for an ampersand and names none. A text
// without a free letter, and an empty one, stays as it is.
QStringList WithAccelerators(const QStringList& texts);
