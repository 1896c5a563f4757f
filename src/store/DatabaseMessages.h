#pragma once

#include <QString>

#include "store/Database.h"

// Opens a database file and, when that fails, tells the user which file could not be used
// and why (missing, not a database of this program, damaged). Returns whether it is open.
bool OpenDatabaseOrReport(Database& db, const QString& path);
