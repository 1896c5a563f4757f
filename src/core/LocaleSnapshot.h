#pragma once

#include <QString>

// Locale values read once at start-up from the user's locale (platform/LocaleValues reads them).
struct LocaleSnapshot {
    QString countryCode;         // first two digits of the telephone country code, e.g. "41"
    QString dateOrder;           // "DMY", "MDY" or "YMD"
    QString dateSeparator;       // e.g. "."
    QString decimalSeparator;    // e.g. "."
    QString thousandsSeparator;  // e.g. "'"
    QString measurementSystem;   // "0" metric, "1" U.S.
};
