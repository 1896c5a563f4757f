#include "clients/FileCopy.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// How long a backup step waits for another connection's write before trying again.
constexpr int kBusyTimeoutMs = 10000;
constexpr int kPagesPerStep = 256;

CopyResult failure(CopyError error, const QString& detail) {
    return {error, detail};
}

CopyError errorOfSqlite(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return CopyError::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return CopyError::PermissionDenied;
        case SQLITE_IOERR:
            return CopyError::IoError;
        case SQLITE_CANTOPEN:
            return CopyError::PermissionDenied;
        default:
            return CopyError::Other;
    }
}

CopyError errorOfErrno(int code) {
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
        return failure(errorOfErrno(code), describe(source, target, out.errorString()));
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
            return failure(code ? errorOfErrno(code) : CopyError::Other,
                           describe(source, target, out.errorString()));
        }
    }
    errno = 0;
    if (!out.commit()) {
        const int code = errno;
        return failure(code ? errorOfErrno(code) : CopyError::Other,
                       describe(source, target, out.errorString()));
    }
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    return {};
}

// SQLite's online backup: pages are read under SQLite's locks, so a write of another
// connection is either wholly in the copy or not at all. An existing database is overwritten
// in place under its write lock, so that connections other windows hold on it see the new
// content (replacing the file would leave them writing to a deleted one); a new target is
// written under a temporary name and renamed when complete.
CopyResult copyDatabase(const QString& source, const QString& target) {
    const bool inPlace = QFileInfo::exists(target) && IsDatabaseFile(target);
    const QString temp = inPlace ? target : target + QStringLiteral(".copying");
    if (!inPlace)
        QFile::remove(temp);
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    auto closeBoth = [&] {
        sqlite3_close(from);
        sqlite3_close(to);
    };
    int rc = sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(from));
        closeBoth();
        return failure(CopyError::Other, describe(source, target, reason));
    }
    sqlite3_busy_timeout(from, kBusyTimeoutMs);
    errno = 0;
    rc = sqlite3_open_v2(temp.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                         nullptr);
    if (rc != SQLITE_OK) {
        const int code = errno;
        const QString reason = QString::fromUtf8(sqlite3_errmsg(to));
        closeBoth();
        if (!inPlace)
            QFile::remove(temp);
        const CopyError error = code ? errorOfErrno(code) : errorOfSqlite(rc);
        return failure(error, describe(source, target, reason));
    }
    sqlite3_busy_timeout(to, kBusyTimeoutMs);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(to));
        const int code = sqlite3_errcode(to);
        closeBoth();
        if (!inPlace)
            QFile::remove(temp);
        return failure(errorOfSqlite(code), describe(source, target, reason));
    }
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            QThread::msleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    const QString reason = QString::fromUtf8(sqlite3_errstr(rc));
    closeBoth();
    if (rc != SQLITE_DONE) {
        if (!inPlace)
            QFile::remove(temp);
        return failure(errorOfSqlite(rc), describe(source, target, reason));
    }
    if (inPlace)
        return {};
    // rename(2) replaces an existing target in one step: at no moment is there no file.
    std::error_code renamed;
    std::filesystem::rename(QFile::encodeName(temp).toStdString(),
                            QFile::encodeName(target).toStdString(), renamed);
    if (renamed) {
        QFile::remove(temp);
        return failure(errorOfErrno(renamed.value()),
                       describe(source, target, QString::fromStdString(renamed.message())));
    }
    return {};
}

}  // namespace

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
