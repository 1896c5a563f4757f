#pragma once

#include <optional>

#include "clients/ClientRow.h"
#include "store/Database.h"

// Makes a client current: takes Pfad, DBName, Name, LagerBuchhaltung and OLEVerbindung of its
// row (clients/ClientRow.h) into the program state. An empty Pfad takes the accounting
// program's own data directory setting when there is one. Returns false when the client has
// no row; the program state then keeps its previous values. The client's database is brought
// up to the current structure on the way (ClientDatabaseUpgrade); when that fails, reading and
// saving documents report the database's reason.
bool LoadClientIntoState(Database& directoryDb, int clientNumber);

// The current client's row, read from the directory database; nothing when the directory
// cannot be opened or read or has no row for the client.
std::optional<ClientRow> ReadCurrentClientRow();
