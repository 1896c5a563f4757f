#include "templates/TemplateSearch.h"

#include <QList>
#include <QTextBlock>
#include <QTextFragment>

namespace {

bool touchesFilledValue(const QTextDocument& document, int start, int end) {
    const QTextBlock block = document.findBlock(start);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() >= end)
            break;
        if (fragment.position() + fragment.length() > start &&
            fragment.charFormat().hasProperty(FilledValueProperty))
            return true;
    }
    return false;
}

}  // namespace

QTextCursor FindTemplateText(const QTextDocument& document, const QString& text, int from,
                             QTextDocument::FindFlags flags) {
    int position = from;
    for (;;) {
        const QTextCursor found = document.find(text, position, flags);
        if (found.isNull() ||
            !touchesFilledValue(document, found.selectionStart(), found.selectionEnd()))
            return found;
        position = found.selectionStart() + 1;
    }
}

void ClearFilledValueMarks(QTextDocument& document) {
    struct Run {
        int start;
        int end;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(FilledValueProperty))
                continue;
            format.clearProperty(FilledValueProperty);
            runs.append({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    // Changing formats does not move text, so the collected positions stay valid.
    QTextCursor cursor(&document);
    for (const Run& run : runs) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
}
