#include "documents/ItemLine.h"

#include <QMetaType>
#include <QSqlQuery>

#include "documents/CellText.h"
#include "documents/LineColumns.h"

namespace {

QVariant field(const QSqlRecord& item, const char* name) {
    return item.value(QString::fromUtf8(name));
}

Amount storedAmount(const QVariant& value) {
    return value.isNull() ? Amount() : Amount::fromTicks(value.toLongLong());
}

// A stored value as the line list holds it; empty for an empty field.
QString valueText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::Double)
        return NumberCellText(value.toDouble());
    return value.toString();
}

QString amountText(const QVariant& value) {
    return value.isNull() ? QString() : AmountCellText(storedAmount(value));
}

// A discount may be given unless the item says no; an item without answer allows it, as
// the item window treats it.
bool discountAllowed(const QSqlRecord& item) {
    const QVariant allowed = field(item, "Rabattgewähren");
    return allowed.isNull() || allowed.toString().isEmpty() || allowed.toInt() != 0;
}

}  // namespace

Amount ItemLinePrice(const QSqlRecord& item, const LineContext& context) {
    if (context.isPurchaseOrder())
        return storedAmount(field(item, "EPaktuell"));
    return storedAmount(
        field(item, context.priceLevel.trimmed() == QLatin1String("2") ? "VP2" : "VP1"));
}

QStringList NewItemLine(const QSqlRecord& item, const LineContext& context, Database& db) {
    using namespace LineColumn;
    const QString code = valueText(field(item, "MwstCode"));

    QString rate = QStringLiteral("0");
    QSqlQuery q = db.query(QStringLiteral("SELECT Prozent, Saldosteuersatz FROM STSATZ "
                                          "WHERE ID = ? COLLATE UNOCASE"),
                           {code});
    if (q.isActive() && q.next())
        rate = NumberCellText(q.value(0).toDouble());

    QString account;
    const QString area = context.salesArea;
    if (area == QLatin1String("A")) {
        rate = QStringLiteral("0");
        account = valueText(field(item, "BezeichnungF3"));
    } else if (area == QLatin1String("B")) {
        rate = QStringLiteral("0");
        account = valueText(field(item, "MengenEinheitF"));
    } else if (area == QLatin1String("C")) {
        account = valueText(field(item, "ErtragsKonto"));
    }

    const Amount price = ItemLinePrice(item, context);
    const Amount net = price.roundCent();
    const Amount r = Amount::fromDouble(CellNumber(rate) / 100.0);
    const Amount gross = Amount::fromDouble(net.toDouble() * (1.0 + r.toDouble())).roundCent();

    QStringList line(Count);
    line[ArtNr] = valueText(field(item, "ArtikelNr"));
    line[Bezeichnung1] = valueText(field(item, "BezeichnungD1"));
    line[Bezeichnung2] = valueText(field(item, "BezeichnungD2"));
    line[Bezeichnung3] = valueText(field(item, "BezeichnungD3"));
    line[MwStProzent] = rate;
    line[VP] = AmountCellText(price);
    line[Einzelpreis] = amountText(field(item, context.isPurchaseOrder() ? "EPaktuell" : "VP1"));
    line[Menge] = QStringLiteral("1");
    line[Einheit] = valueText(field(item, "MengenEinheitD"));
    line[UStCode] = code;
    line[Preis] = AmountCellText(price);
    line[Rabatt] = discountAllowed(item) ? context.discount : QStringLiteral("0");
    line[Betrag] = AmountCellText(gross);
    line[Steuer] = AmountCellText(gross - net);
    line[EPohneMwSt] = amountText(field(item, "EPaktuell"));
    line[Ertragskonto] = account;
    line[Kostenstelle] = valueText(field(item, "Kostenstelle"));
    line[LagerVerbuchung] = valueText(field(item, "LagerVerbuchung"));
    line[Lagerbestand] = valueText(field(item, "Lagerbestand"));
    line[Reserviert] = valueText(field(item, "Reserviert"));
    return line;
}
