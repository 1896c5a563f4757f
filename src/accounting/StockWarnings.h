#pragma once

#include <QString>

#include "documents/LineList.h"

// What the save command does after the stock warnings.
enum class StockWarningOutcome {
    Save,     // go on saving
    Correct,  // the user wants to correct the document: saving stops
};

// CheckIfLagerWarnung: before an invoice or a delivery note is saved while the client keeps
// stock with warnings (switch 2), tells about every line whose item keeps stock and that takes
// the stock to the minimum, below it, or below zero. The stock and the minimum are those the
// line carries (as they were when it was made or loaded). Below the minimum means a rest
// between 0 and minimum - 1: a rest between minimum - 1 and the minimum is not warned about.
// When some line lacks stock, asks whether to correct the document; Yes stops saving.
// Quantities are written as everywhere (QuantityText), with a leading blank when not negative.
// Every other type, switch or line passes without a word.
StockWarningOutcome CheckIfLagerWarnung(const LineList& lines, const QString& typeCode);
