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

// Reads the values of the user's locale into the program state.
void LoadLocaleValues();

// "DMY", "MDY" or "YMD" for a short date format such as "dd.MM.yyyy". Day, month and year
// are found by their first letter ("d" or else "D", "M" or else "m", "y" or else "Y"); a
// part that does not occur counts as coming last.
QString DateOrderOf(const QString& shortDateFormat);

// The first character of a short date format that is not a day, month or year letter; empty
// when there is none.
QString DateSeparatorOf(const QString& shortDateFormat);
