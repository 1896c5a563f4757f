#pragma once

class QPaintDevice;
class QTextDocument;

// The heights of table rows (RtfRowHeightProperty) in a layout copy that has not been laid out
// yet, fonts measured on `device`. Qt's tables make each row as tall as its text, so a row
// that would be shorter than its height gets the difference as padding of its tallest cell
// (above, below or both, as that cell aligns its text); in a row of an exact height the
// pictures taller than it are cut to it from below, as word processors clip them.
void RichTextApplyRowHeights(QTextDocument& copy, QPaintDevice* device);
