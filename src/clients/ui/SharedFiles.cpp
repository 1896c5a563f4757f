/*
 * Sends the current client's changed data files on with SyncCurrentClientFiles, then asks the user
 * about each file reported as changed on both sides and passes every answer to SettleFileConflict.
 * Conflicts the user leaves open, and those whose settling fails, go back into the outcome's
 * conflict list. FileSyncNotices turns the final outcome into lines that are shown together in one
 * error message, and nothing is shown when it yields none.
 */
#include "clients/ui/SharedFiles.h"

#include <QDateTime>

#include "clients/ClientFiles.h"
#include "core/DateText.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

// Asks how a file changed on both sides is to be brought together; nothing when the user
// leaves both versions as they are.
std::optional<FileConflictChoice> askChoice(const FileConflict& conflict) {
    QString question = GetText(Text::FileChangedOnBothSidesQuestion).arg(conflict.name);
    if (!conflict.modifiedBy.isEmpty()) {
        // In the user's date format, as the client list shows who is working since when.
        const QDateTime when = QDateTime::fromString(conflict.modified, Qt::ISODate).toLocalTime();
        // The saved-by line is added only when the conflict names who saved the other version; the
        // time follows the date text as hours and minutes.
        question += QStringLiteral("\n\n") +
                    GetText(Text::OtherVersionSavedBy)
                        .arg(conflict.modifiedBy, TodayText(when.date(), state().locale) +
                                                      when.toString(QStringLiteral(" HH:mm")));
    }
    // Yes keeps this workstation's version and No takes the other one; Cancel or closing the box
    // gives no choice, so the file counts as unsettled.
    switch (ShowMessage(question, MsgButtons::YesNoCancel, MsgIcon::Question,
                        GetText(Text::Question), 2)) {
        case MsgResult::Yes:
            return FileConflictChoice::KeepMine;
        case MsgResult::No:
            return FileConflictChoice::TakeTheirs;
        default:
            return std::nullopt;
    }
}

}  // namespace

void ShareChangedFiles() {
    FileSyncOutcome outcome = SyncCurrentClientFiles();
    QList<FileConflict> unsettled;
    for (const FileConflict& conflict : std::as_const(outcome.conflicts)) {
        const std::optional<FileConflictChoice> choice = askChoice(conflict);
        if (!choice) {
            unsettled << conflict;
            continue;
        }
        const FileSyncOutcome settled = SettleFileConflict(conflict, *choice);
        if (!settled.ok) {
            outcome.ok = false;
            // Each failure overwrites the error, so after several failures only the last one's
            // text remains.
            outcome.error = settled.error;
            unsettled << conflict;
        }
    }
    outcome.conflicts = unsettled;
    const QStringList notices = FileSyncNotices(outcome);
    if (!notices.isEmpty())
        ShowMessage(notices.join(QLatin1Char('\n')), MsgButtons::Ok, MsgIcon::Exclamation,
                    GetText(Text::Error));
}
