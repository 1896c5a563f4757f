/*
 * Turns one stored document line into the figures the sales analyses show: SalesSign picks +1, -1
 * or 0 from the document type, FiguresOfLine applies that sign to quantity, revenue and cost, and
 * MarginPercent derives the percentage from the signed revenue and cost.
 */
#include "analyses/LineFigures.h"

#include "documents/DocumentTypes.h"

int SalesSign(const QString& dokTyp) {
    const QString code = DocumentTypeCode(dokTyp);
    if (code == DocumentType::Invoice)
        return 1;
    if (code == DocumentType::CreditNote)
        return -1;
    return 0;
}

LineFigures FiguresOfLine(const StoredLineValues& line, int sign) {
    LineFigures f;
    f.sign = sign;
    f.unitPrice = line.oAnz.isZero() ? line.vp : line.oAnz;
    f.unitCost = line.marge.isZero() ? line.ep : line.marge;
    const double discountFactor = (100 - line.rabatt) / 100;
    f.netPrice = Amount::fromDouble(f.unitPrice.toDouble() * discountFactor);
    // A document that does not count keeps its unit and net prices but leaves quantity, revenue,
    // cost and margin at zero.
    if (sign == 0)
        return f;
    // One rounding to four places for the whole product, so the revenue does not depend on
    // rounding the discounted unit price first.
    const Amount revenue = Amount::fromDouble(f.unitPrice.toDouble() * line.menge * discountFactor);
    const Amount cost = f.unitCost.times(line.menge);
    f.quantity = sign * line.menge;
    f.revenue = sign < 0 ? -revenue : revenue;
    f.cost = sign < 0 ? -cost : cost;
    f.margin = f.revenue - f.cost;
    f.marginPercent = MarginPercent(f.revenue, f.cost);
    return f;
}

// Revenue 200 and cost 150 give 100 × 50 / 200 = 25.
double MarginPercent(Amount revenue, Amount cost) {
    if (revenue.isZero() || !revenue.isValid() || !cost.isValid())
        return 0;
    return 100 * (revenue - cost).toDouble() / revenue.toDouble();
}
