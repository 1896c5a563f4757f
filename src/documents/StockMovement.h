#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "store/Database.h"

// How documents move the stock of their items while the client keeps stock
// (state().LagerBuchhaltung above 0). Every line moves the stock of its item, whatever the
// item's own stock flag (Artikel.LagerVerbuchung); a line whose item is unknown moves nothing.
// After each change the item's need (BonusProzent = target stock Verkauft - stock on hand)
// is recomputed.

enum class StockEvent {
    Save,      // a document is saved
    TakeBack,  // a stored document is changed or deleted: its stored effect is taken back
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

// What opening stored document `number` for change gives back, per item: the amount to add to
// each item's stock on hand to see it as it would be without this document (an invoice of 5
// gives +5, a credit note of 3 gives -3). Nothing is written: the stock in the database always
// equals what the stored documents say, also when the program dies while a document is open
// for change. The entry form shows its lines' stock with these amounts added, so the stock
// warnings see the document's own quantities as available; saving the change takes the
// stored effect back and applies the new lines in one transaction (DokSpeichern). Empty when
// the client keeps no stock or the document moves none.
QHash<QString, double> StockGivenBackForEditing(Database& clientDb, int number, bool* ok = nullptr);

// Inside the caller's transaction: takes back the stock effect of stored document `number`
// (its stored type and lines), without a floor at zero, so that applying it again restores
// the stock exactly. False at the first failing statement, with the reason in `error`.
bool TakeBackStoredStock(Database& clientDb, int number, QString* error);
