#include "clients/ui/SharedFiles.h"

#include "clients/ClientFiles.h"
#include "core/DialogService.h"
#include "core/TextTable.h"

void ShareChangedFiles() {
    const QStringList notices = FileSyncNotices(SyncCurrentClientFiles());
    if (!notices.isEmpty())
        ShowMessage(notices.join(QLatin1Char('\n')), MsgButtons::Ok, MsgIcon::Exclamation,
                    GetText(11));
}
