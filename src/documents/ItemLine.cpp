/*
 * Builds the text cells of a new document line from an item record and the line context. It picks
 * the price by order kind and price level, and looks up the VAT rate of the item's code in STSATZ.
 * Sales areas A and B then zero that rate and choose the revenue account. Net, gross and VAT
 * follow from the cent-rounded price. Every cell is text, written in the formats the line list
 * reads back.
 */
#include "documents/ItemLine.h"

#include <QMetaType>
#include <QSqlQuery>

#include "core/NumberFormat.h"
#include "documents/CellText.h"
#include "documents/LineColumns.h"

namespace {

// Field names are passed as UTF-8 literals; "Rabattgewähren" contains a non-ASCII letter.
QVariant field(const QSqlRecord& item, const char* name) {
    return item.value(QString::fromUtf8(name));
}

QString amountText(const QVariant& value) {
    // A null stored value gives an empty cell rather than a zero amount.
    return value.isNull() ? QString() : ExactAmountText(StoredAmount(value));
}

// A discount may be given unless the item says no; an item without answer allows it, as
// the item window treats it.
bool discountAllowed(const QSqlRecord& item) {
    const QVariant allowed = field(item, "Rabattgewähren");
    // Null or empty allows a discount; otherwise any nonzero integer allows it. A non-numeric text
    // converts to 0 and forbids it.
    return allowed.isNull() || allowed.toString().isEmpty() || allowed.toInt() != 0;
}

}  // namespace

Amount ItemLinePrice(const QSqlRecord& item, const LineContext& context) {
    // Purchase orders are priced at EPaktuell. Otherwise price level "2" (blanks ignored) picks
    // VP2, and anything else picks VP1.
    if (context.isPurchaseOrder())
        return StoredAmount(field(item, "EPaktuell"));
    return StoredAmount(
        field(item, context.priceLevel.trimmed() == QLatin1String("2") ? "VP2" : "VP1"));
}

QStringList NewItemLine(const QSqlRecord& item, const LineContext& context, Database& db) {
    using namespace LineColumn;
    const QString code = StoredValueText(field(item, "MwstCode"));

    // Stays "0" when the code is not in STSATZ or the query fails. The ID is compared with the
    // UNOCASE collation.
    QString rate = QStringLiteral("0");
    QSqlQuery q = db.query(QStringLiteral("SELECT Prozent, Saldosteuersatz FROM STSATZ "
                                          "WHERE ID = ? COLLATE UNOCASE"),
                           {code});
    if (q.isActive() && q.next())
        rate = RateText(q.value(0).toDouble());

    QString account;
    const QString area = context.salesArea;
    // Areas A and B zero the rate and take the account from other item fields. C keeps the rate
    // and uses ErtragsKonto, and any other area leaves the account empty.
    if (area == QLatin1String("A")) {
        rate = QStringLiteral("0");
        account = StoredValueText(field(item, "BezeichnungF3"));
    } else if (area == QLatin1String("B")) {
        rate = QStringLiteral("0");
        account = StoredValueText(field(item, "MengenEinheitF"));
    } else if (area == QLatin1String("C")) {
        account = StoredValueText(field(item, "ErtragsKonto"));
    }

    const Amount price = ItemLinePrice(item, context);
    const Amount net = price.roundCent();
    const Amount r = Amount::fromDouble(CellNumber(rate) / 100.0);
    // Gross is computed through doubles and rounded to cents. For example, price 10.00 at rate 8
    // gives r 0.08 and gross 10.80.
    const Amount gross = Amount::fromDouble(net.toDouble() * (1.0 + r.toDouble())).roundCent();

    // Creates Count empty cells; columns not set below stay empty.
    QStringList line(Count);
    line[ArtNr] = StoredValueText(field(item, "ArtikelNr"));
    line[Bezeichnung1] = StoredValueText(field(item, "BezeichnungD1"));
    line[Bezeichnung2] = StoredValueText(field(item, "BezeichnungD2"));
    line[Bezeichnung3] = StoredValueText(field(item, "BezeichnungD3"));
    line[MwStProzent] = rate;
    line[VP] = ExactAmountText(price);
    // Shows the stored VP1 or EPaktuell. At price level "2", VP and Preis carry VP2 while this
    // cell still shows VP1.
    line[Einzelpreis] = amountText(field(item, context.isPurchaseOrder() ? "EPaktuell" : "VP1"));
    line[Menge] = QStringLiteral("1");
    line[Einheit] = StoredValueText(field(item, "MengenEinheitD"));
    line[UStCode] = code;
    line[Preis] = ExactAmountText(price);
    line[Rabatt] = discountAllowed(item) ? context.discount : QStringLiteral("0");
    line[Betrag] = ExactAmountText(gross);
    // VAT is the difference, so Betrag minus Steuer equals the rounded net exactly; in the
    // example, 10.80 - 10.00 = 0.80.
    line[Steuer] = ExactAmountText(gross - net);
    line[EPohneMwSt] = amountText(field(item, "EPaktuell"));
    line[Ertragskonto] = account;
    line[Kostenstelle] = StoredValueText(field(item, "Kostenstelle"));
    line[LagerVerbuchung] = StoredValueText(field(item, "LagerVerbuchung"));
    line[Lagerbestand] = StoredValueText(field(item, "Lagerbestand"));
    line[Reserviert] = StoredValueText(field(item, "Reserviert"));
    return line;
}
