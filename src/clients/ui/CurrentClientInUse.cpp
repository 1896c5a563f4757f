/*
 * Takes the current client into use in a fixed order under a busy cursor. It stores the client and
 * reads its accounting data, then the locale values and the base data with progress. Last, it
 * keeps the session in the directory database.
 */
#include "clients/ui/CurrentClientInUse.h"

#include "clients/ClientLocale.h"
#include "clients/ClientRecords.h"
#include "clients/Sessions.h"
#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "masterdata/ui/BaseDataProgress.h"
#include "store/DataLocations.h"
#include "store/Database.h"

void TakeCurrentClientIntoUse() {
    BusyCursor hourglass;
    ShowMessage(StoreCurrentClientAndReadAccounting());
    LoadClientLocaleValues();  // a machine without a locale follows the client's country
    RunBaseDataStepShowingProgress();
    Database directory;
    // When the directory database cannot be opened, the session is simply not kept, without a
    // message.
    if (directory.open(CurrentDirectoryDatabase()))
        KeepSession(directory, state().MandNr);
}
