#pragma once

#include <QString>

#include "core/DialogService.h"

// Asks through the dialog service (DialogService::saveFileName) for a file to save to, with
// the filter "<kind> (*<ending>)" unless `request` has filters of its own. A name typed without
// `ending` (".pdf", ".eml"; any letter case) gets it. Empty when the user cancels.
QString AskSaveFileName(FileDialogRequest request, const QString& kind, const QString& ending);
