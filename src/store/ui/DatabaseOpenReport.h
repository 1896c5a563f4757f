#pragma once

#include "store/Database.h"

// Opens a database and, when that fails, tells the user which file or server schema could not
// be used and why (DatabaseOpenFailure). Returns whether it is open.
bool OpenDatabaseOrReport(Database& db, const DatabaseLocation& location);
