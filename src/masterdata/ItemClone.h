#pragma once

#include <QString>
#include <optional>

#include "masterdata/ItemRecord.h"
#include "store/Database.h"

// The start of a new item made from an existing one: everything the source has, except the
// number (left to automatic numbering or the user), the weighted cost (a new item has no
// receipts yet; the item window shows the current cost there) and the stock need, which the
// item window recomputes from the copied stock figures. Nothing when the source is missing.
std::optional<ItemRecord> CloneItemRecord(Database& clientDb, qint64 sourceRowId);
