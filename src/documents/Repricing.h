#pragma once

#include <QString>

#include "documents/DocumentTotals.h"
#include "documents/LineContext.h"
#include "documents/LineList.h"
#include "store/Database.h"

// AdjustVP: re-prices every line for the invoice address and the document type in
// `context` after an address is taken over or a template is chosen: each line gets the
// item's price for the document (purchase price for an ORDER, else the address's price
// level) and the discount of address `addressNumber` (empty when the address is unknown),
// whatever the item allows; then each line and the totals are recomputed. Prices and
// discounts typed into the lines are thus replaced. A line whose item no longer exists
// keeps its price but gets the discount too.
DocumentTotals AdjustVP(LineList& lines, const LineContext& context, const QString& addressNumber,
                        Database& clientDb);
