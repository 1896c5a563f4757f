#include "masterdata/ui/ItemSaveQuestions.h"

#include "core/DialogService.h"
#include "core/TextTable.h"

ItemField CheckItemAskingUser(ItemRecord& record, bool hasAccountingFile, Database& clientDb) {
    ItemCheck check = CheckItemForSave(record, hasAccountingFile, clientDb);
    if (check.asksAccount) {
        if (ShowMessage(GetText(2881), MsgButtons::YesNo, MsgIcon::Question, GetText(12)) ==
            MsgResult::Yes)
            return check.field;
        check = CheckItemForSave(record, hasAccountingFile, clientDb, true);
    }
    ShowMessage(check.refusal);
    return check.field;
}
