#pragma once

#include <QPageSize>
#include <QString>
#include <QStringList>

#include "templates/GridPrinter.h"
#include "templates/ListPrint.h"

class QWidget;

// The printer side of list printing: the system print dialog and PDF files. The windows call
// these; the page layout and the painting are done by PrepareListPrint, PrintGrid and
// PrintLines.

// Sets up the printer for the list, shows the system print dialog and prints `table`.
// False when the user cancels or nothing could be printed.
bool PrintGridWithDialog(QWidget* parent, const ListPrintTable& table, const GridPrintJob& job,
                         ListOrientation orientation,
                         const QPageSize& paper = QPageSize(QPageSize::A4));

// Writes `table` as a PDF file with the list page set-up. Returns the number of pages written,
// 0 when the file could not be written.
int PrintGridToPdf(const QString& path, const ListPrintTable& table, const GridPrintJob& job,
                   ListOrientation orientation, const QPageSize& paper = QPageSize(QPageSize::A4));

// The same for a plain list of lines (PrintLines), on A4 portrait.
bool PrintLinesWithDialog(QWidget* parent, const QString& heading, const QStringList& lines);
int PrintLinesToPdf(const QString& path, const QString& heading, const QStringList& lines);
