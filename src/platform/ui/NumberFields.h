#pragma once

#include <QLineEdit>

#include "core/NumberText.h"

// Number fields of the windows: read by the rule of typed numbers (core/NumberText.h).

// Once the user leaves the field it shows the value that is stored for its text; a text the
// rule refuses stays as typed, for the window's own check to name it.
void ShowStoredNumberOnLeaving(QLineEdit* edit, NumberField field);

// The field's number when the rule accepts it. Otherwise the refusal is told, naming the
// text, the cursor is put back into the field, and nothing is returned.
std::optional<TypedNumber> AcceptedNumber(QLineEdit* edit, NumberField field);
