#pragma once

#include <QLocale>

#include "clients/ClientRow.h"
#include "core/LocaleSnapshot.h"

// The country a client's data belongs to, and the locale values that follow from it where the
// machine has no locale of its own (platform/LocaleValues.h).

// The country of the client's address: the prefix of its postal code ("CH" in "CH-8001"),
// else its country name in German or English ("Schweiz", "Switzerland"); AnyTerritory when
// neither names a country the program knows.
QLocale::Territory ClientTerritory(const ClientRow& row);

// The program's locale values for the current client (state().MandNr in the directory
// database): those of `system`, or of the client's country where `system` is the C/POSIX
// locale.
LocaleSnapshot ClientLocaleValues(const QLocale& system = QLocale::system());

// Reads ClientLocaleValues() into the program state.
void LoadClientLocaleValues();
