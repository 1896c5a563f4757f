#pragma once

#include <QString>

// File and folder names in the program and data directories are matched without regard to
// letter case: "Mand.mdb", "mand.mdb" and "MAND.MDB" name one file. These helpers find the
// entry as it is spelled on disk.

// The path of `name` inside `directory`: the existing entry whose name equals `name` ignoring
// letter case, or directory/name when there is none (the canonical spelling for new files).
// `name` may hold several levels ("Mand_1.tpl/Rechnung.rtf"); each level is matched.
QString ResolveFileName(const QString& directory, const QString& name);

// True when an entry (file or folder) of that name exists, letter case ignored.
bool FileNameExists(const QString& directory, const QString& name);

// A title made into the name a print dialog proposes for its file: path separators, control
// characters and the points of dates ("31.12.2026", which a dialog would take for an ending
// to replace) become "-", so that the proposal is one file in the folder with the whole title.
QString FileNameProposal(const QString& title);
