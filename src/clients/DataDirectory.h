#pragma once

#include <QString>

// The checks and the move of the directory dialog.

enum class DirectoryReadiness {
    Existed,   // the folder was there
    Created,   // the folder was missing and has been created
    Declined,  // missing and the user said No, or creating failed and the user cancelled
};

// A folder the user typed or chose: when it is missing, asks whether to create it
// (texts 600/601) and creates it with every missing level, offering Retry/Cancel
// (text 1319) when that fails.
DirectoryReadiness PrepareDirectory(const QString& path);

enum class MoveOutcome {
    Moved,   // settings and DataPath point to the new folder
    Failed,  // a copy failed; the message was shown and DataPath keeps its value
};

// Moves the data directory to `newPath`: copies the directory database, the sample client's
// database and the list layouts when missing there, writes the settings, copies every
// client's database and template folder that the new folder lacks, switches DataPath and
// tells the user what was done. `created` says whether PrepareDirectory just created the
// folder.
MoveOutcome MoveDataDirectory(const QString& newPath, bool created);

// Makes `location` (a folder or a server URI whose directory database is there) the data
// directory: the settings, the program state and the current client, read from there (the
// sample client when the current client's number has no database there). False, with nothing
// changed and the reason in `error`, when the directory or the sample client cannot be read.
bool SwitchDataDirectory(const QString& location, QString* error);
