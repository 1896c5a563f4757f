#pragma once

#include <QString>

// The start-up of the main window: resolving the data directory and the current client,
// the first-start copies of an English installation, the checks of the database files and
// reading the current client with its accounting data. Messages go through ShowMessage.

enum class StartupResult { Continue, EndProgram };

// Sets the start directory and the installation section of the program state.
void SetStartDirectory(const QString& startDirectory);

// Reads the language setting "Sprache" (default "0") and sets the language.
void ReadLanguageSetting();

// Makes ResolveDataAndClient use `location` (a folder or a server URI) instead of the setting
// "DataPath", for this run only.
void UseDataLocationForThisRun(const QString& location);

// Steps from reading "DataPath" and "MandNr" to reading the current client's row and its
// accounting data. EndProgram when the directory database or both the client's and the
// sample client's databases are missing, or the directory database is not usable.
StartupResult ResolveDataAndClient();

// Opens the directory database, brings its structure up to date and closes it again. False
// when the upgrade must wait for other workstations to end the program (the user was told):
// this version cannot work with the older structure, so the program ends.
bool UpgradeDirectoryStructure();

// Installs document generation as the entry form's generator (SetDocumentGenerator): the
// program's, not the tests', link between the two.
void InstallDocumentGenerator();
