/*
 * Loads the source row and blanks the number, weighted cost and stock need of the copy.
 */
#include "masterdata/ItemClone.h"

std::optional<ItemRecord> CloneItemRecord(Database& clientDb, qint64 sourceRowId) {
    std::optional<ItemRecord> clone = LoadItemRecordAt(clientDb, sourceRowId);
    if (!clone)
        return std::nullopt;
    clone->ArtikelNr.clear();
    clone->EPmix.clear();
    clone->BonusProzent.clear();
    return clone;
}
