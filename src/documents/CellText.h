#pragma once

#include <QString>
#include <QVariant>

#include "core/Amount.h"

// How numbers are held in the texts of the line list.
//
// A cell holds the exact value, written with the locale's decimal separator and without
// thousands separators, so that ToNumber reads it back unchanged: amounts keep all four
// places (ExactAmountText: "21.5119", at least two places: "19.90"), rates and quantities are
// written as short as they are exact (QuantityText, RateText: "7.6", "3"). The two-decimal
// look of the amount columns is only the display (LineList::displayText); the computations
// read the held values.

// The number a cell holds (ToNumber; 0 for an empty text or no number).
double CellNumber(const QString& text);
// A cell's number converted to an amount (to-amount).
Amount CellAmount(const QString& text);

// A value read from the database as the line list holds it; empty for an empty field.
QString StoredValueText(const QVariant& value);
// An amount field read from the database (ten-thousandths); 0 for an empty field.
Amount StoredAmount(const QVariant& value);
