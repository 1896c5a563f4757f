#pragma once

#include <QString>
#include <QStringList>

#include "store/DatabaseLocation.h"

// Copying a whole data directory between a folder and a PostgreSQL server (or back): the
// client directory and every client's database with all their rows, in stored order, and the
// files that go with them (each client's template folder with its layouts, logo and archive,
// the directory's own files such as grid layouts; on a server in store/FileStore). The target
// must be empty (no directory database there yet). Rows and files are counted on both sides
// after copying.
struct DataCopyOutcome {
    bool copied = false;   // every database arrived with all its rows
    QStringList report;    // one line per database: its name, the rows and the files copied
    QStringList leftOver;  // template folders of the source that belong to no client
    QString error;         // why it stopped, naming the database
    bool complete() const { return copied && leftOver.isEmpty(); }
};

DataCopyOutcome CopyDataDirectory(const QString& from, const QString& to);

// Copies one client of the data directory `from` (a server, or a folder) into the empty folder
// `to` as a data directory of files: the whole client directory with its own files, and the
// client's database and template folder. So a client kept on a server is backed up as files
// that can be opened anywhere or copied back.
DataCopyOutcome CopyClientToFolder(const QString& from, int clientNumber, const QString& to);

// Makes the client database `to` (CreateClientSchema; a server's schema must not exist yet) and
// copies into it the rows of the client database `from`, as a new client gets the rows of the
// empty client database the program ships. Empty when done, else why not, naming the database.
QString CreateClientDatabaseFrom(const DatabaseLocation& from, const DatabaseLocation& to);
