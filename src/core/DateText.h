#pragma once

#include <QDate>
#include <QString>

#include "core/ProgramState.h"

// Dates as the user types and reads them: in the locale's date order with its separator.

// Today's date in the user's order: two-digit day and month, four-digit year.
QString TodayText();
// The date in the order and with the separator of `locale`; an unknown order is written
// day first.
QString TodayText(const QDate& date, const LocaleSnapshot& locale);

// A typed date in the user's order rewritten as month/day/year for query criteria. The
// parts are taken as typed between the separators (no leading zeros added or removed);
// missing parts stay empty. An unknown date order gives "//".
QString DateForQuery(const QString& text);
QString DateForQuery(const QString& text, const LocaleSnapshot& locale);
