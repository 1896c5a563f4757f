#include "masterdata/ItemDefaults.h"

#include "masterdata/NextNumber.h"

namespace {

void fillWhenEmpty(QString& field, const QString& value) {
    if (field.isEmpty())
        field = value;
}

}  // namespace

ItemDefaults ReadItemDefaults(Database& directoryDb, int clientNr) {
    ItemDefaults d;
    QSqlQuery query = directoryDb.query(
        QStringLiteral("SELECT MengenEinhDefault, ErtragsKontoDefault, Branche, MWStNr, "
                       "KstProjDefault, MwStCodeDefault, LagerortDefault, LetzteArtikelNr "
                       "FROM Mandat WHERE Nr = ?"),
        {clientNr});
    if (!query.isActive() || !query.next())
        return d;
    d.MengenEinhDefault = query.value(0).toString();
    d.ErtragsKontoDefault = query.value(1).toString();
    d.Branche = query.value(2).toString();
    d.MWStNr = query.value(3).toString();
    d.KstProjDefault = query.value(4).toString();
    d.MwStCodeDefault = query.value(5).toString();
    d.LagerortDefault = query.value(6).toString();
    d.LetzteArtikelNr = query.value(7).toString();
    return d;
}

void ApplyItemDefaults(ItemRecord& record, const ItemDefaults& defaults) {
    fillWhenEmpty(record.MengenEinheitD, defaults.MengenEinhDefault);
    fillWhenEmpty(record.ErtragsKonto, defaults.ErtragsKontoDefault);
    fillWhenEmpty(record.BezeichnungF3, defaults.Branche);
    fillWhenEmpty(record.MengenEinheitF, defaults.MWStNr);
    fillWhenEmpty(record.Kostenstelle, defaults.KstProjDefault);
    fillWhenEmpty(record.MwstCode, defaults.MwStCodeDefault);
    fillWhenEmpty(record.Lagerort, defaults.LagerortDefault);
}

QString ProposedItemNumber(const ItemDefaults& defaults) {
    if (defaults.LetzteArtikelNr.isEmpty())
        return {};
    return NextNumberFor(defaults.LetzteArtikelNr, NumberKind::Item);
}

bool WriteLastItemNumber(Database& directoryDb, int clientNr, const QString& number,
                         QString* error) {
    const bool ok = directoryDb.exec(
        QStringLiteral("UPDATE Mandat SET LetzteArtikelNr = ? WHERE Nr = ?"), {number, clientNr});
    if (!ok && error)
        *error = directoryDb.errorText();
    return ok;
}
