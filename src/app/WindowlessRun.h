#pragma once

#include <QString>

struct CommandLineRequest;

// The exit statuses of a command run without windows.
enum WindowlessExit : int {
    ExitDone = 0,
    ExitUsage = 2,            // a command line that cannot be run
    ExitNoData = 3,           // the installation, client or document is not there
    ExitTemplateMissing = 4,  // the document's template is missing or cannot be read
    ExitNotWritten = 5,       // the output file could not be written
};

// Runs a command of the command line without any window: the installation and the client are
// made current as start-up makes them (the current client, or the one the request names),
// with the client's locale values, then the command runs. Messages, the reason of a failure
// among them, go to stderr. Returns the exit status. Needs a QGuiApplication.
int RunWindowless(const CommandLineRequest& request, const QString& startDirectory,
                  const QString& programName);
