#include "core/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/FileNames.h"

namespace {

// The path with its last level in the spelling found on disk (unchanged when absent).
QString existingSpelling(const QString& path) {
    const QFileInfo info(path);
    if (info.fileName().isEmpty())
        return path;
    return ResolveFileName(info.path(), info.fileName());
}

}  // namespace

bool DirectoryExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void CreateDirectoryPath(const QString& path) {
    if (path.isEmpty())
        return;
    // QDir::mkpath creates level by level without touching the current directory.
    QDir().mkpath(path);
}

bool FileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    return QFileInfo(existingSpelling(path)).isFile();
}

bool CopyIfMissing(const QString& source, const QString& target) {
    if (FileExists(target))
        return true;
    const QString from = existingSpelling(source);
    if (!QFileInfo(from).isFile() || !QFile::copy(from, target))
        return false;
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    return FileExists(target);
}
