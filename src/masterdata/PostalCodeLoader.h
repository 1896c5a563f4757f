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
    // false: the file could not be read, was refused, or the table could not be written
    bool ok = false;
    int rowsAppended = 0;
    QString error;  // names the file or the database step that failed
    // When ok: lines that were no valid record and were skipped (how many, the first one)
    QString warning;
};

// Empties Post and appends every line of the file whose country is ticked or not listed.
// The whole load is one transaction: on failure Post keeps its previous rows. A file larger
// than a postal code list can be, and one with no valid line or with more invalid lines than
// valid ones, is refused with a message naming it and its first invalid line. A valid line
// has a town and a postal code, three fields and no field longer than its column; invalid
// lines of an otherwise valid file are skipped and reported in `warning`. A file without a
// line of a ticked (listed) country is refused as well (text 157 names the countries): it
// would take the codes of that country out of Post.
// `progress` (may be empty) is called now and then with the postal code and town just
// loaded, so a window can show them and repaint.
PostalLoadResult InsertIntoDB(
    Database& clientDb, const QString& postFilePath, const QSet<QString>& tickedCountries,
    const std::function<void(const QString& plz, const QString& ort)>& progress = {});
