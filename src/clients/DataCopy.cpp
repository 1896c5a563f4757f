#include "clients/DataCopy.h"

#include <QDir>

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
    outcome.report << QStringLiteral("%1 -> %2: %3").arg(source.path(), target.path()).arg(total);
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

// The files a folder keeps beside its databases: templates, layouts, the archive.
QStringList filesOf(const QString& folder) {
    if (DatabaseLocation::isServerUri(folder))
        return {};
    QStringList files;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.suffix().compare(QLatin1String("mdb"), Qt::CaseInsensitive) != 0)
            files << entry.absoluteFilePath();
    return files;
}

}  // namespace

DataCopyOutcome CopyDataDirectory(const QString& from, const QString& to) {
    DataCopyOutcome outcome;
    if (!DatabaseLocation::isServerUri(to) && !QDir().mkpath(to)) {
        outcome.error = to;
        return outcome;
    }
    Database sourceDirectory;
    Database targetDirectory;
    if (!openPair(sourceDirectory, targetDirectory, DirectoryDatabaseLocation(from),
                  DirectoryDatabaseLocation(to), outcome))
        return outcome;
    if (!CreateDirectorySchema(targetDirectory) ||
        !copyTables(sourceDirectory, targetDirectory, Schema::directoryTables(), outcome)) {
        if (outcome.error.isEmpty())
            outcome.error = targetDirectory.errorText();
        return outcome;
    }
    QSqlQuery clients =
        sourceDirectory.query(QStringLiteral("SELECT Nr, DBName FROM Mandat ORDER BY Nr"));
    QStringList databases;
    while (clients.next())
        databases << clients.value(1).toString();
    if (!clients.isActive()) {
        outcome.error = sourceDirectory.errorText();
        return outcome;
    }
    for (const QString& name : std::as_const(databases)) {
        Database source;
        Database target;
        if (!openPair(source, target, ClientDatabaseLocation(from, name),
                      ClientDatabaseLocation(to, name), outcome))
            return outcome;
        if (!CreateClientSchema(target)) {
            outcome.error = target.errorText();
            return outcome;
        }
        if (!copyTables(source, target, Schema::clientTables(), outcome))
            return outcome;
    }
    outcome.copied = true;
    outcome.leftOver = filesOf(from);
    return outcome;
}
