#pragma once

#include <QList>

class QTextDocument;

// Footnotes of a document read from RTF. The body keeps each note's mark (its number, marked
// with RtfFootnoteProperty); the note's text is kept beside the body as a child document, so
// that printing can put it after the text and writing puts it back at its mark.

// The notes of `body` in the order of their marks; note n (from 1) is at index n - 1.
QList<QTextDocument*> RtfFootnoteDocuments(const QTextDocument& body);

// Gives `body` its next note; `note` becomes a child of `body`. Returns the note's number.
int AddRtfFootnoteDocument(QTextDocument& body, QTextDocument* note);

// Takes every note from `body`.
void RemoveRtfFootnoteDocuments(QTextDocument& body);
