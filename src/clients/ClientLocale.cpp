/*
 * Finds the country of the current client's address and, only when the system locale is the
 * neutral one, uses it for the program's locale values stored in the program state.
 */
#include "clients/ClientLocale.h"

#include "clients/CurrentClient.h"
#include "core/ProgramState.h"
#include "platform/CallingCodes.h"
#include "platform/LocaleValues.h"

namespace {

// The territory whose German or English name is `name`, among the countries of the postal
// prefixes.
QLocale::Territory territoryNamed(const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return QLocale::AnyTerritory;
    // Only territories with a calling code are tried; the wanted name is compared
    // case-insensitively with the names Qt gives for each territory.
    for (int t = QLocale::AnyTerritory + 1; t <= QLocale::LastTerritory; ++t) {
        const auto territory = static_cast<QLocale::Territory>(t);
        if (CallingCode(territory) == 0)
            continue;
        const QString names[] = {QLocale::territoryToString(territory),
                                 QLocale(QLocale::German, territory).nativeTerritoryName(),
                                 QLocale(QLocale::German).territoryToString(territory)};
        for (const QString& candidate : names) {
            if (candidate.compare(wanted, Qt::CaseInsensitive) == 0)
                return territory;
        }
    }
    return QLocale::AnyTerritory;
}

}  // namespace

QLocale::Territory ClientTerritory(const ClientRow& row) {
    // The prefix is what precedes the first dash, which must not be the first character: "CH-8001"
    // gives "CH"; an unknown prefix falls back to the country field.
    const int dash = row.PLZ.indexOf(QLatin1Char('-'));
    if (dash > 0) {
        const QLocale::Territory byPrefix = TerritoryOfPostalPrefix(row.PLZ.left(dash));
        if (byPrefix != QLocale::AnyTerritory)
            return byPrefix;
    }
    return territoryNamed(row.Land);
}

LocaleSnapshot ClientLocaleValues(const QLocale& system) {
    QLocale::Territory territory = QLocale::AnyTerritory;
    // A real system locale is used as it is; a missing client row leaves AnyTerritory.
    if (IsNeutralLocale(system)) {
        if (const std::optional<ClientRow> row = ReadCurrentClientRow())
            territory = ClientTerritory(*row);
    }
    return ProgramLocaleValues(system, territory);
}

void LoadClientLocaleValues() {
    state().locale = ClientLocaleValues();
}
