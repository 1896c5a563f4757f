/*
 * Builds the inventory report's work table and supplies the per-row rules its window applies.
 * BuildInventory opens a transaction, recreates the temporary table, reads every item from Artikel
 * in item-number order, looks each vendor up in Adressen and inserts one row per item. Any refusal
 * returns -1 before the commit is reached. The need, stock-keeping, vendor-name, highlight and
 * caption helpers are used both while filling rows and by the window.
 */
#include "accounting/InventoryReport.h"

#include <QSqlQuery>

#include "accounting/ReportTable.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ItemStock.h"
#include "store/Schema.h"

namespace {

// Text that is empty or only whitespace becomes a single blank; other text comes back untrimmed,
// so "  A3 " stays "  A3 ".
QString orBlank(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral(" ") : text;
}

// The vendor column for an item's vendor number: " " when the item names none or the
// address does not exist.
QString vendorOf(Database& db, const QString& vendorNumber) {
    if (vendorNumber.trimmed().isEmpty())
        return QStringLiteral(" ");
    // The vendor number is matched against KundenNr case-insensitively through UNOCASE; only the
    // first matching address is used.
    QSqlQuery q = db.query(QStringLiteral("SELECT Name, Vorname, Firma FROM Adressen "
                                          "WHERE KundenNr = ? COLLATE UNOCASE"),
                           {vendorNumber});
    if (!q.next())
        return QStringLiteral(" ");
    // The query yields Name, Vorname, Firma, so the values are passed in the order Firma, Name,
    // Vorname; an address with all three empty ends up as " ".
    return orBlank(
        InventoryVendorName(q.value(2).toString(), q.value(0).toString(), q.value(1).toString()));
}

}  // namespace

double InventoryNeed(double target, double stock) {
    return ShownStockNeed(target, stock);
}

QString InventoryStockKeepingText(const QString& lagerVerbuchung, bool clientKeepsStock) {
    // Trimming lets " 1" count as a kept flag; empty or any other value gives the "no" text.
    const QString flag = lagerVerbuchung.trimmed();
    const bool kept =
        flag == QLatin1String("-1") || flag == QLatin1String("1") || flag == QLatin1String("2");
    return GetText(clientKeepsStock && kept ? Text::Yes : Text::No98);
}

QString InventoryVendorName(const QString& firma, const QString& name, const QString& vorname) {
    if (!firma.trimmed().isEmpty())
        return firma;
    // Firma is returned untrimmed; with no company the blank is always inserted, even when both
    // names are empty.
    return name + QLatin1Char(' ') + vorname;
}

bool InventoryRowHighlighted(bool clientKeepsStock, const QString& lagerbuchh, double stock,
                             double minimum) {
    // The comparison uses the active language's "yes" text, so lagerbuchh must come from
    // InventoryStockKeepingText in the same language; stock 5 with minimum 5 is highlighted.
    return clientKeepsStock && lagerbuchh == GetText(Text::Yes) && stock - minimum <= 0;
}

QColor InventoryHighlightColour() {
    // The colour value 12640511 (&HC0E0FF, blue-green-red order).
    return QColor(0xFF, 0xE0, 0xC0);
}

bool InventoryRowOrderable(const QString& adrNo) {
    return !adrNo.trimmed().isEmpty();
}

QString OrderFrameCaption(const QString& vendorName) {
    return GetText(Text::GenerateOrder) + QLatin1Char(' ') + vendorName;
}

int BuildInventory(Database& clientDb) {
    // Read once so every row of one build uses the same setting.
    const bool keepsStock = ClientKeepsStock();
    Transaction transaction(clientDb);
    if (!transaction.active() || !clientDb.recreateTemporaryTable(Schema::Inventory()))
        return -1;
    QSqlQuery insert = clientDb.prepare(
        QStringLiteral("INSERT INTO Inventory (ArtikelNr, ArtBez, Lagerort, Einheit, "
                       "Lagerbestand, MinBestand, Sollbestand, Bedarf, Lagerbuchh, Lieferant, "
                       "AdrNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));

    QSqlQuery items = clientDb.query(QStringLiteral(
        "SELECT ArtikelNr, BezeichnungD1, MengenEinheitD, Lagerbestand, Reserviert, Verkauft, "
        "Lagerort, LagerVerbuchung, BezeichnungF1 FROM Artikel ORDER BY ArtikelNr COLLATE "
        "UNOCASE"));
    if (!items.isActive())
        return -1;
    int rows = 0;
    while (items.next()) {
        const double stock = items.value(3).toDouble();
        const double target = items.value(5).toDouble();
        const QString vendorNumber = items.value(8).toString();
        const QVariantList values{items.value(0).toString(),
                                  items.value(1).toString(),
                                  orBlank(items.value(6).toString()),
                                  orBlank(items.value(2).toString()),
                                  stock,
                                  items.value(4).toDouble(),
                                  target,
                                  InventoryNeed(target, stock),
                                  InventoryStockKeepingText(items.value(7).toString(), keepsStock),
                                  vendorOf(clientDb, vendorNumber),
                                  orBlank(vendorNumber)};
        // A failed insert returns before commit, so none of the rows written so far are committed.
        if (!clientDb.run(insert, values))
            return -1;
        ++rows;
    }
    // An empty Artikel still commits and returns 0.
    return transaction.commit() ? rows : -1;
}

bool ClearInventory(Database& clientDb) {
    return ClearWorkTable(clientDb, QStringLiteral("Inventory"));
}
