/*
 * A text edit that refuses edits removing protected text or inserting inside it, and strips
 * protection from text the user adds. Each editing entry point first runs the can… checks, then
 * performs the edit inside userChange, which collects the range the document reports as added,
 * removes protection there in the same undo step, and sends userEdited when the content changed.
 */
#include "templates/ui/ProtectedTextEdit.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

#include "templates/FieldProtection.h"

namespace {

// Keys that insert their text (or a paragraph or tab) at the caret.
bool insertsText(const QKeyEvent* event) {
    // Return, Enter and Tab count as insertions even with Ctrl or Meta held, since they are tested
    // first.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            return true;
        default:
            break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    // Only the first character decides: printable text is typing, a control character is not.
    return !text.isEmpty() && text.at(0).isPrint();
}

// The stretch that `event` deletes when nothing is selected, as a cursor selecting it; a null
// cursor for keys that delete nothing.
QTextCursor deletedByKey(QTextCursor cursor, const QKeyEvent* event) {
    // Moves this copy of the caret, optionally to a start point first, then extends it to `to`:
    // Backspace at position 5 selects [4, 5).
    auto select = [&cursor](QTextCursor::MoveOperation from, QTextCursor::MoveOperation to) {
        if (from != QTextCursor::NoMove)
            cursor.movePosition(from);
        cursor.movePosition(to, QTextCursor::KeepAnchor);
        return cursor;
    };
    if (event->matches(QKeySequence::DeleteStartOfWord))
        return select(QTextCursor::NoMove, QTextCursor::PreviousWord);
    if (event->matches(QKeySequence::DeleteEndOfWord))
        return select(QTextCursor::NoMove, QTextCursor::NextWord);
    if (event->matches(QKeySequence::DeleteEndOfLine))
        return select(QTextCursor::NoMove, QTextCursor::EndOfLine);
    if (event->matches(QKeySequence::DeleteCompleteLine))
        return select(QTextCursor::StartOfLine, QTextCursor::EndOfLine);
    // Tested after the word and line sequences, so a Backspace combination that deletes a word is
    // caught above.
    if (event->key() == Qt::Key_Backspace)
        return select(QTextCursor::NoMove, QTextCursor::PreviousCharacter);
    if (event->matches(QKeySequence::Delete))
        return select(QTextCursor::NoMove, QTextCursor::NextCharacter);
    return QTextCursor();
}

}  // namespace

ProtectedTextEdit::ProtectedTextEdit(QWidget* parent) : QTextEdit(parent) {
    // The document is never replaced (callers fill the one it has), so the connections hold.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { ++contentChanges_; });
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int /*removed*/, int added) {
                // Only additions made inside userChange count, merged into one range: 3 characters
                // at 10, then 2 at 5, give [5, 13).
                if (changeDepth_ == 0 || added <= 0)
                    return;
                addedFrom_ = addedFrom_ < 0 ? position : qMin(addedFrom_, position);
                addedTo_ = qMax(addedTo_, position + added);
            });
}

bool ProtectedTextEdit::canRemove(int start, int end) const {
    return start >= end || !HasProtectedText(document(), start, end);
}

bool ProtectedTextEdit::canInsertAt(int position) const {
    // Refused only between two protected characters; at the edge of a protected stretch typing is
    // allowed.
    return !(IsProtectedAt(document(), position - 1) && IsProtectedAt(document(), position));
}

bool ProtectedTextEdit::canReplaceSelection() const {
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return canRemove(cursor.selectionStart(), cursor.selectionEnd());
    return canInsertAt(cursor.position());
}

bool ProtectedTextEdit::canApplyKey(QKeyEvent* event) const {
    const QTextCursor cursor = textCursor();
    const QTextCursor deleted = deletedByKey(cursor, event);
    if (!deleted.isNull()) {
        // With a selection the key removes the selection instead of the stretch computed above.
        if (cursor.hasSelection())
            return canReplaceSelection();
        return canRemove(deleted.selectionStart(), deleted.selectionEnd());
    }
    if (insertsText(event) || event->matches(QKeySequence::Paste))
        return canReplaceSelection();
    // Navigation and other keys that change no text pass unchecked.
    return true;
}

template <class Change>
void ProtectedTextEdit::userChange(Change change) {
    const int before = contentChanges_;
    // Only the outermost call resets and finishes the range, so nested calls share it.
    if (changeDepth_++ == 0)
        addedFrom_ = addedTo_ = -1;
    change();
    if (--changeDepth_ > 0)
        return;
    // Clamped to the document's length, which removals after the additions may have shortened.
    if (addedFrom_ >= 0 && addedTo_ > addedFrom_ &&
        HasProtectedText(document(), addedFrom_, qMin(addedTo_, document()->characterCount()))) {
        // One undo step with the change that added the text.
        QTextCursor join(document());
        join.joinPreviousEditBlock();
        RemoveProtection(document(), addedFrom_, addedTo_);
        join.endEditBlock();
    }
    // Sent only when the content signal fired during the change.
    if (contentChanges_ != before)
        emit userEdited();
}

bool ProtectedTextEdit::cutGuarded() {
    const QTextCursor cursor = textCursor();
    // Cutting needs a selection; without one nothing happens.
    if (!cursor.hasSelection() || !canReplaceSelection())
        return false;
    userChange([this] { cut(); });
    return true;
}

bool ProtectedTextEdit::pasteGuarded() {
    if (!canReplaceSelection())
        return false;
    const int before = contentChanges_;
    userChange([this] { paste(); });
    // False also when the paste changed nothing, for example with an empty clipboard.
    return contentChanges_ != before;
}

void ProtectedTextEdit::keyPressEvent(QKeyEvent* event) {
    // Plain Delete on a selection is handled as Cut, so the removed text also goes to the
    // clipboard.
    const bool plainDelete = event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier;
    if ((plainDelete && textCursor().hasSelection()) || event->matches(QKeySequence::Cut)) {
        cutGuarded();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier) {
        pasteGuarded();
        event->accept();
        return;
    }
    // Refused keys are accepted so that no parent handles them instead.
    if (!canApplyKey(event)) {
        event->accept();
        return;
    }
    userChange([this, event] { QTextEdit::keyPressEvent(event); });
}

void ProtectedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Committed, composing or replacing input counts as an edit; other input method events pass.
    const bool edits = !event->commitString().isEmpty() || !event->preeditString().isEmpty() ||
                       event->replacementLength() > 0;
    if (edits && !canReplaceSelection()) {
        event->accept();
        return;
    }
    userChange([this, event] { QTextEdit::inputMethodEvent(event); });
}

bool ProtectedTextEdit::canDropAt(const QPoint& position, const QDropEvent* event) const {
    if (!canInsertAt(cursorForPosition(position).position()))
        return false;
    // Moving text inside the control removes the selection it came from.
    const bool ownText = event->source() == this || event->source() == viewport();
    const QTextCursor cursor = textCursor();
    // Moving own text is refused when its source selection holds protected text, since the move
    // would delete it.
    return !(ownText && event->dropAction() == Qt::MoveAction && cursor.hasSelection() &&
             !canRemove(cursor.selectionStart(), cursor.selectionEnd()));
}

void ProtectedTextEdit::dragMoveEvent(QDragMoveEvent* event) {
    QTextEdit::dragMoveEvent(event);
    // Ignoring the event tells the drag that this spot does not accept the drop.
    if (!canDropAt(event->position().toPoint(), event))
        event->ignore();
}

void ProtectedTextEdit::dropEvent(QDropEvent* event) {
    if (!canDropAt(event->position().toPoint(), event)) {
        event->ignore();
        return;
    }
    userChange([this, event] { QTextEdit::dropEvent(event); });
}

void ProtectedTextEdit::insertFromMimeData(const QMimeData* source) {
    // Also reached from clipboard pastes and drops, where it runs nested inside the outer
    // userChange.
    if (!canReplaceSelection())
        return;
    userChange([this, source] { QTextEdit::insertFromMimeData(source); });
}

void ProtectedTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    const bool replaceable = canReplaceSelection();
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        // Cut, Delete and Paste stay enabled only when the selection may be replaced; Copy and the
        // rest are left alone.
        if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-delete") ||
            name == QLatin1String("edit-paste"))
            action->setEnabled(action->isEnabled() && replaceable);
    }
    // Run inside userChange because a chosen action, such as Paste, edits the document.
    userChange([menu, event] { menu->exec(event->globalPos()); });
    delete menu;
}
