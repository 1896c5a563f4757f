#include "accounting/Posting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

#include "accounting/PostingRecords.h"
#include "clients/AccountingData.h"
#include "clients/ClientRecords.h"
#include "clients/CurrentAccountingFile.h"
#include "core/DocumentChanges.h"
#include "core/ProgramState.h"
#include "documents/CellText.h"
#include "documents/DocumentTypes.h"
#include "documents/PostingStatus.h"
#include "platform/FileSync.h"
#include "store/InList.h"

namespace {

struct Candidate {
    PostingDocument document;
    QString transactionFile;  // empty without a current company file
};

const AssignedAccountingFile* fiscalYearOf(const QList<AssignedAccountingFile>& years,
                                           const QDate& date) {
    for (const AssignedAccountingFile& year : years) {
        if (year.from <= date && date <= year.to)
            return &year;
    }
    return nullptr;
}

// Reports progress about two hundred times a run, however long it is.
class ProgressSteps {
public:
    ProgressSteps(const PostingProgress& progress, int total)
        : progress_(progress), total_(total), step_(qMax(1, total / 200)) {}

    void advance() {
        ++done_;
        if (progress_ && (done_ % step_ == 0 || done_ == total_))
            progress_(done_, total_);
    }

    // Documents passed over are not marked: the run is complete all the same.
    void finish() {
        if (progress_ && done_ < total_)
            progress_(total_, total_);
    }

private:
    const PostingProgress& progress_;
    int total_;
    int step_;
    int done_ = 0;
};

// Documents whose head or lines one query reads: two queries for a few hundred documents
// rather than two for each, as a run may take 100,000.
constexpr int kDocumentsPerQuery = 500;

// The invoices and credit notes among `numbers` that are stored and not posted, in the order
// of `numbers`, with their lines in stored order.
QList<PostingDocument> readDocuments(Database& db, const QList<int>& numbers,
                                     ProgressSteps& steps) {
    QList<PostingDocument> documents;
    for (const InListPart& part : InListParts(numbers, kDocumentsPerQuery)) {
        QHash<int, PostingDocument> found;
        QSqlQuery head = db.query(
            QStringLiteral("SELECT DokNr, DokDat, DebiKto, DokTyp, Status, Firma, VornameName, "
                           "EZRefNummer FROM HEAD WHERE DokNr IN (%1)")
                .arg(part.placeholders),
            part.values);
        while (head.isActive() && head.next()) {
            const QString type = DocumentTypeCode(head.value(3).toString());
            if (IsPostedStatus(head.value(4).toString()) ||
                (type != QLatin1String("INVOICE") && type != QLatin1String("CREDNOTE")))
                continue;
            PostingDocument document;
            document.DokNr = head.value(0).toInt();
            document.date = QDate::fromString(head.value(1).toString(), Qt::ISODate);
            document.DebiKto = head.value(2).toString();
            document.creditNote = type == QLatin1String("CREDNOTE");
            document.Firma = head.value(5).toString();
            document.VornameName = head.value(6).toString();
            document.EZRefNummer = head.value(7).toString();
            found.insert(document.DokNr, document);
        }
        head.finish();
        QSqlQuery lines = db.query(
            QStringLiteral("SELECT DokNr, ArtNr, ArtBez1, Menge, Mengeneinheit, BetragMitMwSt, "
                           "ErtragsKonto, Kostenstelle FROM POSI WHERE DokNr IN (%1) "
                           "ORDER BY rowid")
                .arg(part.placeholders),
            part.values);
        while (lines.isActive() && lines.next()) {
            const auto document = found.find(lines.value(0).toInt());
            if (document == found.end())
                continue;
            document->lines.append({lines.value(1).toString(), lines.value(2).toString(),
                                    lines.value(3).toDouble(), lines.value(4).toString(),
                                    StoredAmount(lines.value(5)), lines.value(6).toString(),
                                    lines.value(7).toString()});
        }
        lines.finish();
        for (const QVariant& number : part.values) {
            steps.advance();
            const auto document = found.constFind(number.toInt());
            if (document != found.cend())
                documents.append(*document);
        }
    }
    return documents;
}

// Settles a journal a stopped run left; the caller holds the write lock. False, with the
// outcome set, while posting must not go on.
bool settleLeftJournal(Database& db, const QString& journalPath, PostingOutcome& outcome) {
    const JournalSettlement settlement = SettlePostingJournal(db, journalPath);
    if (settlement.result != JournalSettlement::Result::Failed)
        return true;
    outcome.result = PostingResult::JournalFailed;
    outcome.detail = settlement.detail;
    return false;
}

// After the run's own journal was written, every end goes through settling it: with the marks
// committed the records stay, without them every file is cut back. The marks' transaction
// must be over. Returns the problem when the journal had to be left for the next run.
QString settleOwnJournal(Database& db, const QString& journalPath) {
    Transaction lock(db);
    if (!lock.active())
        return db.errorText() + QStringLiteral("\n") + QDir::toNativeSeparators(journalPath);
    const JournalSettlement settlement = SettlePostingJournal(db, journalPath);
    return settlement.result == JournalSettlement::Result::Failed ? settlement.detail : QString();
}

// Appends each file's records in one write and syncs the file (and the folder of a file the
// write created). False with the file and the reason at the first failure.
bool appendRecords(const QList<JournalFile>& files, const QMap<QString, QByteArray>& records,
                   QString* error) {
    for (const JournalFile& target : files) {
        QFile file(target.path);
        const QByteArray bytes = records.value(target.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
            file.write(bytes) != bytes.size() || !file.flush()) {
            *error =
                QDir::toNativeSeparators(target.path) + QStringLiteral("\n") + file.errorString();
            return false;
        }
    }
    ReachPostingStep(PostingStep::RecordsAppended);
    for (const JournalFile& target : files) {
        if (!SyncFile(target.path, error) ||
            (!target.existed && !SyncParentDirectory(target.path, error)))
            return false;
    }
    ReachPostingStep(PostingStep::RecordsSynced);
    return true;
}

}  // namespace

QString TransactionFilePath(const QString& companyFileName) {
    const QString name = companyFileName.trimmed();
    if (name.size() <= 4)
        return {};
    return AccountingFilePath(name.left(name.size() - 4) + QStringLiteral(".itr"));
}

namespace {

PostingOutcome postDocuments(Database& clientDb, Database& directoryDb, const QList<int>& numbers,
                             const PostingProgress& progress) {
    PostingOutcome outcome;
    const QString journalPath = PostingJournalPath(clientDb.location());
    {
        Transaction lock(clientDb);
        if (!lock.active()) {
            outcome.result = PostingResult::DatabaseFailed;
            outcome.detail = clientDb.errorText();
            return outcome;
        }
        if (!settleLeftJournal(clientDb, journalPath, outcome))
            return outcome;
    }

    const bool writeFiles = !state().currentAccountingFile.trimmed().isEmpty();
    if (writeFiles) {
        // A file cut off or damaged part-way keeps the values read before the fault and
        // defaults for the rest: the clearing account or the credit-note mode may be wrong.
        const QString current = AccountingFilePath(state().currentAccountingFile);
        if (current.isEmpty() || accountingData().completeFile != current) {
            outcome.result = PostingResult::CompanyFileIncomplete;
            outcome.detail = QDir::toNativeSeparators(
                current.isEmpty() ? state().currentAccountingFile.trimmed() : current);
            return outcome;
        }
    }
    const QList<AssignedAccountingFile> years =
        writeFiles ? AssignedAccountingFiles(directoryDb, state().MandNr)
                   : QList<AssignedAccountingFile>();

    ProgressSteps steps(progress, int(numbers.size()) * 2);
    QList<Candidate> candidates;
    bool severalLines = false;
    bool creditNotes = false;
    for (PostingDocument& document : readDocuments(clientDb, numbers, steps)) {
        Candidate candidate{std::move(document), QString()};
        if (writeFiles) {
            const AssignedAccountingFile* year = fiscalYearOf(years, candidate.document.date);
            if (!year) {
                outcome.result = PostingResult::NoFiscalYear;
                outcome.DokNr = candidate.document.DokNr;
                outcome.date = candidate.document.date;
                return outcome;
            }
            candidate.transactionFile = TransactionFilePath(year->fileName);
        }
        severalLines = severalLines || candidate.document.lines.size() > 1;
        creditNotes = creditNotes || candidate.document.creditNote;
        candidates.append(std::move(candidate));
    }

    PostingRules rules;
    if (writeFiles) {
        const AccountingData& accounting = accountingData();
        const int position = accounting.PostingAccountIndex;
        if (severalLines && (position < 1 || position > accounting.Accounts.size())) {
            outcome.result = PostingResult::NoClearingAccount;
            return outcome;
        }
        if (severalLines)
            rules.clearingAccount =
                QLatin1Char(' ') + QString::number(accounting.Accounts[position - 1].number);
        rules.creditNoteMode = accounting.PostingLayout;
        if (creditNotes && rules.creditNoteMode != 0 && rules.creditNoteMode != 1) {
            outcome.result = PostingResult::BadCreditNoteMode;
            outcome.detail = QString::number(rules.creditNoteMode);
            return outcome;
        }
    }

    // Oldest first; documents of one date keep the order they were chosen in.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.document.date < b.document.date; });

    std::optional<Transaction> transaction;
    transaction.emplace(clientDb);
    if (!transaction->active()) {
        outcome.result = PostingResult::DatabaseFailed;
        outcome.detail = clientDb.errorText();
        return outcome;
    }
    // Another workstation's run may have stopped since the journal was settled above.
    if (!settleLeftJournal(clientDb, journalPath, outcome))
        return outcome;
    const QStringList postedWords = PostedStatusWords();
    QMap<QString, QByteArray> records;
    QStringList fileOrder;
    {
        QSqlQuery mark =
            clientDb.prepare(QStringLiteral("UPDATE HEAD SET Status = ? WHERE DokNr = ? "
                                            "AND COALESCE(Status, '') NOT IN (?, ?)"));
        const QString word = PostedStatusWord();
        for (const Candidate& candidate : candidates) {
            steps.advance();
            if (!clientDb.run(mark,
                              {word, candidate.document.DokNr, postedWords[0], postedWords[1]})) {
                outcome.result = PostingResult::DatabaseFailed;
                outcome.detail = clientDb.errorText();
                outcome.posted.clear();
                return outcome;
            }
            if (mark.numRowsAffected() == 0) {
                outcome.skipped.append(candidate.document.DokNr);
                continue;
            }
            outcome.posted.append(candidate.document.DokNr);
            if (!writeFiles)
                continue;
            QByteArray& bytes = records[candidate.transactionFile];
            if (!fileOrder.contains(candidate.transactionFile))
                fileOrder.append(candidate.transactionFile);
            for (const PostingRecord& record : PostingRecordsFor(candidate.document, rules))
                bytes += PostingRecordBytes(record, state().locale);
        }
    }
    steps.finish();

    PostingJournal journal;
    journal.documents = outcome.posted;
    for (const QString& path : fileOrder) {
        const QByteArray& bytes = records.value(path);
        if (bytes.isEmpty())
            continue;
        if (path.isEmpty()) {
            outcome.result = PostingResult::FileFailed;
            outcome.detail = state().accountingDirectory();
            outcome.posted.clear();
            return outcome;
        }
        const QFileInfo info(path);
        const qint64 size = info.exists() ? info.size() : 0;
        journal.files.append({path, info.exists(), size, size + bytes.size()});
    }

    if (!journal.files.isEmpty()) {
        QString error;
        if (!WritePostingJournal(journalPath, journal, &error)) {
            outcome.result = PostingResult::FileFailed;
            outcome.detail = error;
            outcome.posted.clear();
            // A journal renamed into place whose folder could not be synced describes no
            // appended record yet; the next run settles it.
            return outcome;
        }
        ReachPostingStep(PostingStep::JournalWritten);
        if (!appendRecords(journal.files, records, &error)) {
            transaction.reset();  // the marks go first: the journal is judged by them
            outcome.result = PostingResult::FileFailed;
            outcome.detail = error;
            const QString left = settleOwnJournal(clientDb, journalPath);
            if (!left.isEmpty())
                outcome.detail += QStringLiteral("\n\n") + left;
            outcome.posted.clear();
            return outcome;
        }
    }
    ReachPostingStep(PostingStep::BeforeCommit);
    if (!transaction->commit()) {
        outcome.result = PostingResult::DatabaseFailed;
        outcome.detail = clientDb.errorText();
        transaction.reset();
        if (!journal.files.isEmpty()) {
            const QString left = settleOwnJournal(clientDb, journalPath);
            if (!left.isEmpty())
                outcome.detail += QStringLiteral("\n\n") + left;
        }
        outcome.posted.clear();
        return outcome;
    }
    ReachPostingStep(PostingStep::Committed);
    transaction.reset();
    if (!journal.files.isEmpty()) {
        // The marks are committed, so the records stay. Should the journal not go now, the
        // next run settles it the same way.
        Transaction lock(clientDb);
        QString ignored;
        if (lock.active())
            RemovePostingJournal(journalPath, journal, &ignored);
    }
    if (!outcome.posted.isEmpty())
        SignalTransactionsWaiting();
    return outcome;
}

}  // namespace

PostingOutcome PostDocuments(Database& clientDb, Database& directoryDb, const QList<int>& numbers,
                             const PostingProgress& progress) {
    PostingOutcome outcome = postDocuments(clientDb, directoryDb, numbers, progress);
    if (!outcome.posted.isEmpty())
        DocumentChanges::notify();
    return outcome;
}
