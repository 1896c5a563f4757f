#pragma once

class QTextDocument;

// The list block of a template: the text between the markers "BeginBlock" and "EndBlock",
// laid out for one document line. Its repeated stretch starts at the first "[" after
// "BeginBlock" and ends just before "EndBlock".
//
// ExpandListBlock makes the stretch appear `lineCount` times, the copies keeping their
// character and paragraph formatting, and then deletes the first whole-word "BeginBlock"
// and "EndBlock" (only the words; the line breaks stay). With no lines the stretch is
// removed, so that an empty document shows no unfilled list placeholders. When a marker or
// the "[" is missing nothing is copied or removed, but a marker that is there is still
// deleted. Markers are found letter case ignored, outside filled values.
void ExpandListBlock(QTextDocument& document, int lineCount);
