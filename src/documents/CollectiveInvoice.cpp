/*
 * Turns one delivery address's delivery notes for a period into a provisional invoice without
 * writing anything. CollectDeliveredItems runs one joined query over HEAD and POSI, counts each
 * note once and merges lines by item number in the order they first occur. BuildCollectiveInvoice
 * checks both addresses, collects the items, fixes one Pricing from the invoice address and turns
 * each item found in Artikel into a row through invoiceLine. Any item missing from Artikel drops
 * all rows, and only a complete result gets the header fields.
 */
#include "documents/CollectiveInvoice.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/CellText.h"
#include "documents/LineColumns.h"
#include "documents/PostingStatus.h"
#include "masterdata/AddressRecord.h"
#include "masterdata/AddressTakeOver.h"

namespace {

// The entry form's own address take-over puts a blank into some empty fields; the collective
// invoice leaves them empty, as the address holds them.
DocumentAddressBlock blockOf(const AddressRecord& address) {
    DocumentAddressBlock block = AddressBlockFor(address);
    // Only these three fields are cleared when they hold nothing but blanks; the others keep what
    // AddressBlockFor put in.
    for (QString* field : {&block.Firma, &block.Strasse, &block.Land}) {
        if (field->trimmed().isEmpty())
            field->clear();
    }
    return block;
}

DocumentFillAddress invoiceAddressOf(const AddressRecord& address) {
    DocumentFillAddress fill;
    fill.address = blockOf(address);
    fill.Benutzerdefiniert = {address.Benutzerdefiniert1, address.Benutzerdefiniert2,
                              address.Benutzerdefiniert3, address.Benutzerdefiniert4};
    fill.eMail = address.eMail;
    fill.DebiKto = address.DebiKto;
    fill.VPcode = address.VPcode;
    fill.Konditionen = address.Konditionen;
    fill.ABCKunde = address.ABCKunde;
    fill.PositionenRabatt = address.PositionenRabatt;
    return fill;
}

// Reads a column by name through StoredValueText, so a NULL field becomes an empty text and a
// double is written as a quantity.
QString text(const QSqlRecord& record, const char* field) {
    return StoredValueText(record.value(QString::fromUtf8(field)));
}

QString amountText(Amount value) {
    return ExactAmountText(value);
}

// Filled once from the invoice address and shared by every line, so all rows get the same price
// level, sales area and discount.
struct Pricing {
    QString salesArea;
    bool secondPrice = false;
    double discount = 0;
    QString discountText;
};

QStringList invoiceLine(Database& db, const QSqlRecord& item, const CollectedItem& collected,
                        const Pricing& pricing) {
    using namespace LineColumn;
    const QString vatCode = text(item, "MwstCode");
    // Without a matching STSATZ row, or when the query fails, the rate stays "0".
    QString rate = QStringLiteral("0");
    QSqlQuery q = db.query(
        QStringLiteral("SELECT Prozent FROM STSATZ WHERE ID = ? COLLATE UNOCASE"), {vatCode});
    if (q.isActive() && q.next())
        rate = RateText(q.value(0).toDouble());
    // Sales areas A and B get a rate of 0 whatever the item's VAT code.
    if (pricing.salesArea == QLatin1String("A") || pricing.salesArea == QLatin1String("B"))
        rate = QStringLiteral("0");

    double quantity = collected.quantity;
    Amount price = StoredAmount(
        item.value(pricing.secondPrice ? QStringLiteral("VP2") : QStringLiteral("VP1")));
    // Example: a rate of 7.7 gives r = 0.077 and k = 1.077, the factor from net to gross.
    const Amount r = Amount::fromDouble(CellNumber(rate) / 100.0);
    const double k = 1.0 + r.toDouble();
    // The discount is a percentage: quantity 3 at 10.00 with a discount of 5 gives 3 × 10 × 0.95 =
    // 28.50.
    Amount net = Amount::fromDouble(quantity * price.toDouble() * (1.0 - pricing.discount / 100.0));
    if (price.isZero()) {
        // No price: the net unit price that gives back what the delivery notes charged.
        if (quantity == 0)
            quantity = 1;
        // A quantity of 0 was set to 1 just above, so this never divides by zero; example:
        // delivered 21.54, k 1.077 and quantity 2 give 21.54 / 1.077 / 2 = 10.00.
        price = Amount::fromDouble(collected.delivered.toDouble() / k / quantity);
        net = price;
    }
    // Net is rounded to cents before gross is derived from it, and tax is their difference, so
    // Betrag equals the rounded net plus Steuer; example: 28.50 × 1.077 = 30.6945 gives gross
    // 30.69 and tax 2.19.
    net = net.roundCent();
    const Amount gross = Amount::fromDouble(net.toDouble() * k).roundCent();

    QStringList line(Count);
    line[ArtNr] = collected.ArtNr;
    line[Bezeichnung1] = text(item, "BezeichnungD1");
    line[Bezeichnung2] = text(item, "BezeichnungD2");
    line[Bezeichnung3] = text(item, "BezeichnungD3");
    line[MwStProzent] = rate;
    // VP, Einzelpreis and Preis all get the same unit price, the derived one when the item has
    // none.
    line[VP] = amountText(price);
    line[Einzelpreis] = amountText(price);
    line[Menge] = QuantityText(quantity);
    line[Einheit] = text(item, "MengenEinheitD");
    line[UStCode] = vatCode;
    line[Preis] = amountText(price);
    line[Rabatt] = pricing.discountText;
    line[Betrag] = amountText(gross);
    line[Steuer] = amountText(gross - net);
    line[EPohneMwSt] = amountText(StoredAmount(item.value(QStringLiteral("EPaktuell"))));
    line[Ertragskonto] = text(item, "ErtragsKonto");
    line[Kostenstelle] = text(item, "Kostenstelle");
    line[LagerVerbuchung] = text(item, "LagerVerbuchung");
    line[Lagerbestand] = text(item, "Lagerbestand");
    line[Reserviert] = text(item, "Reserviert");
    return line;
}

}  // namespace

QList<CollectedItem> CollectDeliveredItems(Database& db, const QString& deliveryKundenNr,
                                           const QDate& from, const QDate& to, int* deliveryNotes) {
    QList<CollectedItem> items;
    QHash<QString, qsizetype> positions;
    int notes = 0;
    int lastNote = -1;
    QStringList types = StoredTypeSpellings(QStringLiteral("BILLOFDEL"));
    // The query has three placeholders for the type, so fewer spellings are filled up by repeating
    // the first one.
    while (types.size() < 3)
        types.append(types.first());
    // The dates are ISO text, so the comparison is on the column itself.
    QSqlQuery q =
        db.query(QStringLiteral("SELECT h.DokNr, p.ArtNr, p.Menge, p.BetragMitMwSt FROM HEAD h "
                                "LEFT JOIN POSI p ON p.DokNr = h.DokNr "
                                "WHERE h.DokTyp IN (?, ?, ?) AND h.KdNrL = ? COLLATE UNOCASE "
                                "AND h.LiefDat >= ? AND h.LiefDat <= ? "
                                "ORDER BY h.LiefDat, h.DokNr, p.rowid"),
                 {types[0], types[1], types[2], deliveryKundenNr, from.toString(Qt::ISODate),
                  to.toString(Qt::ISODate)});
    // The ORDER BY keeps each note's rows together, so a change of DokNr marks one new note; the
    // LEFT JOIN yields a row with a NULL ArtNr for a note without lines, which is counted and then
    // skipped.
    while (q.isActive() && q.next()) {
        const int note = q.value(0).toInt();
        if (note != lastNote) {
            ++notes;
            lastNote = note;
        }
        if (q.value(1).isNull())
            continue;  // a delivery note without lines
        const QString number = q.value(1).toString();
        const double quantity = q.value(2).toDouble();
        const Amount amount = StoredAmount(q.value(3));
        // Item numbers match without regard to letter case, as the item is looked up.
        const QString key = number.toCaseFolded();
        const auto found = positions.constFind(key);
        if (found == positions.constEnd()) {
            // positions maps the folded number to its index in items, so "ab1" and "AB1" merge
            // into one entry that keeps the first spelling and its place in the order.
            positions.insert(key, items.size());
            items.append({number, quantity, amount});
        } else {
            CollectedItem& item = items[*found];
            item.quantity += quantity;
            item.delivered += amount;
        }
    }
    if (deliveryNotes)
        *deliveryNotes = notes;
    return items;
}

CollectiveInvoiceOutcome BuildCollectiveInvoice(Database& db,
                                                const CollectiveInvoiceRequest& request) {
    CollectiveInvoiceOutcome outcome;
    const std::optional<AddressRecord> invoice = LoadAddressByNumber(db, request.invoiceKundenNr);
    const std::optional<AddressRecord> delivery = LoadAddressByNumber(db, request.deliveryKundenNr);
    if (!invoice || !delivery) {
        outcome.result = CollectiveInvoiceResult::MissingAddress;
        // When both addresses are gone, only the invoice address number is named.
        outcome.missing << (invoice ? request.deliveryKundenNr : request.invoiceKundenNr);
        return outcome;
    }

    int notes = 0;
    const QList<CollectedItem> items =
        CollectDeliveredItems(db, request.deliveryKundenNr, request.from, request.to, &notes);
    // Notes count even without lines, so a period with only empty notes goes on with no items.
    if (notes == 0) {
        outcome.result = CollectiveInvoiceResult::NoDeliveryNotes;
        return outcome;
    }

    Pricing pricing;
    pricing.salesArea = invoice->ABCKunde;
    pricing.secondPrice = invoice->VPcode.trimmed() == QLatin1String("2");
    pricing.discount = CellNumber(invoice->PositionenRabatt);
    pricing.discountText = RateText(pricing.discount);

    DocumentFill& fill = outcome.fill;
    for (const CollectedItem& collected : items) {
        QSqlQuery item = db.query(QStringLiteral("SELECT * FROM Artikel WHERE ArtikelNr = ? "
                                                 "COLLATE UNOCASE"),
                                  {collected.ArtNr});
        // A missing item is noted and the loop goes on, so every missing number is named at once.
        if (!item.isActive() || !item.next()) {
            outcome.missing << collected.ArtNr;
            continue;
        }
        fill.lines.append(invoiceLine(db, item.record(), collected, pricing));
    }
    if (!outcome.missing.isEmpty()) {
        outcome.result = CollectiveInvoiceResult::MissingItems;
        // Rows built for the items that were found are dropped, so no partial invoice is handed
        // on.
        outcome.fill = DocumentFill();
        return outcome;
    }

    fill.templateName = request.templateName;
    fill.invoiceAddress = invoiceAddressOf(*invoice);
    fill.deliveryAddress = blockOf(*delivery);
    fill.LiefDat = TodayText(request.to, state().locale);
    fill.Bemerkung = GetText(Text::DeliveriesServices) + QLatin1Char(' ') +
                     TodayText(request.from, state().locale) + QStringLiteral(" - ") +
                     TodayText(request.to, state().locale);
    return outcome;
}
