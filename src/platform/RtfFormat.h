#pragma once

#include <QTextFormat>

// QTextCharFormat property that marks text the user may not edit (RTF \protect).
// The reader sets it, the writer writes it back and the editor enforces it.
inline constexpr int RtfProtectedProperty = QTextFormat::UserProperty + 0x52;
