#pragma once

#include <QString>

#include "clients/AccountingFileReader.h"
#include "core/UserMessage.h"
#include "store/Database.h"

// Which company file of the accounting program belongs to the current client, and reading
// it into accountingData().

// Sets the program state's current accounting file to the client's assigned file
// (BilanzoFiles) with the latest Bis_Datum, or to the empty text when the client has none,
// and returns it. `directoryDb` is the open directory database "Mand.mdb".
QString DetermineCurrentAccountingFile(Database& directoryDb);
// The same, opening the directory database of the program state itself (empty when it
// cannot be opened).
QString DetermineCurrentAccountingFile();

// The path of a company file in the client's accounting directory, the letter case of the
// name ignored; empty without an accounting directory or file name.
QString AccountingFilePath(const QString& fileName);

struct AccountingFileRead {
    CompanyFileStatus status = CompanyFileStatus::Failed;
    // What the user is to learn of the file, by its name (title 11); empty when nothing.
    UserMessage message;
};

// Reads `fileName` from the client's accounting directory into accountingData(), replacing
// what was there. Without an accounting directory, file name or file, the record is left
// empty without a message. A cut-off or damaged file keeps what could be read and is
// told by name (text 143, or 125 when no account, tax code or cost centre was read);
// a file whose key is impossible is told (text 125) and leaves the record empty. Only a
// file read whole becomes the record's `completeFile`.
AccountingFileRead ReadAccountingFile(const QString& fileName);

// DetermineCurrentAccountingFile() followed by ReadAccountingFile() of that file; returns
// what the user is to learn of it.
UserMessage ReadCurrentAccountingFile();
