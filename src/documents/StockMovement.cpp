/*
 * Moves the stock of Artikel rows for documents. StockDirection gives the sign: invoices and
 * delivery notes take stock out on save, credit notes put it back, other types move nothing, and
 * taking a document back reverses its save. MoveStock applies the sign line by line and also
 * rewrites BonusProzent as Verkauft minus the new stock. The stored-document functions read their
 * lines from POSI.
 */
#include "documents/StockMovement.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/ProgramState.h"
#include "documents/DocumentHeader.h"
#include "documents/DocumentTypes.h"

int StockDirection(const QString& typeCode, StockEvent event) {
    const QString code = DocumentTypeCode(typeCode);
    int onSave = 0;
    if (code == DocumentType::Invoice || code == DocumentType::BillOfDelivery)
        onSave = -1;
    else if (code == DocumentType::CreditNote)
        onSave = +1;
    // For example, an invoice gives -1 on save and +1 on take back; an unknown type gives 0 for
    // both.
    return event == StockEvent::Save ? onSave : -onSave;
}

bool MoveStock(Database& clientDb, const QList<StockLine>& lines, int direction, bool floorAtZero,
               QString* error) {
    // Nothing to move counts as success.
    if (direction == 0 || lines.isEmpty())
        return true;
    // Prepared once: a document may have hundreds of lines.
    auto fail = [error](const QSqlQuery& q) {
        *error = q.lastError().text();
        return false;
    };
    QSqlQuery read = clientDb.prepare(
        QStringLiteral("SELECT Lagerbestand, Verkauft FROM Artikel WHERE ArtikelNr = ?"));
    // A failed preparation reports the driver's error text through `error`.
    if (read.lastError().isValid())
        return fail(read);
    QSqlQuery write = clientDb.prepare(QStringLiteral(
        "UPDATE Artikel SET Lagerbestand = ?, BonusProzent = ? WHERE ArtikelNr = ?"));
    if (write.lastError().isValid())
        return fail(write);
    for (const StockLine& line : lines) {
        // Values are bound by position on each pass, in the order of the placeholders.
        read.addBindValue(line.item);
        if (!read.exec())
            return fail(read);
        // Every line moves its item's stock, whatever the item's own stock flag.
        const bool kept = read.next();
        // For example, stock 10, direction -1 and quantity 3 give 7, and BonusProzent becomes
        // Verkauft minus 7.
        double stock = kept ? read.value(0).toDouble() + direction * line.quantity : 0;
        const double target = kept ? read.value(1).toDouble() : 0;
        // Finishing the read releases its result before the next exec of the same query.
        read.finish();
        // A line whose item is not found is skipped, not treated as an error.
        if (!kept)
            continue;
        // With floorAtZero, stock 2 minus 5 is stored as 0, not -3.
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

bool TakeBackStoredStock(Database& clientDb, int number, QString* error) {
    // With stock keeping off, nothing moves and the call succeeds.
    if (state().LagerBuchhaltung <= 0)
        return true;
    const std::optional<QString> type = ReadStoredDocumentType(clientDb, number);
    if (!type) {
        *error = clientDb.errorText();
        return false;
    }
    // TakeBack is the reverse of the direction used on save.
    const int direction = StockDirection(*type, StockEvent::TakeBack);
    if (direction == 0)
        return true;
    bool read = false;
    const QList<StockLine> lines = StoredStockLines(clientDb, number, &read);
    if (!read) {
        *error = clientDb.errorText();
        return false;
    }
    // No floor here, so taking back may leave a stock below zero.
    return MoveStock(clientDb, lines, direction, false, error);
}

QHash<QString, double> StockGivenBackForEditing(Database& clientDb, int number, bool* ok) {
    QHash<QString, double> givenBack;
    bool read = true;
    // Makes the same choice as TakeBackStoredStock but only adds up, writing nothing. Quantities
    // are summed per item, e.g. two invoice lines of 2 and 3 of one item give +5.
    if (state().LagerBuchhaltung > 0) {
        const std::optional<QString> type = ReadStoredDocumentType(clientDb, number);
        read = type.has_value();
        const int direction = type ? StockDirection(*type, StockEvent::TakeBack) : 0;
        // `read` is false when the type cannot be read, or when reading the lines fails.
        if (direction != 0) {
            for (const StockLine& line : StoredStockLines(clientDb, number, &read))
                givenBack[line.item] += direction * line.quantity;
        }
    }
    if (ok)
        *ok = read;
    return givenBack;
}
