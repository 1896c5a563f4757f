#pragma once

#include <QString>

#include "documents/LineList.h"

// What the save command does after the stock warnings.
enum class StockWarningOutcome {
    Save,     // go on saving
    Correct,  // the user wants to correct the document: saving stops
};

// CheckIfLagerWarnung: shows the stock warnings of the document (StockWarningsBeforeSaving)
// one by one and, when some line lacks stock, asks whether to correct the document; Yes stops
// saving.
StockWarningOutcome CheckIfLagerWarnung(const LineList& lines, const QString& typeCode);
