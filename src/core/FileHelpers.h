#pragma once

#include <QString>

// File and folder helpers. Names of files are matched without regard to letter case (the
// data directory may have been copied from a system that ignores it); folders given as
// whole paths are taken as spelled.

// True when the path names an existing folder.
bool DirectoryExists(const QString& path);

// Creates every missing level of the path. Failures are not reported: callers that need the
// folder test DirectoryExists afterwards (windows use CreateDirectoryWithRetry of
// platform/ui/DirectoryCreation.h).
void CreateDirectoryPath(const QString& path);

// True when the path names an existing file (not a folder); the letter case of the file
// name is ignored.
bool FileExists(const QString& path);

// Copies source to target unless the target exists already (letter case ignored). Returns
// whether the target exists afterwards. The copy is made writable, so that a seed file
// installed read-only yields a usable database.
bool CopyIfMissing(const QString& source, const QString& target);
