#pragma once

#include <QByteArray>
#include <QString>

// Windows code page for an RTF \fcharset value: ANSI (0) is Windows' Western code page 1252,
// as Word reads it whatever the document's \ansicpg says; 0 when the charset means "use the
// document's code page" (default, symbol).
int RtfCodePageForCharset(int charset);

// Name for QStringDecoder of a Windows/Mac code page number; empty when unknown.
QByteArray RtfCodecNameForCodePage(int codePage);
