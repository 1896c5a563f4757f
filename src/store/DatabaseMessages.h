#pragma once

#include "core/UserMessage.h"
#include "store/Database.h"

// The message for a database that could not be opened: which file or server schema could not
// be used and why (missing, not a database of this program, damaged, unreachable); title 11.
UserMessage DatabaseOpenFailure(const Database& db);
