#pragma once

#include <QString>

#include "core/LocaleSnapshot.h"

// The one program-wide record of where the data lives and which client is current.
// Read everywhere; written only by start-up, the language switch, the client list and
// the directory dialog.
struct ProgramState {
    int Sprache = 0;         // 0 German, 1 English
    int languageOffset = 0;  // 0 or 4000, added to every text number
    QString startDirectory;  // the program folder; relative file names resolve against it
    // The folder of the program's writable companions (the default data directory and the
    // sample accounting folder): the start directory, or the user's own folder when the
    // program runs from an installed, read-only program folder.
    QString localDirectory;
    QString installationSection;
    QString DataPath;
    int MandNr = 1;
    QString DBName;
    QString clientName;
    QString Pfad;  // the accounting program's data directory of the client
    int LagerBuchhaltung = 0;
    bool OLEVerbindung = false;
    QString currentAccountingFile;
    int templateSourceClient = 0;
    QString helpFileName;  // program-wide help file name (text 2500 after a language switch)
    LocaleSnapshot locale;

    // Where the directory database and the current client's database live: store/DataLocations.
    // Pfad resolved against the local directory (the start directory unless installed) when
    // it is relative.
    QString accountingDirectory() const;
};

// The program-wide instance.
ProgramState& state();

// Sets Sprache and the language offset together (0 German, 1 English; other values
// keep the offset at 0).
void SetLanguage(int sprache);
