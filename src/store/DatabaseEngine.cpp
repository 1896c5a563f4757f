/*
 * Reports the engine and its library version by asking a default-constructed SQLite dialect,
 * whatever engine an open connection uses.
 */
#include "store/DatabaseEngine.h"

#include "store/SqlDialect.h"

QString DatabaseEngineVersion() {
    return SqliteDialect().libraryVersion();
}
