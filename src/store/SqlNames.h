#pragma once

#include <QString>

// Parts of SQL that both engines read alike, for statements the program composes from names and
// conditions (lists, filters, imports, record sets).

// A table or column name in double quotes. A plain name (letters, digits, "_") is written in
// lower case: the server stores plain names folded to lower case, and the file engine compares
// names without regard to case and still reports the columns as declared. Any other name
// ("ABC-Kunde") keeps its spelling.
QString SqlName(const QString& name);

// A condition that `expression` matches the LIKE pattern bound in its place ("%" and "_" as
// wildcards, "\" as escape), without regard to letter case, umlauts included. The file engine's
// own like() ignores case for every letter; on the server lower() folds them (a UTF-8 locale).
QString SqlLike(const QString& expression);
