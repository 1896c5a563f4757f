/*
 * Two-way sync of a local folder with the files a database keeps through FileStore, judged against
 * a manifest file in the folder that records what the last sync saw. Sync::run reads the manifest,
 * lists the server's files and the folder's files, and takes every name from any of the three
 * through bringTogether, which sends, receives, removes or names a conflict and updates the
 * in-memory manifest and counts in outcome_; finish then writes the manifest back. Sync::settle
 * does the same for one name in the direction the user chose. The public functions do nothing for
 * a data path that is not a server URI, and otherwise pick the database and folder.
 */
#include "clients/ClientFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

#include "clients/ClientRecords.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/FileStore.h"

namespace {

// What the last sync saw of each file, kept in the folder it describes.
const QString kManifest = QStringLiteral(".bilanzo-files.json");

// One manifest entry: the server version at the last sync, with the size and modification time the
// local file had then; -1 when the manifest lacks the value.
struct SeenFile {
    int version = 0;
    qint64 size = -1;
    qint64 modified = -1;  // ms since the epoch
};

using Manifest = QHash<QString, SeenFile>;

// An absent or unreadable manifest, or one that is not a JSON object, gives an empty manifest, so
// every file then counts as unknown on both sides.
Manifest readManifest(const QString& folder) {
    Manifest manifest;
    QFile file(QDir(folder).filePath(kManifest));
    if (!file.open(QIODevice::ReadOnly))
        return manifest;
    const QJsonObject files = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QJsonObject seen = it.value().toObject();
        manifest.insert(it.key(), {seen.value(QStringLiteral("version")).toInt(),
                                   qint64(seen.value(QStringLiteral("size")).toDouble(-1)),
                                   qint64(seen.value(QStringLiteral("modified")).toDouble(-1))});
    }
    return manifest;
}

// Numbers go to JSON as doubles, which hold whole numbers exactly up to 2^53, plenty for sizes and
// millisecond times. QSaveFile only replaces the old manifest on commit, so a failed write leaves
// the previous one in place.
bool writeManifest(const QString& folder, const Manifest& manifest) {
    QJsonObject files;
    for (auto it = manifest.begin(); it != manifest.end(); ++it)
        files.insert(it.key(), QJsonObject{{QStringLiteral("version"), it->version},
                                           {QStringLiteral("size"), double(it->size)},
                                           {QStringLiteral("modified"), double(it->modified)}});
    QSaveFile file(QDir(folder).filePath(kManifest));
    return file.open(QIODevice::WriteOnly) &&
           file.write(QJsonDocument(files).toJson(QJsonDocument::Compact)) >= 0 && file.commit();
}

// Records the local file as it is now with the given server version, so the next sync sees both
// sides unchanged.
SeenFile seenNow(const QFileInfo& info, int version) {
    return {version, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// The files of the folder by their relative names.
QHash<QString, QFileInfo> localFiles(const QString& folder,
                                     const std::function<bool(const QString&)>& belongs) {
    // Walks subfolders and hidden files; names come out relative to the folder with "/"
    // separators, and the manifest itself is never one of them.
    QHash<QString, QFileInfo> files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString name = root.relativeFilePath(info.absoluteFilePath());
        if (name != kManifest && belongs(name))
            files.insert(name, info);
    }
    return files;
}

class Sync {
public:
    Sync(Database& db, const QString& folder) : store_(db), db_(db), folder_(folder) {}

    FileSyncOutcome run(const std::function<bool(const QString&)>& belongs) {
        // A folder that cannot be made is reported by its path as the error.
        if (!QDir().mkpath(folder_))
            return failed(folder_);
        manifest_ = readManifest(folder_);
        const auto stored = store_.list();
        if (!stored)
            return failed(db_.errorText());
        QHash<QString, StoredFileInfo> server;
        for (const StoredFileInfo& file : *stored)
            server.insert(file.name, file);
        const QHash<QString, QFileInfo> local = localFiles(folder_, belongs);

        // The union matters: a file removed on one side appears only in the manifest and the other
        // side, and a name only in the manifest was removed on both.
        QSet<QString> names;
        for (auto it = server.keyBegin(); it != server.keyEnd(); ++it)
            names.insert(*it);
        for (auto it = local.keyBegin(); it != local.keyEnd(); ++it)
            names.insert(*it);
        for (auto it = manifest_.keyBegin(); it != manifest_.keyEnd(); ++it)
            names.insert(*it);
        // Server and manifest names are not filtered by `belongs`, hence the check here. The first
        // failure stops the loop, yet finish still records what was done before it.
        for (const QString& name : std::as_const(names)) {
            if (!belongs(name))
                continue;
            const auto here = local.constFind(name);
            const auto there = server.constFind(name);
            if (!bringTogether(name, here == local.cend() ? nullptr : &*here,
                               there == server.cend() ? nullptr : &*there))
                break;
        }
        return finish();
    }

    // KeepMine passes -1 as the expected version, where run passes the last seen version or 0.
    // TakeTheirs looks up the server's current version; a name no longer on the server is removed
    // here.
    FileSyncOutcome settle(const QString& name, FileConflictChoice choice) {
        manifest_ = readManifest(folder_);
        const QFileInfo here(QDir(folder_).filePath(name));
        if (choice == FileConflictChoice::KeepMine) {
            // On failure the manifest is not rewritten and outcome_ carries the error.
            if (here.exists() ? send(name, here, -1) : removeThere(name, -1))
                return finish();
            return outcome_;
        }
        const auto stored = store_.list();
        if (!stored)
            return failed(db_.errorText());
        const auto there = std::find_if(stored->cbegin(), stored->cend(),
                                        [&](const StoredFileInfo& f) { return f.name == name; });
        if (there != stored->cend() ? receive(name, there->version) : removeHere(name))
            return finish();
        return outcome_;
    }

private:
    // The manifest is written even after a failure so completed steps are not redone; its own
    // write failure replaces the error only when nothing failed before, keeping the first reason.
    FileSyncOutcome finish() {
        if (!writeManifest(folder_, manifest_) && outcome_.ok)
            return failed(QDir(folder_).filePath(kManifest));
        return outcome_;
    }

    // Returns the outcome with ok false; the bool steps return its .ok so that run's loop stops.
    FileSyncOutcome failed(const QString& error) {
        outcome_.ok = false;
        outcome_.error = error;
        return outcome_;
    }

    // A local file counts as changed when the manifest does not know it or its size or time
    // differ; a known name missing locally counts as removed here. The server side compares
    // versions only. Example: manifest {version 3, size 100}, local size 120, server version 3:
    // changed here only, so it is sent with expected version 3.
    bool bringTogether(const QString& name, const QFileInfo* here, const StoredFileInfo* there) {
        const auto seen = manifest_.constFind(name);
        const bool known = seen != manifest_.cend();
        const bool changedHere =
            here ? !known || seen->size != here->size() ||
                       seen->modified != here->lastModified().toMSecsSinceEpoch()
                 : known;
        const bool changedThere = there ? !known || seen->version != there->version : known;
        if (!changedHere && !changedThere)
            return true;
        if (changedHere && changedThere) {
            // New on both sides with the same content is no conflict.
            if (here && there && sameContent(name, *here)) {
                manifest_.insert(name, seenNow(*here, there->version));
                return true;
            }
            // Known, but gone on both sides: only the manifest entry is dropped.
            if (!here && !there) {
                manifest_.remove(name);
                return true;
            }
            // A change wins over a removal on the other side: nothing is lost.
            if (!here)
                return receive(name, there->version);
            // Removed on the server but changed here: sent again with expected version 0, as for a
            // new file.
            if (!there)
                return send(name, *here, 0);
            // Nothing is written and the manifest is untouched, so the same name shows as a
            // conflict again until settled; returning true lets the other files go on.
            outcome_.conflicts << FileConflict{name, -1, there->modifiedBy, there->modified};
            return true;
        }
        if (changedHere)
            return here ? send(name, *here, known ? seen->version : 0)
                        : removeThere(name, seen->version);
        return there ? receive(name, there->version) : removeHere(name);
    }

    // Reads both files whole; a failed read on either side counts as different, which leads to a
    // conflict rather than a silent merge.
    bool sameContent(const QString& name, const QFileInfo& here) {
        QFile file(here.absoluteFilePath());
        const std::optional<QByteArray> stored = store_.read(name);
        return stored && file.open(QIODevice::ReadOnly) && file.readAll() == *stored;
    }

    // A Conflict status from the store is named as a conflict without author or time and does not
    // stop the sync.
    bool send(const QString& name, const QFileInfo& here, int expectedVersion) {
        QFile file(here.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return failed(here.absoluteFilePath()).ok;
        const FileWriteOutcome written = store_.write(name, file.readAll(), expectedVersion);
        if (written.status == FileWriteStatus::Conflict) {
            outcome_.conflicts << FileConflict{name, -1, {}, {}};
            return true;
        }
        if (written.status != FileWriteStatus::Written)
            return failed(db_.errorText()).ok;
        // A new QFileInfo is taken so the recorded size and time are the file's current ones; the
        // version is the one the store returned.
        manifest_.insert(name, seenNow(QFileInfo(here.absoluteFilePath()), written.version));
        ++outcome_.sent;
        return true;
    }

    bool removeThere(const QString& name, int expectedVersion) {
        const FileWriteStatus removed = store_.remove(name, expectedVersion);
        if (removed == FileWriteStatus::Conflict) {
            outcome_.conflicts << FileConflict{name, -1, {}, {}};
            return true;
        }
        if (removed != FileWriteStatus::Written)
            return failed(db_.errorText()).ok;
        manifest_.remove(name);
        ++outcome_.sent;
        return true;
    }

    // Subfolders are made first; QSaveFile keeps the old local file unless the full content was
    // written and committed. The manifest records the version the caller read from the listing.
    bool receive(const QString& name, int version) {
        const std::optional<QByteArray> content = store_.read(name);
        if (!content)
            return failed(db_.errorText()).ok;
        const QString path = QDir(folder_).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(*content) != content->size() ||
            !file.commit())
            return failed(path).ok;
        manifest_.insert(name, seenNow(QFileInfo(path), version));
        ++outcome_.received;
        return true;
    }

    // A file already gone locally is treated as removed and still counted.
    bool removeHere(const QString& name) {
        const QString path = QDir(folder_).filePath(name);
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return failed(path).ok;
        manifest_.remove(name);
        ++outcome_.received;
        return true;
    }

    // store_ works on the same database whose errorText() the failure paths report.
    FileStore store_;
    Database& db_;
    QString folder_;
    Manifest manifest_;
    FileSyncOutcome outcome_;
};

}  // namespace

FileSyncOutcome SyncFolderWithStore(Database& db, const QString& folder,
                                    const std::function<bool(const QString&)>& belongs) {
    return Sync(db, folder).run(belongs);
}

QStringList FileSyncNotices(const FileSyncOutcome& outcome) {
    QStringList notices;
    if (!outcome.ok)
        notices << GetText(Text::ClientFilesCouldNotBrought) + QLatin1Char('\n') + outcome.error;
    if (!outcome.conflicts.isEmpty()) {
        QStringList names;
        for (const FileConflict& conflict : outcome.conflicts)
            names << conflict.name;
        notices << GetText(Text::ChangedHereAnotherWorkstationSo) + QLatin1Char('\n') +
                       names.join(QLatin1Char('\n'));
    }
    return notices;
}

// Example: "Layouts/grid.xml" belongs, unless "Layouts" is a template folder name; "Data.MDB-wal"
// does not, as the match ignores case and takes the journal, wal and shm companions.
bool IsDirectoryFile(const QString& relativeName) {
    static const QRegularExpression database(QStringLiteral("\\.mdb(-journal|-wal|-shm)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return TemplateFolderNumber(relativeName.section(QLatin1Char('/'), 0, 0)) < 0 &&
           !database.match(relativeName).hasMatch();
}

// A database that cannot be opened gives ok false with its error. Every file of the template
// folder belongs, and each conflict gets the client number so SettleFileConflict finds the same
// folder and database.
FileSyncOutcome SyncClientTemplateFiles(int clientNumber) {
    if (!DatabaseLocation::isServerUri(state().DataPath))
        return {};
    Database client;
    if (!client.open(ClientDatabaseLocation(state().DataPath, ClientDatabaseName(clientNumber))))
        return {false, 0, 0, {}, client.errorText()};
    FileSyncOutcome outcome = SyncFolderWithStore(client, TemplateFolder(clientNumber),
                                                  [](const QString&) { return true; });
    for (FileConflict& conflict : outcome.conflicts)
        conflict.clientNumber = clientNumber;
    return outcome;
}

FileSyncOutcome SettleFolderConflict(Database& db, const QString& folder, const QString& name,
                                     FileConflictChoice choice) {
    return Sync(db, folder).settle(name, choice);
}

// A conflict with client number below 0 came from the directory's own files: the directory
// database and the data folder; otherwise the client's database and template folder.
FileSyncOutcome SettleFileConflict(const FileConflict& conflict, FileConflictChoice choice) {
    if (!DatabaseLocation::isServerUri(state().DataPath))
        return {};
    Database db;
    const bool directoryFile = conflict.clientNumber < 0;
    const DatabaseLocation location =
        directoryFile
            ? CurrentDirectoryDatabase()
            : ClientDatabaseLocation(state().DataPath, ClientDatabaseName(conflict.clientNumber));
    if (!db.open(location))
        return {false, 0, 0, {}, db.errorText()};
    return SettleFolderConflict(
        db, directoryFile ? CurrentDataFolder() : TemplateFolder(conflict.clientNumber),
        conflict.name, choice);
}

// The directory's files go first and a failure there stops before the client's. ok and error then
// come from the client's sync, which is safe because the directory part had succeeded with no
// error; counts and conflicts of both are summed.
FileSyncOutcome SyncCurrentClientFiles() {
    if (!DatabaseLocation::isServerUri(state().DataPath))
        return {};
    Database directory;
    if (!directory.open(CurrentDirectoryDatabase()))
        return {false, 0, 0, {}, directory.errorText()};
    FileSyncOutcome outcome = SyncFolderWithStore(directory, CurrentDataFolder(), IsDirectoryFile);
    if (!outcome.ok)
        return outcome;
    const FileSyncOutcome clientFiles = SyncClientTemplateFiles(state().MandNr);
    outcome.ok = clientFiles.ok;
    outcome.sent += clientFiles.sent;
    outcome.received += clientFiles.received;
    outcome.conflicts << clientFiles.conflicts;
    outcome.error = clientFiles.error;
    return outcome;
}
