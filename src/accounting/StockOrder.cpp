/*
 * Builds a restocking purchase order for one vendor from the client's item table. BuildStockOrder
 * takes the vendor's header from StockOrderHeaderFor and reads the vendor's line discount. It then
 * selects the vendor's items by the chosen condition and turns each item still short of its target
 * into a row of LineColumn texts through orderLine, which also looks up the item's VAT rate.
 * DocumentFillForOrder copies header and rows unchanged into the form the entry window takes.
 */
#include "accounting/StockOrder.h"

#include <QMetaType>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/Amount.h"
#include "core/NumberFormat.h"
#include "documents/CellText.h"
#include "documents/LineColumns.h"
#include "masterdata/AddressRecord.h"

namespace {

// The VAT code is matched case-insensitively; an unknown code gives the rate text "0", so the line
// is still built, without tax.
QString vatRateText(Database& db, const QString& code) {
    QSqlQuery q =
        db.query(QStringLiteral("SELECT Prozent FROM STSATZ WHERE ID = ? COLLATE UNOCASE"), {code});
    return q.next() ? RateText(q.value(0).toDouble()) : QStringLiteral("0");
}

QStringList orderLine(Database& db, const QSqlRecord& item, double discount) {
    using namespace LineColumn;
    const auto field = [&item](const char* name) { return item.value(QString::fromUtf8(name)); };

    // The quantity ordered is the target (Verkauft) less stock on hand; BuildStockOrder passes
    // only items where this is above 0.
    const double quantity = field("Verkauft").toDouble() - field("Lagerbestand").toDouble();
    const QString code = StoredValueText(field("MwstCode"));
    const QString rate = vatRateText(db, code);
    // The rate is read back from its own text, so the tax is computed from the rate exactly as the
    // row shows it.
    const Amount r = Amount::fromDouble(CellNumber(rate) / 100.0);
    const Amount price = StoredAmount(field("EPaktuell"));
    // Net and gross are each rounded to cents and Steuer is their difference, so Betrag less
    // Steuer gives the rounded net. Example: 10 units at 5.00 with discount 10 give net 45.00; at
    // rate 8 the gross is 48.60 and the tax 3.60.
    const Amount net =
        Amount::fromDouble(quantity * price.toDouble() * (1.0 - discount / 100.0)).roundCent();
    const Amount gross = Amount::fromDouble(net.toDouble() * (1.0 + r.toDouble())).roundCent();

    QStringList line(Count);
    line[ArtNr] = StoredValueText(field("ArtikelNr"));
    line[Bezeichnung1] = StoredValueText(field("BezeichnungD1"));
    line[Bezeichnung2] = StoredValueText(field("BezeichnungD2"));
    line[Bezeichnung3] = StoredValueText(field("BezeichnungD3"));
    line[MwStProzent] = rate;
    // The purchase price fills every price column alike; the discount is kept apart in Rabatt and
    // only reduces the net.
    line[VP] = ExactAmountText(price);
    line[Einzelpreis] = ExactAmountText(price);
    line[Menge] = QuantityText(quantity);
    line[Einheit] = StoredValueText(field("MengenEinheitD"));
    line[UStCode] = code;
    line[Preis] = ExactAmountText(price);
    line[Rabatt] = RateText(discount);
    line[Betrag] = ExactAmountText(gross);
    line[Steuer] = ExactAmountText(gross - net);
    line[EPohneMwSt] = ExactAmountText(price);
    line[Ertragskonto] = StoredValueText(field("ErtragsKonto"));
    line[Kostenstelle] = StoredValueText(field("Kostenstelle"));
    line[LagerVerbuchung] = StoredValueText(field("LagerVerbuchung"));
    // Stock and minimum travel with the row, because the stock warnings judge a document line from
    // these cells alone.
    line[Lagerbestand] = StoredValueText(field("Lagerbestand"));
    line[Reserviert] = StoredValueText(field("Reserviert"));
    return line;
}

}  // namespace

StockOrderHeader StockOrderHeaderFor(Database& clientDb, const QString& vendorNumber) {
    StockOrderHeader header;
    const std::optional<AddressRecord> vendor = LoadAddressByNumber(clientDb, vendorNumber);
    if (!vendor)
        return header;
    header.vendorFound = true;
    header.address = AddressBlockFor(*vendor);
    header.Benutzerdefiniert = {vendor->Benutzerdefiniert1, vendor->Benutzerdefiniert2,
                                vendor->Benutzerdefiniert3, vendor->Benutzerdefiniert4};
    header.eMail = vendor->eMail;
    header.DebiKto = vendor->DebiKto;
    header.VPcode = vendor->VPcode;
    header.Konditionen = vendor->Konditionen;
    return header;
}

StockOrder BuildStockOrder(Database& clientDb, const QString& vendorNumber,
                           StockOrderChoice choice) {
    StockOrder order;
    order.header = StockOrderHeaderFor(clientDb, vendorNumber);

    const double discount = clientDb
                                .scalar(QStringLiteral("SELECT PositionenRabatt FROM Adressen "
                                                       "WHERE KundenNr = ? COLLATE UNOCASE"),
                                        {vendorNumber})
                                .toDouble();  // an empty discount or a missing vendor reads as 0

    // The first choice compares stock with Reserviert, the second uses the stored need
    // BonusProzent. The condition is one of two fixed texts; only the vendor number is bound as a
    // value.
    const QString condition = choice == StockOrderChoice::AtOrBelowMinimum
                                  ? QStringLiteral("Lagerbestand <= Reserviert")
                                  : QStringLiteral("BonusProzent > 0");
    // An item belongs to the vendor whose number is in its BezeichnungF1. Sorting by item number
    // sets the order of the lines.
    QSqlQuery items =
        clientDb.query(QStringLiteral("SELECT * FROM Artikel "
                                      "WHERE BezeichnungF1 = ? COLLATE UNOCASE AND ") +
                           condition + QStringLiteral(" ORDER BY ArtikelNr COLLATE UNOCASE"),
                       {vendorNumber});
    while (items.next()) {
        const QSqlRecord item = items.record();
        // Either condition can admit an item already at its target, for example stock 5,
        // Reserviert 5 and Verkauft 5. An item whose quantity would be 0 or less is skipped.
        if (item.value(QStringLiteral("Verkauft")).toDouble() -
                item.value(QStringLiteral("Lagerbestand")).toDouble() <=
            0)
            continue;
        order.lines.append(orderLine(clientDb, item, discount));
    }
    return order;
}

DocumentFill DocumentFillForOrder(const StockOrder& order, const QString& templateName) {
    DocumentFill fill;
    fill.templateName = templateName;
    fill.invoiceAddress = order.header;
    fill.lines = order.lines;
    return fill;
}
