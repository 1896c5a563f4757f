#pragma once

#include <QString>
#include <functional>

#include "core/UserMessage.h"

// Loads the country-specific base data the first time a client is used: postal codes of the
// locale's countries, the VAT rates of the locale's country, and the templates of the
// template source client with their registrations. Runs at start-up and after another client
// was made current. Does nothing once the client's "<n> BaseDataEntered" setting says so.
//
// `showProgress` (may be empty) is called with a text to show while the step runs, and with
// the empty text when it ends.

struct BaseDataStepOutcome {
    bool ran = false;  // false: loaded before, or the client database could not be opened
    // What the user is to be told, in this order: the client database that could not be
    // opened (DatabaseOpenFailure), a data file that was refused or loaded without its bad
    // lines (title 13).
    UserMessages messages;
};

BaseDataStepOutcome RunBaseDataStep(const std::function<void(const QString&)>& showProgress = {});
