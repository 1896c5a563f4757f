/*
 * Recomputes an item's stock need from its target in Verkauft and the new stock, and stores it in
 * BonusProzent.
 */
#include "accounting/StockNeedUpdate.h"

#include "masterdata/ItemStock.h"

// A client that keeps no stock, or an unknown item, gives true with nothing changed. finish()
// frees the read before the UPDATE runs.
bool UpdateLagerBedarf(Database& clientDb, const QString& artikelNr, double newStock) {
    if (!ClientKeepsStock())
        return true;
    QSqlQuery q = clientDb.query(
        QStringLiteral("SELECT Verkauft FROM Artikel WHERE ArtikelNr = ? COLLATE UNOCASE"),
        {artikelNr});
    if (!q.isActive())
        return false;
    if (!q.next())
        return true;
    const double target = q.value(0).toDouble();  // Null reads as 0
    q.finish();
    return clientDb.exec(QStringLiteral("UPDATE Artikel SET BonusProzent = ? "
                                        "WHERE ArtikelNr = ? COLLATE UNOCASE"),
                         {StockNeed(target, newStock), artikelNr});
}
