#pragma once

#include <QString>

#include "core/ProgramState.h"

// Numbers travel between windows as text in the user's locale format; ToNumber reads them
// back.

// Reads the text with the locale's decimal and thousands separators (an optional leading
// sign, digit groups of three between thousands separators, surrounding blanks allowed).
// When that fails, returns the value of the longest leading part that reads as a number
// with a point as decimal separator (0 when there is none) and marks the error in *error
// when given. An empty text gives 0 and marks the error.
double ToNumber(const QString& text, bool* error = nullptr);
// The same with the separators of `locale` instead of the program state's.
double ToNumber(const QString& text, const LocaleSnapshot& locale, bool* error = nullptr);
