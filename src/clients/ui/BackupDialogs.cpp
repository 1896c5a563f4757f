/*
 * Puts dialogs around the backup and restore work. BackupClient only shows the outcome's message.
 * RestoreClient picks a file, lets PlanRestore refuse or ask, and restores under a busy cursor
 * before showing the report.
 */
#include "clients/ui/BackupDialogs.h"

#include <QDir>

#include "clients/Backup.h"
#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

bool BackupClient(const QString& targetPath) {
    const BackupOutcome outcome = BackUpClientFiles(targetPath);
    ShowMessage(outcome.message);
    return outcome.done;
}

void RestoreClient() {
    FileDialogRequest request;
    request.directory = QDir::currentPath();
    request.filters = {QStringLiteral("Text (*.mdb)"), QStringLiteral("(*)")};
    const QString chosen = DialogService::instance().openFileName(request);
    // A cancelled file dialog gives an empty name; a name of only blanks is treated the same.
    if (chosen.trimmed().isEmpty())
        return;

    const RestorePlan plan = PlanRestore(chosen);
    if (!plan.proceed) {
        ShowMessage(plan.refusal);
        return;
    }
    // A question is asked only when PlanRestore produced one, and any answer but Yes stops before
    // anything is touched.
    if (!plan.question.isEmpty() &&
        ShowMessage(plan.question, MsgButtons::YesNo, MsgIcon::Question,
                    GetText(Text::FileAlreadyExisting), 1) != MsgResult::Yes)
        return;

    RestoreOutcome outcome;
    {
        // The hourglass ends with this block, so it is gone before the report appears.
        BusyCursor hourglass;
        QDir().mkpath(state().DataPath);
        outcome = RestoreClientFiles(plan.folder);
    }
    ShowMessage(RestoreReport(outcome));
}
