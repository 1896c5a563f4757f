#pragma once

#include "documents/LineContext.h"
#include "documents/LineList.h"
#include "store/Database.h"

// CalcSteuer: recomputes one line from its quantity, unit price, discount and VAT rate. The
// rate and the revenue account follow the sales area: none for deliveries abroad, the
// current rate of the line's VAT code at home. Prices are gross: the line amount includes
// VAT and the VAT is taken out of it. An item or VAT code that no longer exists gives empty
// accounts and the rate 0. Lines outside the list are left alone.
void CalcSteuer(LineList& lines, int row, const LineContext& context, Database& clientDb);
