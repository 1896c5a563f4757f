#pragma once

#include "clients/ClientRecords.h"

// The messages and questions around the client records (clients/ClientRecords.h).

// Tells the user what saving a client record brought: that no accounting file is assigned,
// where the files of an earlier client were kept, and why the record was not saved.
void TellSaveClientOutcome(const SaveClientOutcome& outcome);

// Saves the client record (OK of the client record window): StoreClientRecord, then
// TellSaveClientOutcome.
SaveClientOutcome SaveClientRecord(Database& directoryDb, ClientRecord& record,
                                   ClientRecordMode mode, int highestNumberAtOpening,
                                   int assignedFileCount);

// Deletes the current client after asking (1208, OK/Cancel with Cancel the default); a refusal
// (ClientDeletionRefusal) or a failure (DeleteCurrentClientRows) is shown. Returns true when
// the client was deleted.
bool DeleteCurrentClient(Database& directoryDb);
