#include "store/DatabaseMessages.h"

#include "core/DialogService.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

bool OpenDatabaseOrReport(Database& db, const DatabaseLocation& location) {
    if (db.open(location))
        return true;
    // The text says what is wrong with which file (DatabaseFault.h).
    ShowMessage(db.errorText(), MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
    return false;
}
