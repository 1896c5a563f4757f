#pragma once

#include <QStringList>

class QWidget;

// The object names of a shown window's fields in the order Tab visits them, from its first one:
// named widgets of the window itself that take focus by Tab and can be used now.
QStringList TabChain(QWidget* window);
