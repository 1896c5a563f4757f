#pragma once

#include <QString>

#include "core/UserMessage.h"

// The move of the directory dialog (the dialog's questions before it are in
// clients/ui/DirectoryPreparation.h).

struct MoveOutcome {
    enum class Result {
        Moved,   // settings and DataPath point to the new folder
        Failed,  // a copy failed; DataPath keeps its value
    };
    Result result = Result::Failed;
    // What the user is to be told, in this order: why a copy failed (CopyFailureMessage, or
    // 488 with the reason), or what was done (617 the folder was created, 619 or 618 the
    // clients' data was copied).
    UserMessages messages;

    bool moved() const { return result == Result::Moved; }
};

// Moves the data directory to `newPath`: copies the directory database, the sample client's
// database and the list layouts when missing there, writes the settings, copies every
// client's database and template folder that the new folder lacks and switches DataPath.
// `created` says whether the folder was just created for the move.
MoveOutcome MoveDataDirectory(const QString& newPath, bool created);

// Makes `location` (a folder or a server URI whose directory database is there) the data
// directory: the settings, the program state and the current client, read from there (the
// sample client when the current client's number has no database there). False, with nothing
// changed and the reason in `error`, when the directory or the sample client cannot be read.
// `accountingNotice` (may be null) gets what the user is to learn of the client's accounting
// file (MakeClientCurrent).
bool SwitchDataDirectory(const QString& location, QString* error,
                         UserMessage* accountingNotice = nullptr);
