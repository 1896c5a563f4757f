/*
 * Inserts a document's lines into POSI using two statements that are prepared once and re-executed
 * for each row. One looks up the item's EPmix for the margin, and the other inserts the row with
 * positional binds.
 */
#include "documents/DocumentSaveLines.h"

#include <QSqlError>
#include <QSqlQuery>

#include "documents/CellText.h"

using namespace LineColumn;

bool InsertDocumentLines(Database& clientDb, int number, const LineList& lines,
                         const QString& typeCode, QString* error) {
    // With no lines nothing is prepared, so an empty document cannot fail here.
    if (lines.rows() == 0)
        return true;
    // Copies the query's last error into error and returns false, which stops the loop at the
    // first failing step.
    auto fail = [error](const QSqlQuery& q) {
        *error = q.lastError().text();
        return false;
    };
    QSqlQuery cost =
        clientDb.prepare(QStringLiteral("SELECT EPmix FROM Artikel WHERE ArtikelNr = ?"));
    if (cost.lastError().isValid())
        return fail(cost);
    QSqlQuery insert = clientDb.prepare(QStringLiteral(
        "INSERT INTO POSI (DokNr, ArtNr, ArtBez1, ArtBez2, ArtBez3, MwSTProzent, o_anz, VP, "
        "Menge, Mengeneinheit, MwStCode, Preis, Rabatt, BetragMitMwSt, MWStBtrg, EP, Marge, "
        "ErtragsKonto, Kostenstelle, Buchungstyp) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    if (insert.lastError().isValid())
        return fail(insert);
    // Amounts are bound as their integer tick count, so no floating conversion happens on the way
    // into the table.
    auto ticks = [](Amount value) { return QVariant(qlonglong(value.ticks())); };

    for (int row = 0; row < lines.rows(); ++row) {
        const QString item = lines.cell(row, ArtNr);
        const Amount purchasePrice = lines.amount(row, EPohneMwSt);
        cost.addBindValue(item);
        if (!cost.exec())
            return fail(cost);
        // An item without an Artikel row gives a zero amount. finish releases the SELECT's result
        // before the next row executes it again.
        Amount margin = cost.next() ? Amount::fromTicks(cost.value(0).toLongLong()) : Amount();
        cost.finish();
        // A zero EPmix falls back to the line's purchase price; a null EPmix converts to 0 and
        // falls back as well.
        if (margin.isZero())
            margin = purchasePrice;

        // The order must match the INSERT's column list: twenty values for twenty placeholders.
        const QVariantList values{
            number,
            item,
            lines.cell(row, Bezeichnung1),
            lines.cell(row, Bezeichnung2),
            lines.cell(row, Bezeichnung3),
            lines.number(row, MwStProzent),
            ticks(lines.amount(row, VP)),
            ticks(lines.amount(row, Einzelpreis)),
            lines.number(row, Menge),
            lines.cell(row, Einheit),
            lines.cell(row, UStCode),
            ticks(lines.amount(row, Preis)),
            lines.number(row, Rabatt),
            ticks(lines.amount(row, Betrag).roundCent()),
            ticks(lines.amount(row, Steuer).roundCent()),
            ticks(purchasePrice),
            ticks(margin),
            lines.cell(row, Ertragskonto),
            lines.cell(row, Kostenstelle),
            typeCode,
        };
        for (const QVariant& value : values)
            insert.addBindValue(value);
        if (!insert.exec())
            return fail(insert);
    }
    return true;
}
