/*
 * Completes and interprets postal codes of the form prefix-hyphen-code. HomeCountryCode maps the
 * first two digits of the calling code to a home-country code. CompletePostalCode uses that code
 * to add the prefix to a code typed without one. PostalRowsFor lists the matching rows of Post.
 * DeriveCountry first looks the prefix up in Countries, then applies the home-country rules to
 * decide the country field and the next focus.
 */
#include "masterdata/AddressPostalCode.h"

#include <QSqlQuery>

#include "store/Database.h"

namespace {

// The text before the first hyphen: "CH-8000" gives "CH"; text without a hyphen is returned whole.
QString prefixOf(const QString& plz) {
    return plz.section(QLatin1Char('-'), 0, 0);
}

}  // namespace

QString HomeCountryCode(const QString& callingCode) {
    static const QList<std::pair<QString, QString>> homes{
        {"41", "CH"}, {"43", "A"}, {"49", "D"},  {"31", "NL"},
        {"32", "B"},  {"35", "L"}, {"45", "DK"},
    };
    // Only two characters are compared: "4144" gives "CH", while "1" matches nothing and gives
    // empty.
    const QString firstTwo = callingCode.left(2);
    for (const auto& [code, country] : homes) {
        if (code == firstTwo)
            return country;
    }
    return {};
}

TypedPostalCode CompletePostalCode(const QString& typed, const QString& previousCountryCode,
                                   const QString& callingCode) {
    // The previous country code survives only for empty input; each other path below overwrites
    // it.
    TypedPostalCode result{typed, previousCountryCode};
    if (typed.isEmpty())
        return result;
    // "D-10115" keeps its text and gets country code "D".
    if (typed.contains(QLatin1Char('-'))) {
        result.countryCode = prefixOf(typed);
        return result;
    }
    // With calling code 41, "8000" becomes "CH-8000" with code "CH". With no home country the text
    // stays "8000" and the country code becomes empty.
    const QString home = HomeCountryCode(callingCode);
    result.countryCode = home;
    if (!home.isEmpty())
        result.plz = home + QLatin1Char('-') + typed;
    return result;
}

QList<PostalRow> PostalRowsFor(Database& clientDb, const QString& plz) {
    QList<PostalRow> rows;
    QSqlQuery query = clientDb.query(
        QStringLiteral("SELECT PLZ, Ort, Land FROM Post WHERE PLZ = ? COLLATE UNOCASE "
                       "ORDER BY Ort COLLATE UNOCASE ASC"),
        {plz});
    while (query.next())
        rows << PostalRow{query.value(0).toString(), query.value(1).toString(),
                          query.value(2).toString()};
    return rows;
}

DerivedCountry DeriveCountry(Database& clientDb, const QString& plz, const QString& countryCode,
                             const QString& callingCode) {
    DerivedCountry result;
    // Example with calling code 41: "CH-8000" with country code "CH" first takes the name from
    // Countries, then has it cleared below. "D-10115" keeps the name for D. "8000" only moves the
    // focus to the country field.
    const bool hasPrefix = plz.contains(QLatin1Char('-'));
    if (hasPrefix) {
        QSqlQuery query = clientDb.query(
            QStringLiteral("SELECT Landname FROM Countries WHERE Code = ? COLLATE UNOCASE"),
            {prefixOf(plz)});
        if (query.next()) {
            result.setCountry = true;
            result.country = query.value(0).toString();
            result.focus = CountryFocus::Email;
        }
    }
    const QString home = HomeCountryCode(callingCode);
    // Without a home country, only the result of the Countries lookup counts.
    if (home.isEmpty())
        return result;
    if (!hasPrefix) {
        result.focus = CountryFocus::Country;
    } else if (countryCode.compare(home, Qt::CaseInsensitive) == 0) {
        result.setCountry = true;
        result.country.clear();
        result.focus = CountryFocus::Email;
    }
    return result;
}
