// Filling a document template for a 500-line document: list block expansion and every fill
// of all six passes (German and English spellings). Must stay well under one second.
// Prints the median of several runs, once for a bare document and once for a document that
// is laid out (as in the editor, which lays out every change).
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_templatefill

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/ProgramState.h"
#include "platform/RtfReader.h"
#include "templates/TemplateFillPasses.h"
#include "templates/TemplateValues.h"

namespace {

// Each of these lines fills one copy of the two-line list block between BeginBlock and EndBlock,
// so the filled document carries roughly a thousand list paragraphs.
constexpr int kLines = 500;
// An odd count gives a single middle value: after sorting seven runs, runs[3] is the fourth, with
// three faster and three slower.
constexpr int kRuns = 7;

// An invoice template in the style the program ships: letter head, header fields, a two-line
// list block and the totals, the placeholders protected.
QByteArray invoiceTemplate() {
    return QByteArrayLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 "
        "{\\protect\\b [Firma RA]}\\par{\\protect [Vorname Name RA]}\\par"
        "{\\protect [Strasse RA]}\\par{\\protect [PLZ/Ort RA]}\\par{\\protect [Land RA]}\\par\\par"
        "Rechnung Nr. {\\protect [Dok.-Nr.     ]} vom {\\protect [Dok.-Datum]}\\par"
        "Lieferdatum {\\protect [Lieferdatum]} Ihre Bestellung {\\protect [Ihre Bestellung]}\\par"
        "{\\protect [Brf.-Anrede]}\\par\\par"
        "BeginBlock\\par"
        "{\\protect [Art.-Nr.  ]} {\\protect [Bezeichnung1                ]} "
        "{\\protect [Men]} {\\protect [Ein]} {\\protect [ Einzelpr]} {\\protect [Ra%]} "
        "{\\protect [    Betrag]}\\par"
        "             {\\protect [Bezeichnung2                ]}\\par"
        "EndBlock\\par"
        "Total {\\protect [  Totalbetrag]}\\par"
        "{\\protect [Steuertotale                                                               ]}"
        "\\par{\\protect [Zahlungsbedingungen]}\\par"
        "Seite {\\protect [Seite]} Rechnung {\\protect [Dok.-Nr.     ]}\\par}");
}

// Built once in main and passed to every run, so building 500 lines never enters a timing.
TemplateValues documentValues() {
    TemplateValues v;
    v.invoiceAddress.Firma = QStringLiteral("Muster AG");
    v.invoiceAddress.VornameName = QStringLiteral("Hans Muster");
    v.invoiceAddress.Strasse = QStringLiteral("Bahnhofstrasse 1");
    v.invoiceAddress.PLZOrt = QStringLiteral("8000 Zürich");
    v.invoiceAddress.Land = QStringLiteral("Schweiz");
    v.Briefanrede = QStringLiteral("Sehr geehrter Herr Muster");
    v.DokNr = QStringLiteral("10042");
    v.DokDat = QStringLiteral("05.03.2005");
    v.LiefDat = QStringLiteral("07.03.2005");
    v.Zahlung = QStringLiteral("30 Tage netto");
    v.TotalDok = QStringLiteral("123'456.70");
    v.vatSummary = {{QStringLiteral("B81"), Amount::fromDouble(8.1), Amount::fromDouble(9000),
                     Amount::fromDouble(120000)}};
    // For k = 12 the line gets ArtNr "B-0012", quantity "6" from 1 + 12 % 7, and "Ausführung 5".
    for (int k = 1; k <= kLines; ++k) {
        TemplateLine line;
        line.ArtNr = QStringLiteral("B-%1").arg(k, 4, 10, QLatin1Char('0'));
        line.Bezeichnung1 = QStringLiteral("Artikel Nummer %1").arg(k);
        line.Bezeichnung2 = QStringLiteral("Ausführung %1").arg(k % 7);
        line.Menge = QString::number(1 + k % 7);
        line.Einheit = QStringLiteral("Stk");
        line.Preis = QStringLiteral("1'234.50");
        line.Rabatt = QStringLiteral("3");
        line.Betrag = QStringLiteral("2'469.00");
        v.lines.append(line);
    }
    return v;
}

// Every run reads the template into a new document, because the fill changes it in place; the
// timer starts after the read, so RTF parsing stays outside the measured time.
double medianFillMs(const QByteArray& rtf, const TemplateValues& values, bool laidOut) {
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        QTextDocument document;
        RtfReader::read(rtf, &document);
        // Laying the document out before the timer starts makes the timed span include the
        // relayout that the fill's changes cause, closed by the second documentSize call.
        if (laidOut)
            document.documentLayout()->documentSize();
        QElapsedTimer timer;
        timer.start();
        FillTemplate(document, values);
        if (laidOut)
            document.documentLayout()->documentSize();
        runs.push_back(timer.nsecsElapsed() / 1e6);
        // Only the first run is checked: "[Men]" is the quantity placeholder inside the list
        // block, so finding it means the block lines were not filled; the warning does not stop
        // the timing.
        if (run == 0 && document.toPlainText().contains(QLatin1String("[Men]")))
            std::printf("warning: list placeholders left unfilled\n");
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // QTextDocument layout needs a QGuiApplication; the offscreen platform named in the run line
    // is enough.
    QGuiApplication app(argc, argv);
    // These separators match the preformatted amounts in documentValues, such as 1'234.50.
    state().locale.decimalSeparator = QStringLiteral(".");
    state().locale.thousandsSeparator = QStringLiteral("'");
    const QByteArray rtf = invoiceTemplate();
    const TemplateValues values = documentValues();
    std::printf("%d lines, median of %d runs\n", kLines, kRuns);
    // The bare run comes first; both calls use the same template bytes and values, so the two
    // lines differ only by layout.
    std::printf("FillTemplate, bare document:     %8.1f ms\n", medianFillMs(rtf, values, false));
    std::printf("FillTemplate, laid-out document: %8.1f ms\n", medianFillMs(rtf, values, true));
    return 0;
}
