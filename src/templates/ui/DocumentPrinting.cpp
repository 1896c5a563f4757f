#include "templates/ui/DocumentPrinting.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/SaveFileDialog.h"
#include "core/TextTable.h"
#include "platform/RichTextPrinter.h"

namespace {

constexpr int kPrinterSetupCaption = 1706;

// The printer's name in a message: its own, or the file a PDF job goes to.
QString printerDescription(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName();
    return printer.printerName();
}

// A printer that writes PDF (the only kind there is without an installed printer) needs a file
// before its job begins: Qt leaves a printer whose job began without one active for good, so
// that neither printing nor the print dialog could change it afterwards. Asks for the file,
// proposing the document's name; false when the user cancels.
bool choosePdfFile(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return true;
    FileDialogRequest request;
    if (!printer.docName().isEmpty())
        request.fileName = printer.docName() + QStringLiteral(".pdf");
    const QString path = AskSaveFileName(request, QStringLiteral("PDF"), QStringLiteral(".pdf"));
    if (path.isEmpty())
        return false;
    printer.setOutputFileName(path);
    return true;
}

}  // namespace

int PrintDocumentCopies(const QTextDocument& document, QPrinter& printer, int copies) {
    if (!choosePdfFile(printer))
        return 0;
    const BusyCursor busy;
    printer.setFullPage(true);
    int printed = 0;
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        printer.setCopyCount(1);
        QString error;
        if (!PrintRichText(document, printer, RichTextMargins(), &error)) {
            const QString where = printerDescription(printer);
            ShowMessage(where.isEmpty() ? error : where + QStringLiteral(": ") + error,
                        MsgButtons::Ok, MsgIcon::Critical);
            break;
        }
        ++printed;
    }
    return printed;
}

int ChoosePrinterSetup(QPrinter& printer, int copies, QWidget* parent) {
    printer.setCopyCount(std::max(1, copies));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(GetText(kPrinterSetupCaption).remove(QLatin1Char('&')));
    // Only the printer and its settings are chosen here; what to print is always the whole
    // document.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return copies;
    return std::max(1, printer.copyCount());
}
