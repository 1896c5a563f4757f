#pragma once

#include <QByteArray>
#include <QString>

// Fonts whose bytes are glyph numbers rather than characters (Symbol, Wingdings, Webdings and
// other fonts with the symbol charset). Their text is read as the Unicode characters the glyphs
// show, so that it prints with any font that has them; a glyph without such a character keeps
// its place in the private use area at U+F000 + byte, as Word writes it in \uN.

// Pseudo code pages for these fonts, beside the real code pages of RtfCodePages.h.
inline constexpr int RtfSymbolFontCodePage = -1;   // Symbol
inline constexpr int RtfPictureFontCodePage = -2;  // other symbol-charset fonts
inline constexpr int RtfWingdingsCodePage = -3;    // Wingdings
inline constexpr int RtfWebdingsCodePage = -4;     // Webdings

// The pseudo code page of a font named `name` (Symbol, Wingdings, Webdings: whatever charset
// the font table gives, as Word reads them); 0 for any other name.
int RtfSymbolFontCodePageForName(const QString& name);

// The character glyph `byte` of a symbol font shows: the standard mappings of the Adobe Symbol
// encoding and of Wingdings and Webdings to Unicode; U+F000 + byte where there is none. Control
// bytes stay as they are.
char32_t RtfSymbolFontCharacter(uchar byte, int pseudoCodePage);

// Text for bytes in one of the pseudo code pages, character by character as above.
QString RtfSymbolFontText(const QByteArray& bytes, int pseudoCodePage);

// `text` in a symbol font, with the private use characters U+F020..U+F0FF (Word's \uN for the
// font's glyphs) as the characters the font shows there.
QString RtfSymbolFontUnicode(const QString& text, int pseudoCodePage);

// `text` with the list bullets of the symbol fonts (Symbol, Wingdings), which Word writes in
// the private use area (U+F0B7 and the like), as the Unicode characters they show (• ▪ ◦ ✓ ➢
// ...): fonts without those private glyphs would print empty boxes. For text whose font is not
// known to be one of the symbol fonts above.
QString RtfSymbolBullets(const QString& text);

// The family that prints the characters read from symbol fonts: the fonts named Symbol or
// Wingdings on a system without Microsoft's fonts have other glyphs or none at those places.
QString RtfSymbolFallbackFamily();
