#pragma once

#include <QLocale>

// International telephone calling codes by territory, for the countries the program's users
// live in: every European country and the larger others. The first digits of the code
// choose the country-specific base data (postal codes, VAT rates).

// The calling code of the territory (41 for Switzerland, 423 for Liechtenstein, 1 for the
// United States); 0 when the territory is not listed.
int CallingCode(QLocale::Territory territory);
