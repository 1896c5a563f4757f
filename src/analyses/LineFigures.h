#pragma once

#include <QString>

#include "core/Amount.h"

// The figures the sales analyses compute from one stored document line (POSI): what it earned,
// what it cost and the margin, signed by its document: an invoice adds, a credit note takes
// back, every other document type counts nothing.

// The values of a POSI row the figures are made of.
struct StoredLineValues {
    double menge = 0;   // Menge, as stored
    Amount oAnz;        // o_anz: unit price before the line discount, 0 on older lines
    Amount vp;          // VP: unit price after the line discount
    double rabatt = 0;  // Rabatt: line discount in percent
    Amount ep;          // EP: current purchase cost per unit
    Amount marge;       // Marge: weighted purchase cost per unit when the line was written
};

struct LineFigures {
    int sign = 0;         // +1 invoice, -1 credit note, 0 a document that does not count
    double quantity = 0;  // Menge times sign
    Amount unitPrice;     // before the discount: o_anz, or VP on lines stored without it
    Amount netPrice;      // unitPrice after the line discount
    Amount unitCost;      // Marge, or EP when no weighted cost was recorded
    Amount revenue;       // unitPrice x Menge x (100 - Rabatt) / 100, times sign
    Amount cost;          // unitCost x Menge, times sign
    Amount margin;        // revenue - cost
    double marginPercent = 0;
};

// +1 for an invoice, -1 for a credit note, 0 otherwise. HEAD.DokTyp holds the type code or
// the German or English type name, whichever language wrote the document.
int SalesSign(const QString& dokTyp);

LineFigures FiguresOfLine(const StoredLineValues& line, int sign);
inline LineFigures FiguresOfLine(const StoredLineValues& line, const QString& dokTyp) {
    return FiguresOfLine(line, SalesSign(dokTyp));
}

// The margin in percent of the revenue; 0 when there is no revenue, never a division by zero.
double MarginPercent(Amount revenue, Amount cost);
