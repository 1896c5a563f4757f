/*
 * Writes the client's items or addresses to an export file, one row at a time. ExportMasterData
 * selects the fixed item column list or every address column, each sorted by number ignoring case.
 * It hands each row to itemFields or addressFields, which turn the stored values into text fields
 * in file order. Only a read that ended without error reaches writer.finish().
 */
#include "exchange/DataExport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/Amount.h"
#include "core/NumberFormat.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/AddressRecord.h"
#include "store/Database.h"

namespace {

// Null stays empty instead of becoming zero, so the import sees no quantity; other values go
// through QuantityText as doubles.
QString quantityText(const QVariant& stored) {
    return stored.isNull() ? QString() : QuantityText(stored.toDouble());
}

// QString::number gives digits without grouping or decimals; Null again gives an empty field.
QString wholeNumberText(const QVariant& stored) {
    return stored.isNull() ? QString() : QString::number(stored.toLongLong());
}

// The indices follow the SELECT column list in ExportMasterData; reordering that query without
// this list would shift every field.
QStringList itemFields(const QSqlQuery& row, const GridExportOptions& options) {
    auto text = [&](int column) { return ExportValueText(row.value(column), options); };
    // An empty discount flag counts as yes, as the item window reads it; every stored value
    // other than 0 keeps stock (older rows hold 1 or -1).
    const QVariant discount = row.value(12);
    const bool discountAllowed = discount.isNull() || discount.toLongLong() != 0;
    const bool keepsStock = row.value(18).toLongLong() != 0;
    // Twenty-one fields: columns 6 to 8 as quantities, 9 to 11 as amounts, 12 and 18 as yes/no
    // words, 16 as a whole number, the rest as text.
    return {text(0),
            text(1),
            text(2),
            text(3),
            text(4),
            text(5),
            quantityText(row.value(6)),
            quantityText(row.value(7)),
            quantityText(row.value(8)),
            ExportAmountText(row.value(9)),
            ExportAmountText(row.value(10)),
            ExportAmountText(row.value(11)),
            YesNoWord(discountAllowed),
            text(13),
            text(14),
            text(15),
            wholeNumberText(row.value(16)),
            text(17),
            YesNoWord(keepsStock),
            text(19),
            text(20)};
}

QStringList addressFields(const QSqlQuery& row, const GridExportOptions& options) {
    // SELECT * is read through AddressFromSqlRecord, so the address fields are taken by name, not
    // by position.
    const AddressRecord a = AddressFromSqlRecord(row.record());
    auto text = [&](const QString& value) { return ExportValueText(value, options); };
    QString memo = a.Memo;
    // Tabs and line breaks are removed, not replaced, so a line break between two words joins
    // them; the result is then cut to 255 characters.
    memo.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // DebiKto, VPcode, Bearbeitung, Mutation and PositionenRabatt go out as held, without
    // ExportValueText; the other 21 fields pass through it.
    return {text(a.KundenNr),
            text(a.Firma),
            a.DebiKto,
            text(a.Name),
            text(a.Vorname),
            text(a.Anrede),
            text(a.Briefanrede),
            text(a.Strasse),
            text(a.Strasse2),
            text(a.PLZ),
            text(a.Ort),
            text(a.Land),
            text(a.eMail),
            text(a.Telefon1),
            text(a.Telefon2),
            text(a.Telefax),
            a.VPcode,
            text(a.Benutzerdefiniert1),
            text(a.Benutzerdefiniert2),
            text(a.Benutzerdefiniert3),
            text(a.Benutzerdefiniert4),
            a.Bearbeitung,
            a.Mutation,
            text(memo.left(255)),
            a.PositionenRabatt,
            text(a.ABCKunde)};
}

}  // namespace

ExportCharacterSet& ChosenExportCharacterSet() {
    // A function-local static gives one setting, created on the first call; callers change it
    // through the returned reference.
    static ExportCharacterSet chosen = ExportCharacterSet::Ansi;
    return chosen;
}

GridExportResult ExportMasterData(Database& clientDb, ExchangeKind kind, const QString& path,
                                  const GridExportOptions& options) {
    const bool items = kind == ExchangeKind::Items;
    // The discount column's name holds a non-ASCII letter, hence fromUtf8 and the double quotes.
    QSqlQuery rows = clientDb.query(
        items ? QString::fromUtf8("SELECT ArtikelNr, BezeichnungD1, BezeichnungD2, "
                                  "BezeichnungD3, MengenEinheitD, Lagerort, Lagerbestand, "
                                  "Reserviert, Verkauft, EPaktuell, VP1, VP2, \"Rabattgewähren\", "
                                  "ErtragsKonto, BezeichnungF3, MengenEinheitF, Kostenstelle, "
                                  "MwstCode, LagerVerbuchung, BezeichnungF1, BezeichnungF2 "
                                  "FROM Artikel ORDER BY ArtikelNr COLLATE UNOCASE")
              : QStringLiteral("SELECT * FROM Adressen ORDER BY KundenNr COLLATE UNOCASE"));
    // Both failures return this one result, whose message names the path in capitals; only the
    // detail differs.
    GridExportResult failed;
    failed.message = GetText(Text::ErrorWritingFile) + path.toUpper();
    if (!rows.isActive()) {
        failed.detail = clientDb.errorText();
        return failed;
    }
    ExportFileWriter writer(path, options);
    writer.writeTitles(ExportTitles(kind));
    while (rows.next())
        writer.writeFields(items ? itemFields(rows, options) : addressFields(rows, options));
    // A read that broke off must not leave a file that looks whole; the writer, not finished,
    // leaves the target as it was.
    if (rows.lastError().isValid()) {
        failed.detail = rows.lastError().text();
        return failed;
    }
    // When all rows were read, the writer's own outcome is the result.
    return writer.finish();
}
