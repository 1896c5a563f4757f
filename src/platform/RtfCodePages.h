#pragma once

#include <QByteArray>

// Windows code page for an RTF \fcharset value; 0 when the charset means
// "use the document's code page" (ANSI, default, symbol).
int RtfCodePageForCharset(int charset);

// Name for QStringDecoder of a Windows/Mac code page number; empty when unknown.
QByteArray RtfCodecNameForCodePage(int codePage);
