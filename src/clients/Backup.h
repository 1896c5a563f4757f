#pragma once

#include <QString>
#include <QStringList>

#include "core/UserMessage.h"

// Backup and restore of the current client. A client on a server is backed up as the same
// files and restored from them by clients/ServerBackup; what follows describes a data directory
// of files.

// Where the backup dialog starts: the folder of the last backup while it exists (setting
// "BackupPath" of the installation), else the user's home folder.
QString BackupStartDirectory();

struct BackupOutcome {
    bool done = false;
    // Done: which client was saved and where (602 with 490). Otherwise why not: a damaged
    // database (144), a symbolic link (148), a copy that failed (616 or 607).
    UserMessage message;
};

// Copies the directory database, the client's database, the list layouts and the client's
// template folder into `targetPath` (an existing folder) and remembers the folder for the next
// backup. The databases are checked first (CheckCurrentClientFiles): a damaged one is named
// and nothing is copied, so an earlier backup in the folder stays usable. A list layout that
// was never saved is passed over. A symbolic link among the files or in either template folder
// is named and nothing is copied. The backup dialog shows the outcome (clients/ui/BackupDialogs.h).
BackupOutcome BackUpClientFiles(const QString& targetPath);

// What a restore did, file by file.
struct RestoreOutcome {
    // Files of the data directory that now hold the backup's content.
    QStringList restored;
    // Files and folders of the backup that were not restored, each with its reason where
    // there is one.
    QStringList notRestored;
    // Copies of the replaced files of the data directory, as they were before the restore.
    // Kept when anything was not restored; removed after a complete restore.
    QStringList keptCopies;

    bool complete() const { return notRestored.isEmpty(); }
};

// Restores the current client's files from `backupFolder` into the data directory: the
// directory database, the client's database and the template folder. Every source is checked
// first (a database of this program with its tables that passes Database::quickCheck(); the
// template folder present), after every path on both sides has been found to be no symbolic
// link (nor any entry of either template folder); when any fails, nothing is restored. The files
// about to be replaced are copied to "<name>-before-restore-<time>" first. The two databases are
// restored both or neither: when the second fails, the first is put back from its copy.
RestoreOutcome RestoreClientFiles(const QString& backupFolder);

// What is to be done with a file the user chose in a backup folder.
struct RestorePlan {
    bool proceed = false;  // false: no restore (`refusal` says why, when there is anything to say)
    QString folder;        // the backup folder
    // The data directory itself was chosen (2700), or the client is in use elsewhere.
    UserMessage refusal;
    // When the restore replaces the client's data: the question whether to go on (2701 with
    // what is lost, and 2702); asked Yes/No with No the default, titled 2701. Empty: no question.
    QString question;
};

// The checks before a restore from the folder of `chosenFile`.
RestorePlan PlanRestore(const QString& chosenFile);

// The report of a restore: success (2706) only when everything was restored; otherwise what was
// not restored and why, what was, and where the replaced files were kept.
UserMessage RestoreReport(const RestoreOutcome& outcome);
