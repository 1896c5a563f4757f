#pragma once

#include <QString>

#include "store/Database.h"

// Opens a database and, when that fails, tells the user which file or server schema could not
// be used and why (missing, not a database of this program, damaged, unreachable). Returns
// whether it is open.
bool OpenDatabaseOrReport(Database& db, const DatabaseLocation& location);
