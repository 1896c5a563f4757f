#pragma once

#include <QString>

#include "store/Database.h"

// Brings a client database up to the current structure: its tables gain the columns added
// after it was made (HEAD.RechnungNr, the invoice a payment reminder reminds of). A current
// database is left untouched. Returns false (with clientDb.errorText()) when it failed.
bool UpgradeClientDatabase(Database& clientDb);

// The same for the client database at `location`; one that is not there is left to the callers
// that report missing databases. False with the reason in `error` when it failed.
bool UpgradeClientDatabaseAt(const DatabaseLocation& location, QString* error = nullptr);
