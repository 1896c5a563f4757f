#pragma once

#include "store/BulkStatement.h"
#include "store/Database.h"

class QRandomGenerator;

// Processor seconds this process has used: on a machine busy with other work they tell the work
// done apart from the waiting for a core.
double ProcessorSeconds();

// Fills a client database with generated addresses and items for the list benchmarks.
void GenerateAddresses(Database& db, int count);
void GenerateItems(Database& db, int count);

// Copies the data directory `dataDirectory` (an installed sample) to `server`, a server
// database without data of ours, and makes the server this run's data location. False with
// `error` when the copy failed.
bool UseSampleDataOnServer(const QString& server, const QString& dataDirectory, QString* error);

// The lines of generated sales documents: an item of `items` (numbered from A100000), a
// quantity of 1 to 20, a price of 1 to 500, every fourth with 10 % discount, the cost six
// tenths of the price; with `someWithoutCost` every third line has no cost price.
class GeneratedSalesLines {
public:
    GeneratedSalesLines(Database& db, int items, bool someWithoutCost);
    // One line of document `document`, drawn from `random`.
    bool add(QRandomGenerator& random, int document);
    bool finish();

private:
    BulkStatement line_;
    int items_;
    bool someWithoutCost_;
};
