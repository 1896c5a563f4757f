#pragma once

#include <QSqlRecord>
#include <QStringList>

#include "core/Amount.h"
#include "documents/LineContext.h"
#include "store/Database.h"

// The line made from an item taken over from the item list: LineColumn::Count texts, priced
// for the document (the purchase price for an ORDER, else the sales price of the address's
// price level), with the rate and revenue account of the address's sales area and the
// address's discount where the item allows one. `item` holds Artikel fields as stored
// (amounts in ten-thousandths); fields it lacks count as empty. The VAT code's rate is read
// from STSATZ in `clientDb`.
//
// The caller appends the row, recomputes it with CalcSteuer and the totals with CalcTotals.
// Whether to order from another than the preferred vendor is asked by the item list before.
QStringList NewItemLine(const QSqlRecord& item, const LineContext& context, Database& clientDb);

// The item's price for the document: EPaktuell for an ORDER, else VP2 at price level "2",
// else VP1; a missing price counts as 0.
Amount ItemLinePrice(const QSqlRecord& item, const LineContext& context);
