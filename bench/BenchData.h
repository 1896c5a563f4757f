#pragma once

#include "store/Database.h"

// Fills a client database with generated addresses and items for the list benchmarks.
void GenerateAddresses(Database& db, int count);
void GenerateItems(Database& db, int count);

// Copies the data directory `dataDirectory` (an installed sample) to `server`, a server
// database without data of ours, and makes the server this run's data location. False with
// `error` when the copy failed.
bool UseSampleDataOnServer(const QString& server, const QString& dataDirectory, QString* error);
