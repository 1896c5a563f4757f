#pragma once

#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// A plain list of text lines on paper, as the import prints its faulty lines: the heading in
// bold, an empty line, then each line indented by twelve character positions, with a new page
// after every 50 lines. A line wider than the page wraps under its own indent; when wrapped
// lines fill a page before its 50, the next page begins sooner, so nothing is cut off.
constexpr int kPrintedLinesPerPage = 50;

// Prints on `device` (set up with PrepareListPrint); the number of pages, 0 when the device
// could not be opened for painting.
int PrintLines(QPagedPaintDevice& device, const QString& heading, const QStringList& lines);
