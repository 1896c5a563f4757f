/*
 * Turns a text document into plain text by walking its frames recursively. appendFrame turns each
 * block into one line through blockText and each table row into one line of tab-joined cells,
 * while cellText flattens a cell's blocks and nested frames into space-joined text. RtfBodyText
 * starts at the root frame and joins the lines with newlines.
 */
#include "platform/RtfPlainText.h"

#include "platform/RtfFormat.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

QString blockText(const QTextBlock& block) {
    QString text;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // The invisible mark of a note has no text either.
        if (fragment.charFormat().hasProperty(RtfFootnoteProperty) &&
            fragment.text() == QString(RtfFootnoteAnchor))
            continue;
        text += fragment.text();
    }
    // Line separators become real newlines, so one paragraph can span several output lines.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    text.remove(QChar::ObjectReplacementCharacter);  // a picture has no text
    return text;
}

void appendFrame(QTextFrame* frame, QStringList& lines);

QString cellText(const QTextTableCell& cell) {
    QStringList parts;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            QStringList nested;
            appendFrame(child, nested);
            parts << nested.join(QLatin1Char(' '));
        } else {
            parts << blockText(it.currentBlock());
        }
    }
    // Empty parts are dropped so they add no stray spaces: parts "a", "", "b" give "a b".
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

void appendFrame(QTextFrame* frame, QStringList& lines) {
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // cellAt gives the spanning cell at every position it covers, so a merged cell is
                // written only at its own top-left position and appears once.
                if (cell.row() != row || cell.column() != column)
                    continue;  // covered by a merged cell
                cells << cellText(cell);
            }
            lines << cells.join(QLatin1Char('\t'));
        }
        return;
    }
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame())
            appendFrame(child, lines);
        else
            lines << blockText(it.currentBlock());
    }
}

}  // namespace

QString RtfBodyText(const QTextDocument& document) {
    QStringList lines;
    appendFrame(document.rootFrame(), lines);
    return lines.join(QLatin1Char('\n'));
}
