#pragma once

#include <QTextEdit>

// The document editor's text control: a rich-text edit that refuses every change touching
// protected text (runs with the RTF protected property). Typing, deleting, input methods,
// drops, cut and paste are checked before they happen:
// - a non-empty selection can be replaced or deleted only when none of it is protected;
// - without a selection, text may be inserted directly before or after a protected run but
//   not between two protected characters;
// - Backspace and Delete may not remove a protected character.
// Text typed next to a protected run does not take over the protection.
//
// Keys bound by the editor: Delete cuts a selection (puts it on the clipboard) and deletes
// the next character without one; Ctrl+Ins pastes.
class ProtectedTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit ProtectedTextEdit(QWidget* parent = nullptr);

    // Whether the selection (or, without one, the caret position) may be replaced by new text.
    bool canReplaceSelection() const;

    // Cut and paste through the protection check; false when refused or nothing changed.
    bool cutGuarded();
    bool pasteGuarded();

signals:
    // The user changed the text through the keyboard, an input method, a drop or the guarded
    // cut and paste (not through program changes such as formatting commands).
    void userEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool canRemove(int start, int end) const;
    bool canInsertAt(int position) const;
    bool canApplyKey(QKeyEvent* event) const;
    bool canDropAt(const QPoint& position, const QDropEvent* event) const;
    // Runs a user change: text it adds is never protected (typed text would otherwise take
    // the protection of the character before it), and a change of the document is reported
    // as userEdited.
    template <class Change>
    void userChange(Change change);

    int contentChanges_ = 0;
    // While a user change runs: how deep they nest and the stretch of text it added.
    int changeDepth_ = 0;
    int addedFrom_ = -1;
    int addedTo_ = -1;
};
