/*
 * Defines the grid tabs' tables and columns once, in static lists built on first use, and answers
 * lookups by tab number or by field name. The postal-code tab has no grid. Its country boxes come
 * from a fixed list, and PostalCountriesPresent checks which listed countries the Post table
 * holds.
 */
#include "masterdata/AuxiliaryTables.h"

#include <iterator>

#include "masterdata/PostalCodeLoader.h"

namespace {

// Text columns are typed and never computed. The field names are plain ASCII literals, so the
// Latin-1 conversion keeps them unchanged.
AuxColumn text(const char* field, int heading, int maxLength) {
    return {QString::fromLatin1(field), heading, AuxColumnKind::Text, maxLength, false};
}

// The list index is the grid tab number, 0 to 5. The STSATZ columns are in the order that
// VatColumn numbers them.
QList<AuxTableDef> makeGridTables() {
    return {
        {QStringLiteral("Anrede"), {text("Anrede", 2000, 40), text("Briefanrede", 2001, 60)}},
        {QStringLiteral("Versandart"), {text("Bezeichnung", 2020, 30)}},
        {QStringLiteral("MgEinheit"), {text("BezeichnungD", 2020, 8)}},
        {QStringLiteral("Lagerort"), {text("Bezeichnung", 2020, 30)}},
        {QStringLiteral("Zahlbed"), {text("Text", 2030, 31)}},
        {QStringLiteral("STSATZ"),
         {
             // Items and documents store the code in five characters.
             text("ID", 2040, 5),
             {QStringLiteral("Prozent"), 2041, AuxColumnKind::Number, 0, false},
             text("Konto", 2043, 20),
             {QStringLiteral("Saldosteuersatz"), 2042, AuxColumnKind::YesNo, 0, true},
             {QStringLiteral("SdoStProzent"), 2046, AuxColumnKind::Number, 0, true},
         }},
    };
}

}  // namespace

int AuxTableDef::column(const QString& field) const {
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].field == field)
            return i;
    }
    return -1;
}

int AuxTabCaption(int tab) {
    static const int captions[] = {1044, 1045, 1049, 1053, 1046, 1047, 1048};
    // A tab outside 0 to 6 gets 0.
    return tab >= 0 && tab < int(std::size(captions)) ? captions[tab] : 0;
}

const AuxTableDef& AuxGridTable(int tab) {
    static const QList<AuxTableDef> tables = makeGridTables();
    // A tab outside 0 to 5 is clamped, so a table is always returned: -1 gives Anrede and 9 gives
    // STSATZ.
    return tables.at(qBound(0, tab, int(tables.size()) - 1));
}

const QList<PostalCountryBox>& PostalCountryBoxes() {
    static const QList<PostalCountryBox> boxes{
        {QStringLiteral("D"), 2061, {}},
        {QStringLiteral("A"), 2062, {}},
        {QStringLiteral("CH"), 2063, {}},
        {QStringLiteral("FL"), 2064, {}},
        {QStringLiteral("NL"), 2068, {}},
        {QStringLiteral("B"), 2069, {}},
        {QStringLiteral("L"), 0, QStringLiteral("Luxemburg")},
        {QStringLiteral("DK"), 2070, {}},
    };
    return boxes;
}

QSet<QString> PostalCountriesPresent(Database& clientDb) {
    // DISTINCT over the indexed column touches each country once instead of every row.
    QSqlQuery q = clientDb.query(QStringLiteral("SELECT DISTINCT Land FROM Post"));
    QSet<QString> present;
    const QStringList& listed = PostalCountryCodes();
    // Countries that PostalCountryCodes does not list are left out, even when Post holds rows for
    // them.
    while (q.next()) {
        const QString land = q.value(0).toString();
        if (listed.contains(land))
            present.insert(land);
    }
    return present;
}
