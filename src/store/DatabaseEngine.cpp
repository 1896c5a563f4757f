#include "store/DatabaseEngine.h"

#include <sqlite3.h>

QString DatabaseEngineVersion() {
    return QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion());
}
