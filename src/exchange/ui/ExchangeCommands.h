#pragma once

#include "platform/ui/DialogCommands.h"

class QVBoxLayout;

// The command row of the import and export windows, added at the foot of `layout`: OK (the
// default button), Close (also Escape) and Help for `helpTopic`.
DialogCommands AddExchangeCommands(QDialog* dialog, QVBoxLayout* layout, int helpTopic);
