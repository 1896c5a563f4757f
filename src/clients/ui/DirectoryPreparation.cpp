/*
 * Makes sure a folder exists before the directory dialog uses it. An existing folder passes at
 * once, and a missing one is created only after the user says Yes. A No, or a failed creation the
 * user gives up on, comes back as Declined.
 */
#include "clients/ui/DirectoryPreparation.h"

#include "core/DialogService.h"
#include "core/FileHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/ui/DirectoryCreation.h"

DirectoryReadiness PrepareDirectory(const QString& path) {
    if (DirectoryExists(path))
        return DirectoryReadiness::Existed;
    // Any answer but Yes declines without creating anything.
    if (ShowMessage(GetText(Text::Directory600) + path + ' ' + GetText(Text::DoesNotExistDoYou),
                    MsgButtons::YesNo, MsgIcon::Critical) != MsgResult::Yes)
        return DirectoryReadiness::Declined;
    return CreateDirectoryWithRetry(path, false) ? DirectoryReadiness::Created
                                                 : DirectoryReadiness::Declined;
}
