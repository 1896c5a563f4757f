#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class Database;
class DatabaseLocation;

// The journal of a posting run. A run commits its marks in the client database and appends
// its records to the transaction files; no single step writes both. The journal, written and
// synced before the first record is appended and removed once the marks are committed, names
// every file the run appends to with its length before and after the run, and the documents
// the run marks. A run stopped midway (killed, a power cut) leaves it behind; the next run
// first settles it by the marks: the run's documents marked means the commit happened and its
// records stay; none marked means it did not, and every file is cut back to its length before
// (a file the run created is removed). Anything else is not guessed at: posting is refused
// until someone has looked (see docs/decisions.md, "Posting and the collective invoice").
//
// There is one journal per client database, beside it: every workstation posting for the
// client finds it there whatever its accounting directory, and the marks it is judged by are
// in that file. A database on a server has no folder beside it; there the journal lies in the
// accounting directory, the folder every workstation posting into those files shares, named
// after the database and the client's schema. It is written, settled and removed only while the run
// holds the database's write lock (an active Transaction), so a run never takes another
// workstation's running journal for a left one.

struct JournalFile {
    QString path;
    bool existed = false;
    qint64 sizeBefore = 0;
    qint64 sizeAfter = 0;  // with every record of the run appended
    bool operator==(const JournalFile&) const = default;
};

struct PostingJournal {
    QList<JournalFile> files;
    QList<int> documents;  // marked by the run
    bool operator==(const PostingJournal&) const = default;
};

// "<client database>-posting", beside the database file; for a server's schema
// "<database>_<schema>-posting" in the accounting directory (empty without either).
QString PostingJournalPath(const DatabaseLocation& clientDatabase);

QByteArray PostingJournalBytes(const PostingJournal& journal);
// std::nullopt, with the reason, for anything but a complete journal of this program.
std::optional<PostingJournal> ParsePostingJournal(const QByteArray& bytes, QString* error);
// Written whole or not at all, and synced.
bool WritePostingJournal(const QString& path, const PostingJournal& journal, QString* error);
// Removes the journal a run wrote, once its marks are committed, if the file still holds it
// (waiting for the lock, the run may have let another workstation settle it and write its
// own); true when it is gone. Call while holding the write lock.
bool RemovePostingJournal(const QString& path, const PostingJournal& journal, QString* error);

// Cuts every file back to its length before the run (removing one the run created), last file
// first, each synced. A file that is neither missing nor between its two lengths was changed
// by someone else since and is not touched; false with the reason at the first file that
// cannot be cut back.
bool CutBackFiles(const QList<JournalFile>& files, QString* error);

struct JournalSettlement {
    enum class Result {
        NoJournal,
        Kept,        // the run's marks were committed: its records stay
        RolledBack,  // they were not: every file is as before the run
        Failed,      // unreadable, undecidable or not applicable: the journal stays
    };
    Result result = Result::NoJournal;
    QString detail;  // Failed: the journal and the reason
};

// Finishes or undoes what the journal at `path` describes, then removes it. Call while holding
// the client database's write lock, before any mark of the own run is set.
JournalSettlement SettlePostingJournal(Database& clientDb, const QString& path);

// Tells the accounting program that transactions wait (settings value "TransactionsWaiting").
void SignalTransactionsWaiting();

// The points of a run after which a test stops the program as a crash would.
enum class PostingStep {
    JournalWritten,
    RecordsAppended,  // written, not yet synced
    RecordsSynced,
    BeforeCommit,
    Committed,    // the journal not yet removed
    FilesCutBack  // settling a left journal: the files as before, the journal not yet removed
};
// For tests only: called at each step (the program never sets it).
using PostingStepHook = void (*)(PostingStep step);
void SetPostingStepHook(PostingStepHook hook);
void ReachPostingStep(PostingStep step);
