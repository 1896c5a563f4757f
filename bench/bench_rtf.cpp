// The RTF reader and writer on a generated 1 MB document: paragraphs with formatting changes,
// umlauts as \'e4 and \u, and a 200-row table. Reading and writing must each stay well under
// 100 ms. A table of 500 rows and one of 5,000 rows are read: the time must grow about tenfold
// with the rows, not more. Then every file of the RTF corpus (when it is there) is read and its
// first page printed on an A4 PDF page at 1440 dpi, as PDF printing does: each must stay under
// 0.2 s. A file's time is the least of three runs, as the first run also loads its fonts; the
// processor time is shown beside it, since a busy machine stretches the wall time alone.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_rtf

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/RichTextPrinter.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "support/RtfCorpus.h"

namespace {

constexpr int kRepeats = 9;
constexpr int kCorpusRuns = 3;

// Processor time of this process in milliseconds.
double cpuMs() {
    return std::clock() * 1000.0 / CLOCKS_PER_SEC;
}

// Wall and processor time of one run, in milliseconds.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// Reads `path` and prints its first page to a PDF in memory, so the disk is not timed.
Timing printFirstPage(const QString& path) {
    QElapsedTimer timer;
    const double cpuStart = cpuMs();
    timer.start();
    QTextDocument document;
    RtfReader::readFile(path, &document);
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBytes);
    pdf.setResolution(1440);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    const RichTextPages pages(document, &pdf, pdf.pageLayout().fullRectPixels(1440).size());
    QPainter painter(&pdf);
    pages.drawPage(painter, 1);
    painter.end();
    return {timer.nsecsElapsed() / 1e6, cpuMs() - cpuStart};
}

QByteArray makeDocument() {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New "
        "Roman;}}{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}\n";
    int paragraph = 0;
    while (rtf.size() < 900 * 1024) {
        rtf += "\\pard\\sa120\\li" + QByteArray::number(paragraph % 3 * 360) +
               (paragraph % 4 == 0 ? "\\qj " : " ");
        for (int run = 0; run < 8; ++run) {
            rtf += "{\\f" + QByteArray::number(run % 2) + "\\fs" +
                   QByteArray::number(20 + run % 3 * 2) + (run % 3 == 0 ? "\\b" : "") +
                   (run % 4 == 1 ? "\\i\\cf1" : "") +
                   " Gr\\'fc\\'dfe an die K\\'e4ufer, Stra\\u223?e Nr. " +
                   QByteArray::number(paragraph * 8 + run) +
                   " mit \\'f6ffentlichem Preis "
                   "\\u8364? 12,50}";
        }
        rtf += "\\par\n";
        ++paragraph;
    }
    for (int row = 0; row < 200; ++row) {
        rtf += "\\trowd\\trgaph108\\cellx1500\\cellx6000\\cellx7500\\cellx9000\n";
        rtf += "\\pard\\intbl " + QByteArray::number(row + 1) +
               "\\cell Artikel M\\'fcller \\u8211? Gr\\'f6\\'dfe " + QByteArray::number(row) +
               "\\cell\\qr 3\\cell\\qr {\\b 1'234.50}\\cell\\row\n";
    }
    rtf += "\\pard Ende.\\par}\n";
    return rtf;
}

// A table of `rows` rows of two bordered cells; 5,000 rows reach the reader's cap on table cells.
QByteArray makeTable(int rows) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
    for (int row = 0; row < rows; ++row) {
        rtf += "\\trowd\\trgaph108\\clbrdrb\\brdrs\\cellx3000\\clbrdrb\\brdrs\\cellx9000\n";
        rtf += "\\pard\\intbl " + QByteArray::number(row + 1) + "\\cell Artikel M\\'fcller " +
               QByteArray::number(row) + "\\cell\\row\n";
    }
    rtf += "\\pard Ende.\\par}\n";
    return rtf;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QByteArray rtf = makeDocument();

    QList<double> readMs;
    QList<double> writeMs;
    QByteArray written;
    for (int k = 0; k < kRepeats; ++k) {
        QTextDocument document;
        QElapsedTimer timer;
        timer.start();
        const RtfReadResult result = RtfReader::read(rtf, &document);
        readMs << timer.nsecsElapsed() / 1e6;
        if (!result.ok) {
            std::fprintf(stderr, "read failed: %s\n", qPrintable(result.error));
            return 1;
        }
        timer.restart();
        written = RtfWriter::write(document);
        writeMs << timer.nsecsElapsed() / 1e6;
    }
    std::printf("RTF document: %lld bytes in, %lld bytes written\n", qlonglong(rtf.size()),
                qlonglong(written.size()));
    std::printf("read:  median %.1f ms\n", median(readMs));
    std::printf("write: median %.1f ms\n", median(writeMs));

    // Reading a table is linear in its rows: QTextTable is built once, when the table ends.
    double tableMs[2] = {0, 0};
    for (int size = 0; size < 2; ++size) {
        const QByteArray table = makeTable(size == 0 ? 500 : 5000);
        QList<double> times;
        for (int k = 0; k < 5; ++k) {
            QTextDocument document;
            QElapsedTimer timer;
            timer.start();
            RtfReader::read(table, &document);
            times << timer.nsecsElapsed() / 1e6;
        }
        tableMs[size] = median(times);
    }
    std::printf("table of 500 rows: read %.1f ms; of 5000 rows: %.1f ms (%.1f times)\n", tableMs[0],
                tableMs[1], tableMs[1] / tableMs[0]);

    QDirIterator files(RtfCorpusDirectory(), {QStringLiteral("*.rtf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    Timing slowest;
    QString slowestFile;
    int printed = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        Timing best = printFirstPage(path);
        for (int run = 1; run < kCorpusRuns; ++run) {
            const Timing timing = printFirstPage(path);
            if (timing.wall < best.wall)
                best = timing;
        }
        ++printed;
        if (best.wall >= 200)
            std::printf("over 0.2 s: %.1f ms, processor %.1f ms (%s)\n", best.wall, best.cpu,
                        qPrintable(path));
        if (best.wall > slowest.wall) {
            slowest = best;
            slowestFile = path;
        }
    }
    if (printed > 0)
        std::printf(
            "corpus: %d files read and page 1 printed (least of %d runs), slowest %.1f ms, "
            "processor %.1f ms (%s)\n",
            printed, kCorpusRuns, slowest.wall, slowest.cpu, qPrintable(slowestFile));
    return slowest.wall < 200 ? 0 : 1;
}
