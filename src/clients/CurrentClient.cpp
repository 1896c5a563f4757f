#include "clients/CurrentClient.h"

#include "core/ProgramState.h"
#include "platform/SettingsStore.h"

bool LoadClientIntoState(Database& directoryDb, int clientNumber) {
    QSqlQuery q = directoryDb.query(
        QStringLiteral("SELECT Pfad, DBName, Name, LagerBuchhaltung, OLEVerbindung FROM Mandat "
                       "WHERE Nr = ?"),
        {clientNumber});
    if (!q.isActive() || !q.next())
        return false;
    ProgramState& s = state();
    s.MandNr = clientNumber;
    s.OLEVerbindung = q.value(4).toInt() != 0;
    s.DBName = q.value(1).toString();
    s.clientName = q.value(2).toString();
    s.LagerBuchhaltung = q.value(3).isNull() ? 0 : q.value(3).toInt();
    s.Pfad = q.value(0).toString().trimmed();
    if (s.Pfad.isEmpty())
        s.Pfad =
            GetSetting(kAppAccounting, QStringLiteral("Data files"), QStringLiteral("Location"));
    return true;
}
