/*
 * Finds template text while passing over matches that touch filled values, and clears the
 * filled-value mark from the whole document once filling is over.
 */
#include "templates/TemplateSearch.h"

#include "templates/TextRuns.h"

QTextCursor FindTemplateText(const QTextDocument& document, const QString& text, int from,
                             QTextDocument::FindFlags flags) {
    int position = from;
    for (;;) {
        const QTextCursor found = document.find(text, position, flags);
        if (found.isNull() || !HasCharProperty(document, FilledValueProperty,
                                               found.selectionStart(), found.selectionEnd()))
            return found;
        // Restarts one past the refused match's start, so an overlapping occurrence beginning
        // inside it is still found.
        position = found.selectionStart() + 1;
    }
}

void ClearFilledValueMarks(QTextDocument& document) {
    ClearCharProperty(document, FilledValueProperty, 0, document.characterCount());
}
