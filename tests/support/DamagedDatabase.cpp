/*
 * Corrupts one table of a database file in place: it asks the database for its page size and the
 * table's root page, then fills that page with a repeated byte through a plain file write.
 */
#include "support/DamagedDatabase.h"

#include <QFile>

#include "store/Database.h"

bool DamageTable(const QString& databasePath, const QString& table) {
    qint64 pageSize = 0;
    qint64 rootPage = 0;
    {
        Database db;
        if (!db.open(databasePath))
            return false;
        pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        rootPage =
            db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table})
                .toLongLong();
    }
    // Page 1 is SQLite's schema page, so it is refused. Page n starts at (n - 1) x page size, e.g.
    // page 3 at 8192 with 4096-byte pages.
    if (pageSize <= 0 || rootPage <= 1)
        return false;
    QFile file(databasePath);
    if (!file.open(QIODevice::ReadWrite) || !file.seek((rootPage - 1) * pageSize))
        return false;
    return file.write(QByteArray(pageSize, char(0x5a))) == pageSize;
}
