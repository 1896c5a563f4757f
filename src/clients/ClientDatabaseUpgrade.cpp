#include "clients/ClientDatabaseUpgrade.h"

#include <QFileInfo>

#include "store/Schema.h"

bool UpgradeClientDatabase(Database& clientDb) {
    for (const TableDef& table : Schema::clientTables()) {
        if (!clientDb.appendMissingFields(table))
            return false;
    }
    return true;
}

bool UpgradeClientDatabaseFile(const QString& path, QString* error) {
    if (!QFileInfo(path).isFile())
        return true;
    Database clientDb;
    if (clientDb.open(path) && UpgradeClientDatabase(clientDb))
        return true;
    if (error)
        *error = clientDb.path() + QLatin1Char('\n') + clientDb.errorText();
    return false;
}
