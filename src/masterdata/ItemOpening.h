#pragma once

#include "masterdata/ItemDefaults.h"
#include "masterdata/ItemRecord.h"
#include "masterdata/ItemSave.h"

// How the item window prepares a record before it shows it:
//  - an empty stock flag counts as "no stock kept"; a new item of a client that keeps stock
//    keeps stock; a client that keeps no stock keeps none for any item;
//  - an empty discount flag counts as "a discount may be given";
//  - a weighted cost that is empty or zero shows the current purchase cost, so an item
//    without receipts shows what it costs now;
//  - every empty field takes the client's default (in both modes);
//  - a new item gets the number after the client's last item number when numbering is on;
//  - the stock need is recomputed from the stock and the target.
// Returns what the window is to tell: message 1199 when the proposed number is too long for
// the field (empty otherwise).
UserMessage PrepareItemForWindow(ItemRecord& record, ItemMode mode, const ItemDefaults& defaults,
                                 bool clientKeepsStock);

// What the weighted-cost field shows for the stored weighted and current costs.
QString ShownWeightedCost(const QString& weighted, const QString& current);
