/*
 * Opens a database and, when that fails, shows the DatabaseOpenFailure message built from it.
 */
#include "store/ui/DatabaseOpenReport.h"

#include "core/DialogService.h"
#include "store/DatabaseMessages.h"

bool OpenDatabaseOrReport(Database& db, const DatabaseLocation& location) {
    if (db.open(location))
        return true;
    ShowMessage(DatabaseOpenFailure(db));
    return false;
}
