#pragma once

#include "store/Database.h"

// Makes a client current: takes Pfad, DBName, Name, LagerBuchhaltung and OLEVerbindung of its
// row (clients/ClientRow.h) into the program state. An empty Pfad takes the accounting
// program's own data directory setting when there is one. Returns false when the client has
// no row; the program state then keeps its previous values.
bool LoadClientIntoState(Database& directoryDb, int clientNumber);
