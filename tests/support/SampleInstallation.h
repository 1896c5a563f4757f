#pragma once

#include "store/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/TestLocations.h"

// The installed sample data directory, not started yet. In a test's "_pg" run it is copied to a
// database of its own on the server, which this run's start-up then uses as its data directory
// (UseDataLocationForThisRun), as a user's setting naming the server would.
struct SampleDataDirectory {
    TestEnvironment env;
    TestLocations locations{env.root()};
    // What the start-up is given: the folder, or the server's URI.
    QString location;

    SampleDataDirectory();
    ~SampleDataDirectory();
    SampleDataDirectory(const SampleDataDirectory&) = delete;
    SampleDataDirectory& operator=(const SampleDataDirectory&) = delete;
};

// The started sample installation with its client 1, Swiss separators ("." and "'"), scripted
// dialogs (cleared after start-up) and a connection to each of its databases. In a test's "_pg"
// run the program works on the server (state().DataPath is the server's URI; the files are in
// the working copy, DataFolder).
struct SampleInstallation : SampleDataDirectory {
    ScriptedDialogs dialogs;
    Database client;
    Database directory;

    SampleInstallation();

    // A database of the data directory by its file name ("Mand.mdb", "Mand_2.mdb"): the file,
    // or the server's schema.
    static DatabaseLocation database(const QString& fileName);
    // Whether that database is there (opens).
    static bool hasDatabase(const QString& fileName);

    // A field of an item of the client database; invalid when there is no such item.
    QVariant item(const QString& number, const QString& field);
};
