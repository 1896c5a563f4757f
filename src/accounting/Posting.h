#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "accounting/PostingJournal.h"
#include "store/Database.h"

// Posting invoices and credit notes: marking them posted in HEAD.Status and appending their
// records (PostingRecords.h) to the transaction file of the company file whose fiscal year
// holds each document's date. Without a current company file the documents are only marked.
//
// The marks and the files never disagree, also when the program is stopped at any point:
// every record is built before anything is changed; the marks are set in one transaction,
// each only on a document that is not yet posted in either language (a document another
// workstation posted meanwhile changes no row and is skipped); then the run's journal
// (PostingJournal.h) is written and synced, the records are appended to each file in one
// write and synced, and the marks are committed; last the journal is removed and the
// accounting program told that transactions are waiting. A failed write or commit rolls the
// marks back and cuts every file back to its length before. Each run first settles a journal
// that a stopped run left, and refuses to post while that cannot be done.

enum class PostingResult {
    Posted,             // also when every document was skipped
    NoFiscalYear,       // no company file's fiscal year holds a document's date (3109)
    NoClearingAccount,  // the clearing position lies outside the chart
    BadCreditNoteMode,  // the company file gives a credit-note mode other than 0 or 1
    DatabaseFailed,     // nothing marked, nothing written
    FileFailed,         // nothing marked, every file as before
    // The current company file was not read to its end without a fault (or another file was
    // read since): its clearing account and credit-note mode cannot be trusted.
    CompanyFileIncomplete,
    // A journal left by a stopped run cannot be read, decided or applied (JournalSettlement).
    JournalFailed,
};

struct PostingOutcome {
    PostingResult result = PostingResult::Posted;
    QList<int> posted;   // document numbers marked now
    QList<int> skipped;  // posted by another workstation since the list was read
    // NoFiscalYear: the document; FileFailed: the file and the reason; DatabaseFailed: the
    // engine's text; CompanyFileIncomplete: the company file; JournalFailed: the journal and
    // the reason. A failed undo after a failed write or commit adds the journal left behind.
    int DokNr = 0;
    QDate date;
    QString detail;
};

// The transaction file of a company file: its name without the last four characters and
// ".itr", as it exists in the accounting directory whatever its letter case.
QString TransactionFilePath(const QString& companyFileName);

// How far a run is: `done` of `total` steps (reading the documents, then marking them).
using PostingProgress = std::function<void(int done, int total)>;

// Posts the documents `numbers` (in this order; posted ones and other types than invoices and
// credit notes are passed over) of the client database. The client's company files and their
// fiscal years are read from the directory database; the current company file, the
// accounting directory and the posting rules come from the program state and
// accountingData(), which must hold the current company file read whole.
PostingOutcome PostDocuments(Database& clientDb, Database& directoryDb, const QList<int>& numbers,
                             const PostingProgress& progress = {});
