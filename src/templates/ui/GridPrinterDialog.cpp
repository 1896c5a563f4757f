#include "templates/ui/GridPrinterDialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include "core/FileNames.h"

bool PrintGridWithDialog(QWidget* parent, const ListPrintTable& table, const GridPrintJob& job,
                         ListOrientation orientation, const QPageSize& paper) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(paper);
    PrepareListPrint(printer, orientation);
    // The dialog proposes the document's name as the file to print to.
    printer.setDocName(FileNameProposal(job.title));
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The user may have turned the page in the dialog; the margins follow the orientation.
    PrepareListPrint(printer, ListOrientation::Unchanged);
    return PrintGrid(printer, table, job) > 0;
}

int PrintGridToPdf(const QString& path, const ListPrintTable& table, const GridPrintJob& job,
                   ListOrientation orientation, const QPageSize& paper) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(job.title);
    printer.setPageSize(paper);
    PrepareListPrint(printer, orientation);
    return PrintGrid(printer, table, job);
}
