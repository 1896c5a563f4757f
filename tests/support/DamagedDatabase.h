#pragma once

#include <QString>

// Overwrites the root page of `table` with garbage, as a torn write or a failing disk leaves
// it: the file still opens (its schema is intact), but reading the table fails and
// Database::quickCheck() reports it. False when the table or file could not be found.
bool DamageTable(const QString& databasePath, const QString& table);
