#pragma once

#include <QString>
#include <QStringList>

#include "core/UserMessage.h"

// Small clean-ups of texts shared by many windows.

// The text without any "&": turns a menu text into a window or tab caption.
QString StripAmpersands(const QString& text);

// Nothing when the text can become part of a file name; otherwise the warning for the user
// (message 2858, title 11). Refused are \ / : * ? ' < > | and the double quote.
UserMessage FileNameTextRefusal(const QString& text);
// The same test as a yes or no.
bool IsFileNameText(const QString& text);

// The first `named` items joined by `separator`, then "... (+n)" for the others: a message
// names a list that may be long without growing past the screen.
QString NamedItems(const QStringList& items, qsizetype named, const QString& separator);
