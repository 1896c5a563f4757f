#pragma once

#include <QString>
#include <QStringList>

// Backup and restore of the current client. A client on a server is backed up as the same
// files and restored from them by clients/ServerBackup; what follows describes a data directory
// of files.

// Where the backup dialog starts: the folder of the last backup while it exists (setting
// "BackupPath" of the installation), else the user's home folder.
QString BackupStartDirectory();

// Copies the directory database, the client's database, the list layouts and the client's
// template folder into `targetPath` (an existing folder). The databases are checked first
// (CheckCurrentClientFiles): a damaged one is named (text 144) and nothing is copied, so an
// earlier backup in the folder stays usable. A list layout that was never saved is passed
// over. A symbolic link among the files or in either template folder is named (text 148) and
// nothing is copied. Returns true when everything was copied (and the success message was shown);
// false after the error message, with the dialog to stay open.
bool BackupClient(const QString& targetPath);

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

// Asks for a file in a backup folder, restores from that folder (RestoreClientFiles) and
// reports: success only when everything was restored; otherwise what was not restored and
// why, what was, and where the replaced files were kept.
void RestoreClient();
