#include "clients/ui/CurrentClientInUse.h"

#include "clients/ClientLocale.h"
#include "clients/ClientRecords.h"
#include "core/CursorGuard.h"
#include "masterdata/ui/BaseDataProgress.h"

void TakeCurrentClientIntoUse() {
    BusyCursor hourglass;
    StoreCurrentClientAndReadAccounting();
    LoadClientLocaleValues();  // a machine without a locale follows the client's country
    RunBaseDataStepShowingProgress();
}
