#include "accounting/StockSwitch.h"

#include "core/ProgramState.h"
#include "core/TextTable.h"

namespace {

bool validSwitch(int value) {
    return value >= StockSwitch::None && value <= StockSwitch::WithWarnings;
}

}  // namespace

QString StockSwitchOptionText(int value) {
    return validSwitch(value) ? GetText(3150 + value) : QString();
}

int ReadStockSwitch(Database& directoryDb, int clientNumber) {
    const QVariant value = directoryDb.scalar(
        QStringLiteral("SELECT LagerBuchhaltung FROM Mandat WHERE Nr = ?"), {clientNumber});
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return StockSwitch::None;
    return value.toInt();
}

bool WriteStockSwitch(Database& directoryDb, int clientNumber, int value) {
    if (!validSwitch(value))
        return false;
    if (!directoryDb.exec(QStringLiteral("UPDATE Mandat SET LagerBuchhaltung = ? WHERE Nr = ?"),
                          {value, clientNumber}))
        return false;
    if (clientNumber == state().MandNr)
        state().LagerBuchhaltung = value;
    return true;
}
