#pragma once

#include <QStringList>

class QWidget;

// Sets the Tab order of a window's fields to the order of `objectNames` (the children of that
// name), so that it follows the form as it is read when the building order does not; names the
// window lacks are passed over.
void SetTabOrder(QWidget* window, const QStringList& objectNames);
