/*
 * Re-prices every line of a document for its invoice address and type. It reads the address's
 * discount once and each item's prices per line. It recomputes each line with CalcSteuer and then
 * the totals with CalcTotals.
 */
#include "documents/Repricing.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/NumberFormat.h"
#include "documents/CellText.h"
#include "documents/ItemLine.h"
#include "documents/LineCalculation.h"

namespace {

// A missing address or a null discount gives the empty text; otherwise the percent is written by
// RateText.
QString addressDiscount(Database& db, const QString& addressNumber) {
    QSqlQuery q = db.query(QStringLiteral("SELECT PositionenRabatt FROM Adressen "
                                          "WHERE KundenNr = ? COLLATE UNOCASE"),
                           {addressNumber});
    if (!q.isActive() || !q.next() || q.value(0).isNull())
        return {};
    return RateText(q.value(0).toDouble());
}

}  // namespace

DocumentTotals AdjustVP(LineList& lines, const LineContext& context, const QString& addressNumber,
                        Database& db) {
    using namespace LineColumn;
    // Read once for all rows, since the address is the same for each line.
    const QString discount = addressDiscount(db, addressNumber);
    for (int row = 0; row < lines.rows(); ++row) {
        QSqlQuery q = db.query(QStringLiteral("SELECT ArtikelNr, EPaktuell, VP1, VP2 FROM Artikel "
                                              "WHERE ArtikelNr = ? COLLATE UNOCASE"),
                               {lines.cell(row, ArtNr)});
        // A line whose item is not found keeps its VP.
        if (q.isActive() && q.next())
            lines.setAmount(row, VP, ItemLinePrice(q.record(), context));
        // The discount is written on every line, found or not; the empty text clears a typed
        // discount.
        lines.setCell(row, Rabatt, discount);
        // Recomputed only after the price and discount are in place; the totals follow once every
        // line is done.
        CalcSteuer(lines, row, context, db);
    }
    return CalcTotals(lines);
}
