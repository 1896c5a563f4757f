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

// The folder of a data directory's files (grid layouts, import errors, the clients' template
// folders): the folder itself, or for a server this workstation's working copy of the files
// the server keeps (clients/ClientFiles), in the user's local data folder.
QString DataFolder(const QString& dataPath);
QString CurrentDataFolder();

// The name of a client's template folder, "Mand_<n>.tpl", and the client number a folder name
// stands for (any letter case), or -1 when it is none.
QString TemplateFolderName(int clientNumber);
int TemplateFolderNumber(const QString& folderName);

// The template folder of a client: "Mand_<n>.tpl" in the data folder, in the spelling found on
// disk when it exists.
QString TemplateFolder(int clientNumber);

// True when the current client's template folder holds the file name + ".rtf".
bool TemplateExists(const QString& name);
