#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "store/Schema.h"

class Database;

// The files a database keeps beside its rows when it lives on a server: a client's templates,
// report layouts, logo and PDF archive, the directory's shared files. Each is a row of the
// table Dateien with its name (a relative path with "/"), its content, a version that grows
// with every change, when and by whom it was last written. A data directory of files keeps
// them as files of its folders instead (clients/ClientFiles brings the two together).
struct StoredFileInfo {
    QString name;
    int version = 0;
    QString modified;  // UTC, ISO 8601
    QString modifiedBy;
};

// What a write did. Conflict: the stored version was not the one expected (another
// workstation wrote the file meanwhile); nothing was changed.
enum class FileWriteStatus { Written, Conflict, Failed };

struct FileWriteOutcome {
    FileWriteStatus status = FileWriteStatus::Failed;
    int version = 0;  // the file's version after writing
};

class FileStore {
public:
    // The table, made on first use in a database that lacks it.
    static TableDef table();
    // Who writes: the user's login and the workstation's name.
    static QString writer();

    explicit FileStore(Database& db);

    // Every file without its content, by name; nothing when the table cannot be read
    // (db.errorText()). A database without the table holds no files.
    std::optional<QList<StoredFileInfo>> list();
    // A file's content; nothing when it is not there or cannot be read.
    std::optional<QByteArray> read(const QString& name);
    // Stores `content` under `name`. `expectedVersion`: the version the writer last read (0 for
    // a file it believes new), or -1 to write whatever is stored.
    FileWriteOutcome write(const QString& name, const QByteArray& content,
                           int expectedVersion = -1);
    // Removes a file; `expectedVersion` as for write(). A file that is not there is removed.
    FileWriteStatus remove(const QString& name, int expectedVersion = -1);

private:
    bool ensureTable();
    // The stored version of `name` inside the running transaction: 0 when it is not there,
    // -1 when it cannot be read.
    int storedVersion(const QString& name);

    Database& db_;
};
