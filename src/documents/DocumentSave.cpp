#include "documents/DocumentSave.h"

#include "core/DocumentChanges.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "documents/DocumentNumber.h"
#include "documents/DocumentSaveLines.h"
#include "documents/DocumentSaveSupport.h"
#include "documents/DocumentTotals.h"
#include "documents/DocumentTypes.h"
#include "documents/StockMovement.h"

namespace {

using Status = DocumentSaveOutcome::Status;

constexpr int kNumberNotNumeric = 2102;
constexpr int kNumberUsed = 1398;
constexpr int kOutOfRange = 161;

DocumentSaveOutcome refuse(int text) {
    DocumentSaveOutcome outcome;
    outcome.status = Status::Refused;
    outcome.messageText = text;
    outcome.message.text = GetText(text);
    return outcome;
}

DocumentSaveOutcome fail(const QString& error) {
    DocumentSaveOutcome outcome;
    outcome.status = Status::Failed;
    outcome.message = StoreFailureMessage(error);
    return outcome;
}

DocumentSaveOutcome saved(int number) {
    DocumentSaveOutcome outcome;
    outcome.status = Status::Saved;
    outcome.number = number;
    return outcome;
}

// The unique index on HEAD.DokNr refused the header: another workstation stored the number
// between our check and our insert.
bool isTakenNumber(const Database& db) {
    return db.fault() == DatabaseFault::Duplicate;
}

enum class Written { Done, NumberTaken, Failed };

// Header, lines and stock of the document, inside the caller's transaction. A stored document
// whose template no longer names a type (its template file was deleted, say) keeps the type it
// is stored with: its type decides its stock, its posting and the analyses, never a file.
Written writeDocument(Database& db, DocumentHeader& header, const LineList& lines, SaveMode mode,
                      int storedNumber, int number, QString* error) {
    if (mode == SaveMode::Existing && header.DokTyp.trimmed().isEmpty()) {
        const std::optional<QString> storedType = ReadStoredDocumentType(db, storedNumber);
        if (!storedType) {
            *error = db.errorText();
            return Written::Failed;
        }
        header.DokTyp = *storedType;
    }
    if (mode == SaveMode::New || storedNumber != number) {
        bool ok = false;
        const bool used = DocumentNumberUsed(db, number, &ok);
        if (!ok) {
            *error = db.errorText();
            return Written::Failed;
        }
        if (used)
            return Written::NumberTaken;
    }

    bool headerWritten = false;
    if (mode == SaveMode::Existing) {
        // The stored lines' stock effect is taken back in the same change that applies the
        // new lines, so the stock always equals what the stored documents say.
        if (!TakeBackStoredStock(db, storedNumber, error))
            return Written::Failed;
        const int changed = UpdateDocumentHeader(db, header, storedNumber, number);
        headerWritten = changed > 0;
        if (changed < 0) {
            *error = db.errorText();
            return isTakenNumber(db) ? Written::NumberTaken : Written::Failed;
        }
        if (!db.exec(QStringLiteral("DELETE FROM POSI WHERE DokNr = ?"), {storedNumber})) {
            *error = db.errorText();
            return Written::Failed;
        }
    }
    // A stored document that another workstation deleted meanwhile is stored again.
    if (!headerWritten && !InsertDocumentHeader(db, header, number)) {
        *error = db.errorText();
        return isTakenNumber(db) ? Written::NumberTaken : Written::Failed;
    }

    if (!InsertDocumentLines(db, number, lines, header.DokTyp, error))
        return Written::Failed;

    if (state().LagerBuchhaltung > 0) {
        QList<StockLine> moves;
        moves.reserve(lines.rows());
        for (int row = 0; row < lines.rows(); ++row)
            moves.append(
                {lines.cell(row, LineColumn::ArtNr), lines.number(row, LineColumn::Menge)});
        if (!MoveStock(db, moves, StockDirection(header.DokTyp, StockEvent::Save), true, error))
            return Written::Failed;
    }
    return Written::Done;
}

}  // namespace

DocumentSaveOutcome DokSpeichern(Database& clientDb, Database& directoryDb, DocumentHeader& header,
                                 const LineList& lines, SaveMode mode,
                                 const DocumentSaveOptions& options) {
    BlankEmptyAddressFields(header);
    int number = 0;
    if (!ParseDocumentNumber(header.DokNr, &number))
        return refuse(kNumberNotNumeric);

    if (header.DokTyp == DocumentType::AddressLabel) {
        // Printed, never kept: a new label only must not take a number that is in use.
        if (mode == SaveMode::New) {
            bool ok = false;
            const bool used = DocumentNumberUsed(clientDb, number, &ok);
            if (!ok)
                return fail(clientDb.errorText());
            if (used)
                return refuse(kNumberUsed);
        }
        return saved(number);
    }
    // The invoice is stored already; its delivery note is only printed from it.
    if (options.deliveryNotePrintout)
        return saved(number);

    header.TotalDok = CalcTotals(lines).total;
    // An amount outside the range would be stored as garbage: nothing is written.
    bool inRange = header.TotalDok.isValid();
    for (int row = 0; inRange && row < lines.rows(); ++row)
        inRange = lines.rowInRange(row);
    if (!inRange)
        return refuse(kOutOfRange);
    const int storedNumber =
        mode == SaveMode::Existing && options.storedNumber > 0 ? options.storedNumber : number;

    QString error;
    Written written = Written::Failed;
    {
        // The write lock is given up before any message is shown.
        Transaction transaction(clientDb);
        if (!transaction.active())
            error = clientDb.errorText();
        else
            written = writeDocument(clientDb, header, lines, mode, storedNumber, number, &error);
        if (written == Written::Done && !CommitOrRollBack(transaction, clientDb, &error))
            written = Written::Failed;
    }
    if (written == Written::NumberTaken)
        return refuse(kNumberUsed);
    if (written == Written::Failed)
        return fail(error);

    DocumentSaveOutcome outcome = saved(number);
    DocumentChanges::notify();
    if (mode == SaveMode::New) {
        outcome.lastNumber = QString::number(number);
        if (!WriteLastDocumentNumber(directoryDb, state().MandNr, outcome.lastNumber))
            outcome.notice = StoreFailureMessage(directoryDb.errorText());
    }
    return outcome;
}

DocumentDeleteOutcome DeleteStoredDocument(Database& clientDb, int number) {
    QString error;
    bool done = false;
    {
        Transaction transaction(clientDb);
        if (!transaction.active()) {
            error = clientDb.errorText();
        } else {
            bool ok = TakeBackStoredStock(clientDb, number, &error);
            if (ok &&
                !(clientDb.exec(QStringLiteral("DELETE FROM HEAD WHERE DokNr = ?"), {number}) &&
                  clientDb.exec(QStringLiteral("DELETE FROM POSI WHERE DokNr = ?"), {number}))) {
                error = clientDb.errorText();
                ok = false;
            }
            done = ok && CommitOrRollBack(transaction, clientDb, &error);
        }
    }
    DocumentDeleteOutcome outcome;
    outcome.deleted = done;
    if (!done)
        outcome.message = StoreFailureMessage(error);
    else
        DocumentChanges::notify();
    return outcome;
}
