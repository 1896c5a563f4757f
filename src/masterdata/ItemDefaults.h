#pragma once

#include <QString>

#include "masterdata/ItemRecord.h"
#include "masterdata/NextNumber.h"
#include "store/Database.h"

// The client's defaults for new items and its last item number, from the client's row of
// Mandat in the directory database. Branche and MWStNr hold the default revenue accounts for
// tax-free deliveries into the EU and for export (the names come from an older layout).
struct ItemDefaults {
    QString MengenEinhDefault;
    QString ErtragsKontoDefault;
    QString Branche;
    QString MWStNr;
    QString KstProjDefault;
    QString MwStCodeDefault;
    QString LagerortDefault;
    QString LetzteArtikelNr;  // empty: automatic numbering is off
};

// The defaults of client `clientNr`; all empty when the row cannot be read.
ItemDefaults ReadItemDefaults(Database& directoryDb, int clientNr);

// Fills each field that is empty with its default; fields holding anything (also the single
// blank that marks "none") keep their value.
void ApplyItemDefaults(ItemRecord& record, const ItemDefaults& defaults);

// The number proposed for a new item: the one after the last item number, with the item
// window's length check (message 1199 when it is too long); empty when numbering is off.
NumberProposal ProposedItemNumber(const ItemDefaults& defaults);

// Keeps `number` as the client's last item number (the empty text switches automatic
// numbering off). False with the database's description in *error on failure.
bool WriteLastItemNumber(Database& directoryDb, int clientNr, const QString& number,
                         QString* error = nullptr);
