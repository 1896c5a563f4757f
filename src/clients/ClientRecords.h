#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "clients/ClientRow.h"
#include "core/UserMessage.h"
#include "store/Database.h"

// The clients of the directory database "Mand.mdb": numbering, the client record, its
// assigned accounting-system files, saving, deleting and making a client current. What the
// user is to be told comes back to the windows (clients/ui/ClientRecordDialogs.h).

// The client record window edits the client's row: its name (at most 40 characters,
// required), address and accounting directory Pfad.
using ClientRecord = ClientRow;

struct AssignedAccountingFile {
    qint64 rowId = 0;  // identifies the row when the same file is assigned twice
    int clientNumber = 0;
    QString fileName;
    QDate from;
    QDate to;
};

// The highest client number plus 1 (an empty table counts as 0).
int NextClientNumber(Database& directoryDb);
// "Mand_" + number + ".mdb".
QString ClientDatabaseName(int clientNumber);
// The settings key that records that a client's base data is loaded ("1 BaseDataEntered").
QString BaseDataSettingKey(int clientNumber);

// The client's row; Nr 0 when there is none.
ClientRecord LoadClientRecord(Database& directoryDb, int clientNumber);

// The client's assigned accounting-system files, ordered by the first day of their year.
QList<AssignedAccountingFile> AssignedAccountingFiles(Database& directoryDb, int clientNumber);

// The accounting-system files ("*.aci", letter case ignored) of a directory, sorted.
QStringList AccountingSystemFiles(const QString& directory);

struct AccountingFileAssignment {
    bool assigned = false;
    // Why not: the client has the file already (181), the file is named as reading it told
    // (ReadAccountingFile), or its fiscal year could not be read (125 with the file).
    UserMessage message;
};

// Assigns a file of the accounting directory to a client: reads it for its fiscal year and
// inserts the row. A file that cannot be read, or that the client has already, is not assigned.
AccountingFileAssignment AssignAccountingFile(Database& directoryDb, int clientNumber,
                                              const QString& chosenFile);
// Removes one assignment.
bool RemoveAccountingFile(Database& directoryDb, qint64 rowId);

enum class ClientRecordMode { New, Edit };

struct SaveClientOutcome {
    bool saved = false;
    // A refusal or failure (nothing saved): its text number, the whole message for the user
    // and how grave it is.
    int textNumber = 0;
    QString message;
    MsgIcon icon = MsgIcon::None;
    // Where the files of an earlier client with the same number were moved, when a new client
    // reuses a deleted client's number (empty otherwise).
    QStringList keptFiles;
    // The field whose entry was refused (the name, the payment data), for the cursor.
    std::optional<ClientColumn> refusedField;
    // The record passed its checks without an accounting-system file, so its accounting
    // directory was cleared.
    bool withoutAccountingFiles = false;
};

// Saves the client record without a message: the name check, the payment data check
// (CheckPaymentData), the accounting directory cleared when no accounting file is assigned, in
// new mode the client database created from "empty.mdb" (on a server a new schema with its
// rows; in a folder a copy of the file, the files of a deleted client with the
// same number kept aside first), the row written, the record becoming the current client, and
// in new mode the default-input values of the client that was the highest-numbered when the
// record was opened.
SaveClientOutcome StoreClientRecord(Database& directoryDb, ClientRecord& record,
                                    ClientRecordMode mode, int highestNumberAtOpening,
                                    int assignedFileCount);

// The refusal of deleting the current client, empty when it may be deleted (after asking):
// client 1 (1207) and a client in use on another workstation are refused.
UserMessage ClientDeletionRefusal(Database& directoryDb);

struct ClientDeletionOutcome {
    bool deleted = false;
    // Not deleted: why (86 with the database's reason). Deleted on a server whose schema could
    // not be set aside: the same message with the server's reason.
    UserMessage message;
};

// Deletes the current client (the caller has asked); client 1 becomes current. The client's
// database file and template folder stay in the data directory; on a server its schema is set
// aside with the files kept there. When the change fails (the directory busy past the timeout,
// a statement or the commit refused), nothing is deleted and the client stays current.
ClientDeletionOutcome DeleteCurrentClientRows(Database& directoryDb);

// Makes a client current (a row chosen in the client list): its row goes into the program
// state, and its current accounting file is determined and read. Returns what the user is to
// learn of that file (ReadAccountingFile).
UserMessage MakeClientCurrent(Database& directoryDb, int clientNumber);

// Closing the client list: stores the current client number in the settings and reads the
// current client's accounting data, returning what the user is to learn of its file. (The
// base-data step follows; see RunBaseDataStep.)
UserMessage StoreCurrentClientAndReadAccounting();
