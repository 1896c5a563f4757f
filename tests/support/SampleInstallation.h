#pragma once

#include "store/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

// The started sample installation with its client 1, Swiss separators ("." and "'"), scripted
// dialogs (cleared after start-up) and a connection to each of its databases.
struct SampleInstallation {
    TestEnvironment env;
    ScriptedDialogs dialogs;
    Database client;
    Database directory;

    SampleInstallation();

    // A field of an item of the client database; invalid when there is no such item.
    QVariant item(const QString& number, const QString& field);
};
