#pragma once

#include <QString>

#include "core/UserMessage.h"
#include "masterdata/ItemRecord.h"
#include "store/Database.h"

// Saving an item from the item window: the checks and fillings in their order, the write,
// and the client's last item number. The window shows the messages and asks the question.

enum class ItemMode { New, Edit };

// The field a failed check sends the cursor to.
enum class ItemField {
    None,
    ArtikelNr,
    BezeichnungD1,
    MwstCode,
    ErtragsKonto,    // revenue account, domestic
    BezeichnungF3,   // revenue account, EU
    MengenEinheitF,  // revenue account, export
    VP1,
    VP2,
    EPaktuell,
    EPmix,
    Lagerbestand,
    Verkauft,
    Reserviert,
    Kostenstelle,
};

// What the checks before writing an item came to.
struct ItemCheck {
    // The field to put the cursor on; ItemField::None when the record may be written.
    ItemField field = ItemField::None;
    // A refusal for the user (OK button); empty when none.
    UserMessage refusal;
    // The revenue account of `field` is to be asked for: question 2881 (Yes/No, title 12)
    // whether to enter it now. Yes stops at `field`; No checks again with `accountDeclined`.
    bool asksAccount = false;
};

// Checks and fills the record for writing, in this order:
//  1. item number (blanks removed) required: message 1143;
//  2. first description line required: message 1142;
//  3. the first revenue account (domestic, EU, export) that is empty, or that names no account
//     of the loaded chart of accounts ("0" stands for "no account"): with an accounting file
//     and `accountDeclined` false the check stops to ask (asksAccount) whether to enter it now;
//     otherwise an empty account becomes "0" and an unknown one stays as typed;
//  4. empty weighted cost -> "0", empty VAT code -> "-"; a VAT code that is not in STSATZ:
//     message 180;
//  5. first sales price required: message 1184;
//  6. empty second price, target, stock, current cost, minimum -> "0";
//  7. empty cost centre -> "0", storage location and vendor -> " ", empty vendor description
//     -> the first description line; a cost centre that is no number of at most
//     ItemLimits::Kostenstelle digits: message 174;
//  8. prices, costs and stock figures read by the rule of typed numbers (ReadTypedNumber):
//     amounts inside their range, stock, target and minimum not below 0 (documents floor
//     stock at 0 when they are saved); a refused figure is told with the typed text
//     (NumberRefusalMessage), an accepted one is written back as the value stored.
// The checks before the question change nothing, so checking again after a No repeats none of
// their fillings.
ItemCheck CheckItemForSave(ItemRecord& record, bool hasAccountingFile, Database& clientDb,
                           bool accountDeclined = false);

// Whether another item already has this number (blanks removed, letter case ignored). The row
// `exceptRowId` (the item being changed) does not count.
bool ItemNumberTaken(Database& clientDb, const QString& number, qint64 exceptRowId = -1);

enum class ItemWriteResult { Written, NumberTaken, Failed };

// Writes the record: a new row (rowId < 0) or the row `rowId`. The uniqueness test and the
// write run in one transaction, so two workstations cannot both save the same new number. New
// items, and changed items whose number was changed to another item's, are refused with
// NumberTaken (the window tells message 1140). On success *writtenRowId is the row written.
ItemWriteResult WriteItem(Database& clientDb, const ItemRecord& record, qint64 rowId,
                          const QString& numberAtOpening, qint64* writtenRowId = nullptr,
                          QString* error = nullptr);
