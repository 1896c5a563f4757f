#pragma once

#include <QList>
#include <QString>

#include "store/Database.h"

// How documents move the stock of their items while the client keeps stock
// (state().LagerBuchhaltung above 0). Every line moves the stock of its item, whatever the
// item's own stock flag (Artikel.LagerVerbuchung); a line whose item is unknown moves nothing.
// After each change the item's need (BonusProzent = target stock Verkauft - stock on hand)
// is recomputed.

enum class StockEvent {
    Save,            // a document is saved
    OpenForEditing,  // a stored document is opened for change: its effect is taken back
    AbandonEditing,  // that change is cancelled or the form closed: the stored effect again
    Delete,          // a stored document is deleted: its effect is taken back
};

// +1 (adds to stock), -1 (takes from stock) or 0 for a document type at an event. Invoices
// and delivery notes take, credit notes add; every other type leaves stock alone. The type
// names of older documents ("Rechnung", "Invoice", ...) count as their codes.
int StockDirection(const QString& typeCode, StockEvent event);

struct StockLine {
    QString item;
    double quantity = 0;
};

// Moves the stock of every line's item by direction x quantity, in line order, each reading
// the stock as it is now. With `floorAtZero` a stock that would fall below zero becomes 0
// (saving); the other events keep the computed value so that taking back and re-applying
// cancel out. Runs inside the caller's transaction; false at the first failing statement
// (the caller rolls back), with the database's reason in `error`.
bool MoveStock(Database& clientDb, const QList<StockLine>& lines, int direction, bool floorAtZero,
               QString* error);

// The stored lines of a document (item number and quantity).
QList<StockLine> StoredStockLines(Database& clientDb, int number, bool* ok = nullptr);

// The stock effect of stored document `number` when it is opened for editing (given back)
// and when that editing is abandoned (applied again), each as one transaction of its own.
// Nothing happens when the client keeps no stock. On failure nothing is changed, the user is
// told what failed, and false is returned.
bool GiveBackStockForEditing(Database& clientDb, int number);
bool ReapplyStockAfterEditing(Database& clientDb, int number);
