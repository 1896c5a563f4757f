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
// The file (one record `"code",rate,"country"` per line) is read and checked completely
// before anything is changed: a missing file, one larger than a list of rates can be, one
// with a bad record (no code, a code longer than its column, no country, a rate that is not
// a number from 0 to 100) or without a rate for the locale's country leaves STSATZ as it
// was, with a message naming the file and its first bad line.
VatRateLoadResult LoadVatRates(Database& clientDb, const QString& rateFilePath,
                               const QString& countryCode);
