/*
 * Shows the messages around the client record work. Saving stores the record first and then
 * reports through TellSaveClientOutcome. Deleting checks for a refusal, asks for confirmation,
 * deletes the rows and shows the result. The outcomes come from clients/ClientRecords; this file
 * only decides what is shown and in which order.
 */
#include "clients/ui/ClientRecordDialogs.h"

#include "core/DialogService.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

void TellSaveClientOutcome(const SaveClientOutcome& outcome) {
    // The three notices are checked independently, so one save can bring up to three messages, the
    // first two even when the record was saved.
    if (outcome.withoutAccountingFiles)
        ShowMessage(GetText(Text::YouHaveNotAllocatedAny), MsgButtons::Ok, MsgIcon::None,
                    GetText(Text::Information));
    if (!outcome.keptFiles.isEmpty()) {
        ShowMessage(
            GetText(Text::FilesEarlierDeletedClientNumber) + "\n" + outcome.keptFiles.join('\n'),
            MsgButtons::Ok, MsgIcon::Information, GetText(Text::Information));
    }
    // An error appears only for a failed save that carries a message; a failed save without one
    // shows nothing here.
    if (!outcome.saved && !outcome.message.isEmpty())
        ShowMessage(outcome.message, MsgButtons::Ok, outcome.icon, GetText(Text::Error));
}

SaveClientOutcome SaveClientRecord(Database& directoryDb, ClientRecord& record,
                                   ClientRecordMode mode, int highestNumberAtOpening,
                                   int assignedFileCount) {
    const SaveClientOutcome outcome =
        StoreClientRecord(directoryDb, record, mode, highestNumberAtOpening, assignedFileCount);
    TellSaveClientOutcome(outcome);
    return outcome;
}

bool DeleteCurrentClient(Database& directoryDb) {
    const UserMessage refusal = ClientDeletionRefusal(directoryDb);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return false;
    }
    // Deleting cannot be undone: Enter keeps the client.
    if (ShowMessage(GetText(Text::DoYouReallyWantDeleteClient), MsgButtons::OkCancel,
                    MsgIcon::Question, GetText(Text::Question), 1) != MsgResult::Ok)
        return false;
    // Rows are deleted only after both the refusal check and the confirmation. The outcome's
    // message is shown whether deletion succeeded or not.
    const ClientDeletionOutcome outcome = DeleteCurrentClientRows(directoryDb);
    ShowMessage(outcome.message);
    return outcome.deleted;
}
