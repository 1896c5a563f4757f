#include "documents/StockMovement.h"

#include <QSqlError>
#include <QSqlQuery>

#include "app/ProgramState.h"
#include "documents/DocumentSaveSupport.h"
#include "documents/DocumentTypes.h"

int StockDirection(const QString& typeCode, StockEvent event) {
    const QString code = DocumentTypeCode(typeCode);
    int onSave = 0;
    if (code == DocumentType::Invoice || code == DocumentType::BillOfDelivery)
        onSave = -1;
    else if (code == DocumentType::CreditNote)
        onSave = +1;
    switch (event) {
        case StockEvent::Save:
        case StockEvent::AbandonEditing:
            return onSave;
        case StockEvent::OpenForEditing:
        case StockEvent::Delete:
            return -onSave;
    }
    return 0;
}

bool MoveStock(Database& clientDb, const QList<StockLine>& lines, int direction, bool floorAtZero,
               QString* error) {
    if (direction == 0 || lines.isEmpty())
        return true;
    // Prepared once: a document may have hundreds of lines.
    QSqlQuery read(clientDb.connection());
    QSqlQuery write(clientDb.connection());
    auto fail = [error](const QSqlQuery& q) {
        *error = q.lastError().text();
        return false;
    };
    if (!read.prepare(
            QStringLiteral("SELECT Lagerbestand, Verkauft FROM Artikel WHERE ArtikelNr = ?")))
        return fail(read);
    if (!write.prepare(QStringLiteral(
            "UPDATE Artikel SET Lagerbestand = ?, BonusProzent = ? WHERE ArtikelNr = ?")))
        return fail(write);
    for (const StockLine& line : lines) {
        read.addBindValue(line.item);
        if (!read.exec())
            return fail(read);
        // Every line moves its item's stock, whatever the item's own stock flag.
        const bool kept = read.next();
        double stock = kept ? read.value(0).toDouble() + direction * line.quantity : 0;
        const double target = kept ? read.value(1).toDouble() : 0;
        read.finish();
        if (!kept)
            continue;
        if (floorAtZero && stock < 0)
            stock = 0;
        write.addBindValue(stock);
        write.addBindValue(target - stock);
        write.addBindValue(line.item);
        if (!write.exec())
            return fail(write);
    }
    return true;
}

QList<StockLine> StoredStockLines(Database& clientDb, int number, bool* ok) {
    QList<StockLine> lines;
    QSqlQuery q = clientDb.query(
        QStringLiteral("SELECT ArtNr, Menge FROM POSI WHERE DokNr = ? ORDER BY rowid"), {number});
    if (ok)
        *ok = q.isActive();
    while (q.next())
        lines.append({q.value(0).toString(), q.value(1).toDouble()});
    return lines;
}

namespace {

// The stock effect of a stored document at `event`, as one transaction.
bool MoveStoredDocumentStock(Database& clientDb, int number, StockEvent event) {
    if (state().LagerBuchhaltung <= 0)
        return true;
    QString error;
    bool done = false;
    {
        // The write lock is given up before the user is told of a failure.
        Transaction transaction(clientDb);
        if (!transaction.active()) {
            error = clientDb.errorText();
        } else {
            const QString type =
                clientDb.scalar(QStringLiteral("SELECT DokTyp FROM HEAD WHERE DokNr = ?"), {number})
                    .toString();
            bool read = false;
            const QList<StockLine> lines = StoredStockLines(clientDb, number, &read);
            if (!read)
                error = clientDb.errorText();
            else
                done = MoveStock(clientDb, lines, StockDirection(type, event), false, &error) &&
                       CommitOrRollBack(transaction, clientDb, &error);
        }
    }
    if (!done)
        ReportStoreFailure(error);
    return done;
}

}  // namespace

bool GiveBackStockForEditing(Database& clientDb, int number) {
    return MoveStoredDocumentStock(clientDb, number, StockEvent::OpenForEditing);
}

bool ReapplyStockAfterEditing(Database& clientDb, int number) {
    return MoveStoredDocumentStock(clientDb, number, StockEvent::AbandonEditing);
}
