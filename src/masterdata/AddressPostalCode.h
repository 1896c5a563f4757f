#pragma once

#include <QList>
#include <QString>

class Database;

// Postal codes, cities and countries of an address. Postal codes are stored with the country
// code and a hyphen in front ("CH-8000"); the user may type a home-country code without it.

// The home country, chosen by the system's telephone calling code (its first two digits):
// 41 CH, 43 A, 49 D, 31 NL, 32 B, 35 L, 45 DK. Empty for any other calling code.
QString HomeCountryCode(const QString& callingCode);

// What leaving the postal-code field makes of the typed code: a code without "-" gets the
// home country's prefix (when the calling code names a home country) and the home country as
// its country code; a code with "-" has its country code before the first "-". An empty code
// stays empty and keeps `previousCountryCode`.
struct TypedPostalCode {
    QString plz;
    QString countryCode;
};
TypedPostalCode CompletePostalCode(const QString& typed, const QString& previousCountryCode,
                                   const QString& callingCode);

// A row of table Post.
struct PostalRow {
    QString plz;
    QString ort;
    QString land;  // country code
    bool operator==(const PostalRow&) const = default;
};

// The rows of Post with exactly this postal code, sorted by city.
QList<PostalRow> PostalRowsFor(Database& clientDb, const QString& plz);

// Where the cursor goes after the country was derived.
enum class CountryFocus { Unchanged, Country, Email };

struct DerivedCountry {
    bool setCountry = false;  // whether the country field takes `country`
    QString country;          // the country name, or empty for the home country
    CountryFocus focus = CountryFocus::Unchanged;
};

// Derives the country of an address from its postal code:
//  - a code with "-" whose prefix is a Code of Countries gives that country's name, and the
//    cursor goes to the e-mail field;
//  - then, when the calling code names a home country: a code without "-" sends the cursor
//    to the country field; a code with "-" whose country code is the home country empties
//    the country (the home country is not written on letters) and the cursor goes to e-mail.
DerivedCountry DeriveCountry(Database& clientDb, const QString& plz, const QString& countryCode,
                             const QString& callingCode);
