#include "store/DatabaseMessages.h"

#include "core/DialogService.h"
#include "core/TextTable.h"

bool OpenDatabaseOrReport(Database& db, const QString& path) {
    if (db.open(path))
        return true;
    ShowMessage(GetText(124) + "\n" + path + "\n\n" + db.errorText(), MsgButtons::Ok,
                MsgIcon::Critical, GetText(11));
    return false;
}
