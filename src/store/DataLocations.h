#pragma once

#include <QString>

#include "store/DatabaseLocation.h"

// The databases of a data directory. A data directory is a folder (the directory database
// Mand.mdb and a file per client, Mand_<n>.mdb) or a PostgreSQL server named by its URI (the
// schema "directory" and a schema per client, "mand_<n>").
DatabaseLocation DirectoryDatabaseLocation(const QString& dataPath);
// `databaseName` is the client's file name as its row stores it ("Mand_1.mdb").
DatabaseLocation ClientDatabaseLocation(const QString& dataPath, const QString& databaseName);

// Those of the program state: its data directory and its current client.
DatabaseLocation CurrentDirectoryDatabase();
DatabaseLocation CurrentClientDatabase();
