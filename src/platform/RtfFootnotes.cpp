/*
 * Keeps a body's notes as child QTextDocuments named with a fixed prefix and a number, and gives
 * their marks the text of their numbers. Adding a note counts the notes already there to pick its
 * index and reparents it to the body, which then owns it. Listing scans the body's children in the
 * order they were added. A note's kind and numbering are stored in its root frame format, so they
 * travel with clones. NumberRtfNoteMarks labels only notes that exist when it runs; marks of notes
 * added later stay unlabelled until it runs again.
 */
#include "platform/RtfFootnotes.h"

#include "platform/RtfFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <vector>

namespace {

const QString kNamePrefix = QStringLiteral("rtfFootnote");

// Renumbers the marks of one document: each numbered mark shows its note's text in `labels`.
void labelMarks(QTextDocument& document, const QList<QString>& labels) {
    // Edits are gathered first and applied afterwards, because inserting text while iterating the
    // fragments would invalidate the iterators.
    struct Mark {
        int position, length;
        QTextCharFormat format;
        QString label;
    };
    std::vector<Mark> marks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const int index = format.intProperty(RtfFootnoteProperty);
            // Marks are skipped when their index is out of range, when they are author-text
            // anchors (a zero-width space), or when they already show their label. This makes a
            // second run change nothing.
            if (index < 1 || index > labels.size() ||
                fragment.text() == QString(RtfFootnoteAnchor) ||
                fragment.text() == labels.at(index - 1))
                continue;
            marks.push_back({fragment.position(), fragment.length(), format, labels.at(index - 1)});
        }
    // From the end, so that the positions before stay where they are.
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        // Replacing the selection with insertText keeps the mark's format, so the property that
        // tags the mark stays on the new text.
        QTextCursor cursor(&document);
        cursor.setPosition(mark->position);
        cursor.setPosition(mark->position + mark->length, QTextCursor::KeepAnchor);
        cursor.insertText(mark->label, mark->format);
    }
}

}  // namespace

QList<QTextDocument*> RtfFootnoteDocuments(const QTextDocument& body) {
    // Children keep the order they were added in, which is the order of the numbers.
    QList<QTextDocument*> notes;
    // qobject_cast filters out any non-document child that happens to carry the prefix.
    for (QObject* child : body.children())
        if (child->objectName().startsWith(kNamePrefix))
            if (auto* note = qobject_cast<QTextDocument*>(child))
                notes.append(note);
    return notes;
}

int AddRtfFootnoteDocument(QTextDocument& body, QTextDocument* note) {
    // The index is the count of notes so far plus one, so after three notes the next one is named
    // with 4.
    const int number = int(RtfFootnoteDocuments(body).size()) + 1;
    note->setObjectName(kNamePrefix + QString::number(number));
    note->setParent(&body);
    return number;
}

void RemoveRtfFootnoteDocuments(QTextDocument& body) {
    // Deleting each child also removes it from the body's children, so a later
    // RtfFootnoteDocuments returns an empty list.
    qDeleteAll(RtfFootnoteDocuments(body));
}

void SetRtfNoteKind(QTextDocument& note, bool endnote, RtfNumbering numbering) {
    QTextFrameFormat format = note.rootFrame()->frameFormat();
    format.setProperty(RtfEndnoteProperty, endnote);
    format.setProperty(RtfNoteNumberingProperty, int(numbering));
    note.rootFrame()->setFrameFormat(format);
}

bool RtfNoteIsEndnote(const QTextDocument& note) {
    return note.rootFrame()->frameFormat().boolProperty(RtfEndnoteProperty);
}

RtfNumbering RtfNoteNumberingOf(const QTextDocument& note) {
    const int numbering = note.rootFrame()->frameFormat().intProperty(RtfNoteNumberingProperty);
    // A missing or out-of-range value reads as Arabic.
    return numbering >= int(RtfNumbering::Arabic) && numbering <= int(RtfNumbering::Chicago)
               ? RtfNumbering(numbering)
               : RtfNumbering::Arabic;
}

void NumberRtfNoteMarks(QTextDocument& body) {
    const QList<QTextDocument*> notes = RtfFootnoteDocuments(body);
    if (notes.isEmpty())
        return;
    QList<QString> labels;
    int footnotes = 0, endnotes = 0;
    // Footnotes and endnotes keep separate counters. For notes of kinds footnote, endnote and
    // footnote, the counts are 1, 1 and 2, each then written in its note's numbering.
    for (const QTextDocument* note : notes)
        labels.append(RtfNumberText(RtfNoteIsEndnote(*note) ? ++endnotes : ++footnotes,
                                    RtfNoteNumberingOf(*note)));
    labelMarks(body, labels);
    // Each note's own mark is labelled too, so the note text starts with the same number as its
    // mark in the body.
    for (QTextDocument* note : notes)
        labelMarks(*note, labels);
}

void AddRtfNoteDocuments(QTextDocument& body, std::vector<std::unique_ptr<QTextDocument>>& notes,
                         const std::vector<bool>& endnotes, RtfNumbering footnoteNumbering,
                         RtfNumbering endnoteNumbering) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // endnotes must have at least as many entries as notes, because at() throws past the end.
        // release() hands ownership to the body and leaves null pointers in `notes`.
        const bool endnote = endnotes.at(i);
        SetRtfNoteKind(*notes.at(i), endnote, endnote ? endnoteNumbering : footnoteNumbering);
        AddRtfFootnoteDocument(body, notes.at(i).release());
    }
}
