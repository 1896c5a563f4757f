/*
 * POSIX helpers that push file data and directory entries to disk. WriteFileDurably writes through
 * QSaveFile, fsyncs the data, commits, and then fsyncs the parent directory so the committed name
 * is on disk too. Failures return false and, when error is not null, store the native path, a
 * newline and the reason.
 */
#include "platform/FileSync.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

bool fail(QString* error, const QString& path, const QString& reason) {
    if (error)
        *error = QDir::toNativeSeparators(path) + QStringLiteral("\n") + reason;
    return false;
}

QString systemReason(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

// fsync that is not given up when a signal interrupts it.
bool syncDescriptor(int descriptor) {
    int result;
    do {
        // fsync is retried while a signal interrupts it with EINTR. Any other failure ends the
        // loop.
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool syncPath(const QString& path, int flags, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = ::open(name.constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return fail(error, path, systemReason(errno));
    const bool synced = syncDescriptor(descriptor);
    // errno is saved before close, because close may overwrite it with its own result.
    const int reason = errno;
    ::close(descriptor);
    return synced || fail(error, path, systemReason(reason));
}

}  // namespace

bool SyncFile(QFileDevice& file, QString* error) {
    // The flush comes first, so that data still held in the QFileDevice buffer reaches the
    // descriptor before fsync.
    if (!file.flush())
        return fail(error, file.fileName(), file.errorString());
    if (!syncDescriptor(file.handle()))
        return fail(error, file.fileName(), systemReason(errno));
    return true;
}

bool SyncFile(const QString& path, QString* error) {
    return syncPath(path, O_RDONLY, error);
}

bool SyncDirectory(const QString& path, QString* error) {
    return syncPath(path, O_RDONLY | O_DIRECTORY, error);
}

bool SyncParentDirectory(const QString& filePath, QString* error) {
    return SyncDirectory(QFileInfo(filePath).absolutePath(), error);
}

bool WriteFileDurably(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return fail(error, path, file.errorString());
    // The sync happens before commit, so the file that takes over the name already has its data on
    // disk.
    if (!SyncFile(file, error))
        return false;
    if (!file.commit())
        return fail(error, path, file.errorString());
    return SyncParentDirectory(path, error);
}

bool RemoveFileDurably(const QString& path, QString* error) {
    QFile file(path);
    if (!file.remove()) {
        // A failed remove counts as success when nothing is at the path. A dangling symlink makes
        // exists() false but isSymLink() true, so it is still reported as an error.
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
            return true;
        return fail(error, path, file.errorString());
    }
    return SyncParentDirectory(path, error);
}

bool TruncateFileDurably(const QString& path, qint64 size, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return fail(error, path, file.errorString());
    // The file is only ever shortened. An 80-byte file asked for 100 bytes fails with "shorter
    // than 100 bytes" instead of being grown.
    if (file.size() < size)
        return fail(error, path, QStringLiteral("shorter than %1 bytes").arg(size));
    if (!file.resize(size))
        return fail(error, path, file.errorString());
    return SyncFile(file, error);
}
