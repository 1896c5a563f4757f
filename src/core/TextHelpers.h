#pragma once

#include <QString>
#include <QStringList>

// Small clean-ups of texts shared by many windows.

// The text without any "&": turns a menu text into a window or tab caption.
QString StripAmpersands(const QString& text);

// True when the text can become part of a file name. Otherwise warns the user (message 2858)
// and returns false. Refused are \ / : * ? ' < > | and the double quote.
bool CheckFileNameText(const QString& text);
// The same test without the warning.
bool IsFileNameText(const QString& text);

// The first `named` items joined by `separator`, then "... (+n)" for the others: a message
// names a list that may be long without growing past the screen.
QString NamedItems(const QStringList& items, qsizetype named, const QString& separator);
