#pragma once

#include "store/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/TestLocations.h"

// The started sample installation with its client 1, Swiss separators ("." and "'"), scripted
// dialogs (cleared after start-up) and a connection to each of its databases. In a test's "_pg"
// run the data directory is copied to a database of its own on the server and the program works
// there (state().DataPath is the server's URI; the files are in the working copy, DataFolder).
struct SampleInstallation {
    TestEnvironment env;
    TestLocations locations{env.root()};
    ScriptedDialogs dialogs;
    Database client;
    Database directory;

    SampleInstallation();
    ~SampleInstallation();

    // A database of the data directory by its file name ("Mand.mdb", "Mand_2.mdb"): the file,
    // or the server's schema.
    static DatabaseLocation database(const QString& fileName);
    // Whether that database is there (opens).
    static bool hasDatabase(const QString& fileName);

    // A field of an item of the client database; invalid when there is no such item.
    QVariant item(const QString& number, const QString& field);
};
