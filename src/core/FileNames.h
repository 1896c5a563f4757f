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

// Names a user gives (a template's description, a report's name) and names made of stored
// values (an archived document's type and number) become file names in the client's folders.
// One rule decides which may, so that no such name reaches another folder or a name the
// file systems or the shares of other workstations refuse. Every function that turns such a
// name into a path checks it itself.
enum class FileNameFault {
    None,
    Empty,
    OuterBlank,          // blanks or other white space at the start or end
    Separator,           // "/" or "\": the name would name another folder
    ForbiddenCharacter,  // : * ? " < > |, refused by Windows file systems and shares
    ControlCharacter,    // tab, line break, any other control character, or broken UTF-16
    LeadingDot,          // ".", ".." and hidden names, which the lists do not show
    TooLong,             // more than MaxFileNameLength characters or 200 bytes on disk
};

// The longest name: leaves room for an extension and the temporary suffixes of atomic writes
// within the 255 bytes (ext4, btrfs) or 255 UTF-16 units (NTFS, SMB shares) a name may take.
constexpr int MaxFileNameLength = 100;

// The first fault of `name` as a file name (without extension); None when it may be one.
FileNameFault FileNameFaultOf(const QString& name);
inline bool IsValidFileName(const QString& name) {
    return FileNameFaultOf(name) == FileNameFault::None;
}

// True for the characters no file name may hold: the separators and those of
// FileNameFault::ForbiddenCharacter.
bool IsForbiddenFileNameCharacter(QChar c);

// The message for a name that cannot be a file name: text 521 with the rules, and the name.
QString FileNameRefusalMessage(const QString& name);

// A title made into the name a print dialog proposes for its file: the characters no file name
// may hold (IsForbiddenFileNameCharacter), control characters and the points of dates
// ("31.12.2026", which a dialog would take for an ending to replace) become "-", so that the
// proposal is one file in the folder with the whole title.
QString FileNameProposal(const QString& title);
