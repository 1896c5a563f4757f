#pragma once

#include <QList>
#include <QString>

#include "core/Amount.h"
#include "documents/DocumentTotals.h"

// The statement of VAT that replaces the tax-totals placeholder: one element per VAT group,
// in the order of the document's VAT summary, "<line amounts> <rate>%: <VAT>" with both amounts
// in the amount pattern and the locale's separators, and the rate as the tax panel writes it,
// a plain number with a point (for example "1'076.00 7.6%: 76.00"), elements joined by " / ".
// No groups give the empty text.
QString VatStatement(const QList<VatGroup>& groups);
