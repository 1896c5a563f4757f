#pragma once

#include <QString>

// A program folder put in place by `cmake --install` (or the Debian package) is read-only for
// its users and shared by all of them. It carries a marker file; when the program runs from
// such a folder, each user's data lives in the user's own data folder instead of the program
// folder's `data`, filled at the first start from the seeds installed beside the program.

// The name of the marker file in an installed program folder.
QString InstalledMarkerName();

// True when the folder carries the marker (whoever runs the program, root included).
bool IsInstalledProgramFolder(const QString& programFolder);

// $XDG_DATA_HOME/Bilanzo (~/.local/share/Bilanzo): the user's counterpart of the program
// folder's writable parts; its `data` folder is the default data directory.
QString UserProgramFolder();

struct SeedFillOutcome {
    bool ok = true;
    QString failedPath;  // the file that could not be copied when !ok
};

// Gives the data directory the seeds it lacks: the directory database, the sample client's
// database, the list layouts and the sample client's templates are copied only when missing
// (letter case ignored), as they hold the user's data once the program has run; the English
// seeds follow the installed ones. Files the user has are never overwritten.
SeedFillOutcome FillDataDirectoryFromSeeds(const QString& seedFolder, const QString& dataDirectory);

// Copies each file of `sourceFolder` that `targetFolder` lacks (the sample accounting
// folder: its company files are written to when posting, so they cannot stay in the
// read-only program folder).
SeedFillOutcome CopyMissingFiles(const QString& sourceFolder, const QString& targetFolder);
