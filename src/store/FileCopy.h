#pragma once

#include <QString>

// Copying the program's files between the data directory, other data directories and backup
// folders. A database file is copied through SQLite's online backup, so that a file another
// window or workstation is writing at that moment is copied in a consistent state, never
// half-written; other files are copied as they are.

enum class CopyError {
    None,
    SourceMissing,  // the file to copy does not exist
    DiskFull,
    PermissionDenied,  // the target (or its folder) may not be written
    IoError,           // the device failed
    PathNotFound,      // the target's folder does not exist
    SymbolicLink,      // the source or the target is a symbolic link, which is never followed
    Other,
};

struct CopyResult {
    CopyError error = CopyError::None;
    QString detail;  // the files and the system's reason, for messages
    bool ok() const { return error == CopyError::None; }
};

// Copies source to target, replacing the target. Neither may be a symbolic link: a copy
// through one would read or overwrite a file that lies elsewhere.
CopyResult CopyFileConsistently(const QString& source, const QString& target);

// The copy error of a system error number (errno).
CopyError CopyErrorOfSystem(int code);

// True when the file starts like an SQLite database.
bool IsDatabaseFile(const QString& path);
