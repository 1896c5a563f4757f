#include "masterdata/ui/BaseDataProgress.h"

#include "masterdata/BaseDataStep.h"
#include "platform/ui/frmProgress.h"

void RunBaseDataStepShowingProgress() {
    frmProgress* progress = nullptr;
    RunBaseDataStep([&progress](const QString& text) {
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
}
