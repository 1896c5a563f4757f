#pragma once

#include <QString>

// What went wrong with a database file, in words a user understands: the message names the
// fault and the file in the interface language and keeps the engine's own text as a detail
// ("database disk image is malformed", "attempt to write a readonly database").
enum class DatabaseFault {
    None,
    Missing,     // the file does not exist
    NotOurs,     // not an SQLite file, or not one of this program
    Damaged,     // SQLite reports it corrupt
    ReadOnly,    // the file or its folder cannot be written
    Busy,        // another workstation or window holds it longer than the busy timeout
    DiskFull,    // no room left on the disk
    CannotOpen,  // the file cannot be opened (rights, a folder gone, a closed connection)
    Newer,       // made by a newer version of the program (Schema::version)
    Duplicate,   // a unique index refused a second row with the same key
    Refused,     // the database refused a statement for another reason
};

// The message: the fault's text, the file, and the technical detail on a line of its own.
QString DatabaseFaultText(DatabaseFault fault, const QString& path, const QString& detail);
