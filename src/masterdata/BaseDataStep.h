#pragma once

#include <QString>
#include <functional>

// Loads the country-specific base data the first time a client is used: postal codes of the
// locale's countries, the VAT rates of the locale's country, and the templates of the
// template source client with their registrations. Runs at start-up and after another client
// was made current. Does nothing once the client's "<n> BaseDataEntered" setting says so.
//
// `showProgress` (may be empty) is called with a text to show while the step runs, and with
// the empty text when it ends. Returns true when the step ran.
bool RunBaseDataStep(const std::function<void(const QString&)>& showProgress = {});
