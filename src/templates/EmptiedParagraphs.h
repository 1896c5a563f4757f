#pragma once

#include <QList>
#include <QStringList>
#include <QTextCursor>

class QTextDocument;

// Lines of a template that exist only for values which may be empty: an address line for the
// second street, a footer line for the client's phone. Such a paragraph is noted before the
// fill and removed after it when the fill left nothing in it, so an address window or a
// letterhead has no gaps. Blank spacer paragraphs never qualify.

// The paragraphs that hold at least one of `spellings` (letter case ignored) and nothing else
// but blanks, each by a cursor that follows the fills.
QList<QTextCursor> ParagraphsOnlyHolding(QTextDocument& document, const QStringList& spellings);

// Removes those of `paragraphs` that are blank now, each with its paragraph end.
void RemoveEmptiedParagraphs(const QList<QTextCursor>& paragraphs);

// Removes `paragraphs` whatever they hold, each with its paragraph end. A paragraph that is the
// only one of its table cell stays (emptied), as removing it would remove cells.
void RemoveParagraphs(const QList<QTextCursor>& paragraphs);
