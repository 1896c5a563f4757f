#include "accounting/Posting.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

#include "accounting/PostingRecords.h"
#include "clients/AccountingData.h"
#include "clients/ClientRecords.h"
#include "clients/CurrentAccountingFile.h"
#include "core/ProgramState.h"
#include "documents/CellText.h"
#include "documents/DocumentTypes.h"
#include "documents/PostingStatus.h"
#include "platform/SettingsStore.h"

namespace {

struct Candidate {
    PostingDocument document;
    QString transactionFile;  // empty without a current company file
};

std::optional<Candidate> loadCandidate(Database& db, int number) {
    QSqlQuery head = db.query(
        QStringLiteral("SELECT DokNr, DokDat, DebiKto, DokTyp, Status, Firma, VornameName, "
                       "EZRefNummer FROM HEAD WHERE DokNr = ?"),
        {number});
    if (!head.isActive() || !head.next() || IsPostedStatus(head.value(4).toString()))
        return std::nullopt;
    const QString type = DocumentTypeCode(head.value(3).toString());
    if (type != QLatin1String("INVOICE") && type != QLatin1String("CREDNOTE"))
        return std::nullopt;
    Candidate candidate;
    PostingDocument& document = candidate.document;
    document.DokNr = number;
    document.date = QDate::fromString(head.value(1).toString(), Qt::ISODate);
    document.DebiKto = head.value(2).toString();
    document.creditNote = type == QLatin1String("CREDNOTE");
    document.Firma = head.value(5).toString();
    document.VornameName = head.value(6).toString();
    document.EZRefNummer = head.value(7).toString();

    QSqlQuery lines = db.query(
        QStringLiteral("SELECT ArtNr, ArtBez1, Menge, Mengeneinheit, BetragMitMwSt, "
                       "ErtragsKonto, Kostenstelle FROM POSI WHERE DokNr = ? ORDER BY rowid"),
        {number});
    while (lines.isActive() && lines.next()) {
        document.lines.append({lines.value(0).toString(), lines.value(1).toString(),
                               lines.value(2).toDouble(), lines.value(3).toString(),
                               StoredAmount(lines.value(4)), lines.value(5).toString(),
                               lines.value(6).toString()});
    }
    return candidate;
}

const AssignedAccountingFile* fiscalYearOf(const QList<AssignedAccountingFile>& years,
                                           const QDate& date) {
    for (const AssignedAccountingFile& year : years) {
        if (year.from <= date && date <= year.to)
            return &year;
    }
    return nullptr;
}

// A file appended to, and how long it was before.
struct Appended {
    QString path;
    bool existed = false;
    qint64 size = 0;
};

void cutBack(const QList<Appended>& files) {
    for (const Appended& file : files) {
        if (file.existed)
            QFile::resize(file.path, file.size);
        else
            QFile::remove(file.path);
    }
}

// Appends `bytes` in one write; the file joins `touched` before anything is written to it.
bool append(const QString& path, const QByteArray& bytes, QList<Appended>& touched,
            QString* error) {
    const QFileInfo info(path);
    touched.append({path, info.exists(), info.exists() ? info.size() : 0});
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        *error = path + QStringLiteral("\n") + file.errorString();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        *error = path + QStringLiteral("\n") + file.errorString();
        return false;
    }
    return true;
}

}  // namespace

QString TransactionFilePath(const QString& companyFileName) {
    const QString name = companyFileName.trimmed();
    if (name.size() <= 4)
        return {};
    return AccountingFilePath(name.left(name.size() - 4) + QStringLiteral(".itr"));
}

PostingOutcome PostDocuments(Database& clientDb, Database& directoryDb, const QList<int>& numbers) {
    PostingOutcome outcome;
    const bool writeFiles = !state().currentAccountingFile.trimmed().isEmpty();
    const QList<AssignedAccountingFile> years =
        writeFiles ? AssignedAccountingFiles(directoryDb, state().MandNr)
                   : QList<AssignedAccountingFile>();

    QList<Candidate> candidates;
    bool severalLines = false;
    bool creditNotes = false;
    for (int number : numbers) {
        std::optional<Candidate> candidate = loadCandidate(clientDb, number);
        if (!candidate)
            continue;
        if (writeFiles) {
            const AssignedAccountingFile* year = fiscalYearOf(years, candidate->document.date);
            if (!year) {
                outcome.result = PostingResult::NoFiscalYear;
                outcome.DokNr = number;
                outcome.date = candidate->document.date;
                return outcome;
            }
            candidate->transactionFile = TransactionFilePath(year->fileName);
        }
        severalLines = severalLines || candidate->document.lines.size() > 1;
        creditNotes = creditNotes || candidate->document.creditNote;
        candidates.append(*candidate);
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

    Transaction transaction(clientDb);
    if (!transaction.active()) {
        outcome.result = PostingResult::DatabaseFailed;
        outcome.detail = clientDb.errorText();
        return outcome;
    }
    const QStringList postedWords = PostedStatusWords();
    QMap<QString, QByteArray> files;
    QStringList fileOrder;
    for (const Candidate& candidate : candidates) {
        QSqlQuery mark = clientDb.query(
            QStringLiteral("UPDATE HEAD SET Status = ? WHERE DokNr = ? "
                           "AND IFNULL(Status, '') NOT IN (?, ?)"),
            {PostedStatusWord(), candidate.document.DokNr, postedWords[0], postedWords[1]});
        if (!mark.isActive()) {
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
        QByteArray& bytes = files[candidate.transactionFile];
        if (!fileOrder.contains(candidate.transactionFile))
            fileOrder.append(candidate.transactionFile);
        for (const PostingRecord& record : PostingRecordsFor(candidate.document, rules))
            bytes += PostingRecordBytes(record, state().locale);
    }

    QList<Appended> touched;
    for (const QString& path : fileOrder) {
        const QByteArray& bytes = files.value(path);
        if (bytes.isEmpty())
            continue;
        QString error;
        if (path.isEmpty() || !append(path, bytes, touched, &error)) {
            cutBack(touched);
            outcome.result = PostingResult::FileFailed;
            outcome.detail = path.isEmpty() ? state().accountingDirectory() : error;
            outcome.posted.clear();
            return outcome;
        }
    }
    if (!transaction.commit()) {
        cutBack(touched);
        outcome.result = PostingResult::DatabaseFailed;
        outcome.detail = clientDb.errorText();
        outcome.posted.clear();
        return outcome;
    }
    if (!outcome.posted.isEmpty())
        SaveSetting(QString::fromLatin1(kAppInvoice), QStringLiteral("Broadcast"),
                    QStringLiteral("TransactionsWaiting"), QStringLiteral("Yes"));
    return outcome;
}
