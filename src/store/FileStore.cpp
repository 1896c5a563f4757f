/*
 * Keeps named files as blobs in the table Dateien of one Database. Each name has a version number
 * that starts at 1 and grows by one with each write. write() and remove() can be given the version
 * the caller last saw. They read the stored version and compare it inside one transaction, so a
 * change made meanwhile by another window or workstation is reported as a conflict instead of
 * being overwritten.
 */
#include "store/FileStore.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSysInfo>

#include "store/Database.h"

namespace {

const QString kTable = QStringLiteral("Dateien");

}  // namespace

// The unique index on Name allows at most one row per file name.
TableDef FileStore::table() {
    return {kTable,
            {{QStringLiteral("Name"), FieldKind::Text, 255},
             {QStringLiteral("Inhalt"), FieldKind::Blob, 0},
             {QStringLiteral("Version"), FieldKind::Int32, 0},
             {QStringLiteral("Geaendert"), FieldKind::Text, 30},
             {QStringLiteral("GeaendertVon"), FieldKind::Text, 120}},
            {{QStringLiteral("Dateien_Name"), {QStringLiteral("Name")}, true}}};
}

QString FileStore::writer() {
    // If both USER and LOGNAME are empty, the result starts with "@".
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user + QLatin1Char('@') + QSysInfo::machineHostName();
}

FileStore::FileStore(Database& db) : db_(db) {}

bool FileStore::ensureTable() {
    return db_.tableExists(kTable) || db_.createTable(table());
}

// A table that is not there means no files yet: this gives an empty list while the connection is
// open, and nothing when it is closed or a query fails.
std::optional<QList<StoredFileInfo>> FileStore::list() {
    QList<StoredFileInfo> files;
    if (!db_.tableExists(kTable))
        return db_.isOpen() ? std::optional(files) : std::nullopt;
    QSqlQuery q = db_.query(
        QStringLiteral("SELECT Name, Version, Geaendert, GeaendertVon FROM Dateien ORDER BY Name"));
    if (!q.isActive())
        return std::nullopt;
    while (q.next())
        files << StoredFileInfo{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(),
                                q.value(3).toString()};
    return files;
}

std::optional<QByteArray> FileStore::read(const QString& name) {
    // Nothing comes back for a missing table, a missing name or a failed query alike.
    if (!db_.tableExists(kTable))
        return std::nullopt;
    QSqlQuery q = db_.query(QStringLiteral("SELECT Inhalt FROM Dateien WHERE Name = ?"), {name});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toByteArray();
}

// Gives -1 when the query fails and 0 when there is no row for the name. The table must already
// exist.
int FileStore::storedVersion(const QString& name) {
    QSqlQuery q = db_.query(QStringLiteral("SELECT Version FROM Dateien WHERE Name = ?"), {name});
    if (!q.isActive())
        return -1;
    return q.next() ? q.value(0).toInt() : 0;
}

FileWriteOutcome FileStore::write(const QString& name, const QByteArray& content,
                                  int expectedVersion) {
    FileWriteOutcome outcome;
    if (!ensureTable())
        return outcome;
    // The version check and the write form one change. If anything below returns early, the
    // Transaction's destructor rolls it back.
    Transaction tx(db_);
    if (!tx.active())
        return outcome;
    const int stored = storedVersion(name);
    if (stored < 0)
        return outcome;
    // A negative expectedVersion skips the check. With expectedVersion 3 and stored version 4, the
    // result is Conflict carrying version 4, and nothing is written.
    if (expectedVersion >= 0 && stored != expectedVersion) {
        outcome.status = FileWriteStatus::Conflict;
        outcome.version = stored;
        return outcome;
    }
    // Name comes last, so that one list binds to both the UPDATE and the INSERT below.
    const QVariantList values{content, stored + 1,
                              QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs), writer(),
                              name};
    // Stored version 0 means there is no row yet, so the first write inserts version 1. Later
    // writes update the row to stored version + 1.
    const bool written =
        stored > 0 ? db_.exec(QStringLiteral("UPDATE Dateien SET Inhalt = ?, Version = ?, "
                                             "Geaendert = ?, GeaendertVon = ? WHERE Name = ?"),
                              values)
                   : db_.exec(QStringLiteral("INSERT INTO Dateien (Inhalt, Version, Geaendert, "
                                             "GeaendertVon, Name) VALUES (?, ?, ?, ?, ?)"),
                              values);
    if (!written || !tx.commit())
        return outcome;
    outcome.status = FileWriteStatus::Written;
    outcome.version = stored + 1;
    return outcome;
}

FileWriteStatus FileStore::remove(const QString& name, int expectedVersion) {
    // A missing table holds nothing to remove, so an open connection counts this as done.
    if (!db_.tableExists(kTable))
        return db_.isOpen() ? FileWriteStatus::Written : FileWriteStatus::Failed;
    Transaction tx(db_);
    if (!tx.active())
        return FileWriteStatus::Failed;
    const int stored = storedVersion(name);
    if (stored < 0)
        return FileWriteStatus::Failed;
    if (expectedVersion >= 0 && stored != expectedVersion)
        return FileWriteStatus::Conflict;
    // A name with no row, with expectedVersion 0 or a negative one, deletes nothing and still
    // gives Written.
    if (!db_.exec(QStringLiteral("DELETE FROM Dateien WHERE Name = ?"), {name}) || !tx.commit())
        return FileWriteStatus::Failed;
    return FileWriteStatus::Written;
}
