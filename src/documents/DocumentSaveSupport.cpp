/*
 * Save helpers: committing a transaction while keeping the database's reason when the commit
 * fails, and building the critical error message for failed stores.
 */
#include "documents/DocumentSaveSupport.h"

#include "core/TextIds.h"
#include "core/TextTable.h"

bool CommitOrRollBack(Transaction& transaction, Database& db, QString* error) {
    if (transaction.commit())
        return true;
    *error = db.errorText();
    return false;
}

UserMessage StoreFailureMessage(const QString& databaseError) {
    return {GetText(Text::UnexpectedErrorOccurred) + "\n" + databaseError, MsgIcon::Critical,
            GetText(Text::Error)};
}
