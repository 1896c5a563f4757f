/*
 * Recomputes one document line in place: the discounted net unit price, the gross unit price, the
 * line amount and the VAT contained in it. The sales area picks the rate and the revenue account.
 * Accounts come from the item's Artikel row, and at home the rate is read fresh from STSATZ. The
 * line's own MwSt. % cell is used unchanged only when the sales area is none of A, B or C.
 */
#include "documents/LineCalculation.h"

#include <QSqlQuery>

#include "core/NumberFormat.h"
#include "documents/CellText.h"

namespace {

// The item's revenue accounts for the three sales areas, each read from the Artikel column named
// beside it.
struct ItemAccounts {
    QString domestic;  // ErtragsKonto
    QString eu;        // BezeichnungF3
    QString exports;   // MengenEinheitF
};

// A failed query or an unknown item number leaves all three texts empty, and CalcSteuer then
// writes that empty text into Ertragskonto.
ItemAccounts itemAccounts(Database& db, const QString& artikelNr) {
    ItemAccounts accounts;
    QSqlQuery q = db.query(QStringLiteral("SELECT MwstCode, ErtragsKonto, BezeichnungF3, "
                                          "MengenEinheitF FROM Artikel "
                                          "WHERE ArtikelNr = ? COLLATE UNOCASE"),
                           {artikelNr});
    if (q.isActive() && q.next()) {
        accounts.domestic = q.value(1).toString();
        accounts.eu = q.value(2).toString();
        accounts.exports = q.value(3).toString();
    }
    return accounts;
}

}  // namespace

void CalcSteuer(LineList& lines, int row, const LineContext& context, Database& db) {
    using namespace LineColumn;
    // A row outside the list is left alone, so callers may pass any index.
    if (row < 0 || row >= lines.rows())
        return;
    const double quantity = lines.number(row, Menge);
    const double price = lines.number(row, VP);
    const double discount = lines.number(row, Rabatt);

    // The net unit price stays a real number for the gross price; the cell shows it.
    const double net = price * (1.0 - discount / 100.0);
    lines.setAmount(row, Einzelpreis, Amount::fromDouble(net));

    // Starts from the rate held in the line's own cell, e.g. 8.1 becomes 0.081; the sales area
    // below may replace it.
    Amount rate = Amount::fromDouble(lines.number(row, MwStProzent) / 100.0);
    const QString area = context.salesArea;
    // Areas A and B get no VAT and the EU or export account. C re-reads the rate of the line's VAT
    // code, so an outdated percent in the cell is overwritten. Any other area keeps the cell's
    // rate and account.
    if (area == QLatin1String("A") || area == QLatin1String("B") || area == QLatin1String("C")) {
        const ItemAccounts accounts = itemAccounts(db, lines.cell(row, ArtNr));
        if (area == QLatin1String("A") || area == QLatin1String("B")) {
            rate = Amount();
            lines.setCell(row, MwStProzent, QStringLiteral("0"));
            lines.setCell(row, Ertragskonto,
                          area == QLatin1String("A") ? accounts.eu : accounts.exports);
        } else {
            QSqlQuery q = db.query(QStringLiteral("SELECT Prozent, Saldosteuersatz FROM STSATZ "
                                                  "WHERE ID = ? COLLATE UNOCASE"),
                                   {lines.cell(row, UStCode)});
            if (q.isActive() && q.next()) {
                const double percent = q.value(0).toDouble();
                lines.setCell(row, MwStProzent, RateText(percent));
                rate = Amount::fromDouble(percent / 100.0);
            } else {
                lines.setCell(row, MwStProzent, QStringLiteral("0"));
                rate = Amount();
            }
            lines.setCell(row, Ertragskonto, accounts.domestic);
        }
    }

    // Worked example: net 100 at rate 0.081 gives factor 1.081 and gross 108.10; quantity 3 gives
    // 324.30, and the VAT is 324.30 × 0.081 / 1.081 = 24.30.
    const double factor = 1.0 + rate.toDouble();
    const Amount gross = Amount::fromDouble(net * factor);
    lines.setAmount(row, Preis, gross);

    Amount lineAmount = gross.times(quantity);
    // Rounding to 0.05 happens before the VAT is taken out, so the VAT follows the rounded line
    // amount.
    if (context.roundToFive)
        lineAmount = lineAmount.roundFive();
    // The VAT is extracted from the gross amount as amount × rate / (1 + rate), not added on top.
    const Amount vat = Amount::fromDouble((lineAmount * rate).toDouble() / factor);
    lines.setAmount(row, Betrag, lineAmount);
    lines.setAmount(row, Steuer, vat);
}
