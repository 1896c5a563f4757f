#pragma once

#include <QString>

#include "core/Amount.h"
#include "core/ProgramState.h"

// How numbers become text: in windows, lists, messages and printed documents, and in the cells
// of the line list. Every text is written with the separators of a locale, the program
// state's unless the caller passes a snapshot of its own; ToNumber (core/NumberText.h) reads
// each of them back in the same locale.

// The separators, by one rule for every text: a locale without a decimal separator writes a
// point, and one without a thousands separator does not group digits (the null character).
QChar DecimalSeparator(const LocaleSnapshot& locale = state().locale);
QChar ThousandsSeparator(const LocaleSnapshot& locale = state().locale);

// A point and no grouping, for the texts whose form is fixed whatever the user's locale.
const LocaleSnapshot& PointLocale();

enum class Grouping { None, Thousands };

// An amount with two decimals, halves away from zero: "1'234.50" grouped, "1234.50" not. An
// invalid amount shows as "#".
QString AmountText(Amount value, Grouping grouping = Grouping::Thousands,
                   const LocaleSnapshot& locale = state().locale);

// An amount with the places it holds, at least two and up to four, never grouped ("19.90",
// "21.5119"): the exact form the line list keeps.
QString ExactAmountText(Amount value, const LocaleSnapshot& locale = state().locale);

// A quantity or stock figure as short as it is exact: no trailing zeros, no exponent, never
// grouped ("3", "12.5", "-0.25"). Fifteen significant digits, and at most fourteen decimals,
// hide the noise binary fractions leave (0.3 - 0.1 shows as 0.2, 0.3 - 0.1 - 0.2 as 0); minus
// zero shows as "0", infinity and NaN as "#".
QString QuantityText(double value, const LocaleSnapshot& locale = state().locale);

// A rate or a percentage (VAT rate, discount) as a number: written as a quantity ("8.1").
QString RateText(double rate, const LocaleSnapshot& locale = state().locale);

// A rate with two decimals and the percent sign ("8.10%"), for the fields that show it so.
QString PercentText(double rate, const LocaleSnapshot& locale = state().locale);

// A number text with a blank in the place of the sign when it is not negative (" 5", "-3").
QString SignBlank(const QString& number);
