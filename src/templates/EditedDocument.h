#pragma once

#include <QString>

#include "core/UserMessage.h"

class QTextDocument;

// What writing the edited document to a file came to.
struct EditedDocumentWrite {
    bool written = false;
    UserMessage message;  // not written: text 2618 with the file, title 11
};

// The document of the document editor with what the window keeps about it: the file that
// "Save" writes to and the mark that the document has unsaved changes. Writing and loading are
// here, apart from the window, so that they can be driven without one; the file dialogs and the
// question before a changed document is discarded are the editor's
// (templates/ui/EditedDocumentCommands.h).
class EditedDocument {
public:
    explicit EditedDocument(QTextDocument* document) : document_(document) {}

    QTextDocument* document() const { return document_; }

    // The file "Save" writes to; empty when saving has to ask for a file (the preview of a
    // generated document).
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& path) { fileName_ = path; }

    bool isChanged() const { return changed_; }
    void markChanged() { changed_ = true; }
    void clearChanged() { changed_ = false; }

    // Writes the document as RTF to `path` and clears the changed mark. The editor's file
    // stays what it was.
    EditedDocumentWrite writeRtf(const QString& path);
    // Writes the document as PDF to `path`: an export, the changed mark stays.
    EditedDocumentWrite writePdf(const QString& path);
    // Loads an RTF file; false when it cannot be read.
    bool load(const QString& path);

private:
    QTextDocument* document_;
    QString fileName_;
    bool changed_ = false;
};
