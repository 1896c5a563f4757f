/*
 * Checks ReadStartFigures against a sample installation whose client tables HEAD, POSI and Artikel
 * are emptied and then refilled by initTestCase with five documents, their lines and one item.
 * Every slot reads the figures as of the fixed kToday, so 2031 is this year and 2030 last year.
 * Each slot checks one group: the monthly revenue against BuildSalesItems, the unposted invoices,
 * the items at their minimum and the latest documents. The rows stay in the database between
 * slots, which QtTest runs in declaration order. itemsAtTheirMinimum adds its items only once, and
 * latestDocuments adds nine orders and deletes them again before its last checks.
 */
#include <QtTest>

#include "analyses/SalesPerItem.h"
#include "analyses/StartFigures.h"
#include "clients/ClientLocale.h"
#include "core/ProgramState.h"
#include "support/SampleInstallation.h"

namespace {

// The figures split by this day's year, so each document below falls into this year (2031), last
// year (2030) or neither (2029).
const QDate kToday(2031, 6, 15);

}  // namespace

// The start page's figures over a client whose documents are those the test writes: the
// revenue per month as the sales analyses count it, the unposted invoices and credit notes,
// the items at their minimum stock and the latest documents.
class StartFiguresTest : public QObject {
    Q_OBJECT
    SampleInstallation* sample_ = nullptr;
    Database& db() { return sample_->client; }

    // Writes a document head for customer K-1, Max Muster, with the total stored as Amount ticks.
    // An empty firma makes the recent list fall back to the person's name, and the status text
    // decides whether the document counts as posted.
    void addHead(int dokNr, const QString& typ, const QString& date, const QString& firma,
                 const QString& status, const QString& total) {
        QVERIFY(db().exec(QStringLiteral("INSERT INTO HEAD (DokNr, DokTyp, DokDat, KdNr, Firma, "
                                         "Name, Vorname, Status, TotalDok) "
                                         "VALUES (?, ?, ?, 'K-1', ?, 'Muster', 'Max', ?, ?)"),
                          {dokNr, typ, date, firma, status, qint64(Amount::parse(total).ticks())}));
    }
    // Adds a line for item S-1. o_anz and VP go in as Amount ticks, quantity and discount percent
    // as plain numbers, and EP and Marge are zero.
    void addLine(int dokNr, double menge, const QString& oAnz, const QString& vp, double rabatt) {
        QVERIFY(db().exec(QStringLiteral("INSERT INTO POSI (DokNr, ArtNr, Menge, o_anz, VP, "
                                         "Rabatt, EP, Marge) VALUES (?, 'S-1', ?, ?, ?, ?, 0, 0)"),
                          {dokNr, menge, qint64(Amount::parse(oAnz).ticks()),
                           qint64(Amount::parse(vp).ticks()), rabatt}));
    }
    // The minimum stock goes into the Reserviert column, which the short-stock figures compare the
    // stock against; a lagerVerbuchung of 0 means the item keeps no stock.
    void addItem(const QString& number, int lagerVerbuchung, double stock, double minimum) {
        QVERIFY(db().exec(
            QStringLiteral("INSERT INTO Artikel (ArtikelNr, BezeichnungD1, "
                           "LagerVerbuchung, Lagerbestand, Reserviert) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {number, QStringLiteral("Artikel ") + number, lagerVerbuchung, stock, minimum}));
    }

private slots:
    void initTestCase() {
        sample_ = new SampleInstallation;
        LoadClientLocaleValues();
        // Starts from empty tables so only the rows below feed the figures.
        for (const char* table : {"HEAD", "POSI", "Artikel"})
            QVERIFY(db().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
        // S-1 is the item every line refers to; with flag 0 it never counts as short.
        addItem(QStringLiteral("S-1"), 0, 0, 0);
        // This year: March 3 x 19.95 at 10 % and 100 at VP (no o_anz), a credit note of 20,
        // and an offer that counts nothing; last year: May; the year before counts nothing.
        addHead(100, QStringLiteral("INVOICE"), QStringLiteral("2031-03-04"),
                QStringLiteral("Alpha AG"), QString(), QStringLiteral("58.23"));
        // 3 × 17.955 (19.95 less 10 %) = 53.865; with the next line's 100 and the credit note's 20
        // taken off, March comes to 133.865.
        addLine(100, 3, QStringLiteral("19.95"), QStringLiteral("17.955"), 10);
        addLine(100, 1, QStringLiteral("0"), QStringLiteral("100"), 0);
        // A credit note under its German type word, unposted, so its 21.62 comes off invoice 100's
        // 58.23 to give the unposted total of 36.61.
        addHead(101, QStringLiteral("Gutschrift"), QStringLiteral("2031-03-20"), QString(),
                QString(), QStringLiteral("21.62"));
        addLine(101, 1, QStringLiteral("20"), QStringLiteral("20"), 0);
        addHead(102, QStringLiteral("OFFER"), QStringLiteral("2031-04-01"),
                QStringLiteral("Beta GmbH"), QString(), QStringLiteral("1000"));
        addLine(102, 10, QStringLiteral("100"), QStringLiteral("100"), 0);
        // Posted in English and dated May 2030: 5 × 100 gives lastYear[4] = 500 and adds nothing
        // to the unposted figures.
        addHead(103, QStringLiteral("Rechnung"), QStringLiteral("2030-05-31"),
                QStringLiteral("Gamma"), QStringLiteral("posted"), QStringLiteral("540.50"));
        addLine(103, 5, QStringLiteral("100"), QStringLiteral("100"), 0);
        // Posted in German and dated 2029, outside both years, yet still among the latest
        // documents as the oldest shown.
        addHead(104, QStringLiteral("Invoice"), QStringLiteral("2029-12-31"),
                QStringLiteral("Delta"), QStringLiteral("verbucht"), QStringLiteral("10"));
        addLine(104, 1, QStringLiteral("10"), QStringLiteral("10"), 0);
    }
    void cleanupTestCase() { delete sample_; }

    // Each month is the sum the item analysis gives for that month: one way of counting.
    void revenuePerMonthAsTheAnalysesCount() {
        const StartFigures figures = ReadStartFigures(db(), kToday, false);
        QVERIFY(figures.ok);
        QCOMPARE(figures.year, 2031);
        // Months are zero-based, so index 2 is March and index 4 is May.
        QCOMPARE(figures.thisYear[2], Amount::parse("133.865"));
        QCOMPARE(figures.lastYear[4], Amount::parse("500"));
        // Both years are recomputed with the item analysis over whole calendar years, and each of
        // the twelve months must match the start figures exactly.
        for (int year : {2030, 2031}) {
            const SalesRun run =
                BuildSalesItems(db(), SalesFilter{QDate(year, 1, 1), QDate(year, 12, 31), false});
            QVERIFY(run.ok);
            QCOMPARE(run.months.size(), 12);
            const auto& months = year == 2031 ? figures.thisYear : figures.lastYear;
            for (int m = 0; m < 12; ++m)
                QCOMPARE(months[m], run.months[m].revenue);
        }
    }

    // Invoices and credit notes without a posted word in either language; a credit note
    // takes its total off.
    void unpostedInvoices() {
        const StartFigures figures = ReadStartFigures(db(), kToday, false);
        // Only 100 and 101 qualify: 102 is an offer, and 103 and 104 carry a posted status.
        QCOMPARE(figures.unpostedCount, 2);
        QCOMPARE(figures.unpostedTotal, Amount::parse("36.61"));
    }

    void itemsAtTheirMinimum_data() {
        QTest::addColumn<bool>("keepsStock");
        QTest::addColumn<int>("count");
        QTest::newRow("stock kept") << true << 12;
        QTest::newRow("no stock kept") << false << 0;
    }
    // Items that keep stock (flags -1, 1, 2) at or below their minimum; the list holds the
    // first ten by number.
    void itemsAtTheirMinimum() {
        QFETCH(bool, keepsStock);
        QFETCH(int, count);
        // Data rows run this function once per row; only the first run finds S-1 alone and adds
        // the items, so both rows see the same stock.
        if (db().scalar("SELECT COUNT(*) FROM Artikel").toInt() == 1) {
            // Every M item has a non-zero flag (i % 3 == 0 gives -1, otherwise 1 or 2) and a stock
            // equal to its minimum, so all twelve count. M-over lies above its minimum and M-free
            // keeps no stock.
            for (int i = 0; i < 12; ++i)
                addItem(QStringLiteral("M-%1").arg(i, 2, 10, QChar('0')),
                        i % 3 == 0 ? -1 : 1 + i % 2, i, i);
            addItem(QStringLiteral("M-over"), -1, 5, 4);
            addItem(QStringLiteral("M-free"), 0, 0, 4);
        }
        const StartFigures figures = ReadStartFigures(db(), kToday, keepsStock);
        QVERIFY(figures.ok);
        QCOMPARE(figures.stockKept, keepsStock);
        QCOMPARE(figures.shortCount, count);
        // The list is capped at kStartListLength while shortCount keeps the full number; the names
        // checked below assume that length is ten.
        QCOMPARE(figures.shortItems.size(), qMin(count, kStartListLength));
        if (keepsStock) {
            QCOMPARE(figures.shortItems.first().number, QStringLiteral("M-00"));
            QCOMPARE(figures.shortItems.last().number, QStringLiteral("M-09"));
            QCOMPARE(figures.shortItems[3].description, QStringLiteral("Artikel M-03"));
            QCOMPARE(figures.shortItems[3].minimum, 3.0);
        }
    }

    // The latest documents by number, of every type, named by firm or else by person.
    void latestDocuments() {
        // Nine orders, 200 to 208, push the list past its length: the newest ten are 208 down to
        // 200, then 104.
        for (int i = 0; i < 9; ++i)
            addHead(200 + i, QStringLiteral("ORDER"), QStringLiteral("2031-06-01"),
                    QStringLiteral("Lieferant %1").arg(i), QString(), QStringLiteral("1"));
        const StartFigures figures = ReadStartFigures(db(), kToday, false);
        QCOMPARE(figures.recent.size(), kStartListLength);
        QCOMPARE(figures.recent.first().number, 208);
        QCOMPARE(figures.recent.first().typeCode, QStringLiteral("ORDER"));
        QCOMPARE(figures.recent.first().date, QDate(2031, 6, 1));
        QCOMPARE(figures.recent.last().number, 104);
        QCOMPARE(figures.recent.last().name, QStringLiteral("Delta"));
        QCOMPARE(figures.recent.last().total, Amount::parse("10"));
        // Removing the orders leaves the five test documents, newest first: 104, 103, 102, 101,
        // 100.
        QVERIFY(db().exec(QStringLiteral("DELETE FROM HEAD WHERE DokNr >= 200")));
        const StartFigures fewer = ReadStartFigures(db(), kToday, false);
        QCOMPARE(fewer.recent.size(), 5);
        // Index 3 is credit note 101. Its German type word comes back as the code CREDNOTE, and
        // with no firm its name is the first name followed by the surname.
        QCOMPARE(fewer.recent[3].number, 101);
        QCOMPARE(fewer.recent[3].typeCode, QStringLiteral("CREDNOTE"));
        QCOMPARE(fewer.recent[3].name, QStringLiteral("Max Muster"));
    }
};

QTEST_MAIN(StartFiguresTest)
#include "tst_startfigures.moc"
