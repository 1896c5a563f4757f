#pragma once

#include <QString>

class QTextDocument;

// The document of the document editor with what the window keeps about it: the file that
// "Save" writes to and the mark that the document has unsaved changes. Saving, the save
// dialog, opening another file and the question before a changed document is discarded are
// here, apart from the window, so that they can be driven without one.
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

    // Writes the document as RTF to the editor's file, or asks for a file when there is none.
    // False when nothing was written (dialog cancelled or write error, which is shown).
    bool save();
    // Asks for a file and writes the document there, as RTF or, for a name ending in ".pdf",
    // as PDF. RTF clears the changed mark; a PDF is an export and leaves it. The editor's
    // file stays what it was. False when nothing was written.
    bool saveAs();
    // Asks for a PDF file, proposing `proposedName`, and writes the document there (".pdf" is
    // added when the name lacks it). The changed mark stays. False when nothing was written.
    bool saveAsPdf(const QString& proposedName);
    // Before the document is discarded (closing, New): asks whether to save a changed
    // document. True when the caller may go on: saved, or the user chose not to save.
    bool confirmDiscard();
    // Asks for an RTF file and loads it in place of the document; the editor's file and the
    // changed mark stay. False when the dialog was cancelled.
    bool open();
    // Loads an RTF file; false when it cannot be read.
    bool load(const QString& path);

private:
    bool writeRtf(const QString& path);
    bool writePdf(const QString& path);

    QTextDocument* document_;
    QString fileName_;
    bool changed_ = false;
};
