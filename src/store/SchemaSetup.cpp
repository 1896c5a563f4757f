/*
 * Creates the directory or client tables inside one transaction; the first table that fails
 * returns false before commit() is reached, and otherwise the commit's result is returned.
 */
#include "store/SchemaSetup.h"

namespace {

bool createAll(Database& db, const QList<TableDef>& tables) {
    Transaction tx(db);
    if (!tx.active())
        return false;
    for (const TableDef& table : tables) {
        if (!db.createTable(table))
            return false;
    }
    return tx.commit();
}

}  // namespace

bool CreateDirectorySchema(Database& db) {
    return createAll(db, Schema::directoryTables());
}

bool CreateClientSchema(Database& db) {
    return createAll(db, Schema::clientTables());
}
