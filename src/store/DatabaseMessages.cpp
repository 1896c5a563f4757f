#include "store/DatabaseMessages.h"

#include "app/TextTable.h"
#include "platform/DialogService.h"

bool OpenDatabaseOrReport(Database& db, const QString& path) {
    if (db.open(path))
        return true;
    ShowMessage(GetText(124) + "\n" + path + "\n\n" + db.errorText(), MsgButtons::Ok,
                MsgIcon::Critical, GetText(11));
    return false;
}
