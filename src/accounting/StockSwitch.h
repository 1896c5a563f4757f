#pragma once

#include <QString>

#include "store/Database.h"

// The client's stock-keeping switch (Mandat.LagerBuchhaltung in the directory database).
namespace StockSwitch {
enum : int {
    None = 0,          // documents move no stock
    Silent = 1,        // documents move stock, no warnings
    WithWarnings = 2,  // documents move stock; invoices and delivery notes warn
};
}  // namespace StockSwitch

// The option text of a switch value (texts 3150-3152, active language); empty for a value
// outside 0-2.
QString StockSwitchOptionText(int value);

// The switch of client `clientNumber`; an empty field or a missing client counts as None.
int ReadStockSwitch(Database& directoryDb, int clientNumber);

// Stores the switch of client `clientNumber` and, when that is the current client, takes it
// into the program state, which every stock movement and warning consults. A value outside
// 0-2 is refused (false) and nothing changes.
bool WriteStockSwitch(Database& directoryDb, int clientNumber, int value);
