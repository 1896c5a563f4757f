/*
 * Writes a posting run's journal as JSON, reads it back strictly, and settles a journal that a
 * stopped run left by counting how many of its documents are marked in HEAD. PostingJournalBytes
 * and ParsePostingJournal form a pair: RemovePostingJournal compares the file with the run's own
 * bytes so that it removes only that journal. SettlePostingJournal reads and parses the journal,
 * counts the marks with countMarks, then either keeps the records or cuts the files back with
 * CutBackFiles, and removes the journal file only after that. ReachPostingStep calls a test hook,
 * held in one file-scope pointer, at each step.
 */
#include "accounting/PostingJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

#include "core/ProgramState.h"
#include "documents/PostingStatus.h"
#include "platform/FileSync.h"
#include "platform/SettingsStore.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/InList.h"

namespace {

// ParsePostingJournal refuses any document whose format text or version differs, so a journal of
// another version ends as Failed and is never settled.
const QString kFormat = QStringLiteral("Bilanzo Invoice posting journal");
constexpr int kVersion = 1;
// A run of 100,000 documents writes about 1 MB; anything much larger is no journal of ours.
constexpr qint64 kMaxJournalSize = 64 * 1024 * 1024;
// Documents whose marks one query reads.
constexpr int kMarksPerQuery = 500;

// Shared by SetPostingStepHook and ReachPostingStep; while it is null, reaching a step does
// nothing.
PostingStepHook stepHook = nullptr;

// Stores the reason only when the caller gave a place for it, and returns false every time, so
// callers can write `return fail(...)` or use it as the right side of `||`.
bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

// A whole number of a JSON value that a double holds exactly.
std::optional<qint64> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 9.0e15 lies below 2^53, so every whole double up to it is exact and fits a qint64: 12.0
    // gives 12, while 12.5, NaN and 1e16 give nothing.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 9.0e15)
        return std::nullopt;
    return qint64(number);
}

// toObject() of a non-object is an empty object, so the lookups are harmless before the isObject
// check.
std::optional<JournalFile> parseFile(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    const std::optional<qint64> before = wholeNumber(object.value(QStringLiteral("sizeBefore")));
    const std::optional<qint64> after = wholeNumber(object.value(QStringLiteral("sizeAfter")));
    const QJsonValue path = object.value(QStringLiteral("path"));
    const QJsonValue existed = object.value(QStringLiteral("existed"));
    // The rules are: a non-empty path, a boolean existed, and 0 <= sizeBefore <= sizeAfter. A file
    // the run created must start at 0, so {existed: false, sizeBefore: 10} is refused.
    if (!value.isObject() || !path.isString() || path.toString().isEmpty() || !existed.isBool() ||
        !before || !after || *before < 0 || *after < *before || (!existed.toBool() && *before != 0))
        return std::nullopt;
    return JournalFile{path.toString(), existed.toBool(), *before, *after};
}

struct Marks {
    int marked = 0;
    int unmarked = 0;
};

// How many of the documents are marked posted now, and how many are stored unmarked.
std::optional<Marks> countMarks(Database& db, const QList<int>& documents, QString* error) {
    Marks marks;
    // Each query asks about at most 500 documents. A document without a HEAD row counts on neither
    // side, so marked + unmarked can be less than the number of documents.
    for (const InListPart& part : InListParts(documents, kMarksPerQuery)) {
        QSqlQuery query = db.query(
            QStringLiteral("SELECT Status FROM HEAD WHERE DokNr IN (%1)").arg(part.placeholders),
            part.values);
        while (query.isActive() && query.next())
            ++(IsPostedStatus(query.value(0).toString()) ? marks.marked : marks.unmarked);
        // A query that fails yields no rows, so the error is caught after the loop, not inside it.
        if (!query.isActive()) {
            fail(error, db.errorText());
            return std::nullopt;
        }
    }
    return marks;
}

JournalSettlement failed(const QString& path, const QString& reason) {
    // The detail is the native path, a line feed and the reason, the layout that
    // JournalSettlement::detail holds for Failed.
    return {JournalSettlement::Result::Failed,
            QDir::toNativeSeparators(path) + QStringLiteral("\n") + reason};
}

}  // namespace

// For a database file "C:/data/client.db" the journal is "C:/data/client.db-posting". An empty
// result makes WritePostingJournal refuse, and SettlePostingJournal report NoJournal.
QString PostingJournalPath(const DatabaseLocation& clientDatabase) {
    if (clientDatabase.isFile()) {
        return clientDatabase.path().isEmpty() ? QString()
                                               : clientDatabase.path() + QStringLiteral("-posting");
    }
    const QString folder = state().accountingDirectory();
    return folder.isEmpty()
               ? QString()
               : QDir(folder).filePath(clientDatabase.database() + QLatin1Char('_') +
                                       clientDatabase.schema() + QStringLiteral("-posting"));
}

QByteArray PostingJournalBytes(const PostingJournal& journal) {
    QJsonArray files;
    for (const JournalFile& file : journal.files) {
        // The sizes go out as doubles because JSON numbers are doubles; wholeNumber reads them
        // back exactly up to 9e15.
        files.append(QJsonObject{{QStringLiteral("path"), file.path},
                                 {QStringLiteral("existed"), file.existed},
                                 {QStringLiteral("sizeBefore"), double(file.sizeBefore)},
                                 {QStringLiteral("sizeAfter"), double(file.sizeAfter)}});
    }
    QJsonArray documents;
    for (int number : journal.documents)
        documents.append(number);
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), kVersion},
                           {QStringLiteral("files"), files},
                           {QStringLiteral("documents"), documents}};
    // The same journal always gives the same bytes (object keys are sorted), and
    // RemovePostingJournal relies on this to recognise the run's own file.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<PostingJournal> ParsePostingJournal(const QByteArray& bytes, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (document.isNull()) {
        fail(error, parseError.errorString());
        return std::nullopt;
    }
    // A document whose top level is an array gives an empty object here, so it fails the format
    // check.
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat ||
        root.value(QStringLiteral("version")).toInt() != kVersion) {
        fail(error, QStringLiteral("not a posting journal of this version"));
        return std::nullopt;
    }
    PostingJournal journal;
    const QJsonValue files = root.value(QStringLiteral("files"));
    const QJsonValue documents = root.value(QStringLiteral("documents"));
    // A journal with no files or no documents is refused, so every journal that gets settled has
    // marks to count and files to keep or cut.
    if (!files.isArray() || !documents.isArray() || files.toArray().isEmpty() ||
        documents.toArray().isEmpty()) {
        fail(error, QStringLiteral("no files or no documents"));
        return std::nullopt;
    }
    for (const QJsonValue& value : files.toArray()) {
        const std::optional<JournalFile> file = parseFile(value);
        if (!file) {
            fail(error, QStringLiteral("a file entry is incomplete"));
            return std::nullopt;
        }
        journal.files.append(*file);
    }
    for (const QJsonValue& value : documents.toArray()) {
        const std::optional<qint64> number = wholeNumber(value);
        // The value is read as a 64-bit whole number and then checked to fit an int, so 3e9 is
        // refused rather than wrapped.
        if (!number || *number < INT_MIN || *number > INT_MAX) {
            fail(error, QStringLiteral("a document number is not a number"));
            return std::nullopt;
        }
        journal.documents.append(int(*number));
    }
    return journal;
}

bool WritePostingJournal(const QString& path, const PostingJournal& journal, QString* error) {
    if (path.isEmpty())
        return fail(error, QStringLiteral("no client database file"));
    return WriteFileDurably(path, PostingJournalBytes(journal), error);
}

// A file that cannot be opened and does not exist counts as removed. A file with other content
// belongs to a run that settled this journal and wrote its own, so it is left in place and false
// is returned.
bool RemovePostingJournal(const QString& path, const PostingJournal& journal, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return !QFileInfo::exists(path) || fail(error, file.errorString());
    const QByteArray bytes = file.read(kMaxJournalSize);
    file.close();
    if (bytes != PostingJournalBytes(journal))
        return fail(error, QStringLiteral("replaced by another posting run's journal"));
    return RemoveFileDurably(path, error);
}

bool CutBackFiles(const QList<JournalFile>& files, QString* error) {
    // Files are taken in reverse order, so the last file appended to is cut back first.
    for (auto file = files.crbegin(); file != files.crend(); ++file) {
        const QFileInfo info(file->path);
        if (!info.exists()) {
            // A file the run created that is gone already has nothing left to undo; one that
            // existed before and is now missing cannot be restored.
            if (file->existed)
                return fail(error, QDir::toNativeSeparators(file->path) +
                                       QStringLiteral("\nremoved since the posting run"));
            continue;
        }
        const qint64 size = info.size();
        // With sizeBefore 1000 and sizeAfter 1300, a file of 1150 bytes (partly appended) is cut
        // to 1000, while 1400 or 900 is refused untouched.
        if (size < file->sizeBefore || size > file->sizeAfter) {
            return fail(error, QDir::toNativeSeparators(file->path) +
                                   QStringLiteral("\nchanged since the posting run: %1 bytes, "
                                                  "%2 before it and %3 after it")
                                       .arg(size)
                                       .arg(file->sizeBefore)
                                       .arg(file->sizeAfter));
        }
        // A file that is already at its old length is not written. A file the run created is
        // removed, whatever length within the range it has.
        const bool cut = file->existed
                             ? size == file->sizeBefore ||
                                   TruncateFileDurably(file->path, file->sizeBefore, error)
                             : RemoveFileDurably(file->path, error);
        // The loop stops at the first failure, and the files already cut stay cut. A retry finds
        // them at sizeBefore (or gone, if created) and passes over them, so settling again is
        // harmless.
        if (!cut)
            return false;
    }
    return true;
}

JournalSettlement SettlePostingJournal(Database& clientDb, const QString& path) {
    // Without a path or a file there is nothing to settle, and the default result is NoJournal.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(path, file.errorString());
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxJournalSize)
        return failed(path, QStringLiteral("too large for a posting journal"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(path, file.errorString());
    file.close();
    QString reason;
    const std::optional<PostingJournal> journal = ParsePostingJournal(bytes, &reason);
    if (!journal)
        return failed(path, reason);
    const std::optional<Marks> marks = countMarks(clientDb, journal->documents, &reason);
    if (!marks)
        return failed(path, reason);

    JournalSettlement settlement;
    // Every row that was found is marked: the commit happened. The signal is sent again because
    // the run may have stopped before sending it.
    if (marks->marked > 0 && marks->unmarked == 0) {
        // The run ended after its commit; only telling the accounting program may be missing.
        settlement.result = JournalSettlement::Result::Kept;
        SignalTransactionsWaiting();
    } else if (marks->marked == 0 && marks->unmarked > 0) {
        if (!CutBackFiles(journal->files, &reason))
            return failed(path, reason);
        ReachPostingStep(PostingStep::FilesCutBack);
        settlement.result = JournalSettlement::Result::RolledBack;
    } else {
        return failed(path, QStringLiteral("of the run's %1 documents %2 are marked posted and "
                                           "%3 stored unmarked")
                                .arg(journal->documents.size())
                                .arg(marks->marked)
                                .arg(marks->unmarked));
    }
    // The journal goes only after its outcome is applied. If removal fails, a later settle repeats
    // the same decision: signalling again, or finding the files already cut back.
    if (!RemoveFileDurably(path, &reason))
        return failed(path, reason);
    return settlement;
}

// The value is written under the invoice program's settings key, where the accounting program
// reads it.
void SignalTransactionsWaiting() {
    SaveSetting(QString::fromLatin1(kAppInvoice), QStringLiteral("Broadcast"),
                QStringLiteral("TransactionsWaiting"), QStringLiteral("Yes"));
}

void SetPostingStepHook(PostingStepHook hook) {
    stepHook = hook;
}

void ReachPostingStep(PostingStep step) {
    if (stepHook)
        stepHook(step);
}
