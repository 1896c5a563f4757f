/*
 * Empties the current client's item table and refills it with `count` generated rows, all in one
 * transaction that is committed last.
 */
#include "support/NumberedItems.h"

#include "core/ProgramState.h"
#include "store/DataLocations.h"
#include "store/Database.h"

bool ReplaceItemsWithNumbered(int count) {
    Database db;
    if (!db.open(CurrentClientDatabase()))
        return false;
    Transaction tx(db);
    // The recursive query counts i from 1 up to count; for i = 3 it inserts A100003, stock 3 and
    // VP1 37035. Its first row comes from SELECT 1, so a count below 1 still inserts item 1. The
    // && chain stops at the first failing step.
    return tx.active() && db.exec("DELETE FROM Artikel") &&
           db.exec(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO Artikel (ArtikelNr, BezeichnungD1, Lagerbestand, VP1) "
               "SELECT 'A' || (100000 + i), 'Artikel ' || i, i % 50, i * 12345 FROM n",
               {count}) &&
           tx.commit();
}
