#include "clients/CopyMessages.h"

#include "core/TextTable.h"

UserMessage CopyFailureMessage(const CopyResult& result, const QString& targetFolder) {
    QString text;
    switch (result.error) {
        case CopyError::DiskFull:
            text = GetText(604);
            break;
        case CopyError::PermissionDenied:
            text = GetText(605);
            break;
        case CopyError::IoError:
            text = GetText(606);
            break;
        case CopyError::PathNotFound:
            text = GetText(615) + ' ' + targetFolder;
            break;
        case CopyError::SymbolicLink:
            text = GetText(148);
            break;
        default:
            text = GetText(607);
            break;
    }
    return {text + "\n\n" + result.detail, MsgIcon::Exclamation, GetText(11)};
}
