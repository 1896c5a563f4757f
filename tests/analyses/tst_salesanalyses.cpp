/*
 * Tests the sales analyses per item and per customer and the windows that show them with a chart,
 * a print and a PNG export. The analyses fill the connection's work tables SalesItems,
 * SalesClients and their detail tables from the HEAD and POSI documents of a SalesFilter period.
 * Each returns a SalesRun with totals, one figure per month and a revenue ranking. initTestCase
 * seeds items, six document heads and their lines through the shared connection db_, and the slots
 * run in declaration order on that data. Tests that add documents or items delete them again so
 * later sums stay as seeded, and postedOnly sets the language back to 0 for the same reason.
 */
#include <QtTest>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLineSeries>

#include "analyses/SalesPerCustomer.h"
#include "analyses/SalesPerItem.h"
#include "analyses/ui/SalesChart.h"
#include "analyses/ui/frmUmsProArtikel.h"
#include "analyses/ui/frmUmsProArtikelDetail.h"
#include "analyses/ui/frmUmsProKunde.h"
#include "analyses/ui/frmUmsProKundeDetail.h"
#include "clients/ClientLocale.h"
#include "core/DateText.h"
#include "core/ProgramState.h"
#include "core/ScaleTexts.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/ui/ChartStyle.h"
#include "store/DataLocations.h"
#include "support/PdfPages.h"
#include "support/SampleInstallation.h"
#include "templates/ui/GridPrinterDialog.h"

namespace {

// Longer than 30 characters. POSI lines get only its first 30, while T-1's BezeichnungD3 keeps it
// whole, so a test can tell which of the two an analysis reads.
const QString kLongDescription = QStringLiteral("Beschreibung, die vierzig Zeichen lang ist");

// One POSI row. Amounts are decimal text turned into ticks on insert; quantity and discount stay
// doubles.
struct Line {
    int dokNr;
    QString artNr;
    double menge;
    QString oAnz, vp;
    double rabatt;
    QString ep, marge, betrag;
};

// POSI amount columns are written as the Amount's ticks, not as text or a double.
qint64 ticks(const QString& amount) {
    return Amount::parse(amount).ticks();
}

}  // namespace

// The sales analyses per item and per customer over documents of 2031, apart from the
// sample client's own documents.
class SalesAnalysesTest : public QObject {
    Q_OBJECT
    SampleInstallation* sample_ = nullptr;
    Database db_;
    // The whole year 2031 at any status. The third member is postedOnly, which postedOnly()
    // switches on in a copy.
    const SalesFilter year_{QDate(2031, 1, 1), QDate(2031, 12, 31), false};

    // Each item has unit Stk and BezeichnungD1 "Artikel " plus its number, the name that rankings
    // and detail titles show.
    void addItem(const QString& number, const QString& description3 = QString()) {
        QVERIFY(db_.exec(QStringLiteral("INSERT INTO Artikel (ArtikelNr, BezeichnungD1, "
                                        "BezeichnungD3, MengenEinheitD) VALUES (?, ?, ?, 'Stk')"),
                         {number, QStringLiteral("Artikel ") + number, description3}));
    }
    // The person's name is the same on every head. Customers differ by KdNr and Firma, and the
    // status decides whether posted-only runs count the document.
    void addHead(int dokNr, const QString& typ, const QString& date, const QString& kdNr,
                 const QString& firma, const QString& status) {
        QVERIFY(db_.exec(QStringLiteral("INSERT INTO HEAD (DokNr, DokTyp, DokDat, KdNr, Firma, "
                                        "Name, Vorname, VornameName, Status) "
                                        "VALUES (?, ?, ?, ?, ?, 'Muster', 'Max', 'Max Muster', ?)"),
                         {dokNr, typ, date, kdNr, firma, status}));
    }
    // ArtBez1 is always the first 30 characters of kLongDescription, and the unit is Stk.
    void addLine(const Line& l) {
        QVERIFY(
            db_.exec(QStringLiteral("INSERT INTO POSI (DokNr, ArtNr, ArtBez1, Menge, "
                                    "Mengeneinheit, o_anz, VP, Rabatt, EP, Marge, "
                                    "BetragMitMwSt) VALUES (?, ?, ?, ?, 'Stk', ?, ?, ?, ?, ?, ?)"),
                     {l.dokNr, l.artNr, kLongDescription.left(30), l.menge, ticks(l.oAnz),
                      ticks(l.vp), l.rabatt, ticks(l.ep), ticks(l.marge), ticks(l.betrag)}));
    }

    // Rows of a work table as "key: values" by rowid.
    QMap<QString, QVariantList> rowsOf(const QString& table, const QString& key,
                                       const QString& fields) {
        // Keyed by the first column. QMap sorts keys as text, so keys() lists K-10 before K-9, and
        // a key met twice keeps the row read last.
        QMap<QString, QVariantList> rows;
        QSqlQuery q =
            db_.query(QStringLiteral("SELECT ") + key + QStringLiteral(", ") + fields +
                      QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY rowid"));
        while (q.next()) {
            QVariantList values;
            // Column 0 is the key, so values start at 1.
            for (int i = 1; i < q.record().count(); ++i)
                values.append(q.value(i));
            rows.insert(q.value(0).toString(), values);
        }
        return rows;
    }

    // The chart beside the grid shows the grid's run: its ranking and every month of the
    // period; it prints on a page after the rows and saves as a PNG file.
    void checkChart(SalesWindow& window, const QString& firstLabel, double firstRevenue) {
        // Called after the window has run, since the chart shows that run's figures.
        SalesChart* chart = window.chart();
        QVERIFY(chart);
        QVERIFY(chart->isVisibleTo(&window));
        const auto bars = chart->topChart()->series();
        QCOMPARE(bars.size(), 1);
        // One horizontal bar series with two sets, of which set 1 is revenue.
        auto* series = qobject_cast<QHorizontalBarSeries*>(bars.first());
        QVERIFY(series);
        QCOMPARE(series->count(), 2);
        QBarSet* revenue = series->barSets().at(1);
        QCOMPARE(revenue->label(), GetText(Text::Revenue));
        // The highest revenue stands on top, that is last.
        QCOMPARE(revenue->at(revenue->count() - 1), firstRevenue);
        // The last category, drawn on top, belongs to the first of the ranking and is labelled
        // with its number and name.
        auto* names =
            qobject_cast<QBarCategoryAxis*>(chart->topChart()->axes(Qt::Vertical).value(0));
        QVERIFY(names);
        QCOMPARE(names->categories().last(), firstLabel);
        // Two line series, the first with one point for each of the 12 months of 2031.
        const auto lines = chart->monthChart()->series();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(qobject_cast<QLineSeries*>(lines.first())->count(), 12);
        auto* months =
            qobject_cast<QCategoryAxis*>(chart->monthChart()->axes(Qt::Horizontal).value(0));
        QVERIFY(months);
        // The period starts on 1 January, so the axis begins with January's name.
        QCOMPARE(months->categoriesLabels().first(), MonthName(1));

        QTemporaryDir dir;
        // The job carries the chart as its only figure.
        const GridPrintJob job = window.printJob();
        QCOMPARE(job.figures.size(), 1);
        const QString pdf = dir.filePath(QStringLiteral("sales.pdf"));
        const int pages = PrintGridToPdf(pdf, window.printTable(), job, ListOrientation::Landscape);
        // Printing the same rows without the figure must give one page fewer, so the chart fills
        // exactly one extra page.
        GridPrintJob withoutChart = job;
        withoutChart.figures.clear();
        QCOMPARE(pages,
                 PrintGridToPdf(dir.filePath(QStringLiteral("rows.pdf")), window.printTable(),
                                withoutChart, ListOrientation::Landscape) +
                     1);
        // The written file has as many pages as PrintGridToPdf reported.
        QCOMPARE(PdfPageCount(pdf), pages);
        // Setting KEEP_CHART_PDF copies the PDF to that path for inspection.
        if (!qEnvironmentVariableIsEmpty("KEEP_CHART_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("KEEP_CHART_PDF"));
        // The chart's page has the list's header.
        QVERIFY(
            PdfText(pdf).contains(QStringLiteral("%1 %2").arg(GetText(Text::Page827)).arg(pages)));

        // Given without extension; the export appends .png, and that is the file read back.
        const QString png = dir.filePath(QStringLiteral("chart"));
        // The scripted dialog answers the save question with this path in place of a user.
        sample_->dialogs.answerPath(png);
        window.findChild<QPushButton*>("cmdDiagramm")->click();
        const QImage saved(png + QStringLiteral(".png"));
        QVERIFY(!saved.isNull());
        QVERIFY(saved.width() >= 900);
        // The bars are drawn: the revenue's colour covers part of the picture.
        const QRgb bar = RevenueColour(PaperPalette()).rgb();
        int coloured = 0;
        // Every fourth pixel in each direction is sampled. More than 200 samples in exactly the
        // paper palette's revenue colour show that bars were drawn, and a failure prints the
        // count.
        for (int y = 0; y < saved.height(); y += 4)
            for (int x = 0; x < saved.width(); x += 4)
                coloured += saved.pixel(x, y) == bar;
        QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));
    }

private slots:
    // Language 0 is the German row of postedOnly_data. The client database opened here is the one
    // every test reads and writes.
    void initTestCase() {
        sample_ = new SampleInstallation;
        LoadClientLocaleValues();
        SetLanguage(0);
        QVERIFY(db_.open(CurrentClientDatabase()));
        // "Total" is an ordinary item, to be told apart from the total row. T-5 never sells.
        addItem(QStringLiteral("T-1"), kLongDescription);
        for (const char* number : {"T-2", "T-3", "T-4", "Total", "T-5"})
            addItem(QString::fromLatin1(number));
        // 900001 carries status "verbucht" and 900004 "posted". 900003 writes the customer as k-10
        // and 900004 as K-10 with a newer Firma. The offer 900005 and the 2030 invoice 900006 are
        // not counted in 2031.
        addHead(900001, QStringLiteral("INVOICE"), QStringLiteral("2031-03-01"),
                QStringLiteral("K-9"), QStringLiteral("Alpha AG"), QStringLiteral("verbucht"));
        addHead(900002, QStringLiteral("Gutschrift"), QStringLiteral("2031-03-05"),
                QStringLiteral("K-9"), QStringLiteral("Alpha AG"), QString());
        addHead(900003, QStringLiteral("Invoice"), QStringLiteral("2031-04-01"),
                QStringLiteral("k-10"), QStringLiteral("Beta GmbH"), QString());
        addHead(900004, QStringLiteral("Rechnung"), QStringLiteral("2031-05-01"),
                QStringLiteral("K-10"), QStringLiteral("Beta GmbH neu"), QStringLiteral("posted"));
        addHead(900005, QStringLiteral("OFFER"), QStringLiteral("2031-05-02"),
                QStringLiteral("K-9"), QStringLiteral("Alpha AG"), QString());
        addHead(900006, QStringLiteral("INVOICE"), QStringLiteral("2030-12-31"),
                QStringLiteral("K-9"), QStringLiteral("Alpha AG"), QString());
        // Invoice 10 x 20 at 10 % and credit note 2 x 20, weighted cost 12.
        addLine({900001, "T-1", 10, "20", "18", 10, "15", "12", "193.86"});
        // Credit note 2 × 20 at weighted cost 12: revenue -40, cost -24. Its stored amount 43.08
        // stays positive.
        addLine({900002, "T-1", 2, "20", "20", 0, "15", "12", "43.08"});
        // 2 x 25 at 20 % adds 40; no weighted cost uses EP; revenue 0 gives margin 0.
        addLine({900003, "T-2", 2, "25", "20", 20, "0", "0", "43.08"});
        // 4 × 10 with EP 6 and no weighted cost: revenue 40, cost 24.
        addLine({900003, "T-3", 4, "10", "10", 0, "6", "0", "43.08"});
        // The item numbered Total sells 1 × 5, so its own row holds 5 while the total row holds
        // 225.
        addLine({900003, "Total", 1, "5", "5", 0, "0", "0", "5.39"});
        // Lowercase t-4 still counts for item T-4: 3 × EP 2 is cost 6 against no revenue.
        addLine({900004, "t-4", 3, "0", "0", 0, "2", "0", "0"});
        // The offer never counts. The same line on 900006 counts only in periods that reach 31
        // December 2030, as spring's 2000 in chartFigures shows.
        addLine({900005, "T-1", 100, "20", "20", 0, "15", "12", "2154"});
        addLine({900006, "T-1", 100, "20", "20", 0, "15", "12", "2154"});
    }
    void cleanupTestCase() {
        db_.close();
        delete sample_;
    }

    void itemSummary() {
        const SalesRun run = BuildSalesItems(db_, year_);
        QVERIFY(run.ok);
        const auto rows =
            rowsOf(QStringLiteral("SalesItems"), QStringLiteral("ArtNr"),
                   QStringLiteral("Menge, Einheit, VP, EP, HSpanne, round(Marge * 100) / 100"));
        // T-1 has 10 − 2 = 8 units, revenue 180 − 40 = 140 and cost 120 − 24 = 96, so margin 44
        // and 44 / 140 = 31.43 %. VP, EP, HSpanne and Marge hold revenue, cost, margin and
        // percent.
        QCOMPARE(rows.value("T-1"), (QVariantList{8.0, "Stk", 140.0, 96.0, 44.0, 31.43}));
        QCOMPARE(rows.value("T-2"), (QVariantList{2.0, "Stk", 40.0, 0.0, 40.0, 100.0}));
        QCOMPARE(rows.value("T-3"), (QVariantList{4.0, "Stk", 40.0, 24.0, 16.0, 40.0}));
        // T-4 has cost but no revenue: margin -6 at percent 0. T-5 gets a row of zeros.
        QCOMPARE(rows.value("T-4"), (QVariantList{3.0, "Stk", 0.0, 6.0, -6.0, 0.0}));
        QCOMPARE(rows.value("T-5"), (QVariantList{0.0, "Stk", 0.0, 0.0, 0.0, 0.0}));
        // Every item has a row, the total row comes last, and the item numbered "Total" is
        // an item like the others.
        QCOMPARE(db_.scalar("SELECT COUNT(*) FROM SalesItems").toInt(),
                 db_.scalar("SELECT COUNT(*) FROM Artikel").toInt() + 1);
        QCOMPARE(db_.scalar("SELECT MAX(rowid) FROM SalesItems").toLongLong(), run.totalRowId);
        // Total revenue is 140 + 40 + 40 + 5 = 225, and cost is 96 + 24 + 6 = 126.
        QCOMPARE(
            db_.scalar("SELECT VP FROM SalesItems WHERE rowid = ?", {run.totalRowId}).toDouble(),
            225.0);
        QCOMPARE(db_.scalar("SELECT VP FROM SalesItems WHERE ArtNr = 'Total' AND rowid <> ?",
                            {run.totalRowId})
                     .toDouble(),
                 5.0);
        QCOMPARE(run.revenue, Amount::parse("225"));
        QCOMPARE(run.cost, Amount::parse("126"));
        // Descriptions are kept whole.
        QCOMPARE(db_.scalar("SELECT ArtBez3 FROM SalesItems WHERE ArtNr = 'T-1'").toString(),
                 kLongDescription);
    }

    void customerSummary() {
        const SalesRun run = BuildSalesClients(db_, year_);
        QVERIFY(run.ok);
        // Keys sort as text, so K-10 comes before K-9 and Total last.
        const auto rows =
            rowsOf(QStringLiteral("SalesClients"), QStringLiteral("KdNr"),
                   QStringLiteral("Firma, VP, EP, HSpanne, round(Marge * 100) / 100"));
        // Numbers differing in letter case are one customer, named as on its latest document.
        QCOMPARE(rows.keys(), (QStringList{"K-10", "K-9", "Total"}));
        // K-10 joins 900003 (revenue 40 + 40 + 5 = 85, cost 24) and 900004 (cost 6): 85 − 30 = 55,
        // and 55 / 85 = 64.71 %.
        QCOMPARE(rows.value("K-9"), (QVariantList{"Alpha AG", 140.0, 96.0, 44.0, 31.43}));
        QCOMPARE(rows.value("K-10"), (QVariantList{"Beta GmbH neu", 85.0, 30.0, 55.0, 64.71}));
        // The customer total row is keyed Total in KdNr.
        QCOMPARE(db_.scalar("SELECT KdNr FROM SalesClients WHERE rowid = ?", {run.totalRowId})
                     .toString(),
                 QStringLiteral("Total"));
    }

    // The chart's figures come from the run that wrote the rows: per month of the period, and
    // the rows ranked by revenue, those without revenue or cost left out.
    void chartFigures() {
        const SalesRun items = BuildSalesItems(db_, year_);
        const SalesRun customers = BuildSalesClients(db_, year_);
        QVERIFY(items.ok && customers.ok);
        QCOMPARE(items.months.size(), 12);
        struct Expected {
            int month;
            const char* revenue;
            const char* cost;
        };
        // March nets invoice and credit note (180 − 40, 120 − 24). April is 900003. May holds only
        // 900004's cost 6, since the offer adds nothing.
        for (const Expected& e : {Expected{1, "0", "0"}, Expected{3, "140", "96"},
                                  Expected{4, "85", "24"}, Expected{5, "0", "6"}}) {
            const SalesMonth& m = items.months.at(e.month - 1);
            QCOMPARE(m.month, QDate(2031, e.month, 1));
            QCOMPARE(m.revenue, Amount::parse(QString::fromLatin1(e.revenue)));
            QCOMPARE(m.cost, Amount::parse(QString::fromLatin1(e.cost)));
        }
        // The months summed must equal the run's own totals, so no counted line falls outside a
        // month.
        Amount revenue;
        Amount cost;
        for (const SalesMonth& m : items.months) {
            revenue += m.revenue;
            cost += m.cost;
        }
        QCOMPARE(revenue, items.revenue);
        QCOMPARE(cost, items.cost);
        // Both analyses read the same lines, so their months match one for one.
        for (qsizetype m = 0; m < items.months.size(); ++m) {
            QCOMPARE(customers.months[m].revenue, items.months[m].revenue);
            QCOMPARE(customers.months[m].cost, items.months[m].cost);
        }
        QStringList ranked;
        for (const SalesShare& share : items.top)
            ranked.append(share.key);
        // Equal revenue keeps the order of the rows; T-4 earned nothing but cost; T-5 is out.
        QCOMPARE(ranked.mid(0, 5), (QStringList{"T-1", "T-2", "T-3", "Total", "T-4"}));
        QVERIFY(!ranked.contains("T-5"));
        // A ranked entry carries the item's BezeichnungD1 as its name, and margin() is 140 − 96 =
        // 44.
        QCOMPARE(items.top.first().name, QStringLiteral("Artikel T-1"));
        QCOMPARE(items.top.first().margin(), Amount::parse("44"));
        // Only two customers have revenue or cost in 2031, and K-9's 140 leads K-10's 85.
        QCOMPARE(customers.top.size(), 2);
        QCOMPARE(customers.top[0].key, QStringLiteral("K-9"));
        QCOMPARE(customers.top[0].name, QStringLiteral("Alpha AG"));
        QCOMPARE(customers.top[1].name, QStringLiteral("Beta GmbH neu"));
        QCOMPARE(customers.top[1].revenue, Amount::parse("85"));
        // A period across the year keeps its months in order, the first day of each.
        const SalesRun spring =
            BuildSalesClients(db_, SalesFilter{QDate(2030, 11, 15), QDate(2031, 4, 2), false});
        // 15 November 2030 to 2 April 2031 spans six months, November to April, each dated day 1.
        // months[1] is December 2030 with 900006's 100 × 20 = 2000.
        QVERIFY(spring.ok);
        QCOMPARE(spring.months.size(), 6);
        QCOMPARE(spring.months.first().month, QDate(2030, 11, 1));
        QCOMPARE(spring.months.last().month, QDate(2031, 4, 1));
        QCOMPARE(spring.months[1].revenue, Amount::parse("2000"));
    }

    // Only the fifteen customers with the highest revenue are ranked, highest first.
    void chartRanksFifteen() {
        // Customers R-0 to R-19 each get one June 2033 invoice of i + 1 units of T-3 at 10, so R-i
        // earns 10 × (i + 1).
        for (int i = 0; i < 20; ++i) {
            const int dokNr = 910000 + i;
            addHead(dokNr, QStringLiteral("INVOICE"),
                    QStringLiteral("2033-06-%1").arg(i + 1, 2, 10, QChar('0')),
                    QStringLiteral("R-%1").arg(i), QStringLiteral("Firma %1").arg(i), QString());
            addLine({dokNr, "T-3", double(i + 1), "10", "10", 0, "6", "0", "0"});
        }
        const SalesRun run =
            BuildSalesClients(db_, SalesFilter{QDate(2033, 1, 1), QDate(2033, 12, 31), false});
        QVERIFY(run.ok);
        // The ranking runs from R-19 with 200 down to R-5 with 60, fifteen in all, so R-0 to R-4
        // fall out.
        QCOMPARE(run.top.size(), kSalesTopCount);
        QCOMPARE(run.top.first().key, QStringLiteral("R-19"));
        QCOMPARE(run.top.first().revenue, Amount::parse("200"));
        QCOMPARE(run.top.last().key, QStringLiteral("R-5"));
        // Every invoice is in June, so month index 5 holds the whole revenue.
        QCOMPARE(run.months.at(5).revenue, run.revenue);
        // Removed again so later tests see only the seeded documents.
        QVERIFY(db_.exec(QStringLiteral("DELETE FROM POSI WHERE DokNr >= 910000")));
        QVERIFY(db_.exec(QStringLiteral("DELETE FROM HEAD WHERE DokNr >= 910000")));
    }

    // Over one period whose lines all name existing items, both analyses add up alike.
    void totalsAgree() {
        // The whole year, a span over every seeded year, and posted only from 2 March, which the
        // third member sets.
        for (const SalesFilter& filter :
             {year_, SalesFilter{QDate(2000, 1, 1), QDate(2099, 12, 31), false},
              SalesFilter{QDate(2031, 3, 2), QDate(2031, 12, 31), true}}) {
            const SalesRun items = BuildSalesItems(db_, filter);
            const SalesRun customers = BuildSalesClients(db_, filter);
            QVERIFY(items.ok && customers.ok);
            QCOMPARE(items.revenue, customers.revenue);
            QCOMPARE(items.cost, customers.cost);
            // The total rows must agree in VP and EP too, not only the runs' Amount totals.
            const QString total = QStringLiteral("SELECT VP, EP FROM %1 WHERE rowid = ?");
            QSqlQuery a = db_.query(total.arg("SalesItems"), {items.totalRowId});
            QSqlQuery b = db_.query(total.arg("SalesClients"), {customers.totalRowId});
            QVERIFY(a.next() && b.next());
            QCOMPARE(a.value(0).toDouble(), b.value(0).toDouble());
            QCOMPARE(a.value(1).toDouble(), b.value(1).toDouble());
        }
    }

    void postedOnly_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("German") << 0;
        QTest::newRow("English") << 1;
    }
    // "verbucht" and "posted" both count, whatever the interface language.
    void postedOnly() {
        QFETCH(int, language);
        SetLanguage(language);
        SalesFilter posted = year_;
        posted.postedOnly = true;
        QVERIFY(BuildSalesItems(db_, posted).ok);
        const auto items = rowsOf(QStringLiteral("SalesItems"), QStringLiteral("ArtNr"),
                                  QStringLiteral("Menge, VP, EP"));
        // Only 900001 and 900004 are posted. T-1 loses the credit note (10 units, 180, 120), T-2
        // from unposted 900003 is zero, and T-4 keeps its cost 6.
        QCOMPARE(items.value("T-1"), (QVariantList{10.0, 180.0, 120.0}));
        QCOMPARE(items.value("T-4"), (QVariantList{3.0, 0.0, 6.0}));
        QCOMPARE(items.value("T-2"), (QVariantList{0.0, 0.0, 0.0}));
        QVERIFY(BuildSalesClients(db_, posted).ok);
        const auto customers = rowsOf(QStringLiteral("SalesClients"), QStringLiteral("KdNr"),
                                      QStringLiteral("VP, EP"));
        QCOMPARE(customers.value("K-9"), (QVariantList{180.0, 120.0}));
        QCOMPARE(customers.value("K-10"), (QVariantList{0.0, 6.0}));
        // Back to language 0 for the tests that follow.
        SetLanguage(0);
    }

    void itemDetails() {
        // t-1 matches T-1 whatever the case. Only 2031 invoices and credit notes appear, not the
        // offer or the 2030 invoice.
        const SalesRun run = BuildSalesItemsDetails(db_, year_, QStringLiteral("t-1"));
        QVERIFY(run.ok);
        QSqlQuery q =
            db_.query(QStringLiteral("SELECT KdNr, Firma, DokDat, DokNr, Menge, "
                                     "BetragMitMwSt FROM SalesItemsDetails ORDER BY rowid"));
        QList<QVariantList> rows;
        while (q.next())
            rows.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
        // A credit note shows a negative quantity and its amount as stored.
        QCOMPARE(rows,
                 (QList<QVariantList>{{"K-9", "Alpha AG", "2031-03-01", 900001, 10.0, 193.86},
                                      {"K-9", "Alpha AG", "2031-03-05", 900002, -2.0, 43.08}}));
        // An item without lines still succeeds and leaves the table empty.
        QVERIFY(BuildSalesItemsDetails(db_, year_, QStringLiteral("T-5")).ok);
        QCOMPARE(db_.scalar("SELECT COUNT(*) FROM SalesItemsDetails").toInt(), 0);
    }

    void customerDetails() {
        QVERIFY(BuildSalesClientsDetails(db_, year_, QStringLiteral("K-9")).ok);
        QSqlQuery q =
            db_.query(QStringLiteral("SELECT DokDat, Menge, ArtNr, ArtBez, VP, EP, "
                                     "HSpanne, round(Marge * 100) / 100 FROM "
                                     "SalesClientsDetails ORDER BY rowid"));
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < 8; ++i)
                row.append(q.value(i));
            rows.append(row);
        }
        const QString description = kLongDescription.left(30);
        // Unlike the item details, Menge stays positive on the credit note while its amounts turn
        // negative: -40, -24, margin -16, 40 %. ArtBez is POSI's 30-character cut.
        QCOMPARE(rows, (QList<QVariantList>{
                           {"2031-03-01", 10.0, "T-1", description, 180.0, 120.0, 60.0, 33.33},
                           {"2031-03-05", 2.0, "T-1", description, -40.0, -24.0, -16.0, 40.0}}));
    }

    // A step that fails while the table is filled takes the whole run back and is told; the
    // previous run's rows stay as they were.
    void failedFillRollsBack() {
        if (TestLocations::onServer())
            QSKIP(
                "The fill is made to fail by a limit on SQLite's temporary pages; a server "
                "has no such limit.");
        // A connection of its own, so the temporary page limit set below applies only to it and
        // db_ keeps working.
        Database db;
        QVERIFY(db.open(CurrentClientDatabase()));
        // A first successful run gives the row count that the failed run must leave unchanged.
        QVERIFY(BuildSalesItems(db, year_).ok);
        const int before = db.scalar("SELECT COUNT(*) FROM SalesItems").toInt();
        // 300 more items with long descriptions make the next fill need room beyond the limit set
        // below.
        for (int i = 0; i < 300; ++i)
            addItem(QStringLiteral("R-%1").arg(i, 3, 10, QChar('0')), kLongDescription);
        // The temporary tables may not grow beyond what they hold now.
        const int pages = db.scalar("PRAGMA temp.page_count").toInt();
        QVERIFY(db.exec(QStringLiteral("PRAGMA temp.max_page_count = %1").arg(pages)));
        const SalesRun failed = BuildSalesItems(db, year_);
        QVERIFY(!failed.ok);
        // The failure is reported as DiskFull with a message.
        QCOMPARE(db.fault(), DatabaseFault::DiskFull);
        QVERIFY(!db.errorText().isEmpty());
        // Rolled back: the count is as before and none of the new R- items got a row.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SalesItems").toInt(), before);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SalesItems WHERE ArtNr LIKE 'R-%'").toInt(), 0);
        // Removed through db_ so later counts of Artikel are as seeded.
        QVERIFY(db_.exec(QStringLiteral("DELETE FROM Artikel WHERE ArtikelNr LIKE 'R-%'")));
    }

    // Each connection, as each window and workstation, has its own work table.
    void eachRunItsOwnTable() {
        // A second connection to the same client database.
        Database other;
        QVERIFY(other.open(CurrentClientDatabase()));
        QVERIFY(BuildSalesClients(db_, year_).ok);
        // From 2 to 31 March only credit note 900002 of K-9 counts, so this table holds K-9 and
        // the total row, while db_ keeps its three rows.
        QVERIFY(BuildSalesClients(other, SalesFilter{QDate(2031, 3, 2), QDate(2031, 3, 31)}).ok);
        QCOMPARE(db_.scalar("SELECT COUNT(*) FROM SalesClients").toInt(), 3);
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM SalesClients").toInt(), 2);
        // db_ can query SalesClients, yet tableExists does not report it, so the work table is not
        // among the database's tables.
        QVERIFY(!db_.tableExists(QStringLiteral("SalesClients")));
    }

    void windows() {
        ScriptedDialogs& dialogs = sample_->dialogs;
        // Dates are typed as a user would, in the client locale's format.
        frmUmsProArtikel items;
        items.findChild<QLineEdit*>("txtVon")->setText(TodayText(year_.from, state().locale));
        // Month 13 is refused: run() returns false and the date error is shown.
        items.findChild<QLineEdit*>("txtBis")->setText("31.13.2031");
        QVERIFY(!items.run());
        QVERIFY(dialogs.shown(GetText(Text::ErrorDate)));
        items.findChild<QLineEdit*>("txtBis")->setText(TodayText(year_.to, state().locale));
        QVERIFY(items.run());
        auto* grid = items.findChild<QTableView*>("grdSales");
        auto* details = items.findChild<QPushButton*>("cmdVerkaeufe");
        // Every heading is shown whole.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            QVERIFY2(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c),
                     qPrintable(grid->model()->headerData(c, Qt::Horizontal).toString()));
        // The count includes the total row, which is the last one.
        const int rows = grid->model()->rowCount();
        // Sorted by description the total row stays last, without details.
        items.sortBy(1);
        // The total row shows revenue 225 with two decimals in column 6, and the details button
        // stays off for it.
        grid->selectRow(rows - 1);
        QCOMPARE(grid->model()->index(rows - 1, 6).data().toString(), QString("225.00"));
        QVERIFY(!details->isEnabled());
        // The item summary's margin is a mean; the customers' is not.
        QCOMPARE(grid->model()->headerData(9, Qt::Horizontal).toString(),
                 QStringLiteral("Ø ") + GetText(Text::Margin));
        // Details for an item that sold, also one numbered "Total"; none for one that did not.
        const QMap<QString, bool> expected{{"T-1", true}, {"Total", true}, {"T-5", false}};
        // Walks every row but the total. All three expected numbers must be met, and only T-5 is
        // without details.
        int checked = 0;
        for (int r = 0; r < rows - 1; ++r) {
            grid->selectRow(r);
            const QString number = grid->model()->index(r, 0).data().toString();
            if (!expected.contains(number))
                continue;
            QCOMPARE(details->isEnabled(), expected.value(number));
            ++checked;
        }
        QCOMPARE(checked, 3);
        // Steps down from the first row to T-1's row, wherever sorting put it.
        grid->selectRow(0);
        while (grid->model()->index(grid->currentIndex().row(), 0).data().toString() != "T-1")
            grid->selectRow(grid->currentIndex().row() + 1);
        // The detail window is a child of the list. It shows T-1's two 2031 lines and no chart.
        details->click();
        auto* detail = items.findChild<frmUmsProArtikelDetail*>();
        QVERIFY(detail);
        QCOMPARE(detail->findChild<QTableView*>("grdSales")->model()->rowCount(), 2);
        QVERIFY(detail->windowTitle().contains("T-1: Artikel T-1"));
        QVERIFY(!detail->chart());
        detail->close();
        checkChart(items, QStringLiteral("T-1 Artikel T-1"), 140);

        // Posted only, so the title ends with the German status word. The grid holds K-9, K-10 and
        // the total row.
        frmUmsProKunde customers;
        customers.findChild<QLineEdit*>("txtVon")->setText(TodayText(year_.from, state().locale));
        customers.findChild<QLineEdit*>("txtBis")->setText(TodayText(year_.to, state().locale));
        customers.findChild<QCheckBox*>("chkVerbucht")->setChecked(true);
        QVERIFY(customers.run());
        QVERIFY(customers.windowTitle().endsWith(" - verbucht"));
        auto* customerGrid = customers.findChild<QTableView*>("grdSales");
        QCOMPARE(customerGrid->model()->rowCount(), 3);
        // The last column's heading is the plain margin, without Ø.
        QCOMPARE(customerGrid->model()
                     ->headerData(customerGrid->model()->columnCount() - 1, Qt::Horizontal)
                     .toString(),
                 GetText(Text::Margin));
        // The second row's detail window lists one line.
        customerGrid->selectRow(1);
        customers.findChild<QPushButton*>("cmdArtikel")->click();
        auto* customerDetail = customers.findChild<frmUmsProKundeDetail*>();
        QVERIFY(customerDetail);
        QCOMPARE(customerDetail->findChild<QTableView*>("grdSales")->model()->rowCount(), 1);
        customerDetail->close();
        // Posted only: Alpha's invoice alone, and Beta's posted line that earned nothing.
        checkChart(customers, QStringLiteral("K-9 Alpha AG"), 180);
    }
};

QTEST_MAIN(SalesAnalysesTest)
#include "tst_salesanalyses.moc"
