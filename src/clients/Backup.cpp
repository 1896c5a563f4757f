#include "clients/Backup.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "app/FileHelpers.h"
#include "app/ProgramState.h"
#include "app/TextTable.h"
#include "clients/FileCopy.h"
#include "platform/CursorGuard.h"
#include "platform/DialogService.h"
#include "platform/FileNames.h"

namespace {

const char* const kLayoutFiles[] = {"Artikel.grd", "Kunden.grd"};

QString templateFolderName() {
    return QStringLiteral("Mand_%1.tpl").arg(state().MandNr);
}

// The files of the data directory that a backup holds, by their names in the backup.
QStringList backedUpFiles() {
    QStringList files{QStringLiteral("Mand.mdb"), state().DBName};
    for (const char* name : kLayoutFiles)
        files << QString::fromLatin1(name);
    return files;
}

void showBackupError(const CopyResult& result) {
    if (result.error == CopyError::PermissionDenied || result.error == CopyError::PathNotFound) {
        ShowMessage(GetText(616) + "\n\n" + result.detail, MsgButtons::Ok, MsgIcon::None,
                    GetText(11));
    } else {
        ShowMessage(GetText(607) + "\n\n" + result.detail, MsgButtons::Ok, MsgIcon::Exclamation,
                    GetText(11));
    }
}

QString comparablePath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    QString cleaned = QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    return cleaned.toLower();
}

QString reasonOf(const CopyResult& result) {
    return result.error == CopyError::SourceMissing ? GetText(115) : result.detail;
}

}  // namespace

QString BackupStartDirectory() {
    return QStorageInfo(QDir::currentPath()).rootPath();
}

bool BackupClient(const QString& targetPath) {
    BusyCursor hourglass;
    const ProgramState& s = state();
    const QDir target(targetPath);
    for (const QString& name : backedUpFiles()) {
        const CopyResult result =
            CopyFileConsistently(ResolveFileName(s.DataPath, name), target.filePath(name));
        if (!result.ok()) {
            showBackupError(result);
            return false;
        }
    }
    const QString sourceFolder = TemplateFolder(s.MandNr);
    const QString targetFolder = ResolveFileName(target.path(), templateFolderName());
    if (!QDir().mkpath(targetFolder)) {
        showBackupError({CopyError::PathNotFound, targetFolder});
        return false;
    }
    const QStringList templates = QDir(sourceFolder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : templates) {
        const CopyResult result = CopyFileConsistently(QDir(sourceFolder).filePath(name),
                                                       QDir(targetFolder).filePath(name));
        if (!result.ok()) {
            showBackupError(result);
            return false;
        }
    }
    QDir::setCurrent(s.startDirectory);
    ShowMessage(GetText(602), MsgButtons::Ok, MsgIcon::Information, GetText(10));
    return true;
}

void RestoreClient() {
    const ProgramState& s = state();
    FileDialogRequest request;
    request.directory = QDir::currentPath();
    request.filters = {QStringLiteral("Text (*.mdb)"), QStringLiteral("(*)")};
    const QString chosen = DialogService::instance().openFileName(request);
    if (chosen.trimmed().isEmpty())
        return;

    const QString path = QDir::fromNativeSeparators(chosen);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 1)
        return;  // a file in the root of a volume is no backup folder
    const QString folder = path.left(slash);
    const QString fileName = path.mid(slash + 1);

    if (comparablePath(folder) == comparablePath(s.DataPath)) {
        ShowMessage(GetText(2700), MsgButtons::Ok, MsgIcon::None, GetText(11));
        return;
    }
    if (FileNameExists(s.DataPath, fileName) &&
        ShowMessage(GetText(2701) + ". " + GetText(2702), MsgButtons::YesNo, MsgIcon::Question,
                    GetText(2701), 1) != MsgResult::Yes)
        return;

    BusyCursor hourglass;
    QStringList failures;
    QDir().mkpath(s.DataPath);
    // Databases are restored in place under SQLite's locks, so windows that hold them open
    // read the restored data.
    for (const QString& name : {QStringLiteral("Mand.mdb"), s.DBName}) {
        const QString source = ResolveFileName(folder, name);
        const CopyResult result = CopyFileConsistently(source, ResolveFileName(s.DataPath, name));
        if (!result.ok())
            failures << source + ": " + reasonOf(result);
    }
    const QString sourceFolder = ResolveFileName(folder, templateFolderName());
    const QString targetFolder = TemplateFolder(s.MandNr);
    if (!QFileInfo(sourceFolder).isDir()) {
        failures << sourceFolder + ": " + GetText(115);
    } else if (!QDir().mkpath(targetFolder)) {
        failures << targetFolder + ": " + GetText(615);
    } else {
        const QStringList templates = QDir(sourceFolder).entryList(QDir::Files, QDir::Name);
        for (const QString& name : templates) {
            const CopyResult result = CopyFileConsistently(QDir(sourceFolder).filePath(name),
                                                           ResolveFileName(targetFolder, name));
            if (!result.ok())
                failures << name + ": " + reasonOf(result);
        }
    }
    if (!failures.isEmpty()) {
        ShowMessage(GetText(127) + "\n\n" + failures.join('\n'), MsgButtons::Ok,
                    MsgIcon::Exclamation, GetText(11));
        return;
    }
    ShowMessage(GetText(2706), MsgButtons::Ok, MsgIcon::Information, GetText(10));
}
