/*
 * Reads a client's item defaults from its directory row, fills them into empty item fields,
 * proposes the next item number from the stored last one and writes a new last number back.
 * ReadItemDefaults feeds both ApplyItemDefaults and ProposedItemNumber, and WriteLastItemNumber
 * updates the same column that ProposedItemNumber's input comes from.
 */
#include "masterdata/ItemDefaults.h"

#include "clients/ClientRow.h"
#include "masterdata/NextNumber.h"

namespace {

// Only an empty string counts as empty; a single blank is a value and is kept.
void fillWhenEmpty(QString& field, const QString& value) {
    if (field.isEmpty())
        field = value;
}

}  // namespace

ItemDefaults ReadItemDefaults(Database& directoryDb, int clientNr) {
    ItemDefaults d;
    const std::optional<ClientRow> row = ReadClientRow(directoryDb, clientNr);
    // An unreadable client row leaves every default empty, so ApplyItemDefaults then fills nothing
    // new and no number is proposed.
    if (!row)
        return d;
    d.MengenEinhDefault = row->MengenEinhDefault;
    d.ErtragsKontoDefault = row->ErtragsKontoDefault;
    d.Branche = row->Branche;
    d.MWStNr = row->MWStNr;
    d.KstProjDefault = row->KstProjDefault;
    d.MwStCodeDefault = row->MwStCodeDefault;
    d.LagerortDefault = row->LagerortDefault;
    d.LetzteArtikelNr = row->LetzteArtikelNr;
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

NumberProposal ProposedItemNumber(const ItemDefaults& defaults) {
    // An empty last number means numbering is off, and a default-constructed proposal is returned.
    if (defaults.LetzteArtikelNr.isEmpty())
        return {};
    return NextNumberFor(defaults.LetzteArtikelNr, NumberKind::Item);
}

bool WriteLastItemNumber(Database& directoryDb, int clientNr, const QString& number,
                         QString* error) {
    const bool ok = WriteClientColumn(directoryDb, clientNr, &ClientRow::LetzteArtikelNr, number);
    // The error text is read right after the failed write so it describes that failure; a null
    // error pointer skips it.
    if (!ok && error)
        *error = directoryDb.errorText();
    return ok;
}
