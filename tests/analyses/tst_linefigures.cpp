/*
 * Checks FiguresOfLine, which turns one stored document line and its document type into quantity,
 * net unit price, revenue, cost, margin and margin percent, and MarginPercent, which gives the
 * percent of summed amounts. The rows of figures_data feed figures() one case at a time.
 * summedMargin shows that an invoice and a credit note of one item add up by summing their amounts
 * and taking the percent of the sums. The environment is installed once before the first test and
 * deleted after the last.
 */
#include <QtTest>

#include "analyses/LineFigures.h"
#include "app/Startup.h"
#include "support/TestEnvironment.h"

class LineFiguresTest : public QObject {
    Q_OBJECT
    TestEnvironment* env_ = nullptr;

private slots:
    void initTestCase() {
        env_ = new TestEnvironment;
        env_->installProgram();
        ResolveDataAndClient();
    }
    void cleanupTestCase() { delete env_; }

    // Inputs come first, named as the stored line's fields: type, menge, oAnz, vp, rabatt, ep and
    // marge. The expected figures follow. Amounts are decimal text for Amount::parse, while
    // quantities and percents are doubles.
    void figures_data() {
        QTest::addColumn<QString>("dokTyp");
        QTest::addColumn<double>("menge");
        QTest::addColumn<QString>("oAnz");
        QTest::addColumn<QString>("vp");
        QTest::addColumn<double>("rabatt");
        QTest::addColumn<QString>("ep");
        QTest::addColumn<QString>("marge");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("netPrice");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<double>("percent");

        // 20 less 10 % is 18, so revenue is 180. The weighted cost 12 is taken over EP 15, giving
        // cost 120, margin 60 and 60 / 180 = 33.33 %.
        QTest::newRow("invoice with discount, weighted cost") << "INVOICE" << 10.0 << "20"
                                                              << "18" << 10.0 << "15"
                                                              << "12"  //
                                                              << 10.0 << "18"
                                                              << "180"
                                                              << "120"
                                                              << "60" << 33.33;
        // The credit note turns the quantity to -2, so revenue is -40, cost -24 and margin -16,
        // yet the percent stays positive: -16 / -40 = 40 %.
        QTest::newRow("credit note takes back") << "CREDNOTE" << 2.0 << "20"
                                                << "20" << 0.0 << "15"
                                                << "12"  //
                                                << -2.0 << "20"
                                                << "-40"
                                                << "-24"
                                                << "-16" << 40.0;
        // oAnz 25 less 20 % is 20. EP and marge both 0 give cost 0 and 100 %.
        QTest::newRow("price before discount wins over VP") << "INVOICE" << 2.0 << "25"
                                                            << "20" << 20.0 << "0"
                                                            << "0"  //
                                                            << 2.0 << "20"
                                                            << "40"
                                                            << "0"
                                                            << "40" << 100.0;
        // With oAnz 0 the net price is VP 7.5, and with marge 0 EP 5 is the unit cost: 22.5 − 15 =
        // 7.5, 33.33 %.
        QTest::newRow("older line without o_anz uses VP") << "Rechnung" << 3.0 << "0"
                                                          << "7.5" << 0.0 << "5"
                                                          << "0"  //
                                                          << 3.0 << "7.5"
                                                          << "22.5"
                                                          << "15"
                                                          << "7.5" << 33.33;
        // A type in mixed case counts like INVOICE: 4 × EP 6 = 24 cost against 40 revenue.
        QTest::newRow("no weighted cost uses EP") << "Invoice" << 4.0 << "10"
                                                  << "10" << 0.0 << "6"
                                                  << "0"  //
                                                  << 4.0 << "10"
                                                  << "40"
                                                  << "24"
                                                  << "16" << 40.0;
        QTest::newRow("English credit note name") << "Credit note" << 1.0 << "10"
                                                  << "10" << 0.0 << "4"
                                                  << "0"  //
                                                  << -1.0 << "10"
                                                  << "-10"
                                                  << "-4"
                                                  << "-6" << 60.0;
        // No prices but EP 3: revenue 0, cost -15 and margin 15, with percent 0 rather than a
        // division by zero.
        QTest::newRow("no revenue gives margin 0") << "Gutschrift" << 5.0 << "0"
                                                   << "0" << 0.0 << "3"
                                                   << "0"  //
                                                   << -5.0 << "0"
                                                   << "0"
                                                   << "-15"
                                                   << "15" << 0.0;
        // 0.3333 less 15 % is 0.283305, kept as 0.2833. Then 3 × 0.2833 = 0.8499, 3 × 0.1235 =
        // 0.3705, margin 0.4794, and 0.4794 / 0.8499 = 56.41 %.
        QTest::newRow("four places, rounded once") << "INVOICE" << 3.0 << "0.3333"
                                                   << "0" << 15.0 << "0.1235"
                                                   << "0"  //
                                                   << 3.0 << "0.2833"
                                                   << "0.8499"
                                                   << "0.3705"
                                                   << "0.4794" << 56.41;
        // An offer still gets net price 18, but quantity, revenue, cost and margin are all 0.
        QTest::newRow("other document types count nothing") << "OFFER" << 10.0 << "20"
                                                            << "18" << 10.0 << "15"
                                                            << "12"  //
                                                            << 0.0 << "18"
                                                            << "0"
                                                            << "0"
                                                            << "0" << 0.0;
    }
    void figures() {
        QFETCH(QString, dokTyp);
        QFETCH(double, menge);
        QFETCH(QString, oAnz);
        QFETCH(QString, vp);
        QFETCH(double, rabatt);
        QFETCH(QString, ep);
        QFETCH(QString, marge);
        StoredLineValues line;
        line.menge = menge;
        line.oAnz = Amount::parse(oAnz);
        line.vp = Amount::parse(vp);
        line.rabatt = rabatt;
        line.ep = Amount::parse(ep);
        line.marge = Amount::parse(marge);
        const LineFigures f = FiguresOfLine(line, dokTyp);
        QFETCH(QString, netPrice);
        QFETCH(QString, revenue);
        QFETCH(QString, cost);
        QFETCH(QString, margin);
        // QTEST fetches quantity and percent from their columns itself, so they have no QFETCH
        // above.
        QTEST(f.quantity, "quantity");
        QCOMPARE(f.netPrice.exactText(), Amount::parse(netPrice).exactText());
        QCOMPARE(f.revenue.exactText(), Amount::parse(revenue).exactText());
        QCOMPARE(f.cost.exactText(), Amount::parse(cost).exactText());
        QCOMPARE(f.margin.exactText(), Amount::parse(margin).exactText());
        // Holds in every row, credit notes included: -40 − -24 = -16.
        QCOMPARE(f.margin, f.revenue - f.cost);
        // Rounded to two places first, so 60 / 180 = 33.333… matches 33.33.
        QTEST(qRound(f.marginPercent * 100) / 100.0, "percent");
    }

    // Invoice and credit note of one item or customer add up as the summaries do.
    void summedMargin() {
        // Quantity 10, oAnz 20 at 10 % and weighted cost 12, with VP and EP left empty: revenue
        // 180, cost 120.
        StoredLineValues invoice{10, Amount::parse(QStringLiteral("20")), {}, 10,
                                 {}, Amount::parse(QStringLiteral("12"))};
        // Credited 2 × 20 without discount at cost 12: revenue -40, cost -24.
        StoredLineValues credit{2,  Amount::parse(QStringLiteral("20")), {}, 0,
                                {}, Amount::parse(QStringLiteral("12"))};
        const LineFigures a = FiguresOfLine(invoice, QStringLiteral("INVOICE"));
        const LineFigures b = FiguresOfLine(credit, QStringLiteral("CREDNOTE"));
        QCOMPARE(a.quantity + b.quantity, 8.0);
        QCOMPARE(a.revenue + b.revenue, Amount::parse(QStringLiteral("140")));
        QCOMPARE(a.cost + b.cost, Amount::parse(QStringLiteral("96")));
        // The percent of the sums is 44 / 140 = 31.43 %, not the mean of the lines' 33.33 % and 40
        // %.
        QCOMPARE(qRound(MarginPercent(a.revenue + b.revenue, a.cost + b.cost) * 100), 3143);
        // Empty revenue with cost 5 gives 0 % rather than dividing by zero.
        QCOMPARE(MarginPercent(Amount(), Amount::parse(QStringLiteral("5"))), 0.0);
    }
};

QTEST_MAIN(LineFiguresTest)
#include "tst_linefigures.moc"
