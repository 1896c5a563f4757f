#pragma once

#include <QString>

struct sqlite3;

// Registers on one SQLite connection:
// - like(pattern, text [, escape]): LIKE that ignores letter case for every letter, umlauts
//   included ("Zü%" finds "zürich"), with "%" and "_" as wildcards;
// - the collation UNOCASE: comparison without regard to letter case for every letter.
// Returns false when the registration failed.
bool RegisterUnicodeText(sqlite3* handle);

// The LIKE match itself, on UTF-16 texts (exposed for tests and for filters in memory).
bool UnicodeLike(const QString& pattern, const QString& text, QChar escape);
