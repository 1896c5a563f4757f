/*
 * Reads and writes the client's stock-keeping switch in the directory database. For the current
 * client it keeps the program state's copy in step.
 */
#include "accounting/StockSwitch.h"

#include "clients/ClientRow.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

bool validSwitch(int value) {
    return value >= StockSwitch::None && value <= StockSwitch::WithWarnings;
}

}  // namespace

QString StockSwitchOptionText(int value) {
    return validSwitch(value) ? GetText(Text::NoInventoryAccounting3150 + value) : QString();
}

int ReadStockSwitch(Database& directoryDb, int clientNumber) {
    const std::optional<ClientRow> row = ReadClientRow(directoryDb, clientNumber);
    return row ? row->LagerBuchhaltung : StockSwitch::None;
}

bool WriteStockSwitch(Database& directoryDb, int clientNumber, int value) {
    if (!validSwitch(value))
        return false;
    if (!WriteClientColumn(directoryDb, clientNumber, &ClientRow::LagerBuchhaltung, value))
        return false;
    // The state is changed only after the directory write succeeded, so the two cannot disagree
    // for the current client.
    if (clientNumber == state().MandNr)
        state().LagerBuchhaltung = value;
    return true;
}
