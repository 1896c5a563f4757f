#pragma once

#include <QStringList>

class QTextDocument;

// Protection of the placeholders of a template against accidental editing: a protected run
// carries the character property RtfProtectedProperty, which the RTF files keep and the
// editor's text control enforces.

enum class FieldProtectionMode { Protect, Unprotect };

// The placeholders that protection acts on, in the current language's spelling and in the
// order they are treated.
QStringList ProtectedPlaceholders();

// Protects or unprotects the first whole-word occurrence (letter case ignored) of each of
// ProtectedPlaceholders(); placeholders that do not occur are skipped. Text already in the
// wanted state is left untouched. All changes form one undo step.
void ApplyFieldProtection(QTextDocument* document, FieldProtectionMode mode);

// Whether any character in [start, end) is protected.
bool HasProtectedText(const QTextDocument* document, int start, int end);
// Whether the character at `position` is protected (false outside the document and for the
// paragraph ends, which carry no text).
bool IsProtectedAt(const QTextDocument* document, int position);
// Removes the protected property from the characters in [start, end).
void RemoveProtection(QTextDocument* document, int start, int end);
