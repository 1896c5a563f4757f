/*
 * Works out which character attributes a cursor's selection has throughout, for the format bar.
 * UniformFormat collects the format of each text run in the selection, or the cursor's own format
 * when there is no selection or no run is reported. It then resolves each format against the
 * document's default font and folds every attribute through agree.
 */
#include "templates/SelectionFormat.h"

#include "templates/TextRuns.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Keeps `value` while every format agrees with it; unset once one differs.
template <class T>
void agree(std::optional<T>& value, bool first, const T& next) {
    // Once reset, the value stays unset, because later formats are compared only while it is set.
    if (first)
        value = next;
    else if (value && *value != next)
        value.reset();
}

}  // namespace

SelectionFormat UniformFormat(const QTextCursor& cursor) {
    SelectionFormat result;
    const QTextDocument* document = cursor.document();
    // Without a document every attribute stays unset.
    if (!document)
        return result;
    QList<QTextCharFormat> formats;
    if (!cursor.hasSelection()) {
        formats << cursor.charFormat();
    } else {
        ForEachTextRun(*document, cursor.selectionStart(), cursor.selectionEnd(),
                       [&formats](int, int, const QTextCharFormat& format) { formats << format; });
        if (formats.isEmpty())
            formats << cursor.charFormat();
    }
    bool first = true;
    for (const QTextCharFormat& format : formats) {
        // Attributes a run does not set itself come from the document's default font.
        const QFont font = format.font().resolve(document->defaultFont());
        agree(result.family, first, font.family());
        agree(result.pointSize, first, font.pointSizeF());
        agree(result.bold, first, font.bold());
        agree(result.italic, first, font.italic());
        agree(result.underline, first, font.underline());
        first = false;
    }
    return result;
}
