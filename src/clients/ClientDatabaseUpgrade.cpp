/*
 * Adds to a client database the columns it lacks for each client table the schema lists, either on
 * an open database or on one it opens at a location; a database that is not there counts as done.
 */
#include "clients/ClientDatabaseUpgrade.h"

#include "store/Schema.h"

bool UpgradeClientDatabase(Database& clientDb) {
    for (const TableDef& table : Schema::clientTables()) {
        if (!clientDb.appendMissingFields(table))
            return false;
    }
    return true;
}

bool UpgradeClientDatabaseAt(const DatabaseLocation& location, QString* error) {
    Database clientDb;
    const bool opened = clientDb.open(location);
    // A missing database is left to the callers that report it; any other opening fault, or a
    // failed table, yields the error text.
    if (!opened && clientDb.fault() == DatabaseFault::Missing)
        return true;
    if (opened && UpgradeClientDatabase(clientDb))
        return true;
    if (error)
        *error = clientDb.errorText();
    return false;
}
