#pragma once

#include <QString>

#include "templates/CiiInvoice.h"

// Without windows: `bilanzo-invoice --cii NUMBER OUT.xml [--client N]` writes the CII XML of a
// stored invoice or credit note of client N (the current client when none is given) in the
// data directory of the program state. The caller shows the outcome: GetText(textNumber)
// followed by the detail.
EInvoiceOutcome WriteCiiOfClient(int clientNumber, int documentNumber, const QString& path,
                                 EInvoiceProfile profile = EInvoiceProfile::En16931);
