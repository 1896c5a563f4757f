#pragma once

#include <QString>

#include "core/UserMessage.h"
#include "documents/DocumentHeader.h"
#include "documents/LineList.h"
#include "store/Database.h"

// Saving a document (DokSpeichern) and deleting a stored one.
//
// A save is one change of the client database: the header, all lines and the stock
// movements are written together or not at all (BEGIN IMMEDIATE, so a second workstation
// saving at the same moment waits for us). The number check runs inside that change, and the
// unique index on HEAD.DokNr backs it, so two workstations can never store the same number:
// the later one is refused with message 1398.
//
// The client's last document number (Mandat.LetzteDokumentNr) lives in the directory
// database, a different file, so it cannot join that change. It is written after the client
// database has committed: a failed save never moves it, and a lost update of it (the
// directory database fails right after the commit) only leaves the proposal one number
// behind, which the number check then refuses — the documents themselves stay consistent.

enum class SaveMode {
    New,       // a document not yet stored: it gets its number
    Existing,  // a stored document: its header is rewritten and its lines replaced
};

struct DocumentSaveOptions {
    // Printing the delivery note of a saved invoice: the invoice stays as stored.
    bool deliveryNotePrintout = false;
    // Existing documents: the number the document is stored under, when the number field now
    // holds another one (0: the same as the header's number).
    int storedNumber = 0;
};

struct DocumentSaveOutcome {
    enum class Status {
        Saved,    // stored (or, for an address label or a delivery-note printout, nothing to store)
        Refused,  // the number is not numeric (2102) or already used (1398), or an amount or
                  // quantity is out of range (161); nothing written
        Failed,   // the database refused a step; nothing written (StoreFailureMessage)
    };
    Status status = Status::Failed;
    int messageText = 0;  // the text number of a refusal's message
    UserMessage message;  // what the user is to be told of a refusal or a failure
    // Saved, but the client's last document number could not be written (StoreFailureMessage).
    UserMessage notice;
    int number = 0;  // the document number saved
    // The client's last document number after saving, for the entry form's memory; empty when
    // it did not change (existing documents, address labels, refusals).
    QString lastNumber;

    bool saved() const { return status == Status::Saved; }
};

// Saves the document of the entry form. `header` gets its companies and countries blanked
// where empty and its total (TotalDok) from the lines. The client keeps stock per
// state().LagerBuchhaltung; the client number for the last document number is state().MandNr.
//
// - New documents: a used number is refused with message 1398 and nothing is written;
//   otherwise the last number becomes this number (also when it is lower than before).
// - Existing documents: the header is rewritten (added again when another workstation deleted
//   it meanwhile) and the lines are replaced; in the same transaction the stored lines' stock
//   effect is taken back and the lines as they are now are applied, so saving a stored
//   document any number of times leaves the stock as the stored documents say. A header
//   without a type keeps the stored document's type (the header then carries it).
// - An address label (ADRLABEL) is printed, never kept: nothing is written and the number is
//   not used up, so the last number stays where it was.
// - A delivery-note printout writes nothing.
//
// Invoices and delivery notes take their quantities from stock, credit notes add them; a
// stock that would fall below zero is kept at 0.
DocumentSaveOutcome DokSpeichern(Database& clientDb, Database& directoryDb, DocumentHeader& header,
                                 const LineList& lines, SaveMode mode,
                                 const DocumentSaveOptions& options = {});

// Deletes stored document `number` with its lines, giving its stock effect back while the
// client keeps stock (invoices and delivery notes return their quantities, credit notes take
// them), as one transaction. On failure nothing is changed and the outcome says why.
struct DocumentDeleteOutcome {
    bool deleted = false;
    UserMessage message;  // a failure: StoreFailureMessage with the database's reason
};
DocumentDeleteOutcome DeleteStoredDocument(Database& clientDb, int number);
