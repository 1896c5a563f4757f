#include "store/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "store/SqliteEngine.h"

namespace {

CopyResult failure(CopyError error, const QString& detail) {
    return {error, detail};
}

QString describe(const QString& source, const QString& target, const QString& reason) {
    return QStringLiteral("%1 -> %2: %3").arg(source, target, reason);
}

// A plain copy through a temporary file, so that a failed copy never leaves a half-written
// target behind.
CopyResult copyPlainFile(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failure(CopyError::Other, describe(source, target, in.errorString()));
    QSaveFile out(target);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) {
        const int code = errno;
        return failure(CopyErrorOfSystem(code), describe(source, target, out.errorString()));
    }
    char buffer[1 << 16];
    while (!in.atEnd()) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return failure(CopyError::IoError, describe(source, target, in.errorString()));
        }
        errno = 0;
        if (out.write(buffer, n) != n) {
            const int code = errno;
            out.cancelWriting();
            return failure(code ? CopyErrorOfSystem(code) : CopyError::Other,
                           describe(source, target, out.errorString()));
        }
    }
    errno = 0;
    if (!out.commit()) {
        const int code = errno;
        return failure(code ? CopyErrorOfSystem(code) : CopyError::Other,
                       describe(source, target, out.errorString()));
    }
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    return {};
}

// A database file is copied through the engine's online backup (SqliteEngine.h): a write of
// another connection is either wholly in the copy or not at all. An existing database is
// overwritten in place under its write lock, so that connections other windows hold on it see
// the new content (replacing the file would leave them writing to a deleted one); a new target
// is written under a temporary name and renamed when complete.
CopyResult copyDatabase(const QString& source, const QString& target) {
    const bool inPlace = QFileInfo::exists(target) && IsDatabaseFile(target);
    const QString temp = inPlace ? target : target + QStringLiteral(".copying");
    if (!inPlace)
        QFile::remove(temp);
    const CopyResult copied = SqliteBackup(source, temp);
    if (!copied.ok()) {
        if (!inPlace)
            QFile::remove(temp);
        return failure(copied.error, describe(source, target, copied.detail));
    }
    if (inPlace)
        return {};
    // rename(2) replaces an existing target in one step: at no moment is there no file.
    std::error_code renamed;
    std::filesystem::rename(QFile::encodeName(temp).toStdString(),
                            QFile::encodeName(target).toStdString(), renamed);
    if (renamed) {
        QFile::remove(temp);
        return failure(CopyErrorOfSystem(renamed.value()),
                       describe(source, target, QString::fromStdString(renamed.message())));
    }
    return {};
}

}  // namespace

CopyError CopyErrorOfSystem(int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT:
            return CopyError::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return CopyError::PermissionDenied;
        case EIO:
            return CopyError::IoError;
        case ENOENT:
        case ENOTDIR:
            return CopyError::PathNotFound;
        default:
            return CopyError::Other;
    }
}

bool IsDatabaseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

CopyResult CopyFileConsistently(const QString& source, const QString& target) {
    for (const QString& path : {source, target}) {
        if (QFileInfo(path).isSymLink())
            return failure(CopyError::SymbolicLink,
                           describe(source, target, path + QStringLiteral(": symbolic link")));
    }
    const QFileInfo from(source);
    if (!from.exists() || !from.isFile())
        return failure(CopyError::SourceMissing, describe(source, target, "file not found"));
    const QFileInfo to(target);
    if (!to.absoluteDir().exists())
        return failure(CopyError::PathNotFound, describe(source, target, "folder not found"));
    if (from.canonicalFilePath() == to.canonicalFilePath())
        return {};
    // Whatever the caller copies, a database is never replaced by a file that is none.
    if (IsDatabaseFile(target) && !IsDatabaseFile(source))
        return failure(CopyError::Other, describe(source, target, "not a database"));
    return IsDatabaseFile(source) ? copyDatabase(source, target) : copyPlainFile(source, target);
}
