#pragma once

#include <QString>

// The questions of the directory dialog before a folder is used.

enum class DirectoryReadiness {
    Existed,   // the folder was there
    Created,   // the folder was missing and has been created
    Declined,  // missing and the user said No, or creating failed and the user cancelled
};

// A folder the user typed or chose: when it is missing, asks whether to create it
// (texts 600/601) and creates it with every missing level, offering Retry/Cancel
// (text 1319) when that fails.
DirectoryReadiness PrepareDirectory(const QString& path);
