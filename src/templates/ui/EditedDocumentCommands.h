#pragma once

#include <QString>

class EditedDocument;

// The document editor's file commands on its document, with their dialogs and messages.

// Writes the document as RTF to the editor's file, or asks for a file when there is none.
// False when nothing was written (dialog cancelled or write error, which is shown).
bool SaveEditedDocument(EditedDocument& edited);
// Asks for a file and writes the document there, as RTF or, for a name ending in ".pdf",
// as PDF. RTF clears the changed mark; a PDF is an export and leaves it. The editor's
// file stays what it was. False when nothing was written.
bool SaveEditedDocumentAs(EditedDocument& edited);
// Asks for a PDF file, proposing `proposedName`, and writes the document there (".pdf" is
// added when the name lacks it). The changed mark stays. False when nothing was written.
bool SaveEditedDocumentAsPdf(EditedDocument& edited, const QString& proposedName);
// Before the document is discarded (closing, New): asks whether to save a changed
// document. True when the caller may go on: saved, or the user chose not to save.
bool ConfirmDiscardEditedDocument(EditedDocument& edited);
// Asks for an RTF file and loads it in place of the document; the editor's file and the
// changed mark stay. False when the dialog was cancelled.
bool OpenEditedDocument(EditedDocument& edited);
