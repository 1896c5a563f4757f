#pragma once

#include <QString>

#include "store/Database.h"

struct VatRateLoadResult {
    bool ok = false;
    int rowsAppended = 0;
    QString error;  // names the file and line, or the database step that failed
};

// Replaces table STSATZ with the VAT codes of "steuersatz.txt" whose country matches the
// locale's telephone country code ("D" 49, "A" 43, "CH" 41, "NL" 31, "B" 32, "L" 35,
// "DK" 45). For any other country code the six rows "Tax0".."Tax5" with 0 % are written.
// The file is read completely before anything is changed: a missing or malformed file
// leaves STSATZ as it was.
VatRateLoadResult LoadVatRates(Database& clientDb, const QString& rateFilePath,
                               const QString& countryCode);
