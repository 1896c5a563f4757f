#pragma once

class QPrinter;
class QTextDocument;
class QWidget;

// Printing of the document editor's rich text on a QPrinter. The page layout itself is
// PrintRichText's (platform/RichTextPrinter.h).

// Prints `document` on `printer` `copies` times (at least once), each copy as a print job of
// its own. A printer that writes PDF without a file yet (no printer is installed and none was
// chosen in the set-up) first asks for the file, proposing the printer's document name with
// ".pdf"; cancelling prints nothing. The printer's own copy count is set to 1 so that it does
// not multiply the copies again, and full-page mode is switched on so that the margins count
// from the sheet's edge.
// The pointer shows busy meanwhile. When a job fails, its error text is shown (ShowMessage)
// and that job is abandoned; the remaining copies are not tried, since they would only meet
// the same error. Returns the number of jobs printed.
int PrintDocumentCopies(const QTextDocument& document, QPrinter& printer, int copies);

// The printer set-up dialog for `printer`, opened with `copies` as the number of copies.
// Returns the number of copies chosen on OK (the printer keeps the other choices, such as
// the printer and paper), or `copies` unchanged when the dialog is cancelled.
int ChoosePrinterSetup(QPrinter& printer, int copies, QWidget* parent);
