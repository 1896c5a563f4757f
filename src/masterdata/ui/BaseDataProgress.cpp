/*
 * Runs the base-data step, turning its progress callback into a window. The first non-empty text
 * creates the window, later texts update it, and an empty text closes it. Afterwards any window
 * still open is deleted and the step's messages are shown.
 */
#include "masterdata/ui/BaseDataProgress.h"

#include "core/DialogService.h"
#include "masterdata/BaseDataStep.h"
#include "platform/ui/frmProgress.h"

void RunBaseDataStepShowingProgress() {
    frmProgress* progress = nullptr;
    const BaseDataStepOutcome outcome = RunBaseDataStep([&progress](const QString& text) {
        if (text.isEmpty()) {
            delete progress;
            progress = nullptr;
            return;
        }
        if (!progress)
            progress = new frmProgress;
        progress->setText(text);
    });
    delete progress;
    ShowMessages(outcome.messages);
}
