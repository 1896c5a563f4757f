#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "store/Database.h"

// Posting invoices and credit notes: marking them posted in HEAD.Status and appending their
// records (PostingRecords.h) to the transaction file of the company file whose fiscal year
// holds each document's date. Without a current company file the documents are only marked.
//
// The marks and the files never disagree: every record is built before anything is changed;
// the marks are set in one transaction, each only on a document that is not yet posted in
// either language (a document another workstation posted meanwhile changes no row and is
// skipped); each file's size is noted before its records are appended in one write; a failed
// write cuts every file back to its noted size and rolls the marks back, and so does a failed
// commit. Only then is the accounting program told that transactions are waiting.

enum class PostingResult {
    Posted,             // also when every document was skipped
    NoFiscalYear,       // no company file's fiscal year holds a document's date (3109)
    NoClearingAccount,  // the clearing position lies outside the chart
    BadCreditNoteMode,  // the company file gives a credit-note mode other than 0 or 1
    DatabaseFailed,     // nothing marked, nothing written
    FileFailed,         // nothing marked, every file as before
};

struct PostingOutcome {
    PostingResult result = PostingResult::Posted;
    QList<int> posted;   // document numbers marked now
    QList<int> skipped;  // posted by another workstation since the list was read
    // NoFiscalYear: the document; FileFailed: the file; DatabaseFailed: the engine's text.
    int DokNr = 0;
    QDate date;
    QString detail;
};

// The transaction file of a company file: its name without the last four characters and
// ".itr", as it exists in the accounting directory whatever its letter case.
QString TransactionFilePath(const QString& companyFileName);

// Posts the documents `numbers` (in this order; posted ones and other types than invoices and
// credit notes are passed over) of the client database. The client's company files and their
// fiscal years are read from the directory database; the current company file, the
// accounting directory and the posting rules come from the program state and
// accountingData().
PostingOutcome PostDocuments(Database& clientDb, Database& directoryDb, const QList<int>& numbers);
