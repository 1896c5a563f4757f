#pragma once

#include <QString>

#include "core/UserMessage.h"
#include "documents/LineList.h"

// What is to be told before an invoice or a delivery note is saved while the client keeps
// stock with warnings; the save command shows it (accounting/ui/StockWarningDialogs.h).
struct StockWarnings {
    // One warning per line that takes the stock to the minimum, below it, or below zero, in
    // the order of the lines; titled with the item (1144).
    UserMessages warnings;
    // When some line lacks stock: the question whether to correct the document (3015, Yes/No),
    // titled with the last item examined. Empty otherwise.
    QString shortageQuestion;
    QString shortageTitle;

    bool askShortage() const { return !shortageQuestion.isEmpty(); }
};

// The warnings of every line whose item keeps stock. The stock and the minimum are those the
// line carries (as they were when it was made or loaded). Below the minimum means a rest
// between 0 and minimum - 1: a rest between minimum - 1 and the minimum is not warned about.
// Quantities are written as everywhere (QuantityText), with a leading blank when not negative.
// Every other type, switch or line gives nothing.
StockWarnings StockWarningsBeforeSaving(const LineList& lines, const QString& typeCode);
