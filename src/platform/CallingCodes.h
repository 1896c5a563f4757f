#pragma once

#include <QLocale>

// International telephone calling codes by territory, for the countries the program's users
// live in: every European country and the larger others. The first digits of the code
// choose the country-specific base data (postal codes, VAT rates).

// The calling code of the territory (41 for Switzerland, 423 for Liechtenstein, 1 for the
// United States); 0 when the territory is not listed.
int CallingCode(QLocale::Territory territory);

// The territory of a country prefix of postal codes, the vehicle registration code written
// before the number ("CH" in CH-8001, "D" in D-80331; letter case ignored); AnyTerritory for
// a prefix the program does not know.
QLocale::Territory TerritoryOfPostalPrefix(const QString& prefix);

// The ISO 3166 two-letter code of an address's country, as payment codes and electronic
// invoices need it: from the prefix of `postalCode` ("CH-8001"), else from `country` written as
// a two-letter code, an English name or a German name of the countries table. Empty when
// neither says.
QString IsoCountryCode(const QString& postalCode, const QString& country);

// `postalCode` without its country prefix ("CH-8001" -> "8001").
QString PostalCodeWithoutPrefix(const QString& postalCode);
