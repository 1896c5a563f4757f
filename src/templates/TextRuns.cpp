#include "templates/TextRuns.h"

#include <QList>
#include <QTextCursor>

bool HasCharProperty(const QTextDocument& document, int property, int start, int end) {
    bool found = false;
    ForEachTextRun(document, start, end, [&](int, int, const QTextCharFormat& format) {
        found = found || format.hasProperty(property);
    });
    return found;
}

void ClearCharProperty(QTextDocument& document, int property, int start, int end) {
    // Collected first: changing a format while walking the fragments would merge or split them
    // under the walk. Changing formats does not move text, so the positions stay valid.
    struct Run {
        int from, to;
        QTextCharFormat format;
    };
    QList<Run> runs;
    ForEachTextRun(document, start, end, [&](int from, int to, QTextCharFormat format) {
        if (format.hasProperty(property)) {
            format.clearProperty(property);
            runs.append({from, to, format});
        }
    });
    QTextCursor cursor(&document);
    for (const Run& run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
}
