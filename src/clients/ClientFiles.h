#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Database;

// A data directory on a server keeps its files in the server (store/FileStore): each client's
// template folder in the client's schema, the directory's own files (grid layouts and the like)
// in the directory schema. The program works on a copy of them in the workstation's data folder
// (store/DataLocations DataFolder), as it works on the files of a folder; the copy and the
// server are brought together when a client is loaded, before a document is made from a
// template and after the program wrote a file.
//
// Bringing together, file by file, against what the last sync saw (a list kept in the folder):
//  - changed here only: written to the server; removed here only: removed there;
//  - changed on the server only: copied here; removed there only: removed here;
//  - changed on one side and removed on the other: the changed file is kept on both;
//  - changed on both sides: left alone on both and named as a conflict, so that neither
//    workstation's change is overwritten unseen; the user settles it (SettleFileConflict).

// A file changed here and on another workstation since the last sync.
struct FileConflict {
    QString name;           // relative to its folder, with "/"
    int clientNumber = -1;  // whose template folder; -1 for the directory's own files
    QString modifiedBy;     // who last wrote the server's version; empty when not known
    QString modified;       // when, UTC, ISO 8601
};

struct FileSyncOutcome {
    bool ok = true;
    int sent = 0;      // written to or removed from the server
    int received = 0;  // copied here or removed here
    QList<FileConflict> conflicts;
    QString error;  // why it stopped: the database's or the file's reason
};

// How a conflict is settled: the working copy here replaces the server's version (or its
// removal removes it there), or the server's version replaces the working copy.
enum class FileConflictChoice { KeepMine, TakeTheirs };

// Brings `folder` and the files of `db` together; `belongs` picks the relative names (with "/")
// of the folder that are part of it.
FileSyncOutcome SyncFolderWithStore(Database& db, const QString& folder,
                                    const std::function<bool(const QString&)>& belongs);

// Settles the conflict over `name` of `folder` with the files of `db` as chosen, whatever
// either side holds by now; the sync list then knows both sides as equal.
FileSyncOutcome SettleFolderConflict(Database& db, const QString& folder, const QString& name,
                                     FileConflictChoice choice);

// The same for a conflict the current client's sync named (SyncCurrentClientFiles).
FileSyncOutcome SettleFileConflict(const FileConflict& conflict, FileConflictChoice choice);

// Client `clientNumber`'s template folder with its schema on the server; nothing to do (ok) for
// a data directory of files.
FileSyncOutcome SyncClientTemplateFiles(int clientNumber);

// The current client's template folder and the directory's files with the server; nothing to do
// (ok) for a data directory of files.
FileSyncOutcome SyncCurrentClientFiles();

// What the user should know of a sync: why it stopped (text 494), the conflicts (text 495);
// nothing when it went through.
QStringList FileSyncNotices(const FileSyncOutcome& outcome);

// Whether a relative name of a data folder is part of the directory's own files: not a
// client's template folder and not a database file.
bool IsDirectoryFile(const QString& relativeName);
