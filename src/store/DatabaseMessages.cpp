#include "store/DatabaseMessages.h"

#include "core/TextIds.h"
#include "core/TextTable.h"

UserMessage DatabaseOpenFailure(const Database& db) {
    // The text says what is wrong with which file (DatabaseFault.h).
    return {db.errorText(), MsgIcon::Critical, GetText(Text::Error)};
}
