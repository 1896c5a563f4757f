#include "templates/ListBlock.h"

#include <QList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "templates/Placeholders.h"
#include "templates/TemplateSearch.h"

namespace {

// Inserting a fragment at the start of a paragraph puts its first line into that paragraph,
// which gives the line the paragraph's formatting (here the "EndBlock" line's). When the
// stretch consists of whole paragraphs, each copied paragraph is given back the formatting
// of the paragraph it copies.
void restoreParagraphFormats(QTextDocument& document, int firstPosition,
                             const QList<QTextBlockFormat>& formats, int copies) {
    QTextBlock block = document.findBlock(firstPosition);
    for (int copy = 0; copy < copies; ++copy) {
        for (const QTextBlockFormat& format : formats) {
            if (!block.isValid())
                return;
            QTextCursor(block).setBlockFormat(format);
            block = block.next();
        }
    }
}

void repeatStretch(QTextDocument& document, int start, int end, int lineCount) {
    QTextCursor stretch(&document);
    stretch.setPosition(start);
    stretch.setPosition(end, QTextCursor::KeepAnchor);
    if (lineCount <= 0) {
        stretch.removeSelectedText();
        return;
    }
    if (lineCount == 1)
        return;

    const QTextBlock first = document.findBlock(start);
    const QTextBlock last = document.findBlock(end);
    QList<QTextBlockFormat> formats;
    const bool wholeParagraphs = first.position() == start && last.position() == end;
    if (wholeParagraphs) {
        for (QTextBlock block = first; block.isValid() && block != last; block = block.next())
            formats.append(block.blockFormat());
    }

    const QTextDocumentFragment copy(stretch);
    QTextCursor insert(&document);
    insert.setPosition(end);
    insert.beginEditBlock();
    for (int k = 1; k < lineCount; ++k)
        insert.insertFragment(copy);
    insert.endEditBlock();
    if (wholeParagraphs)
        restoreParagraphFormats(document, end, formats, lineCount - 1);
}

void removeFirstWholeWord(QTextDocument& document, const QString& word) {
    QTextCursor found = FindTemplateText(document, word, 0, QTextDocument::FindWholeWords);
    if (!found.isNull())
        found.removeSelectedText();
}

}  // namespace

void ExpandListBlock(QTextDocument& document, int lineCount) {
    const QTextCursor begin = FindTemplateText(document, kBeginBlockMarker);
    if (!begin.isNull()) {
        const QTextCursor bracket =
            FindTemplateText(document, QStringLiteral("["), begin.selectionEnd());
        if (!bracket.isNull()) {
            const QTextCursor end =
                FindTemplateText(document, kEndBlockMarker, bracket.selectionStart());
            if (!end.isNull())
                repeatStretch(document, bracket.selectionStart(), end.selectionStart(), lineCount);
        }
    }
    removeFirstWholeWord(document, kBeginBlockMarker);
    removeFirstWholeWord(document, kEndBlockMarker);
}
