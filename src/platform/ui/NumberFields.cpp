/*
 * Connects line edits to the typed-number rule: tidying an accepted text when the field is left,
 * and reporting a refused one when the window reads the value.
 */
#include "platform/ui/NumberFields.h"

#include "core/DialogService.h"

void ShowStoredNumberOnLeaving(QLineEdit* edit, NumberField field) {
    // The edit is both sender and context, so the connection ends with the field.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, field] {
        const TypedNumber number = ReadTypedNumber(edit->text(), field);
        if (number.accepted())
            edit->setText(TypedNumberText(number, field));
    });
}

std::optional<TypedNumber> AcceptedNumber(QLineEdit* edit, NumberField field) {
    const TypedNumber number = ReadTypedNumber(edit->text(), field);
    if (number.accepted())
        return number;
    // The message names the text as typed, and the whole text is then selected so the next
    // keystroke replaces it.
    ShowMessage(NumberRefusalMessage(edit->text(), number.refusal));
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}
