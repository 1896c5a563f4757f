#pragma once

#include <QLocale>
#include <QString>

#include "core/LocaleSnapshot.h"

// The user's locale values that dates, numbers and the country-specific base data depend on.

// Reads the values from a locale: the first two digits of the territory's calling code
// (empty for a territory without a known code), the date order and separator of the short
// date format, the first characters of the decimal and grouping symbols, and "1" for the
// U.S. measurement system, "0" otherwise.
LocaleSnapshot ReadLocaleValues(const QLocale& locale = QLocale::system());

// True for the C/POSIX locale, which a machine set up without a locale gives every program.
// It names no country, and its dates ("1/1/25") and VAT country are nobody's.
bool IsNeutralLocale(const QLocale& locale);

// The program's locale values: those of `system`, unless it is the C/POSIX locale; then those
// of the country the client's data is in (`dataTerritory`, from the client's address), with
// the apostrophe typed on keyboards as the grouping symbol. A neutral locale without a known
// data country gives the values of `system`.
LocaleSnapshot ProgramLocaleValues(const QLocale& system, QLocale::Territory dataTerritory);

// "DMY", "MDY" or "YMD" for a short date format such as "dd.MM.yyyy". Day, month and year
// are found by their first letter ("d" or else "D", "M" or else "m", "y" or else "Y"); a
// part that does not occur counts as coming last.
QString DateOrderOf(const QString& shortDateFormat);

// The first character of a short date format that is not a day, month or year letter; empty
// when there is none.
QString DateSeparatorOf(const QString& shortDateFormat);
