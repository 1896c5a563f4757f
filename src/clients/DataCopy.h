#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "store/DatabaseLocation.h"

// Copying a whole data directory between a folder and a PostgreSQL server (or back): the
// client directory and every client's database with all their rows, in stored order, and the
// files that go with them (each client's template folder with its layouts, logo and archive,
// the directory's own files such as grid layouts; on a server in store/FileStore). The target
// must hold no data of the program yet (no directory database there). Rows and files are
// counted on both sides after copying. Each database is copied as one transaction; a copy that
// stops (a failure, or the listener said so) takes back what it made, so that the target is
// again without data and the copy can be tried again: a server's new schemas are set aside
// (as a deleted client's), the files and folders it made in a folder are removed.

// How far a copy has come: the steps are the tables and the file sets of every database.
struct DataCopyProgress {
    int done = 0;
    int total = 0;
    int client = 0;  // the client being copied; 0 for the client directory
    QString name;    // the client's name
};

// Asked before each step; false stops the copy there (the database being copied is rolled back).
using DataCopyListener = std::function<bool(const DataCopyProgress&)>;

// What arrived of one database.
struct DataCopyCount {
    int client = 0;  // the client's number; 0 for the client directory
    QString name;    // the client's name
    qint64 rows = 0;
    qint64 files = 0;
};

struct DataCopyOutcome {
    bool copied = false;           // every database arrived with all its rows
    bool cancelled = false;        // the listener stopped it
    bool targetHoldsData = false;  // refused: the target holds a directory database already
    QList<DataCopyCount> counts;   // the directory first, then the clients by number
    QStringList report;            // one line per database: its name, the rows and the files copied
    QStringList leftOver;          // template folders of the source that belong to no client
    QString error;                 // why it stopped, naming the database
    bool complete() const { return copied && leftOver.isEmpty(); }
};

DataCopyOutcome CopyDataDirectory(const QString& from, const QString& to,
                                  const DataCopyListener& listener = {});

// Copies one client of the data directory `from` (a server, or a folder) into the empty folder
// `to` as a data directory of files: the whole client directory with its own files, and the
// client's database and template folder. So a client kept on a server is backed up as files
// that can be opened anywhere or copied back.
DataCopyOutcome CopyClientToFolder(const QString& from, int clientNumber, const QString& to);

// Makes the client database `to` (CreateClientSchema; a server's schema must not exist yet) and
// copies into it the rows of the client database `from`, as a new client gets the rows of the
// empty client database the program ships. Empty when done, else why not, naming the database.
QString CreateClientDatabaseFrom(const DatabaseLocation& from, const DatabaseLocation& to);
