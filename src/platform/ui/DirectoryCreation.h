#pragma once

#include <QString>

// Creates the path until it exists. After each failure asks the user (message 1319 with the
// path) with Abort/Retry/Ignore, or Retry/Cancel when abortRetryIgnore is false; Retry tries
// again, any other answer gives false.
bool CreateDirectoryWithRetry(const QString& path, bool abortRetryIgnore = true);
