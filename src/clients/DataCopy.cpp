#include "clients/DataCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <optional>

#include "clients/ClientFiles.h"
#include "core/FileNames.h"
#include "core/TextTable.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/FileStore.h"
#include "store/SchemaSetup.h"

namespace {

constexpr int kTargetHoldsDataText = 546;

// One copy's steps and what it made: the listener is asked before each step, and a copy that
// stops takes back the databases, files and folders it made.
struct CopyRun {
    CopyRun(const DataCopyListener& listener, DataCopyOutcome& outcome)
        : listener(listener), outcome(outcome) {}

    const DataCopyListener& listener;
    DataCopyOutcome& outcome;
    int done = 0;
    int total = 0;
    DataCopyCount* current = nullptr;  // the database being copied
    QList<DatabaseLocation> databases;
    QStringList files;
    QStringList folders;

    // False when the listener stops the copy.
    bool step() {
        if (listener && current && !listener({done, total, current->client, current->name})) {
            outcome.cancelled = true;
            return false;
        }
        ++done;
        return true;
    }
    // Notes the folders of `path` that are not there yet, before they are made.
    void noteNewFolders(const QString& path) {
        QStringList missing;
        for (QString folder = QDir::cleanPath(path); !QFileInfo::exists(folder);) {
            missing.prepend(folder);
            const QString parent = QFileInfo(folder).path();
            if (parent == folder)
                break;
            folder = parent;
        }
        folders << missing;
    }
};

// Copies the tables of `tables` that `source` holds; false with the reason in the outcome.
bool copyTables(Database& source, Database& target, const QList<TableDef>& tables, CopyRun& run,
                DataCopyCount& count) {
    DataCopyOutcome& outcome = run.outcome;
    run.current = &count;
    Transaction tx(target);
    if (!tx.active()) {
        outcome.error = target.errorText();
        return false;
    }
    qint64 total = 0;
    for (const TableDef& table : tables) {
        if (!run.step())
            return false;
        if (!source.tableExists(table.name))
            continue;
        const qint64 copied = target.copyRowsFrom(source, table);
        const qint64 there =
            source.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table.name)).toLongLong();
        if (copied < 0) {
            outcome.error = target.errorText();
            return false;
        }
        if (copied != there) {
            outcome.error = QStringLiteral("%1: %2 of %3 rows of %4")
                                .arg(source.path())
                                .arg(copied)
                                .arg(there)
                                .arg(table.name);
            return false;
        }
        total += copied;
    }
    if (!tx.commit()) {
        outcome.error = target.errorText();
        return false;
    }
    count.rows = total;
    outcome.report
        << QStringLiteral("%1 -> %2: %3 rows").arg(source.path(), target.path()).arg(total);
    return true;
}

// Creates the target database, noted as made by this copy.
bool createTarget(Database& target, const DatabaseLocation& to, CopyRun& run) {
    if (!target.create(to)) {
        run.outcome.error = target.errorText();
        return false;
    }
    run.databases << to;
    return true;
}

// Opens the source database and creates the target. The source is not changed: an older one
// gives the columns it has, the newer ones stay empty as the program reads them.
bool openPair(Database& source, Database& target, const DatabaseLocation& from,
              const DatabaseLocation& to, CopyRun& run) {
    if (!source.open(from)) {
        run.outcome.error = source.errorText();
        return false;
    }
    return createTarget(target, to, run);
}

// Opens the client database `from`, creates `to` with the client tables and copies the rows.
bool copyClientDatabase(Database& source, Database& target, const DatabaseLocation& from,
                        const DatabaseLocation& to, CopyRun& run, DataCopyCount& count) {
    if (!openPair(source, target, from, to, run))
        return false;
    if (!CreateClientSchema(target)) {
        run.outcome.error = target.errorText();
        return false;
    }
    return copyTables(source, target, Schema::clientTables(), run, count);
}

// One side's files: those of a folder that `belongs` picks (relative names with "/"), or those
// a server's database keeps (store/FileStore).
struct FileSide {
    QString folder;
    Database* db = nullptr;
    std::function<bool(const QString&)> belongs;
    CopyRun* run = nullptr;  // a target's: notes the files and folders it makes

    std::optional<QStringList> names() const {
        QStringList names;
        if (db) {
            const auto stored = FileStore(*db).list();
            if (!stored)
                return std::nullopt;
            for (const StoredFileInfo& file : *stored)
                names << file.name;
            return names;
        }
        const QDir root(folder);
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = root.relativeFilePath(it.next());
            if (belongs(name))
                names << name;
        }
        return names;
    }
    std::optional<QByteArray> read(const QString& name) const {
        if (db)
            return FileStore(*db).read(name);
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }
    bool write(const QString& name, const QByteArray& content) const {
        if (db)
            return FileStore(*db).write(name, content).status == FileWriteStatus::Written;
        const QString path = QDir(folder).filePath(name);
        if (run) {
            run->noteNewFolders(QFileInfo(path).absolutePath());
            if (!QFileInfo::exists(path))
                run->files << path;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
               file.commit();
    }
    QString displayName() const { return db ? db->path() : folder; }
};

FileSide sideOf(const QString& dataPath, Database& db, const QString& folder,
                const std::function<bool(const QString&)>& belongs, CopyRun* run = nullptr) {
    if (DatabaseLocation::isServerUri(dataPath))
        return {QString(), &db, belongs};
    return {folder, nullptr, belongs, run};
}

// Copies every file of `from` to `to` and counts what arrived; -1 with the reason in `outcome`.
qint64 copyFiles(const FileSide& from, const FileSide& to, DataCopyOutcome& outcome) {
    const std::optional<QStringList> names = from.names();
    if (!names) {
        outcome.error = from.displayName();
        return -1;
    }
    for (const QString& name : *names) {
        const std::optional<QByteArray> content = from.read(name);
        if (!content || !to.write(name, *content)) {
            outcome.error =
                QStringLiteral("%1: %2").arg(content ? to.displayName() : from.displayName(), name);
            return -1;
        }
    }
    const std::optional<QStringList> arrived = to.names();
    if (!arrived || arrived->size() < names->size()) {
        outcome.error = to.displayName();
        return -1;
    }
    return names->size();
}

bool anyFile(const QString&) {
    return true;
}

// The clients' template folders of a folder that belong to no client of its directory.
QStringList foldersOfNoClient(const QString& folder, const QList<int>& clients) {
    if (DatabaseLocation::isServerUri(folder))
        return {};
    QStringList left;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const int number = TemplateFolderNumber(entry.fileName());
        if (number >= 0 && !clients.contains(number))
            left << entry.absoluteFilePath();
    }
    return left;
}

// The files that go with the rows just copied, counted and added to their line of the report.
bool copyFilesOf(const FileSide& from, const FileSide& to, CopyRun& run, DataCopyCount& count) {
    run.current = &count;
    if (!run.step())
        return false;
    const qint64 files = copyFiles(from, to, run.outcome);
    if (files < 0)
        return false;
    count.files = files;
    run.outcome.report.last() += QStringLiteral(", %1 files").arg(files);
    return true;
}

// Whether `to` holds data of the program: its directory database.
bool holdsData(const QString& to) {
    if (!DatabaseLocation::isServerUri(to))
        return FileNameExists(to, QStringLiteral("Mand.mdb"));
    Database directory;
    return directory.open(DirectoryDatabaseLocation(to)) ||
           directory.fault() == DatabaseFault::Newer;
}

struct ClientToCopy {
    int number = 0;
    QString databaseName;
    QString name;
};

// Copies the client directory and every client, or only client `only`.
bool copyAll(const QString& from, const QString& to, CopyRun& run,
             std::optional<int> only = std::nullopt) {
    DataCopyOutcome& outcome = run.outcome;
    if (holdsData(to)) {
        outcome.targetHoldsData = true;
        outcome.error = GetText(kTargetHoldsDataText).arg(to);
        return false;
    }
    Database sourceDirectory;
    if (!sourceDirectory.open(DirectoryDatabaseLocation(from))) {
        outcome.error = sourceDirectory.errorText();
        return false;
    }
    QList<ClientToCopy> clients;
    {
        QSqlQuery rows = sourceDirectory.query(
            QStringLiteral("SELECT Nr, DBName, Name FROM Mandat ORDER BY Nr"));
        while (rows.next()) {
            if (!only || rows.value(0).toInt() == *only)
                clients << ClientToCopy{rows.value(0).toInt(), rows.value(1).toString(),
                                        rows.value(2).toString()};
        }
        if (!rows.isActive()) {
            outcome.error = sourceDirectory.errorText();
            return false;
        }
    }
    if (only && clients.isEmpty()) {
        outcome.error = sourceDirectory.path() + QStringLiteral(": ") + QString::number(*only);
        return false;
    }
    // A step per table and one for the files, of the directory and of every client.
    run.total = int(Schema::directoryTables().size()) + 1 +
                int(clients.size()) * (int(Schema::clientTables().size()) + 1);

    if (!DatabaseLocation::isServerUri(to)) {
        run.noteNewFolders(to);
        if (!QDir().mkpath(to)) {
            outcome.error = to;
            return false;
        }
    }
    DataCopyCount directoryCount;
    Database targetDirectory;
    if (!createTarget(targetDirectory, DirectoryDatabaseLocation(to), run))
        return false;
    if (!CreateDirectorySchema(targetDirectory)) {
        outcome.error = targetDirectory.errorText();
        return false;
    }
    if (!copyTables(sourceDirectory, targetDirectory, Schema::directoryTables(), run,
                    directoryCount) ||
        !copyFilesOf(sideOf(from, sourceDirectory, from, IsDirectoryFile),
                     sideOf(to, targetDirectory, to, IsDirectoryFile, &run), run, directoryCount))
        return false;
    outcome.counts << directoryCount;
    QList<int> numbers;
    for (const ClientToCopy& client : std::as_const(clients)) {
        numbers << client.number;
        DataCopyCount count{client.number, client.name};
        Database source;
        Database target;
        if (!copyClientDatabase(source, target, ClientDatabaseLocation(from, client.databaseName),
                                ClientDatabaseLocation(to, client.databaseName), run, count))
            return false;
        const QString folder = TemplateFolderName(client.number);
        // A client's own copy has its template folder even when it keeps no file, as every
        // backup has.
        if (only && !QDir().mkpath(QDir(to).filePath(folder))) {
            outcome.error = QDir(to).filePath(folder);
            return false;
        }
        if (!copyFilesOf(sideOf(from, source, ResolveFileName(from, folder), anyFile),
                         sideOf(to, target, QDir(to).filePath(folder), anyFile, &run), run, count))
            return false;
        outcome.counts << count;
    }
    outcome.copied = true;
    if (!only)
        outcome.leftOver = foldersOfNoClient(from, numbers);
    return true;
}

// Takes back what a copy that stopped made; what cannot be taken back is named in the error.
void takeBack(const CopyRun& run) {
    QStringList left;
    for (const DatabaseLocation& location : run.databases) {
        if (location.isServer()) {
            Database db;
            if (!db.open(location) || !db.setAsideServerSchema())
                left << location.displayName();
        } else if (!QFile::remove(location.path())) {
            left << location.path();
        } else {
            // SQLite's companions of a file that was open.
            for (const char* suffix : {"-journal", "-wal", "-shm"})
                QFile::remove(location.path() + QLatin1String(suffix));
        }
    }
    for (const QString& file : run.files) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            left << file;
    }
    // The deepest folders first; a folder that holds something else stays.
    for (auto folder = run.folders.crbegin(); folder != run.folders.crend(); ++folder)
        QDir().rmdir(*folder);
    if (!left.isEmpty())
        run.outcome.error += QLatin1Char('\n') + left.join(QLatin1Char('\n'));
}

}  // namespace

DataCopyOutcome CopyDataDirectory(const QString& from, const QString& to,
                                  const DataCopyListener& listener) {
    DataCopyOutcome outcome;
    CopyRun run(listener, outcome);
    if (!copyAll(from, to, run))
        takeBack(run);
    return outcome;
}

DataCopyOutcome CopyClientToFolder(const QString& from, int clientNumber, const QString& to) {
    DataCopyOutcome outcome;
    const DataCopyListener none;
    CopyRun run(none, outcome);
    if (!copyAll(from, to, run, clientNumber))
        takeBack(run);
    return outcome;
}

QString CreateClientDatabaseFrom(const DatabaseLocation& from, const DatabaseLocation& to) {
    Database source;
    Database target;
    DataCopyOutcome outcome;
    const DataCopyListener none;
    CopyRun run(none, outcome);
    DataCopyCount count;
    copyClientDatabase(source, target, from, to, run, count);
    return outcome.error;
}
