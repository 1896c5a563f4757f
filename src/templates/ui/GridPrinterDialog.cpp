/*
 * Sets up printers for list printing and hands them to a painting callback. Both helpers make a
 * high-resolution printer with the paper and list orientation; one goes through the system print
 * dialog, the other writes straight to a PDF file. The callback paints the list and returns the
 * number of pages printed, which both helpers pass on or judge.
 */
#include "templates/ui/GridPrinterDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <functional>

#include "core/FileNames.h"
#include "templates/LinesPrinter.h"

namespace {

using Printing = std::function<int(QPrinter&)>;

// True only when the dialog is accepted and the callback prints at least one page.
bool printWithDialog(QWidget* parent, const QString& title, ListOrientation orientation,
                     const QPageSize& paper, const Printing& print) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(paper);
    // Applied before the dialog so that it opens with the list's orientation and margins.
    PrepareListPrint(printer, orientation);
    // The dialog proposes the document's name as the file to print to.
    printer.setDocName(FileNameProposal(title));
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The user may have turned the page in the dialog; the margins follow the orientation.
    PrepareListPrint(printer, ListOrientation::Unchanged);
    // A count of 0 means nothing was printed, which is reported as false.
    return print(printer) > 0;
}

int printToPdf(const QString& path, const QString& title, ListOrientation orientation,
               const QPageSize& paper, const Printing& print) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The title is used as given here, while the dialog path passes it through FileNameProposal.
    printer.setDocName(title);
    printer.setPageSize(paper);
    PrepareListPrint(printer, orientation);
    return print(printer);
}

}  // namespace

bool PrintGridWithDialog(QWidget* parent, const ListPrintTable& table, const GridPrintJob& job,
                         ListOrientation orientation, const QPageSize& paper) {
    // The callback borrows table and job by reference; it runs before this call returns.
    return printWithDialog(parent, job.title, orientation, paper,
                           [&](QPrinter& printer) { return PrintGrid(printer, table, job); });
}

int PrintGridToPdf(const QString& path, const ListPrintTable& table, const GridPrintJob& job,
                   ListOrientation orientation, const QPageSize& paper) {
    return printToPdf(path, job.title, orientation, paper,
                      [&](QPrinter& printer) { return PrintGrid(printer, table, job); });
}

// Plain line lists always print on A4 portrait.
bool PrintLinesWithDialog(QWidget* parent, const QString& heading, const QStringList& lines) {
    return printWithDialog(parent, heading, ListOrientation::Portrait, QPageSize(QPageSize::A4),
                           [&](QPrinter& printer) { return PrintLines(printer, heading, lines); });
}

int PrintLinesToPdf(const QString& path, const QString& heading, const QStringList& lines) {
    return printToPdf(path, heading, ListOrientation::Portrait, QPageSize(QPageSize::A4),
                      [&](QPrinter& printer) { return PrintLines(printer, heading, lines); });
}
