#pragma once

#include "store/Database.h"

// Fills a client database with generated addresses and items for the list benchmarks.
void GenerateAddresses(Database& db, int count);
void GenerateItems(Database& db, int count);
