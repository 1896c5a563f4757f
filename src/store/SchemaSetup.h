#pragma once

#include "store/Database.h"

// Creating the tables of a new database file.

// The directory database "Mand.mdb": Mandat, BilanzoFiles, DokVorlagen.
bool CreateDirectorySchema(Database& db);
// A client database: every client table (the work tables are made by their reports).
bool CreateClientSchema(Database& db);
