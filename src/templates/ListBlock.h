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
//
// A list block in a table row: when "BeginBlock" and "EndBlock" stand in the same row of the
// same table (in one cell or in different cells), the line is that row. The markers are
// removed from it (with the blanks beside them, and their paragraph when it held nothing else
// and the cell has more), then the row is copied `lineCount` times in place, each copy with
// the cell formats (borders, shading, padding), merged columns, paragraph and character
// formats of the row; with no lines the row is removed. The table's other rows (headings,
// totals) stay. When only one marker stands in a table, or they stand in different rows or
// tables, or a cell of the row is merged with a row above or below, nothing is copied or
// removed but the markers, so no template text is lost.
void ExpandListBlock(QTextDocument& document, int lineCount);
