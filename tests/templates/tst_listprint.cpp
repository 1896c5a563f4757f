/*
 * Tests the printing and export of lists: page orientation and margins, the width of the page
 * header, tables built from a model, grids and plain lines paged into PDF files, and delimited
 * export files in several character sets. init resets the language, date format and measurement
 * system before each test, because several tests change this shared program state. Helpers build a
 * sample table, a white image the size of a layout's printable area, and a splitter that reads
 * quoted export values back. The PDF checks count page objects or read the text back through
 * PdfText.
 */
#include <QtTest>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "support/PdfPages.h"
#include "templates/GridExport.h"
#include "templates/GridPrinter.h"
#include "templates/ListPrint.h"
#include "templates/ListPrintTable.h"
#include "templates/ui/GridPrinterDialog.h"

namespace {

// 150 rows of an address-like list: number, company, town and a right-aligned amount.
ListPrintTable sampleTable(int rows = 150) {
    // Widths are in twips and add up to 7300. Each row's amount is ten times its number plus .50;
    // row 3, for example, gives "30.50".
    ListPrintTable table;
    table.columns = {{"Adr.-Nr:", 1000, Qt::AlignLeft},
                     {"Firma:", 3000, Qt::AlignLeft},
                     {"Ort:", 2000, Qt::AlignLeft},
                     {"Betrag", 1300, Qt::AlignRight}};
    for (int i = 1; i <= rows; ++i)
        table.rows.append({QString::number(1000 + i), QStringLiteral("Firma %1 AG").arg(i),
                           QStringLiteral("Zürich"), QStringLiteral("%1.50").arg(i * 10)});
    return table;
}

QImage blankPage(const QPageLayout& layout, int dpi) {
    const QRectF area = layout.paintRect(QPageLayout::Inch);
    // The image covers the paint rect in inches times dpi. A4 portrait with 15 mm left and 5 mm
    // right margins leaves 190 mm, about 7.48 in, so the image is 748 pixels wide at 100 dpi.
    QImage image(qRound(area.width() * dpi), qRound(area.height() * dpi), QImage::Format_RGB32);
    // Qt keeps image resolution per meter: 100 dpi / 0.0254 gives 3937, so painting on the image
    // measures text at the given dpi.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

// Splits one line of a delimited export with quoted texts back into its values.
QStringList splitQuoted(const QString& line, QChar delimiter) {
    QStringList values;
    QString current;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character, and the second one is
            // skipped.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                current += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            // A quote outside quotes opens a quoted text and is itself dropped, so a delimiter
            // inside it stays part of the value.
            quoted = true;
        } else if (c == delimiter) {
            values.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last value is appended after the loop, so an empty line gives one empty value and a
    // trailing delimiter gives a trailing empty value.
    values.append(current);
    return values;
}

}  // namespace

class TestListPrint : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function; it undoes the language, date and measurement
    // settings that pageSetup and headerAndFooterTexts change.
    void init() {
        SetLanguage(0);
        state().locale.dateOrder = "DMY";
        state().locale.dateSeparator = ".";
        state().locale.measurementSystem = "0";
    }

    void orientationFromWord_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("expected");
        const int landscape = int(ListOrientation::Landscape);
        const int portrait = int(ListOrientation::Portrait);
        const int unchanged = int(ListOrientation::Unchanged);
        // Case does not matter and blanks around the word are ignored; only whole words count, so
        // "Querformat" leaves the orientation unchanged.
        QTest::newRow("quer") << "quer" << landscape;
        QTest::newRow("landscape") << "Landscape" << landscape;
        QTest::newRow("hoch") << " hoch " << portrait;
        QTest::newRow("portrait") << "portrait" << portrait;
        QTest::newRow("empty") << "" << unchanged;
        QTest::newRow("other word") << "Querformat" << unchanged;
    }
    void orientationFromWord() {
        QFETCH(QString, word);
        QFETCH(int, expected);
        QCOMPARE(int(ListOrientationFromWord(word)), expected);
    }

    // The device starts in the other orientation (or landscape for "unchanged") so that the
    // set-up has to turn the page and pick the margins of the new orientation.
    void pageSetup_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("measurement");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QMarginsF>("margins");  // left, top, right, bottom
        const int mm = QPageLayout::Millimeter;
        const int inch = QPageLayout::Inch;
        const int p = QPageLayout::Portrait;
        const int l = QPageLayout::Landscape;
        // Metric margins are in millimetres (left, top, right, bottom); only the right margin
        // changes with orientation: 5 mm portrait, 15 mm landscape.
        QTest::newRow("portrait metric") << "hoch"
                                         << "0" << p << mm << QMarginsF(15, 15, 5, 10);
        QTest::newRow("landscape metric") << "quer"
                                          << "0" << l << mm << QMarginsF(15, 15, 15, 10);
        // The inch margins are not exact conversions (15 mm is 0.5906 in), so these rounded inch
        // values are the expected ones, within 1e-6.
        QTest::newRow("portrait US") << "portrait"
                                     << "1" << p << inch << QMarginsF(0.59, 0.59, 0.197, 0.393);
        QTest::newRow("landscape US") << "landscape"
                                      << "1" << l << inch << QMarginsF(0.59, 0.59, 0.59, 0.393);
        // "schräg" gives Unchanged, so the device starts landscape and must keep the landscape
        // orientation and margins.
        QTest::newRow("unknown word keeps landscape")
            << "schräg"
            << "0" << l << mm << QMarginsF(15, 15, 15, 10);
    }
    void pageSetup() {
        QFETCH(QString, word);
        QFETCH(QString, measurement);
        QFETCH(int, orientation);
        QFETCH(int, unit);
        QFETCH(QMarginsF, margins);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const ListOrientation wanted = ListOrientationFromWord(word);
        printer.setPageOrientation(wanted == ListOrientation::Landscape ? QPageLayout::Portrait
                                                                        : QPageLayout::Landscape);
        // PrepareListPrint reads the measurement system from the program state, so it is set
        // before the call.
        state().locale.measurementSystem = measurement;
        PrepareListPrint(printer, wanted);

        const QPageLayout layout = printer.pageLayout();
        QCOMPARE(int(layout.orientation()), orientation);
        // The layout unit follows the measurement system: millimetres for "0", inches for "1".
        QCOMPARE(int(layout.units()), unit);
        const QMarginsF got = layout.margins();
        QVERIFY2(qAbs(got.left() - margins.left()) < 1e-6, qPrintable(QString::number(got.left())));
        QVERIFY(qAbs(got.top() - margins.top()) < 1e-6);
        QVERIFY(qAbs(got.right() - margins.right()) < 1e-6);
        QVERIFY(qAbs(got.bottom() - margins.bottom()) < 1e-6);
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    }

    void headerBlankCount_data() {
        QTest::addColumn<double>("pageWidth");
        QTest::addColumn<double>("margins");
        QTest::addColumn<double>("title");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("expected");
        const int p = QPageLayout::Portrait;
        const int l = QPageLayout::Landscape;
        // "Seite 99" 1.5 cm and a blank of 0.1 cm in every row.
        QTest::newRow("A4 portrait") << 21.0 << 2.0 << 5.0 << p << 125;
        // (29.7 − 3 − 5 − 1.5) / 0.1 = 202 blanks.
        QTest::newRow("A4 landscape") << 29.7 << 3.0 << 5.0 << l << 202;
        // A 10 cm portrait page is measured as 21 cm, so the count matches full A4.
        QTest::newRow("narrow paper counts as 21 cm") << 10.0 << 2.0 << 5.0 << p << 125;
        // The 20 cm page is measured as 27.9 cm: 27.9 − 3 − 5 − 1.5 = 18.4 cm, giving 184 blanks.
        QTest::newRow("narrow landscape counts as 27.9 cm") << 20.0 << 3.0 << 5.0 << l << 184;
        // 21 − 2 − 17.25 − 1.5 leaves 0.25 cm, which is 2.5 blanks, counted as 3.
        QTest::newRow("half a blank rounds up") << 21.0 << 2.0 << 17.25 << p << 3;
        // Negative room still yields one blank, so the title and page number stay apart.
        QTest::newRow("title wider than the line") << 21.0 << 2.0 << 30.0 << p << 1;
    }
    void headerBlankCount() {
        QFETCH(double, pageWidth);
        QFETCH(double, margins);
        QFETCH(double, title);
        QFETCH(int, orientation);
        QFETCH(int, expected);
        ListHeaderMeasures m;
        m.pageWidthCm = pageWidth;
        m.marginsCm = margins;
        m.titleCm = title;
        m.pageNumberCm = 1.5;
        m.blankCm = 0.1;
        m.orientation = QPageLayout::Orientation(orientation);
        QCOMPARE(ListHeaderBlankCount(m), expected);
    }

    // Measured with the real header font, "Seite 99" ends within half a blank of the right
    // margin, whichever orientation and measurement system.
    void headerEndsAtRightMargin_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("measurement");
        QTest::addColumn<int>("language");
        QTest::newRow("portrait metric") << int(QPageLayout::Portrait) << "0" << 0;
        QTest::newRow("landscape metric") << int(QPageLayout::Landscape) << "0" << 0;
        QTest::newRow("portrait US, English") << int(QPageLayout::Portrait) << "1" << 1;
        QTest::newRow("landscape US, English") << int(QPageLayout::Landscape) << "1" << 1;
    }
    void headerEndsAtRightMargin() {
        QFETCH(int, orientation);
        QFETCH(QString, measurement);
        QFETCH(int, language);
        SetLanguage(language);
        const QPageLayout layout = ListPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Orientation(orientation), measurement);
        const QString title = QStringLiteral("Telefonliste - Muster AG");
        const QFont font = ListHeaderFont(10);

        QImage probe(1, 1, QImage::Format_ARGB32);
        // The 1×1 image serves only as a 600 dpi paint device, so the spacer and the metrics below
        // measure in the same pixels.
        probe.setDotsPerMeterX(qRound(600 / 0.0254));
        probe.setDotsPerMeterY(qRound(600 / 0.0254));
        const QString spacer = ListHeaderSpacer(title, font, layout, &probe);
        // The spacer must consist of blanks only, and more than one.
        QVERIFY(spacer.size() > 1);
        QVERIFY(spacer.trimmed().isEmpty());

        const QFontMetricsF metrics(font, &probe);
        const double header = metrics.horizontalAdvance(ListPageHeader(title, spacer, 99));
        // Printable width in pixels is the paint rect width in inches times 600.
        const double printable = layout.paintRect(QPageLayout::Inch).width() * 600;
        const double blank = metrics.horizontalAdvance(QLatin1Char(' '));
        // Rounding to whole blanks may leave up to half a blank; measuring the parts apart
        // instead of the whole line may add a trace of kerning.
        const double kerning = 600 / 254.0;  // 0.1 mm
        QVERIFY2(qAbs(header - printable) <= blank / 2 + kerning,
                 qPrintable(QStringLiteral("header %1 px, line %2 px").arg(header).arg(printable)));
    }

    void headerAndFooterTexts() {
        const QDateTime at(QDate(2026, 3, 7), QTime(14, 5, 30));
        // The header joins the title, the spacer and "Seite" with the page number, adding no
        // blanks of its own; the footer drops the seconds of the time.
        QCOMPARE(ListPageHeader("Liste", "   ", 3), QStringLiteral("Liste   Seite 3"));
        QCOMPARE(ListPageFooter(at), QStringLiteral("Printed 07.03.2026 14:05"));
        SetLanguage(1);
        state().locale.dateOrder = "MDY";
        state().locale.dateSeparator = "/";
        // With language 1, "Seite" becomes "Page" and the date follows the MDY order and "/"
        // separator set just above.
        QCOMPARE(ListPageHeader("List", " ", 12), QStringLiteral("List Page 12"));
        QCOMPARE(ListPageFooter(at), QStringLiteral("Printed 03/07/2026 14:05"));
    }

    void selectedRowsInModelOrder() {
        QStandardItemModel model(6, 3);
        model.setHorizontalHeaderLabels({"Nr", "Firma", "Ort"});
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("%1/%2").arg(r).arg(c)));
        // The first printed column takes model column 2 with an empty heading; the second takes
        // model column 0 with its own heading "Nummer".
        const QList<ListPrintModelColumn> columns = {{2, 1500, Qt::AlignLeft, QString()},
                                                     {0, 800, Qt::AlignRight, "Nummer"}};

        const ListPrintTable all = ListPrintTableFromModel(model, columns);
        QCOMPARE(all.rows.size(), 6);
        // An empty heading falls back to the model's header label, here "Ort".
        QCOMPARE(all.columns[0].heading, QStringLiteral("Ort"));
        QCOMPARE(all.columns[1].heading, QStringLiteral("Nummer"));

        // Rows 5, 2, 2, 99 and -1 are asked for. The duplicate, the row past the end and the
        // negative index are dropped, and the rest come out in model order: 2, then 5.
        const ListPrintTable some = ListPrintTableFromModel(model, columns, {5, 2, 2, 99, -1});
        QCOMPARE(some.rows.size(), 2);
        QCOMPARE(some.rows[0], QVariantList({"2/2", "2/0"}));
        QCOMPARE(some.rows[1], QVariantList({"5/2", "5/0"}));
    }

    void pdfOfThreePages() {
        QTemporaryDir dir;
        const QString path = dir.filePath("liste.pdf");
        GridPrintJob job;
        job.title = "Adressliste - Muster AG";
        // 150 rows on A4 portrait need three pages; the returned number is the count of pages
        // written.
        const int pages = PrintGridToPdf(path, sampleTable(), job, ListOrientationFromWord("hoch"));
        QCOMPARE(pages, 3);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        // The lookahead keeps the "/Type /Pages" tree node out of the count, so only page objects
        // are counted.
        static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?!s)"));
        QCOMPARE(QString::fromLatin1(pdf).count(pageObject), 3);
    }

    void pdfToUnwritablePathFails() {
        QTemporaryDir dir;
        GridPrintJob job;
        job.title = "Liste";
        // A folder that does not exist makes the print return 0 pages.
        QCOMPARE(PrintGridToPdf(dir.filePath("missing/folder/liste.pdf"), sampleTable(5), job,
                                ListOrientation::Landscape),
                 0);
    }

    // Every page repeats the column headings at the same place; the header differs by its
    // page number; the last page holds only the remaining rows.
    void headingsRepeatOnEveryPage() {
        const QPageLayout layout =
            ListPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, "0");
        const ListPrintTable table = sampleTable();
        GridPrintJob job;
        job.title = "Adressliste";
        QImage page1 = blankPage(layout, 100);
        const GridPageRenderer renderer(page1, layout, table, job);
        QCOMPARE(renderer.pageCount(), 3);
        // Fewer than 75 rows fit on a page, so the 150 rows spill onto a third page.
        QVERIFY(renderer.rowsPerPage() * 2 < 150);

        // page3 is copied before anything is painted, so both pages start as the same white image.
        QImage page3 = page1.copy();
        {
            QPainter painter(&page1);
            renderer.paintPage(painter, 1);
        }
        {
            QPainter painter(&page3);
            renderer.paintPage(painter, 3);
        }
        const QRect headings = renderer.headingArea().toAlignedRect();
        const QImage strip1 = page1.copy(headings);
        // The strip must hold ink, so the comparison across pages is not between two blank areas.
        QVERIFY(strip1 != blankPage(layout, 100).copy(headings));
        QCOMPARE(page3.copy(headings), strip1);

        // The area above the headings holds the page header, which differs by its page number.
        const QRect headerLine(0, 0, page1.width(), headings.top());
        QVERIFY(page1.copy(headerLine) != page3.copy(headerLine));

        // Page 3 holds only the 150 − 2 × rowsPerPage remaining rows, so the area below its middle
        // differs from the full first page.
        const QRect lowerHalf(0, page1.height() / 2, page1.width(), page1.height() / 3);
        QVERIFY(page3.copy(lowerHalf) != page1.copy(lowerHalf));
    }

    // A heading wider than its column wraps instead of being cut, the heading strip grows to
    // hold it, and the rows print in the regular weight of the grids.
    void longHeadingsWrap() {
        const QPageLayout layout =
            ListPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, "0");
        ListPrintTable table;
        // 1440 twips are one inch, wide enough for "Nr" on one line.
        table.columns = {{QStringLiteral("Nr"), 1440, Qt::AlignLeft}};
        table.rows = {{QStringLiteral("7")}};
        GridPrintJob job;
        job.title = "Artikelliste";
        QImage page = blankPage(layout, 100);
        const double oneLine = GridPageRenderer(page, layout, table, job).headingArea().height();
        table.columns[0].heading = QStringLiteral("Lagerbuchung Sollbestand");
        // 700 twips, about half an inch, are too narrow for the long heading, so it has to wrap.
        table.columns[0].widthTwips = 700;
        const double wrapped = GridPageRenderer(page, layout, table, job).headingArea().height();
        QVERIFY2(wrapped > oneLine * 1.5,
                 qPrintable(QStringLiteral("%1 %2").arg(oneLine).arg(wrapped)));

        QTemporaryDir dir;
        const QString path = dir.filePath("artikel.pdf");
        QCOMPARE(PrintGridToPdf(path, table, job, ListOrientation::Portrait), 1);
        QString text = PdfText(path);
        // Blanks and line breaks are removed from the PDF text, so the wrapped heading still reads
        // as one word.
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(text.contains(QStringLiteral("LagerbuchungSollbestand")), qPrintable(text));
        // U+2026 is the ellipsis character; its absence shows the heading was not shortened.
        QVERIFY(!text.contains(QChar(0x2026)));
        QVERIFY(!GridPrintJob::defaultRowFont().bold());
    }

    // The import's faulty lines: the heading, then 50 lines a page; a line wider than the page
    // wraps and is printed whole.
    void plainLinesFiftyToAPage() {
        QStringList lines;
        for (int i = 1; i <= 120; ++i)
            lines << QStringLiteral("Zeile %1: Artikelnummer fehlt").arg(i);
        const QString longLine = QStringLiteral("Zeile 7: ") +
                                 QStringList(40, QStringLiteral("Wert ungültig")).join(' ');
        lines[6] = longLine + QStringLiteral(" ENDE");
        QTemporaryDir dir;
        const QString path = dir.filePath("fehler.pdf");
        // 120 lines at 50 a page give 3 pages of 50, 50 and 20 lines.
        QCOMPARE(PrintLinesToPdf(path, QStringLiteral("Liste der fehlerhaften Zeilen"), lines), 3);
        // PdfText separates the pages with form feeds.
        const QStringList pages = PdfText(path).split(QChar('\f'));
        QVERIFY(pages.size() >= 3);
        QVERIFY(pages[0].startsWith(QStringLiteral("Liste der fehlerhaften Zeilen")));
        QVERIFY(pages[0].contains(QStringLiteral("Zeile 50:")));
        QVERIFY(!pages[0].contains(QStringLiteral("Zeile 51:")));
        QVERIFY(pages[1].contains(QStringLiteral("Zeile 51:")));
        QVERIFY(pages[1].contains(QStringLiteral("Zeile 100:")));
        QVERIFY(pages[2].contains(QStringLiteral("Zeile 120:")));
        // The heading is printed only on the first page.
        QVERIFY(!pages[1].contains(QStringLiteral("Liste der fehlerhaften Zeilen")));
        // The end of the long line stays on page one, so the wrapped line is kept whole.
        QVERIFY(pages[0].contains(QStringLiteral("ENDE")));
    }

    void exportRoundTrip() {
        ListPrintTable table;
        table.columns = {{"Firma:", 2000, Qt::AlignLeft},
                         {"Memo:", 2000, Qt::AlignLeft},
                         {"Betrag", 1000, Qt::AlignRight}};
        table.rows = {
            {QStringLiteral("Meier \"& Co\"; Zürich"), QStringLiteral("erste\r\nzweite"), 12.5},
            {QStringLiteral("Muster AG"), QVariant(), 3}};

        QTemporaryDir dir;
        const QString path = dir.filePath("export.txt");
        GridExportOptions options;
        options.delimiter = ";";
        // With quoteTexts, texts are written in quotes with their inner quotes doubled; numbers
        // and null values are written bare, as the expected lines show.
        options.quoteTexts = true;
        const GridExportResult result = ExportGrid(path, table, options);
        QVERIFY2(result.ok, qPrintable(result.detail));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(
            bytes.contains("Z\xfc"
                           "rich"));  // Windows character set
        // Quoted texts keep their line break inside the quotes; split records by the quotes.
        const QString text = QString::fromLatin1(bytes);
        QStringList lines;
        QString current;
        bool quoted = false;
        for (int i = 0; i < text.size(); ++i) {
            // Each quote flips the state and a doubled quote flips it twice, so only line breaks
            // outside quotes end a record.
            if (text[i] == '"')
                quoted = !quoted;
            if (!quoted && text.mid(i, 2) == "\r\n") {
                lines.append(current);
                current.clear();
                ++i;
            } else {
                current += text[i];
            }
        }
        QCOMPARE(lines.size(), 3);
        // The titles are written without quotes.
        QCOMPARE(lines[0], QStringLiteral("Firma:;Memo:;Betrag"));
        QCOMPARE(splitQuoted(lines[1], ';'), QStringList({QStringLiteral("Meier \"& Co\"; Zürich"),
                                                          "erste\r\nzweite", "12.5"}));
        // The null value becomes an empty field between two delimiters.
        QCOMPARE(lines[2], QStringLiteral("\"Muster AG\";;3"));
    }

    void reportExportTitlesAndDosCharacters() {
        ListPrintTable table;
        table.columns = {{"Firma:", 2000, Qt::AlignLeft}, {"Memo:", 2000, Qt::AlignLeft}};
        table.rows = {{QStringLiteral("Müller"), QStringLiteral("Zürich\nZentrum")}};
        GridExportOptions options;
        options.delimiter = ";";
        // The extra delimiter follows only the last title, not the last value of a row.
        options.delimiterAfterLastTitle = true;
        options.characterSet = ExportCharacterSet::Dos;
        QCOMPARE(GridExportBytes(table, options),
                 QByteArray("Firma:;Memo:;\r\nM\x81ller;Z\x81rich Zentrum\r\n"));
        // In the ANSI set € is 0x80 and ß is 0xDF; in the DOS set Ω has no byte and becomes "?",
        // while ß is 0xE1.
        QCOMPARE(EncodeExportText(QStringLiteral("€ ß"), ExportCharacterSet::Ansi),
                 QByteArray("\x80 \xdf"));
        QCOMPARE(EncodeExportText(QStringLiteral("Ωß"), ExportCharacterSet::Dos),
                 QByteArray("?\xe1"));
    }

    // Numbers with a fraction are written as plain decimals that read back as the same number.
    void numbersAsPlainDecimals_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // Doubles are written in full without an exponent, even 1e20, and a whole double like 3.0
        // loses its fraction; text values pass through unchanged even when they look like an
        // exponent.
        QTest::newRow("small margin") << QVariant(0.0002) << "0.0002";
        QTest::newRow("smaller, negative") << QVariant(-0.00001) << "-0.00001";
        QTest::newRow("fraction") << QVariant(12.5) << "12.5";
        QTest::newRow("whole") << QVariant(3.0) << "3";
        QTest::newRow("large") << QVariant(1e20) << "100000000000000000000";
        QTest::newRow("integer") << QVariant(qlonglong(42)) << "42";
        QTest::newRow("text") << QVariant(QStringLiteral("2e-04")) << "2e-04";
    }
    void numbersAsPlainDecimals() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(ListPrintValueText(value), text);
        // The list print and an export with default options must format every value the same way.
        QCOMPARE(ExportValueText(value, GridExportOptions{}), text);
    }

    void exportToUnwritablePathReportsTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("fehlt/export.txt");
        GridExportOptions options;
        options.delimiter = "\t";
        const GridExportResult result = ExportGrid(path, sampleTable(3), options);
        QVERIFY(!result.ok);
        // The message is the error text followed by the path in capitals; detail must not be
        // empty, and no file may be left at the path.
        QCOMPARE(result.message, GetText(Text::ErrorWritingFile) + path.toUpper());
        QVERIFY(!result.detail.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestListPrint)
#include "tst_listprint.moc"
