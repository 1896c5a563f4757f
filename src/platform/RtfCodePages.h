#pragma once

#include <QByteArray>
#include <QString>

// Windows code page for an RTF \fcharset value; 0 when the charset means
// "use the document's code page" (ANSI, default, symbol).
int RtfCodePageForCharset(int charset);

// Name for QStringDecoder of a Windows/Mac code page number; empty when unknown.
QByteArray RtfCodecNameForCodePage(int codePage);

// Pseudo code pages for fonts with the symbol charset (2), whose bytes are glyph
// numbers rather than characters.
inline constexpr int RtfSymbolFontCodePage = -1;   // the "Symbol" font
inline constexpr int RtfPictureFontCodePage = -2;  // Wingdings and the like

// Text for bytes in one of the pseudo code pages: Symbol's Greek letters, arrows
// and maths signs as Unicode; other symbol fonts in the private use area at
// U+F000 + byte, as Word writes them.
QString RtfSymbolFontText(const QByteArray& bytes, int pseudoCodePage);

// `text` with the list bullets of the symbol fonts (Symbol, Wingdings), which Word writes in
// the private use area (U+F0B7 and the like), as the Unicode characters they show (• ▪ ◦ ✓ ➢ ...):
// fonts without those private glyphs would print empty boxes.
QString RtfSymbolBullets(const QString& text);
