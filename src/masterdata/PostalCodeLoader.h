#pragma once

#include <QSet>
#include <QString>
#include <functional>

#include "store/Database.h"

// Loads postal codes from "Post.txt" (lines "town<TAB>postal code<TAB>country", UTF-8,
// CR LF) into table Post of a client database.

// The country codes that have a check box; lines of other countries are always loaded.
const QStringList& PostalCountryCodes();

// The listed countries chosen by a locale's country code: "41" Switzerland and
// Liechtenstein, "43" Austria, "49" Germany, "31" Netherlands, "32" Belgium,
// "35" Luxembourg, "45" Denmark; none for other codes.
QSet<QString> PostalCountriesForCallingCode(const QString& countryCode);

struct PostalLoadResult {
    bool ok = false;  // false: the file could not be read or the table not written
    int rowsAppended = 0;
    QString error;  // names the file or the database step that failed
};

// Empties Post and appends every line of the file whose country is ticked or not listed.
// The whole load is one transaction: on failure Post keeps its previous rows.
// `progress` (may be empty) is called now and then with the postal code and town just
// loaded, so a window can show them and repaint.
PostalLoadResult InsertIntoDB(
    Database& clientDb, const QString& postFilePath, const QSet<QString>& tickedCountries,
    const std::function<void(const QString& plz, const QString& ort)>& progress = {});
