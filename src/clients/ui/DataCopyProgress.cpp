/*
 * Runs CopyDataDirectory with a modal progress window and reports the outcome. The callback handed
 * to the copy sets range, value and label for each step, processes events so Cancel can be
 * clicked, and returns false once it was. After the copy the window is hidden and one of three
 * messages follows: cancelled, failed, or the counts for each database.
 */
#include "clients/ui/DataCopyProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include "clients/DataCopy.h"
#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

// Numbers of entries in the text table used by this window and its messages.
constexpr int kCopyingText = 545;
constexpr int kCopiedText = 547;
constexpr int kCountText = 548;
constexpr int kTakenBackText = 549;
constexpr int kDirectoryText = 553;
constexpr int kNoClientFoldersText = 554;
constexpr int kCancelledText = 557;
constexpr int kClientText = 558;
constexpr int kNotCopiedText = 488;

// Client 0 is the directory database; any other client gets the client text filled with its number
// and name.
QString databaseName(int client, const QString& name) {
    return client == 0 ? GetText(kDirectoryText) : GetText(kClientText).arg(client).arg(name);
}

}  // namespace

bool CopyDataShowingProgress(QWidget* parent, const QString& from, const QString& to) {
    // The range 0..1 holds only until the first step sets the real total.
    QProgressDialog progress(GetText(kCopyingText), GetText(Text::Cancel100), 0, 1, parent);
    progress.setObjectName(QStringLiteral("progressDataCopy"));
    progress.setWindowTitle(GetText(Text::BilanzoInvoice));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Without auto reset and auto close, reaching the maximum does not take the window down while
    // the copy still runs.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    DataCopyOutcome outcome;
    {
        const BusyCursor busy;
        outcome = CopyDataDirectory(from, to, [&progress](const DataCopyProgress& step) {
            // The maximum is set before the value because a value outside the current range is
            // ignored by QProgressDialog.
            progress.setMaximum(step.total);
            progress.setValue(step.done);
            progress.setLabelText(GetText(kCopyingText) + QLatin1Char('\n') +
                                  databaseName(step.client, step.name));
            // The copy runs on this thread, so without this call a Cancel click would never reach
            // wasCanceled.
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
    }
    progress.reset();
    progress.hide();

    if (outcome.cancelled) {
        ShowMessage(GetText(kCancelledText) + ' ' + GetText(kTakenBackText), MsgButtons::Ok,
                    MsgIcon::Information, GetText(Text::Information));
        return false;
    }
    if (!outcome.copied) {
        // A target that held data was refused before anything was made there.
        ShowMessage(GetText(kNotCopiedText) + '\n' + outcome.error +
                        (outcome.targetHoldsData ? QString() : "\n\n" + GetText(kTakenBackText)),
                    MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
        return false;
    }
    QStringList lines;
    for (const DataCopyCount& count : std::as_const(outcome.counts))
        lines << databaseName(count.client, count.name) + QStringLiteral(": ") +
                     GetText(kCountText).arg(count.rows).arg(count.files);
    QString message = GetText(kCopiedText) + "\n\n" + lines.join('\n');
    // Folders left over switch the report's icon from information to exclamation.
    if (!outcome.leftOver.isEmpty())
        message += "\n\n" + GetText(kNoClientFoldersText) + '\n' + outcome.leftOver.join('\n');
    ShowMessage(message, MsgButtons::Ok,
                outcome.leftOver.isEmpty() ? MsgIcon::Information : MsgIcon::Exclamation,
                GetText(Text::Information));
    return true;
}
