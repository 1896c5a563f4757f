#pragma once

#include <QString>

// Small clean-ups of texts shared by many windows.

// The text without any "&": turns a menu text into a window or tab caption.
QString StripAmpersands(const QString& text);

// True when the text can become part of a file name. Otherwise warns the user (message 2858)
// and returns false. Refused are \ / : * ? ' < > | and the double quote.
bool CheckFileNameText(const QString& text);
// The same test without the warning.
bool IsFileNameText(const QString& text);
