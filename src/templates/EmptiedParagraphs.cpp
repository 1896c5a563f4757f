#include "templates/EmptiedParagraphs.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

QList<QTextCursor> ParagraphsOnlyHolding(QTextDocument& document, const QStringList& spellings) {
    QList<QTextCursor> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString rest = block.text();
        bool found = false;
        for (const QString& spelling : spellings) {
            if (!rest.contains(spelling, Qt::CaseInsensitive))
                continue;
            found = true;
            rest.remove(spelling, Qt::CaseInsensitive);
        }
        if (found && rest.trimmed().isEmpty())
            paragraphs.append(QTextCursor(block));
    }
    return paragraphs;
}

void RemoveEmptiedParagraphs(const QList<QTextCursor>& paragraphs) {
    QList<QTextCursor> blank;
    for (const QTextCursor& at : paragraphs) {
        // A picture (the logo) is one object character, which the text shows as U+FFFC.
        if (at.block().isValid() && at.block().text().trimmed().isEmpty())
            blank.append(at);
    }
    RemoveParagraphs(blank);
}

void RemoveParagraphs(const QList<QTextCursor>& paragraphs) {
    for (const QTextCursor& at : paragraphs) {
        const QTextBlock block = at.block();
        if (!block.isValid())
            continue;
        QTextCursor cursor(block);
        // In a table only a paragraph after another one of its cell goes: a selection over
        // the cell's border would remove cells.
        if (QTextTable* table = cursor.currentTable()) {
            const QTextBlock previous = block.previous();
            if (!previous.isValid() ||
                table->cellAt(previous.position()) != table->cellAt(block.position())) {
                cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                continue;
            }
        }
        // The paragraph before keeps its own format; without one the next keeps its own.
        if (block.previous().isValid()) {
            cursor.setPosition(block.position() - 1);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        } else if (block.next().isValid()) {
            cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
        } else {
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
}
