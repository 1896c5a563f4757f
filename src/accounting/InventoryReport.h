#pragma once

#include <QColor>
#include <QString>

#include "store/Database.h"

// The inventory report's work table Inventory in the client database: one row per item with
// its stock, minimum, target and need, whether it keeps stock, and its preferred vendor.

// Drops and creates Inventory, a temporary table of this connection (each run of the report
// has its own), and fills it from Artikel in the order of the item numbers.
// Returns the number of rows, or -1 when the database refuses (errorText() tells why); the
// table then holds no half-built report. Empty storage locations, units and vendor numbers
// are written as " ", as is the vendor of an item without one.
int BuildInventory(Database& clientDb);

// Empties Inventory when the report closes; the table itself stays.
bool ClearInventory(Database& clientDb);

// The need the report shows: target less stock, 0 when there is more on hand than the target.
double InventoryNeed(double target, double stock);

// The stock-keeping column: "ja" for the item flags -1, 1 and 2, else "nein" (active
// language). While the client keeps no stock every row says "nein".
QString InventoryStockKeepingText(const QString& lagerVerbuchung, bool clientKeepsStock);

// The vendor column: the company, or when that is empty the last name, a blank and the first
// name.
QString InventoryVendorName(const QString& firma, const QString& name, const QString& vorname);

// Whether a row's stock, minimum, need and vendor cells are drawn in the highlight colour:
// only while the client keeps stock, for rows that keep stock and whose stock has fallen to
// the minimum or below.
bool InventoryRowHighlighted(bool clientKeepsStock, const QString& lagerbuchh, double stock,
                             double minimum);
// The light red of the highlighted cells and the legend.
QColor InventoryHighlightColour();

// The order generation is offered for a row that names a vendor; its frame then reads
// "Bestellung generieren für" and the vendor's name.
bool InventoryRowOrderable(const QString& adrNo);
QString OrderFrameCaption(const QString& vendorName);
