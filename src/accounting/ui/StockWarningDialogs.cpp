/*
 * Turns the stock warnings computed for a document into dialogs before saving: each warning is
 * shown, then a shortage question may stop saving so the user can correct the document.
 */
#include "accounting/ui/StockWarningDialogs.h"

#include "accounting/StockWarnings.h"
#include "core/DialogService.h"

StockWarningOutcome CheckIfLagerWarnung(const LineList& lines, const QString& typeCode) {
    const StockWarnings told = StockWarningsBeforeSaving(lines, typeCode);
    ShowMessages(told.warnings);
    if (!told.askShortage())
        return StockWarningOutcome::Save;
    const MsgResult answer = ShowMessage(told.shortageQuestion, MsgButtons::YesNo,
                                         MsgIcon::Question, told.shortageTitle);
    return answer == MsgResult::Yes ? StockWarningOutcome::Correct : StockWarningOutcome::Save;
}
