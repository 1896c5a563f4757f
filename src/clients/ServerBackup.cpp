/*
 * Backs up one server client into a folder and restores it from such a folder. A backup is copied
 * whole into a stamped work folder inside the target, and then each top-level entry replaces its
 * counterpart there. A restore first checks both backup databases and the template folder. It then
 * replaces the client's rows, the client's directory rows and its stored files, and reports each
 * part as restored or not.
 */
#include "clients/ServerBackup.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "clients/ClientFiles.h"
#include "clients/DataCopy.h"
#include "core/FileNames.h"
#include "core/TextTable.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/FileStore.h"
#include "store/Schema.h"
#include "store/SqlNames.h"

namespace {

constexpr int kMissingText = 115;

// Puts `from` in the place of `to`: a file is replaced in one step; a folder is first moved
// aside and removed once the new one is in place. Empty when done, else why not.
QString replaceEntry(const QString& from, const QString& to, const QString& stamp) {
    std::error_code failure;
    const std::filesystem::path source = QFile::encodeName(from).toStdString();
    const std::filesystem::path target = QFile::encodeName(to).toStdString();
    // A folder cannot be renamed onto an existing non-empty folder, so the existing one is first
    // moved to a stamped ".old-" name.
    if (QFileInfo(from).isDir() && QFileInfo::exists(to)) {
        const QString aside = to + QStringLiteral(".old-") + stamp;
        std::filesystem::rename(target, QFile::encodeName(aside).toStdString(), failure);
        if (failure)
            return to + QStringLiteral(": ") + QString::fromStdString(failure.message());
        std::filesystem::rename(source, target, failure);
        // If the new folder cannot take the place, the old one is moved back. A failure of that
        // move is ignored, and the first error is returned.
        if (failure) {
            std::error_code ignored;
            std::filesystem::rename(QFile::encodeName(aside).toStdString(), target, ignored);
            return to + QStringLiteral(": ") + QString::fromStdString(failure.message());
        }
        // The old folder is removed only after the new one is in place; a failed removal is not
        // reported.
        QDir(aside).removeRecursively();
        return {};
    }
    // For a file, rename replaces an existing target in one step on POSIX file systems.
    std::filesystem::rename(source, target, failure);
    return failure ? to + QStringLiteral(": ") + QString::fromStdString(failure.message())
                   : QString();
}

// Why the backup's database at `path` cannot be restored; empty when it is there and passes
// the check.
QString checkedBackupDatabase(const QString& path, const QList<TableDef>& tables) {
    if (!QFileInfo(path).isFile())
        return path + QStringLiteral(": ") + GetText(kMissingText);
    const DatabaseCheck check = Database::checkFile(DatabaseLocation::file(path), tables);
    return check.passed ? QString() : path + QStringLiteral(": ") + check.detail;
}

// Replaces every client table's rows by the backup's, in one change.
QString replaceClientRows(Database& client, Database& backup) {
    // Every delete and copy runs in one transaction. Each early return comes before the commit, so
    // no partial replacement is committed.
    Transaction change(client);
    if (!change.active())
        return client.errorText();
    for (const TableDef& table : Schema::clientTables()) {
        // Every client table is emptied even when the backup lacks it, so such a table ends up
        // empty.
        if (!client.exec(QStringLiteral("DELETE FROM %1").arg(SqlName(table.name))))
            return client.errorText();
        if (backup.tableExists(table.name) && client.copyRowsFrom(backup, table) < 0)
            return client.errorText();
    }
    return change.commit() ? QString() : client.errorText();
}

// Replaces the directory's rows of one client by the backup's, in one change. Its templates
// are numbered anew: other clients may have taken the numbers since the backup was made.
QString replaceDirectoryRows(Database& directory, Database& backup, int clientNumber) {
    struct Rows {
        const TableDef& table;
        const char* key;
        bool newCounters;
    };
    // Each entry names the table, the column holding the client number, and whether copied rows
    // get new counters; only the template rows do.
    const Rows all[] = {{Schema::Mandat(), "Nr", false},
                        {Schema::BilanzoFiles(), "Mandant_ID", false},
                        {Schema::DokVorlagen(), "MandNr", true}};
    Transaction change(directory);
    if (!change.active())
        return directory.errorText();
    for (const Rows& rows : all) {
        const QString key = QString::fromLatin1(rows.key);
        // Only this client's rows are deleted; other clients' rows stay.
        if (!directory.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                .arg(SqlName(rows.table.name), SqlName(key)),
                            {clientNumber}))
            return directory.errorText();
        if (backup.tableExists(rows.table.name) &&
            directory.copyRowsFrom(backup, rows.table,
                                   RowSelection{key, clientNumber, rows.newCounters}) < 0)
            return directory.errorText();
    }
    return change.commit() ? QString() : directory.errorText();
}

// Makes the client's stored files those of the backup's template folder.
QStringList replaceStoredFiles(Database& client, const QString& folder) {
    QStringList failed;
    FileStore store(client);
    const auto stored = store.list();
    if (!stored)
        return {client.errorText()};
    // Relative names with "/", as the store keeps them (the PDF archive is a subfolder).
    const QDir root(folder);
    QStringList names;
    // Hidden files and subfolders are included, so a file in a subfolder is matched by its
    // relative path.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << root.relativeFilePath(it.next());
    for (const StoredFileInfo& file : *stored) {
        // Stored files that the folder lacks are removed. A failed removal is listed by its stored
        // name, and the loop goes on.
        if (!names.contains(file.name) && store.remove(file.name) != FileWriteStatus::Written)
            failed << file.name;
    }
    // Every folder file is written, whether or not the store already held it; failures are listed
    // by full path.
    for (const QString& name : names) {
        QFile file(root.filePath(name));
        if (!file.open(QIODevice::ReadOnly) ||
            store.write(name, file.readAll()).status != FileWriteStatus::Written)
            failed << root.filePath(name);
    }
    return failed;
}

}  // namespace

ServerBackupOutcome BackUpServerClient(const QString& dataPath, int clientNumber,
                                       const QString& targetFolder) {
    ServerBackupOutcome outcome;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Inside the target, so that moving the finished backup into place never crosses volumes.
    const QDir target(targetFolder);
    const QString work = target.filePath(QStringLiteral(".backup-") + stamp);
    const DataCopyOutcome copy = CopyClientToFolder(dataPath, clientNumber, work);
    if (!copy.copied) {
        // A failed copy leaves the target's earlier backup untouched; only the partial work folder
        // goes.
        QDir(work).removeRecursively();
        outcome.error = copy.error;
        return outcome;
    }
    const QFileInfoList made = QDir(work).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : made) {
        // The target name is resolved in any letter case, so an earlier backup's entry is replaced
        // rather than kept beside the new one.
        outcome.error =
            replaceEntry(entry.filePath(), ResolveFileName(target.path(), entry.fileName()), stamp);
        // The first failure stops the loop. Entries already moved stay moved, so the target then
        // holds both new and earlier entries.
        if (!outcome.error.isEmpty())
            break;
    }
    QDir(work).removeRecursively();
    outcome.done = outcome.error.isEmpty();
    return outcome;
}

RestoreOutcome RestoreServerClient(const QString& dataPath, int clientNumber,
                                   const QString& databaseName, const QString& backupFolder) {
    RestoreOutcome outcome;
    const QString directoryFile = ResolveFileName(backupFolder, QStringLiteral("Mand.mdb"));
    const QString clientFile = ResolveFileName(backupFolder, databaseName);
    const QString folder = ResolveFileName(backupFolder, TemplateFolderName(clientNumber));
    // All checks run before returning, so notRestored lists every problem found, not only the
    // first.
    for (const QString& problem : {checkedBackupDatabase(directoryFile, Schema::directoryTables()),
                                   checkedBackupDatabase(clientFile, Schema::clientTables())}) {
        if (!problem.isEmpty())
            outcome.notRestored << problem;
    }
    if (!QFileInfo(folder).isDir())
        outcome.notRestored << folder + QStringLiteral(": ") + GetText(kMissingText);
    if (!outcome.notRestored.isEmpty())
        return outcome;

    Database backupClient;
    Database backupDirectory;
    Database client;
    Database directory;
    const DatabaseLocation clientPlace = ClientDatabaseLocation(dataPath, databaseName);
    const DatabaseLocation directoryPlace = DirectoryDatabaseLocation(dataPath);
    if (!backupClient.open(DatabaseLocation::file(clientFile)) ||
        !backupDirectory.open(DatabaseLocation::file(directoryFile))) {
        outcome.notRestored << backupClient.errorText() + backupDirectory.errorText();
        return outcome;
    }
    if (!client.open(clientPlace) || !directory.open(directoryPlace)) {
        outcome.notRestored << client.errorText() + directory.errorText();
        return outcome;
    }
    // When the client's rows fail, neither the directory nor the stored files have been touched,
    // so all three backup parts are listed as not restored.
    QString failure = replaceClientRows(client, backupClient);
    if (!failure.isEmpty()) {
        outcome.notRestored << clientFile + QStringLiteral(": ") + failure << directoryFile
                            << folder;
        return outcome;
    }
    outcome.restored << clientPlace.displayName();
    // A failure here does not stop the restore: the stored files are still replaced.
    failure = replaceDirectoryRows(directory, backupDirectory, clientNumber);
    if (failure.isEmpty())
        outcome.restored << directoryPlace.displayName();
    else
        outcome.notRestored << directoryFile + QStringLiteral(": ") + failure;
    const QStringList files = replaceStoredFiles(client, folder);
    if (files.isEmpty())
        outcome.restored << folder;
    else
        outcome.notRestored << files;
    // The working copy takes the restored files.
    const FileSyncOutcome synced = SyncClientTemplateFiles(clientNumber);
    if (!synced.ok)
        outcome.notRestored << synced.error;
    return outcome;
}
