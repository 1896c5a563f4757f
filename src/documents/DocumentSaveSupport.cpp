#include "documents/DocumentSaveSupport.h"

#include "core/DialogService.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

bool CommitOrRollBack(Transaction& transaction, Database& db, QString* error) {
    if (transaction.commit())
        return true;
    *error = db.errorText();
    return false;
}

void ReportStoreFailure(const QString& databaseError) {
    ShowMessage(GetText(Text::UnexpectedErrorOccurred) + "\n" + databaseError, MsgButtons::Ok,
                MsgIcon::Critical, GetText(Text::Error));
}
