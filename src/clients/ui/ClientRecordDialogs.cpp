#include "clients/ui/ClientRecordDialogs.h"

#include "core/DialogService.h"
#include "core/TextTable.h"

void TellSaveClientOutcome(const SaveClientOutcome& outcome) {
    if (outcome.withoutAccountingFiles)
        ShowMessage(GetText(1348), MsgButtons::Ok, MsgIcon::None, GetText(10));
    if (!outcome.keptFiles.isEmpty()) {
        ShowMessage(GetText(126) + "\n" + outcome.keptFiles.join('\n'), MsgButtons::Ok,
                    MsgIcon::Information, GetText(10));
    }
    if (!outcome.saved && !outcome.message.isEmpty())
        ShowMessage(outcome.message, MsgButtons::Ok, outcome.icon, GetText(11));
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
    if (ShowMessage(GetText(1208), MsgButtons::OkCancel, MsgIcon::Question, GetText(12), 1) !=
        MsgResult::Ok)
        return false;
    const ClientDeletionOutcome outcome = DeleteCurrentClientRows(directoryDb);
    ShowMessage(outcome.message);
    return outcome.deleted;
}
