#pragma once

#include <QString>

class Database;

// Keeping a client's document templates: the file "<description>.rtf" in the client's
// template folder and its DokVorlagen row in the directory database change together. Each
// step reports what happened; the windows show the messages.

// What the template dialog is asked for.
enum class TemplateDialogMode {
    New,    // a new template from the seed file
    Clone,  // a copy of an existing template
    Change  // the type of an existing template; its description stays
};

// The outcome of the dialog's checks: the first one that fails, or none.
struct TemplateEntryCheck {
    enum class Field { None, Description, Type };
    int messageText = 0;  // 0: the entry is accepted
    Field field = Field::None;
    bool errorTitle = false;  // shown with the title "Fehler" (text 11)

    bool accepted() const { return messageText == 0; }
    // The message as shown for the checked description: 2858 ends with the double quote its
    // own list lacks; 521 names the trimmed description it refuses.
    QString message(const QString& description) const;
};

// The dialog's checks, in their order: characters a file name cannot hold (2858), an empty or
// blank description (2856), a trimmed description that cannot be a file name otherwise (521:
// control characters, a leading dot, too long; FileNameFaultOf), no type (2857), and for a new
// or cloned template a file of that name in `templateFolder`, letter case ignored (918).
TemplateEntryCheck CheckTemplateEntry(const QString& description, const QString& typeCode,
                                      TemplateDialogMode mode, const QString& templateFolder);

struct TemplateOutcome {
    enum class Status {
        Done,
        InvalidName,     // the description cannot be a file name (521): nothing was changed
        Exists,          // a file of that name exists already: nothing was changed
        CopyFailed,      // the file could not be made: nothing was changed
        DatabaseFailed,  // the row could not be written or deleted
        FileNotDeleted,  // the file is still there: its row is kept
    };
    Status status = Status::Done;
    QString message;  // for the user; empty when done

    bool done() const { return status == Status::Done; }
};

// A new template "<description>.rtf" in `templateFolder` as a copy of `sourceFile` (the seed,
// or the template being cloned), of type `typeCode`. A description that cannot be a file name
// (FileNameFaultOf) is refused before anything is written, whoever calls. The copy is written under
// a temporary name and then renamed, which never replaces an existing file; only when it is in
// place is the row stored. When the row cannot be stored the new file is removed again, so that no
// template without a type is left behind.
TemplateOutcome AddTemplate(Database& directoryDb, int clientNumber, const QString& templateFolder,
                            const QString& sourceFile, const QString& description,
                            const QString& typeCode);

// Gives the client's template `description` the type `typeCode`: every row of that name
// (letter case ignored) is updated, so the lookup, which takes the first, sees the new type;
// a template without a row gets one.
TemplateOutcome StoreTemplateType(Database& directoryDb, int clientNumber,
                                  const QString& description, const QString& typeCode);

// Deletes the template's file and then its rows. A file that cannot be deleted keeps its rows
// (it would still be listed, without a type) and is reported; a template without a row is
// deleted as a file alone. A description that cannot be a file name deletes nothing.
TemplateOutcome DeleteTemplate(Database& directoryDb, int clientNumber,
                               const QString& templateFolder, const QString& description);
