#include "clients/DataCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <optional>

#include "clients/ClientFiles.h"
#include "core/FileNames.h"
#include "store/FileStore.h"

#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/SchemaSetup.h"

namespace {

// Copies the tables of `tables` that `source` holds; false with the reason in `outcome`.
bool copyTables(Database& source, Database& target, const QList<TableDef>& tables,
                DataCopyOutcome& outcome) {
    Transaction tx(target);
    if (!tx.active()) {
        outcome.error = target.errorText();
        return false;
    }
    qint64 total = 0;
    for (const TableDef& table : tables) {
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
    outcome.report
        << QStringLiteral("%1 -> %2: %3 rows").arg(source.path(), target.path()).arg(total);
    return true;
}

// Opens the source database and creates the target. The source is not changed: an older one
// gives the columns it has, the newer ones stay empty as the program reads them.
bool openPair(Database& source, Database& target, const DatabaseLocation& from,
              const DatabaseLocation& to, DataCopyOutcome& outcome) {
    if (!source.open(from)) {
        outcome.error = source.errorText();
        return false;
    }
    if (!target.create(to)) {
        outcome.error = target.errorText();
        return false;
    }
    return true;
}

// Opens the client database `from`, creates `to` with the client tables and copies the rows.
bool copyClientDatabase(Database& source, Database& target, const DatabaseLocation& from,
                        const DatabaseLocation& to, DataCopyOutcome& outcome) {
    if (!openPair(source, target, from, to, outcome))
        return false;
    if (!CreateClientSchema(target)) {
        outcome.error = target.errorText();
        return false;
    }
    return copyTables(source, target, Schema::clientTables(), outcome);
}

// One side's files: those of a folder that `belongs` picks (relative names with "/"), or those
// a server's database keeps (store/FileStore).
struct FileSide {
    QString folder;
    Database* db = nullptr;
    std::function<bool(const QString&)> belongs;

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
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
               file.commit();
    }
    QString displayName() const { return db ? db->path() : folder; }
};

FileSide sideOf(const QString& dataPath, Database& db, const QString& folder,
                const std::function<bool(const QString&)>& belongs) {
    if (DatabaseLocation::isServerUri(dataPath))
        return {QString(), &db, belongs};
    return {folder, nullptr, belongs};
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

// The files that go with the rows just copied, added to their line of the report.
bool copyFilesOf(const FileSide& from, const FileSide& to, DataCopyOutcome& outcome) {
    const qint64 files = copyFiles(from, to, outcome);
    if (files < 0)
        return false;
    outcome.report.last() += QStringLiteral(", %1 files").arg(files);
    return true;
}

// Makes the client directory of `to` (a folder made where missing) with the rows and own files of
// that of `from`.
bool copyDirectory(const QString& from, const QString& to, Database& sourceDirectory,
                   Database& targetDirectory, DataCopyOutcome& outcome) {
    if (!DatabaseLocation::isServerUri(to) && !QDir().mkpath(to)) {
        outcome.error = to;
        return false;
    }
    if (!openPair(sourceDirectory, targetDirectory, DirectoryDatabaseLocation(from),
                  DirectoryDatabaseLocation(to), outcome))
        return false;
    if (!CreateDirectorySchema(targetDirectory) ||
        !copyTables(sourceDirectory, targetDirectory, Schema::directoryTables(), outcome)) {
        if (outcome.error.isEmpty())
            outcome.error = targetDirectory.errorText();
        return false;
    }
    return copyFilesOf(sideOf(from, sourceDirectory, from, IsDirectoryFile),
                       sideOf(to, targetDirectory, to, IsDirectoryFile), outcome);
}

// Copies client `number`, its database `name` and its files, from `from` to `to`.
bool copyClient(const QString& from, const QString& to, int number, const QString& name,
                DataCopyOutcome& outcome) {
    Database source;
    Database target;
    const QString folder = TemplateFolderName(number);
    return copyClientDatabase(source, target, ClientDatabaseLocation(from, name),
                              ClientDatabaseLocation(to, name), outcome) &&
           copyFilesOf(sideOf(from, source, ResolveFileName(from, folder), anyFile),
                       sideOf(to, target, QDir(to).filePath(folder), anyFile), outcome);
}

}  // namespace

DataCopyOutcome CopyDataDirectory(const QString& from, const QString& to) {
    DataCopyOutcome outcome;
    Database sourceDirectory;
    Database targetDirectory;
    if (!copyDirectory(from, to, sourceDirectory, targetDirectory, outcome))
        return outcome;
    QSqlQuery clients =
        sourceDirectory.query(QStringLiteral("SELECT Nr, DBName FROM Mandat ORDER BY Nr"));
    QList<std::pair<int, QString>> databases;
    while (clients.next())
        databases << std::pair(clients.value(0).toInt(), clients.value(1).toString());
    if (!clients.isActive()) {
        outcome.error = sourceDirectory.errorText();
        return outcome;
    }
    QList<int> numbers;
    for (const auto& [number, name] : std::as_const(databases)) {
        numbers << number;
        if (!copyClient(from, to, number, name, outcome))
            return outcome;
    }
    outcome.copied = true;
    outcome.leftOver = foldersOfNoClient(from, numbers);
    return outcome;
}

DataCopyOutcome CopyClientToFolder(const QString& from, int clientNumber, const QString& to) {
    DataCopyOutcome outcome;
    Database sourceDirectory;
    Database targetDirectory;
    if (!copyDirectory(from, to, sourceDirectory, targetDirectory, outcome))
        return outcome;
    const QString name =
        sourceDirectory
            .scalar(QStringLiteral("SELECT DBName FROM Mandat WHERE Nr = ?"), {clientNumber})
            .toString();
    if (name.isEmpty()) {
        outcome.error =
            sourceDirectory.path() + QStringLiteral(": ") + QString::number(clientNumber);
        return outcome;
    }
    // The template folder is there even when the client keeps no file, as in every backup.
    const QString folder = QDir(to).filePath(TemplateFolderName(clientNumber));
    if (!QDir().mkpath(folder)) {
        outcome.error = folder;
        return outcome;
    }
    if (!copyClient(from, to, clientNumber, name, outcome))
        return outcome;
    outcome.copied = true;
    return outcome;
}

QString CreateClientDatabaseFrom(const DatabaseLocation& from, const DatabaseLocation& to) {
    Database source;
    Database target;
    DataCopyOutcome outcome;
    copyClientDatabase(source, target, from, to, outcome);
    return outcome.error;
}
