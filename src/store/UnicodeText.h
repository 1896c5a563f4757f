#pragma once

#include <QString>

// Comparing texts without regard to letter case for every letter, umlauts included, as the
// lists sort and filter them. The file engine calls these for LIKE and the collation UNOCASE
// (SqliteEngine.h); the server has its own collation of the same order.

// LIKE with "%" and "_" as wildcards and no regard to letter case ("Zü%" finds "zürich"), on
// UTF-16 texts (also for filters in memory).
bool UnicodeLike(const QString& pattern, const QString& text, QChar escape);

// The order of two UTF-8 texts: the base letter decides first, the accent only between texts
// that are otherwise the same ("Zurich" < "Zürich" < "Zusatz"); letter case never. Works on the
// stored bytes, so sorting a large list converts nothing. Negative, 0 or positive.
int UnicodeCompare(const char* a, int lengthA, const char* b, int lengthB);
