/*
 * Turns a failed copy's error kind into a warning message. Each listed CopyError picks its own
 * text, and any other kind falls back to a general copy error. The copy's detail follows after a
 * blank line.
 */
#include "clients/CopyMessages.h"

#include "core/TextIds.h"
#include "core/TextTable.h"

UserMessage CopyFailureMessage(const CopyResult& result, const QString& targetFolder) {
    QString text;
    switch (result.error) {
        case CopyError::DiskFull:
            text = GetText(Text::InsufficientSpaceDisk);
            break;
        case CopyError::PermissionDenied:
            text = GetText(Text::DeviceIOErrorDisk);
            break;
        case CopyError::IoError:
            text = GetText(Text::DiskWriteProtected);
            break;
        case CopyError::PathNotFound:
            // Only a missing path names the target folder, added after a blank.
            text = GetText(Text::CouldNotCreateDirectory) + ' ' + targetFolder;
            break;
        case CopyError::SymbolicLink:
            text = GetText(Text::FilesNeverCopiedThroughSymbolic);
            break;
        default:
            text = GetText(Text::ErrorWhenTryingCopyFile);
            break;
    }
    return {text + "\n\n" + result.detail, MsgIcon::Exclamation, GetText(Text::Error)};
}
