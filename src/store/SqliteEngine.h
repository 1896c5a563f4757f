#pragma once

#include <QSqlDatabase>
#include <QString>

#include "store/DatabaseFault.h"
#include "store/FileCopy.h"

struct sqlite3;

// The file engine's own calls that the SQLite dialect and its statements share; only the
// store's SQLite files see this header.

// SQLite's handle of an open connection of Qt's driver; nullptr when closed or not SQLite.
sqlite3* SqliteHandleOf(QSqlDatabase& db);
// The fault of an SQLite result code (primary or extended).
DatabaseFault SqliteFaultOfCode(int code);
// The fault and text of the connection's last failure.
DatabaseFault SqliteLastFault(sqlite3* handle, QString* detail);
// Registers on one connection like(pattern, text [, escape]) and the collation UNOCASE, both
// with the rule of UnicodeText.h. False when the registration failed.
bool RegisterUnicodeText(sqlite3* handle);
// "SQLite 3.40.1".
QString SqliteLibraryVersion();
// Copies the database file `source` page by page into the database file `target` (made when
// missing) through SQLite's online backup: pages are read under SQLite's locks, waiting for
// another connection's write, so the copy never holds half of one. The detail of a failure is
// the engine's text.
CopyResult SqliteBackup(const QString& source, const QString& target);
