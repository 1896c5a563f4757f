#pragma once

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

// Walking and re-formatting the character runs of a document between two positions.

// Calls `visit(from, to, format)` for each text fragment that overlaps [start, end), with
// from/to clipped to that range.
template <class Visit>
void ForEachTextRun(const QTextDocument& document, int start, int end, Visit visit) {
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from < to)
                visit(from, to, fragment.charFormat());
        }
    }
}

// Whether any text in [start, end) carries the character-format property.
bool HasCharProperty(const QTextDocument& document, int property, int start, int end);

// Removes the character-format property from all text in [start, end), leaving every other
// attribute of the text as it was.
void ClearCharProperty(QTextDocument& document, int property, int start, int end);
