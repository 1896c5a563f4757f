#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include "accounting/ReportTable.h"
#include "store/Database.h"

// Which documents the sales analyses count: invoices and credit notes (under any spelling
// HEAD.DokTyp may hold) dated within the period, and, when asked, only posted ones (in
// either language's word).
struct SalesFilter {
    QDate from;
    QDate to;
    bool postedOnly = false;
};

// The earliest and latest date of all invoices and credit notes; invalid dates when there are
// none.
struct SalesPeriod {
    QDate first;
    QDate last;
};
SalesPeriod DefaultSalesPeriod(Database& clientDb);

// The WHERE condition on HEAD for `filter`, with its values.
ReportQuery SalesHeadCondition(const SalesFilter& filter);

// A SQL expression that is -1 for a credit note and 1 otherwise (the condition above lets
// only invoices and credit notes through), with its values.
ReportQuery SalesSignExpression();

// The revenue of one counted line in ten-thousandths, as an SQL expression over POSI: the
// figure FiguresOfLine computes (the unit price before the discount, o_anz or else VP, times
// Menge times (100 - Rabatt) / 100, rounded once to four places), for sums the engine makes
// itself where streaming every line would be too slow. Not signed: multiply by
// SalesSignExpression(). An exact half of a ten-thousandth may round the other way.
QString SalesRevenueExpression();
