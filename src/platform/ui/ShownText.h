#pragma once

#include <QString>

class QLineEdit;

// Shows `text` in a field from its start: a text longer than the field would otherwise show its
// end ("icht gefunden").
void ShowFromStart(QLineEdit* field, const QString& text);
