#pragma once

#include <QString>

#include "store/DatabaseLocation.h"

// How this workstation logs in to a PostgreSQL server: the password typed for the session, kept
// in memory only, or the user's password file, which libpq reads itself.

// Keeps `password` for the server's database (host, port, database and user of `server`, any
// schema) until the program ends; an empty password forgets it.
void KeepSessionPassword(const DatabaseLocation& server, const QString& password);
// The password kept for the server's database; empty when none was typed.
QString SessionPassword(const DatabaseLocation& server);

// The user name libpq logs in with when the URI names none: PGUSER, else the login name.
QString DefaultServerUser();

// libpq's password file: PGPASSFILE, else ~/.pgpass.
QString PasswordFilePath();

struct PasswordFileOutcome {
    bool written = false;
    QString path;    // the password file
    QString detail;  // why it was not written
};

// Writes the server's line "host:port:database:user:password" into the password file. A line of
// the same host, port, database and user is replaced and every other line kept; the line stands
// before any line with wildcards that would serve the same server, since libpq takes the first
// that fits. The file is written whole (a failure leaves the old one) and only its owner may
// read it (libpq ignores a password file that others can read).
PasswordFileOutcome RememberPassword(const DatabaseLocation& server, const QString& password);
