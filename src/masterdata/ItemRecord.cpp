/*
 * Maps Artikel rows to ItemRecord texts and back: loading converts each stored column by its kind
 * (text, whole number, quantity, amount in ticks, discount flag), and StoredItemValues converts
 * the texts back in ItemFieldNames order for saving. Amounts are kept as integer ticks through
 * Amount so typed digits round-trip exactly, while quantities travel as doubles. Loading by number
 * takes the lowest rowid among the rows whose number matches without regard to case; loading by
 * rowid reads that one row.
 */
#include "masterdata/ItemRecord.h"

#include <QSqlRecord>

#include <cmath>
#include <limits>

#include "core/Amount.h"
#include "core/NumberFormat.h"
#include "core/NumberText.h"

namespace {

// Whole-number fields: an empty or blank text is Null, anything else its leading number. A
// number the int column cannot hold (or no finite number at all) is stored as Null as well,
// as a refused amount is: rounding it to int would store another number.
QVariant storedWholeNumber(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    const double value = ToNumber(text);
    // The negated comparison also catches NaN, which fails every comparison, and infinities; 3e9
    // gives Null rather than a different int.
    if (!(std::fabs(value) <= std::numeric_limits<int>::max()))
        return {};
    // Within range the value is rounded to the nearest whole number, so "2.6" stores 3.
    return qRound(value);
}

QString wholeNumberText(const QVariant& stored) {
    if (stored.isNull())
        return {};
    // The stored integer is shown without a decimal part, so -1 shows "-1".
    return QString::number(stored.toLongLong());
}

QVariant storedText(const QString& text) {
    // Only the empty string becomes Null; a single blank is stored as text, which keeps the blank
    // that marks "none".
    return text.isEmpty() ? QVariant() : QVariant(text);
}

ItemRecord recordFromQuery(const QSqlQuery& query) {
    const QSqlRecord row = query.record();
    // Fields are read by name, so the query's column order, including the extra rowid column, does
    // not matter.
    auto value = [&row](const char* field) { return row.value(QString::fromUtf8(field)); };
    auto text = [&value](const char* field) { return value(field).toString(); };
    ItemRecord r;
    r.ArtikelNr = text("ArtikelNr");
    r.BezeichnungD1 = text("BezeichnungD1");
    r.BezeichnungD2 = text("BezeichnungD2");
    r.BezeichnungD3 = text("BezeichnungD3");
    r.MengenEinheitD = text("MengenEinheitD");
    r.Lagerort = text("Lagerort");
    r.BezeichnungF1 = text("BezeichnungF1");
    r.BezeichnungF2 = text("BezeichnungF2");
    r.LagerVerbuchung = wholeNumberText(value("LagerVerbuchung"));
    r.Lagerbestand = ItemQuantityText(value("Lagerbestand"));
    r.Reserviert = ItemQuantityText(value("Reserviert"));
    r.Verkauft = ItemQuantityText(value("Verkauft"));
    r.BonusProzent = ItemQuantityText(value("BonusProzent"));
    r.EPaktuell = ItemAmountText(value("EPaktuell"));
    r.EPmix = ItemAmountText(value("EPmix"));
    r.VP1 = ItemAmountText(value("VP1"));
    r.VP2 = ItemAmountText(value("VP2"));
    // Any non-zero stored flag reads as "-1", so a stored 1 shows "-1"; Null stays empty, which
    // PrepareItemForWindow later turns into "-1".
    r.Rabattgewaehren =
        value("Rabattgewähren").isNull()
            ? QString()
            : (value("Rabattgewähren").toInt() != 0 ? QStringLiteral("-1") : QStringLiteral("0"));
    r.MwstCode = text("MwstCode");
    r.ErtragsKonto = text("ErtragsKonto");
    r.BezeichnungF3 = text("BezeichnungF3");
    r.MengenEinheitF = text("MengenEinheitF");
    r.Kostenstelle = wholeNumberText(value("Kostenstelle"));
    return r;
}

}  // namespace

const QStringList& ItemFieldNames() {
    // The order must stay aligned entry for entry with StoredItemValues; Rabattgewähren is built
    // from UTF-8 text.
    static const QStringList names{QStringLiteral("ArtikelNr"),
                                   QStringLiteral("BezeichnungD1"),
                                   QStringLiteral("BezeichnungD2"),
                                   QStringLiteral("BezeichnungD3"),
                                   QStringLiteral("Lagerort"),
                                   QStringLiteral("LagerVerbuchung"),
                                   QStringLiteral("MengenEinheitD"),
                                   QStringLiteral("Lagerbestand"),
                                   QStringLiteral("Reserviert"),
                                   QStringLiteral("Verkauft"),
                                   QStringLiteral("BonusProzent"),
                                   QStringLiteral("VP1"),
                                   QStringLiteral("VP2"),
                                   QStringLiteral("ErtragsKonto"),
                                   QStringLiteral("Kostenstelle"),
                                   QStringLiteral("MwstCode"),
                                   QStringLiteral("EPaktuell"),
                                   QStringLiteral("EPmix"),
                                   QStringLiteral("BezeichnungF1"),
                                   QStringLiteral("BezeichnungF2"),
                                   QStringLiteral("BezeichnungF3"),
                                   QStringLiteral("MengenEinheitF"),
                                   QString::fromUtf8("Rabattgewähren")};
    return names;
}

QString ItemAmountText(const QVariant& stored) {
    // Null or empty-text values show empty; otherwise the integer is read as ten-thousandths, so
    // 25000 shows 2.50 with the locale's separator.
    if (stored.isNull() || stored.toString().isEmpty())
        return {};
    return AmountText(Amount::fromTicks(stored.toLongLong()), Grouping::None);
}

QString ItemQuantityText(const QVariant& stored) {
    if (stored.isNull() || stored.toString().isEmpty())
        return {};
    return QuantityText(stored.toDouble());
}

QVariant StoredItemAmount(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    // The digits are read exactly rather than through a double: a price typed as 0.1 must be
    // stored as 1000 ten-thousandths. A text the rule of typed numbers refuses is never stored
    // as some other value; saving refuses it first.
    const TypedNumber number = ReadTypedNumber(text, NumberField::Amount);
    return number.accepted() ? QVariant::fromValue<qlonglong>(number.amount.ticks()) : QVariant();
}

QVariant StoredItemQuantity(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    // A text that ParseTypedNumber refuses becomes Null rather than 0.
    const std::optional<double> value = ParseTypedNumber(text);
    return value ? QVariant(*value) : QVariant();
}

std::optional<ItemRecord> LoadItemRecord(Database& clientDb, const QString& artikelNr,
                                         qint64* rowId) {
    // Several rows can match when numbers differ only in letter case; ORDER BY rowid loads the
    // lowest rowid, and item_rowid is column 0.
    QSqlQuery query = clientDb.query(
        QStringLiteral("SELECT rowid AS item_rowid, * FROM Artikel WHERE ArtikelNr = ? COLLATE "
                       "UNOCASE ORDER BY rowid"),
        {artikelNr});
    if (!query.isActive() || !query.next())
        return std::nullopt;
    // The rowid is written only for a found row; when nothing is found *rowId is left as it was.
    if (rowId)
        *rowId = query.value(0).toLongLong();
    return recordFromQuery(query);
}

std::optional<ItemRecord> LoadItemRecordAt(Database& clientDb, qint64 rowId) {
    QSqlQuery query =
        clientDb.query(QStringLiteral("SELECT * FROM Artikel WHERE rowid = ?"), {rowId});
    if (!query.isActive() || !query.next())
        return std::nullopt;
    return recordFromQuery(query);
}

QVariantList StoredItemValues(const ItemRecord& r) {
    // Each entry's converter must fit its column's stored kind and position in ItemFieldNames; a
    // shifted entry would write values into the wrong column.
    return {storedText(r.ArtikelNr),
            storedText(r.BezeichnungD1),
            storedText(r.BezeichnungD2),
            storedText(r.BezeichnungD3),
            storedText(r.Lagerort),
            storedWholeNumber(r.LagerVerbuchung),
            storedText(r.MengenEinheitD),
            StoredItemQuantity(r.Lagerbestand),
            StoredItemQuantity(r.Reserviert),
            StoredItemQuantity(r.Verkauft),
            StoredItemQuantity(r.BonusProzent),
            StoredItemAmount(r.VP1),
            StoredItemAmount(r.VP2),
            storedText(r.ErtragsKonto),
            storedWholeNumber(r.Kostenstelle),
            storedText(r.MwstCode),
            StoredItemAmount(r.EPaktuell),
            StoredItemAmount(r.EPmix),
            storedText(r.BezeichnungF1),
            storedText(r.BezeichnungF2),
            storedText(r.BezeichnungF3),
            storedText(r.MengenEinheitF),
            storedWholeNumber(r.Rabattgewaehren)};
}
