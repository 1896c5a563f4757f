#pragma once

#include <QString>
#include <QStringList>

#include "clients/Backup.h"

// Backup and restore of a client whose data directory is a database server. A backup is the
// same data directory of files a backup of files makes (the client directory with its own
// files, the client's database and template folder), so it opens anywhere and restores to a
// server or into a folder alike.

struct ServerBackupOutcome {
    bool done = false;
    QString error;  // why not, naming the database or file
};

// Writes client `clientNumber` of the server `dataPath` into `targetFolder`. The backup is
// first made whole in a new folder inside the target, then takes the place of the files of an
// earlier backup there, so that a failed run leaves the earlier backup as it was.
ServerBackupOutcome BackUpServerClient(const QString& dataPath, int clientNumber,
                                       const QString& targetFolder);

// Replaces client `clientNumber` (database `databaseName`) of the server `dataPath` by the
// backup in `backupFolder`. Both databases of the backup are checked first and nothing changes
// when one fails. The client's rows are replaced in one change, then the client's rows of the
// directory (its record, accounting files and templates) in a second, then its stored files.
RestoreOutcome RestoreServerClient(const QString& dataPath, int clientNumber,
                                   const QString& databaseName, const QString& backupFolder);
