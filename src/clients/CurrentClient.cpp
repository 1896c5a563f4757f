#include "clients/CurrentClient.h"

#include "clients/ClientDatabaseUpgrade.h"
#include "clients/ClientFiles.h"
#include "clients/ClientRow.h"
#include "core/ProgramState.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"

bool LoadClientIntoState(Database& directoryDb, int clientNumber) {
    const std::optional<ClientRow> row = ReadClientRow(directoryDb, clientNumber);
    if (!row)
        return false;
    ProgramState& s = state();
    s.MandNr = clientNumber;
    s.OLEVerbindung = row->OLEVerbindung;
    s.DBName = row->DBName;
    s.clientName = row->Name;
    s.LagerBuchhaltung = row->LagerBuchhaltung;
    s.Pfad = row->Pfad;
    if (s.Pfad.isEmpty())
        s.Pfad =
            GetSetting(kAppAccounting, QStringLiteral("Data files"), QStringLiteral("Location"));
    UpgradeClientDatabaseAt(CurrentClientDatabase());
    // On a server the client's templates come to this workstation's working copy; what fails
    // here is told by the next sync, when a template is read or written.
    SyncCurrentClientFiles();
    return true;
}

std::optional<ClientRow> ReadCurrentClientRow() {
    Database directoryDb;
    if (!directoryDb.open(CurrentDirectoryDatabase()))
        return std::nullopt;
    return ReadClientRow(directoryDb, state().MandNr);
}
