/*
 * Creates a directory path, asking the user after each failed attempt whether to try again.
 */
#include "platform/ui/DirectoryCreation.h"

#include "core/DialogService.h"
#include "core/FileHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

bool CreateDirectoryWithRetry(const QString& path, bool abortRetryIgnore) {
    const MsgButtons buttons =
        abortRetryIgnore ? MsgButtons::AbortRetryIgnore : MsgButtons::RetryCancel;
    for (;;) {
        // The outcome is judged by DirectoryExists alone, so an existing directory counts as
        // success at once. The loop only ends on success or on any answer other than Retry.
        CreateDirectoryPath(path);
        if (DirectoryExists(path))
            return true;
        const MsgResult answer = ShowMessage(GetText(Text::ErrorCreatingDirectory) + path, buttons,
                                             MsgIcon::Exclamation, QString(), 1);
        if (answer != MsgResult::Retry)
            return false;
    }
}
