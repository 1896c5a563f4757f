#pragma once

#include <QDate>
#include <QString>

#include "core/Amount.h"
#include "core/ProgramState.h"

// The texts along a chart's scales, written by the program's number formatter and date texts
// (NumberFormat.cpp, DateText.cpp) in the user's locale and the interface language.

// An amount rounded to whole units, grouped ("12'500", "-300").
QString WholeAmountText(Amount value, const LocaleSnapshot& locale = state().locale);

// A month as the interface language names it, short, with its year ("Mär 2031", "Mar 2031").
QString MonthText(const QDate& month);

// A month's short name alone in the interface language ("Mär", "Mar").
QString MonthName(int month);
