#pragma once

#include "analyses/SalesFilter.h"
#include "analyses/SalesRun.h"

// Sales and margin per item: the work table SalesItems with a row for every item of the item
// table (zeros for one without lines in the period) and a total row written last, and the
// detail SalesItemsDetails with every counted line of one item. Both are temporary tables of
// the given connection, so each run has its own. Lines of item numbers no longer in the item
// table are not counted.

// The summary. The lines of the period are read with one query and gathered per item while
// they stream past; then the items are read once. An item's unit is that of its first counted
// line, or its own unit when it has none.
SalesRun BuildSalesItems(Database& clientDb, const SalesFilter& filter);

// The detail of `artNr`: the counted lines ordered by address number and date; the quantity
// is negated for a credit note, the amount kept as stored.
SalesRun BuildSalesItemsDetails(Database& clientDb, const SalesFilter& filter,
                                const QString& artNr);
