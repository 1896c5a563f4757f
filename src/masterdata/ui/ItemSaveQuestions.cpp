/*
 * Runs the item save checks and asks about a missing revenue account. Yes returns that field for
 * the cursor. No reruns the checks with the fourth argument set and shows their refusal. The field
 * returned is where the cursor goes.
 */
#include "masterdata/ui/ItemSaveQuestions.h"

#include "core/DialogService.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

ItemField CheckItemAskingUser(ItemRecord& record, bool hasAccountingFile, Database& clientDb) {
    ItemCheck check = CheckItemForSave(record, hasAccountingFile, clientDb);
    if (check.asksAccount) {
        if (ShowMessage(GetText(Text::MissingAccountNumberDoYou), MsgButtons::YesNo,
                        MsgIcon::Question, GetText(Text::Question)) == MsgResult::Yes)
            return check.field;
        check = CheckItemForSave(record, hasAccountingFile, clientDb, true);
    }
    ShowMessage(check.refusal);
    return check.field;
}
