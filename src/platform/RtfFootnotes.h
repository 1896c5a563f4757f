#pragma once

#include "platform/RtfNumbering.h"

#include <QList>

#include <memory>
#include <vector>

class QTextDocument;

// Footnotes and endnotes of a document read from RTF. The body keeps each note's mark (the
// note's index, marked with RtfFootnoteProperty); the note's text is kept beside the body as a
// child document, so that printing can put it after the text and writing puts it back at its
// mark.

// The notes of `body` in the order of their marks; note n (from 1) is at index n - 1.
QList<QTextDocument*> RtfFootnoteDocuments(const QTextDocument& body);

// Gives `body` its next note; `note` becomes a child of `body`. Returns the note's index.
int AddRtfFootnoteDocument(QTextDocument& body, QTextDocument* note);

// Takes every note from `body`.
void RemoveRtfFootnoteDocuments(QTextDocument& body);

// Whether `note` is an endnote (RTF's \ftnalt) and how the marks of its kind count (RTF's
// \ftnn... and \aftnn... words); kept with the note, so copies keep it. A note without them is a
// footnote counted 1, 2, 3.
void SetRtfNoteKind(QTextDocument& note, bool endnote, RtfNumbering numbering);
bool RtfNoteIsEndnote(const QTextDocument& note);
RtfNumbering RtfNoteNumberingOf(const QTextDocument& note);

// Gives the numbered marks of `body`'s notes, in the body and at the start of each note, the
// text of their number: footnotes and endnotes count on their own, each in its numbering, as
// word processors number them.
void NumberRtfNoteMarks(QTextDocument& body);

// Adds the notes a reader read to `body` in their order, each an endnote where `endnotes` says
// so; footnotes and endnotes count on their own, each as the document's words say.
void AddRtfNoteDocuments(QTextDocument& body, std::vector<std::unique_ptr<QTextDocument>>& notes,
                         const std::vector<bool>& endnotes, RtfNumbering footnoteNumbering,
                         RtfNumbering endnoteNumbering);
