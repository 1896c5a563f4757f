/*
 * Maps territories to telephone calling codes, and postal prefixes or country names to territories
 * and ISO codes. CallingCode scans a constant table, while the prefix and name lookups use static
 * hashes built on first use. IsoCountryCode tries three sources in turn: the postal prefix, then a
 * two-letter country code, then a German or English country name. PostalCodeWithoutPrefix relies
 * on the same prefix table, so it strips only prefixes that table knows.
 */
#include "platform/CallingCodes.h"

#include <QHash>

namespace {

// One row of the calling code table. Several territories share a code, for example 1, 7, 39, 44,
// 47 and 358, so the table cannot be read backwards from code to territory.
struct TerritoryCode {
    QLocale::Territory territory;
    int code;
};

// Territories that share a numbering plan carry the code of that plan (the Channel Islands
// and the Isle of Man dial as the United Kingdom, the Vatican as Italy, Kazakhstan as Russia).
constexpr TerritoryCode kCallingCodes[] = {
    // Europe
    {QLocale::AlandIslands, 358},
    {QLocale::Albania, 355},
    {QLocale::Andorra, 376},
    {QLocale::Armenia, 374},
    {QLocale::Austria, 43},
    {QLocale::Azerbaijan, 994},
    {QLocale::Belarus, 375},
    {QLocale::Belgium, 32},
    {QLocale::BosniaAndHerzegovina, 387},
    {QLocale::Bulgaria, 359},
    {QLocale::Croatia, 385},
    {QLocale::Cyprus, 357},
    {QLocale::Czechia, 420},
    {QLocale::Denmark, 45},
    {QLocale::Estonia, 372},
    {QLocale::FaroeIslands, 298},
    {QLocale::Finland, 358},
    {QLocale::France, 33},
    {QLocale::Georgia, 995},
    {QLocale::Germany, 49},
    {QLocale::Gibraltar, 350},
    {QLocale::Greece, 30},
    {QLocale::Guernsey, 44},
    {QLocale::Hungary, 36},
    {QLocale::Iceland, 354},
    {QLocale::Ireland, 353},
    {QLocale::IsleOfMan, 44},
    {QLocale::Italy, 39},
    {QLocale::Jersey, 44},
    {QLocale::Kosovo, 383},
    {QLocale::Latvia, 371},
    {QLocale::Liechtenstein, 423},
    {QLocale::Lithuania, 370},
    {QLocale::Luxembourg, 352},
    {QLocale::Macedonia, 389},
    {QLocale::Malta, 356},
    {QLocale::Moldova, 373},
    {QLocale::Monaco, 377},
    {QLocale::Montenegro, 382},
    {QLocale::Netherlands, 31},
    {QLocale::Norway, 47},
    {QLocale::Poland, 48},
    {QLocale::Portugal, 351},
    {QLocale::Romania, 40},
    {QLocale::Russia, 7},
    {QLocale::SanMarino, 378},
    {QLocale::Serbia, 381},
    {QLocale::Slovakia, 421},
    {QLocale::Slovenia, 386},
    {QLocale::Spain, 34},
    {QLocale::SvalbardAndJanMayen, 47},
    {QLocale::Sweden, 46},
    {QLocale::Switzerland, 41},
    {QLocale::Turkey, 90},
    {QLocale::Ukraine, 380},
    {QLocale::UnitedKingdom, 44},
    {QLocale::VaticanCity, 39},
    // The Americas
    {QLocale::Argentina, 54},
    {QLocale::Bolivia, 591},
    {QLocale::Brazil, 55},
    {QLocale::Canada, 1},
    {QLocale::Chile, 56},
    {QLocale::Colombia, 57},
    {QLocale::CostaRica, 506},
    {QLocale::Cuba, 53},
    {QLocale::Ecuador, 593},
    {QLocale::Greenland, 299},
    {QLocale::Mexico, 52},
    {QLocale::Panama, 507},
    {QLocale::Paraguay, 595},
    {QLocale::Peru, 51},
    {QLocale::PuertoRico, 1},
    {QLocale::UnitedStates, 1},
    {QLocale::Uruguay, 598},
    {QLocale::Venezuela, 58},
    // Africa
    {QLocale::Algeria, 213},
    {QLocale::Egypt, 20},
    {QLocale::Ethiopia, 251},
    {QLocale::Ghana, 233},
    {QLocale::Kenya, 254},
    {QLocale::Morocco, 212},
    {QLocale::Nigeria, 234},
    {QLocale::SouthAfrica, 27},
    {QLocale::Tunisia, 216},
    // Asia and the Middle East
    {QLocale::Bahrain, 973},
    {QLocale::Bangladesh, 880},
    {QLocale::China, 86},
    {QLocale::HongKong, 852},
    {QLocale::India, 91},
    {QLocale::Indonesia, 62},
    {QLocale::Iran, 98},
    {QLocale::Iraq, 964},
    {QLocale::Israel, 972},
    {QLocale::Japan, 81},
    {QLocale::Jordan, 962},
    {QLocale::Kazakhstan, 7},
    {QLocale::Kuwait, 965},
    {QLocale::Lebanon, 961},
    {QLocale::Malaysia, 60},
    {QLocale::Nepal, 977},
    {QLocale::Oman, 968},
    {QLocale::Pakistan, 92},
    {QLocale::Philippines, 63},
    {QLocale::Qatar, 974},
    {QLocale::SaudiArabia, 966},
    {QLocale::Singapore, 65},
    {QLocale::SouthKorea, 82},
    {QLocale::SriLanka, 94},
    {QLocale::Taiwan, 886},
    {QLocale::Thailand, 66},
    {QLocale::UnitedArabEmirates, 971},
    {QLocale::Vietnam, 84},
    // Oceania
    {QLocale::Australia, 61},
    {QLocale::NewZealand, 64},
};

}  // namespace

// Linear search in which the first matching row wins. For example, Liechtenstein gives 423, and a
// territory missing from the table, such as Antarctica, gives 0.
int CallingCode(QLocale::Territory territory) {
    for (const TerritoryCode& entry : kCallingCodes) {
        if (entry.territory == territory)
            return entry.code;
    }
    return 0;
}

QLocale::Territory TerritoryOfPostalPrefix(const QString& prefix) {
    // The prefixes of the countries table of the client databases.
    static const QHash<QString, QLocale::Territory> territories{
        {"A", QLocale::Austria},        {"AND", QLocale::Andorra},      {"AUS", QLocale::Australia},
        {"B", QLocale::Belgium},        {"BG", QLocale::Bulgaria},      {"CDN", QLocale::Canada},
        {"CH", QLocale::Switzerland},   {"CY", QLocale::Cyprus},        {"CZ", QLocale::Czechia},
        {"D", QLocale::Germany},        {"DK", QLocale::Denmark},       {"E", QLocale::Spain},
        {"EST", QLocale::Estonia},      {"F", QLocale::France},         {"FIN", QLocale::Finland},
        {"FL", QLocale::Liechtenstein}, {"GB", QLocale::UnitedKingdom}, {"GR", QLocale::Greece},
        {"H", QLocale::Hungary},        {"HR", QLocale::Croatia},       {"I", QLocale::Italy},
        {"IRL", QLocale::Ireland},      {"IS", QLocale::Iceland},       {"J", QLocale::Japan},
        {"L", QLocale::Luxembourg},     {"LT", QLocale::Lithuania},     {"LV", QLocale::Latvia},
        {"M", QLocale::Malta},          {"MC", QLocale::Monaco},        {"N", QLocale::Norway},
        {"NL", QLocale::Netherlands},   {"P", QLocale::Portugal},       {"PL", QLocale::Poland},
        {"RO", QLocale::Romania},       {"RSM", QLocale::SanMarino},    {"S", QLocale::Sweden},
        {"SK", QLocale::Slovakia},      {"SLO", QLocale::Slovenia},     {"TR", QLocale::Turkey},
        {"USA", QLocale::UnitedStates},
    };
    // The prefix is trimmed and upper-cased, so " ch " and "Ch" both give Switzerland. An empty
    // prefix or an unknown one such as "XY" gives AnyTerritory.
    return territories.value(prefix.trimmed().toUpper(), QLocale::AnyTerritory);
}

namespace {

// Turns a country name into a territory: first through the German table, then through the English
// names Qt knows. AnyTerritory means no match.
QLocale::Territory territoryOfName(const QString& name) {
    // The German names of the countries table of the client databases.
    static const QHash<QString, QLocale::Territory> german{
        {"österreich", QLocale::Austria},
        {"belgien", QLocale::Belgium},
        {"bulgarien", QLocale::Bulgaria},
        {"kanada", QLocale::Canada},
        {"schweiz", QLocale::Switzerland},
        {"zypern", QLocale::Cyprus},
        {"tschechien", QLocale::Czechia},
        {"deutschland", QLocale::Germany},
        {"dänemark", QLocale::Denmark},
        {"spanien", QLocale::Spain},
        {"estland", QLocale::Estonia},
        {"frankreich", QLocale::France},
        {"finnland", QLocale::Finland},
        {"grossbritannien", QLocale::UnitedKingdom},
        {"griechenland", QLocale::Greece},
        {"ungarn", QLocale::Hungary},
        {"kroatien", QLocale::Croatia},
        {"italien", QLocale::Italy},
        {"irland", QLocale::Ireland},
        {"island", QLocale::Iceland},
        {"luxemburg", QLocale::Luxembourg},
        {"litauen", QLocale::Lithuania},
        {"lettland", QLocale::Latvia},
        {"niederlande", QLocale::Netherlands},
        {"norwegen", QLocale::Norway},
        {"polen", QLocale::Poland},
        {"rumänien", QLocale::Romania},
        {"schweden", QLocale::Sweden},
        {"slowakei", QLocale::Slovakia},
        {"slowenien", QLocale::Slovenia},
        {"türkei", QLocale::Turkey},
        {"vereinigte staaten", QLocale::UnitedStates},
        {"great britain", QLocale::UnitedKingdom},
    };
    // QString::toLower also lowers umlauts, so "Österreich" and "ÖSTERREICH" both find
    // "österreich" in the table above.
    const QString key = name.trimmed().toLower();
    if (const auto found = german.constFind(key); found != german.constEnd())
        return *found;
    // Walks every Qt territory after AnyTerritory and compares its English name without regard to
    // case, so "Switzerland" or "SWITZERLAND" matches here. This costs one pass over all
    // territories for each name the German table misses.
    for (int t = QLocale::AnyTerritory + 1; t <= QLocale::LastTerritory; ++t) {
        const auto territory = static_cast<QLocale::Territory>(t);
        if (QLocale::territoryToString(territory).compare(key, Qt::CaseInsensitive) == 0)
            return territory;
    }
    return QLocale::AnyTerritory;
}

}  // namespace

QString IsoCountryCode(const QString& postalCode, const QString& country) {
    // A dash at index 0, as in "-8001", or no dash at all, means there is no prefix. Only text
    // before a dash at index 1 or later is tried as a prefix.
    const qsizetype dash = postalCode.indexOf(QLatin1Char('-'));
    // The prefix beats the country field. For "D-80331" with country "Schweiz", the result is
    // Germany, so the function returns "DE".
    QLocale::Territory territory =
        dash > 0 ? TerritoryOfPostalPrefix(postalCode.left(dash)) : QLocale::AnyTerritory;
    const QString name = country.trimmed();
    // A two-letter name is first read as an ISO code, so "ch" becomes "CH" and then Switzerland.
    // If Qt does not know it as a code, the name lookup below still gets a try.
    if (territory == QLocale::AnyTerritory && name.size() == 2)
        territory = QLocale::codeToTerritory(name.toUpper());
    if (territory == QLocale::AnyTerritory && !name.isEmpty())
        territory = territoryOfName(name);
    // territoryToCode yields the two-letter code, for example "LI" for Liechtenstein. AnyTerritory
    // becomes an empty string rather than Qt's own code for it.
    return territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(territory);
}

QString PostalCodeWithoutPrefix(const QString& postalCode) {
    const QString code = postalCode.trimmed();
    const qsizetype dash = code.indexOf(QLatin1Char('-'));
    // Only a known prefix is stripped. " CH- 8001 " becomes "8001", while "1234-567" stays whole
    // because "1234" is not a prefix of the table.
    if (dash > 0 && TerritoryOfPostalPrefix(code.left(dash)) != QLocale::AnyTerritory)
        return code.mid(dash + 1).trimmed();
    return code;
}
