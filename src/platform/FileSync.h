#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// Changes to files that must survive a power cut. A write, a resize, a new or removed
// directory entry may stay in the operating system's cache for a while after the call
// returned; these functions return only once the disk holds the change (fsync), and report
// with the reason when it cannot.

// The data of an open file.
bool SyncFile(QFileDevice& file, QString* error = nullptr);
// The same for a file given by its path (opened for the purpose).
bool SyncFile(const QString& path, QString* error = nullptr);
// The entries of a folder: needed after a file in it was created, renamed or removed.
bool SyncDirectory(const QString& path, QString* error = nullptr);
// The folder that holds `filePath`.
bool SyncParentDirectory(const QString& filePath, QString* error = nullptr);

// Writes `bytes` as the whole file: under a temporary name, synced, renamed over the old file
// and the folder synced. Afterwards the file is either the old one or the new one, whole.
bool WriteFileDurably(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Removes the file and syncs its folder; true also when there was no such file.
bool RemoveFileDurably(const QString& path, QString* error = nullptr);
// Cuts the file back to `size` bytes (it must not be shorter) and syncs it.
bool TruncateFileDurably(const QString& path, qint64 size, QString* error = nullptr);
