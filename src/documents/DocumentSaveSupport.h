#pragma once

#include <QString>

#include "core/UserMessage.h"
#include "store/Database.h"

// Commits a change; when the commit itself fails (the disk is full, another workstation holds
// the file too long) the change is rolled back so the connection is not left inside it, and
// `error` gets the commit's reason.
bool CommitOrRollBack(Transaction& transaction, Database& db, QString* error);

// The message that a change of the documents or the stock was not made, with the database's
// reason (message 86, title 11).
UserMessage StoreFailureMessage(const QString& databaseError);
