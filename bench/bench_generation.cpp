// Generating and showing a stored 500-line invoice, as saving it in the entry form does: the
// document read back from the client database, the shipped invoice template loaded, unprotected
// and filled, and the document editor shown with the result laid out. Also writing the same
// document as PDF (the window-less generation and the archive copy). Both must stay well under
// one second. Prints the median of several runs.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_generation

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "clients/TemplateFiles.h"
#include "core/ProgramState.h"
#include "documents/DocumentSave.h"
#include "documents/DocumentTypes.h"
#include "documents/LineColumns.h"
#include "documents/PrintableDocument.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "support/SampleInstallation.h"
#include "templates/DocumentOutput.h"
#include "templates/DocumentTemplateValues.h"
#include "templates/FieldProtection.h"
#include "templates/TemplateFillPasses.h"
#include "templates/ui/frmRechnung.h"

using namespace LineColumn;

namespace {

constexpr int kLines = 500;
constexpr int kRuns = 5;

int storeInvoice(SampleInstallation& sample) {
    DocumentHeader header;
    header.DokNr = QStringLiteral("9001");
    header.DokDat = QDate(2026, 3, 5);
    header.DokTyp = DocumentType::Invoice;
    header.DokBezeichnung = QStringLiteral("Rechnung");
    header.KdNr = QStringLiteral("1001");
    header.Firma = QStringLiteral("Muster AG");
    LineList lines;
    for (int k = 1; k <= kLines; ++k) {
        QStringList cells(Count);
        cells[ArtNr] = QStringLiteral("B-%1").arg(k, 4, 10, QLatin1Char('0'));
        cells[Bezeichnung1] = QStringLiteral("Artikel Nummer %1").arg(k);
        cells[Bezeichnung2] = QStringLiteral("Ausführung %1").arg(k % 7);
        cells[MwStProzent] = k % 2 ? QStringLiteral("8.1") : QStringLiteral("2.6");
        cells[UStCode] = k % 2 ? QStringLiteral("V81") : QStringLiteral("V26");
        cells[VP] = cells[Einzelpreis] = cells[Preis] = QStringLiteral("12.50");
        cells[Menge] = QStringLiteral("2");
        cells[Einheit] = QStringLiteral("Stk");
        cells[Betrag] = QStringLiteral("25.00");
        cells[Steuer] = k % 2 ? QStringLiteral("1.87") : QStringLiteral("0.63");
        lines.appendRow(cells);
    }
    const DocumentSaveOutcome saved =
        DokSpeichern(sample.client, sample.directory, header, lines, SaveMode::New);
    return saved.saved() ? saved.number : -1;
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SampleInstallation sample;
    TestEnvironment::copyShipped(
        "../seed/Mand_1.tpl/Rechnung.rtf",
        QDir(sample.env.dataDirectory()).filePath("Mand_1.tpl/Rechnung.rtf"));
    const int number = storeInvoice(sample);
    if (number < 0) {
        std::printf("the invoice could not be stored\n");
        return 1;
    }

    std::vector<double> shown;
    std::vector<double> pdf;
    for (int run = 0; run < kRuns; ++run) {
        // As the generator does it: read, fill apart, hand to the editor, show laid out.
        QElapsedTimer timer;
        timer.start();
        const std::optional<PrintableDocument> document =
            ReadPrintableDocument(sample.client, number);
        QTextDocument filled;
        const DocumentOutputOutcome outcome =
            FillDocumentFromTemplate(document->printJob(), sample.client, filled);
        frmRechnung editor;
        editor.takeDocument(filled);
        editor.show();
        editor.document()->documentLayout()->documentSize();
        QApplication::processEvents();
        shown.push_back(timer.nsecsElapsed() / 1e6);
        if (!outcome.ok() || !editor.document()->toPlainText().contains(QLatin1String("B-0500")))
            std::printf("warning: the document is not filled\n");
        editor.close();

        const QTemporaryDir folder;
        timer.restart();
        WriteDocumentPdf(document->printJob(), sample.client, folder.filePath("out.pdf"));
        pdf.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%d lines, median of %d runs\n", kLines, kRuns);
    std::printf("read, fill and show in the editor: %8.1f ms\n", median(shown));
    std::printf("read, fill and write as PDF:       %8.1f ms\n", median(pdf));
    return 0;
}
