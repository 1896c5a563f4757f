#pragma once

#include "masterdata/ItemSave.h"

// The checks of the item window's Save (CheckItemForSave) with their messages shown and the
// revenue-account question asked: Yes puts the cursor on the account, No lets the checks go
// on. Returns the field to put the cursor on, ItemField::None when the record may be written.
ItemField CheckItemAskingUser(ItemRecord& record, bool hasAccountingFile, Database& clientDb);
