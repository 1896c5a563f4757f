/*
 * Checks Amount, a fixed-point value held as integer ticks of 0.0001, so 1.2345 is 12345 ticks.
 * The rows pin down its rounding rules: fromDouble rounds to a tick with ties to even, roundCent
 * and roundFive round halves towards positive infinity, and display and plain show two decimals.
 * Two worked invoice lines chain these steps the way a line with VAT is computed. parse is checked
 * for rejecting malformed text and reporting that through ok.
 */
#include <QtTest>

#include "app/Amount.h"

namespace {
// Shorthand for parsing a Latin-1 literal without checking whether it succeeded.
Amount a(const char* text) {
    return Amount::parse(QString::fromLatin1(text));
}
}  // namespace

class TestAmount : public QObject {
    Q_OBJECT
private slots:
    void toAmountTiesToEven_data();
    void toAmountTiesToEven();
    void roundCent_data();
    void roundCent();
    void roundFive_data();
    void roundFive();
    void lineWithVatOfEightPointOne();
    void lineWithDiscountAndRateSevenPointSix();
    void parseRejectsNonNumbers();
    void formats_data();
    void formats();
};

void TestAmount::toAmountTiesToEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("ticks");
    // 0.00005 is half a tick and goes to the even 0, while 0.00015 goes up to the even 2 and
    // -0.00025 goes to -2.
    QTest::newRow("tie down to even") << 0.00005 << qint64(0);
    QTest::newRow("tie up to even") << 0.00015 << qint64(2);
    QTest::newRow("negative tie") << -0.00025 << qint64(-2);
    // 19.90 × 1.081 is 21.5119 in decimals; the double product must still land on 215119 ticks.
    QTest::newRow("product 19.90 x 1.081") << 19.90 * 1.081 << qint64(215119);
    QTest::newRow("below half") << 1.23444 << qint64(12344);
    QTest::newRow("above half") << 1.23446 << qint64(12345);
    // Large values keep all four decimal places: 12345678.9 is 123456789000 ticks.
    QTest::newRow("large") << 12345678.9 << qint64(123456789000);
}

void TestAmount::toAmountTiesToEven() {
    QFETCH(double, value);
    QFETCH(qint64, ticks);
    QCOMPARE(Amount::fromDouble(value).ticks(), ticks);
}

void TestAmount::roundCent_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Halves go towards positive infinity, so -1.235 becomes -1.23 while 2.345 becomes 2.35;
    // exactText always shows four decimals.
    QTest::newRow("negative half goes up") << "-1.235"
                                           << "-1.2300";
    QTest::newRow("positive half goes up") << "2.345"
                                           << "2.3500";
    // These two are the line amount and the VAT worked out in lineWithVatOfEightPointOne.
    QTest::newRow("line amount") << "64.5357"
                                 << "64.5400";
    QTest::newRow("vat") << "4.8357"
                         << "4.8400";
    QTest::newRow("below half") << "1.2349"
                                << "1.2300";
    QTest::newRow("negative below half") << "-1.2351"
                                         << "-1.2400";
}

void TestAmount::roundCent() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(Amount::parse(in).roundCent().exactText(), out);
}

void TestAmount::roundFive_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Rounds to the nearest 0.05: 12.34 is 0.01 from 12.35 and 0.04 from 12.30.
    QTest::newRow("12.34") << "12.34"
                           << "12.3500";
    QTest::newRow("12.32") << "12.32"
                           << "12.3000";
    // 12.325 lies exactly halfway and goes up to 12.35; -1.025 likewise goes up, to -1.00, not
    // away from zero.
    QTest::newRow("12.325") << "12.325"
                            << "12.3500";
    QTest::newRow("-1.03") << "-1.03"
                           << "-1.0500";
    QTest::newRow("-1.025 half up") << "-1.025"
                                    << "-1.0000";
}

void TestAmount::roundFive() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(Amount::parse(in).roundFive().exactText(), out);
}

// Domestic line: VP1 19.90, VAT 8.1 %, quantity 3.
void TestAmount::lineWithVatOfEightPointOne() {
    const Amount net = a("19.90");
    const Amount rate = Amount::fromDouble(8.1 / 100);
    // The gross is net × (1 + rate) taken through doubles, 19.90 × 1.081 = 21.5119, which plain
    // shows rounded to cents.
    const Amount gross = Amount::fromDouble(net.toDouble() * (1 + rate.toDouble()));
    QCOMPARE(gross.exactText(), QString("21.5119"));
    QCOMPARE(gross.plain('.'), QString("21.51"));
    // times keeps all four decimals, 3 × 21.5119 = 64.5357, and only the final roundCent brings it
    // to 64.54.
    const Amount line = gross.times(3);
    QCOMPARE(line.exactText(), QString("64.5357"));
    QCOMPARE(line.roundCent().plain('.'), QString("64.54"));
    // The VAT is taken out of the gross line: 64.5357 × 0.081 ÷ 1.081 gives 4.8357, rounded to
    // 4.84.
    const Amount vat = Amount::fromDouble((line * rate).toDouble() / (1 + rate.toDouble()));
    QCOMPARE(vat.exactText(), QString("4.8357"));
    QCOMPARE(vat.roundCent().plain('.'), QString("4.84"));
}

// Unit price 100, discount 10 %, rate 7.6 %, quantity 3.
void TestAmount::lineWithDiscountAndRateSevenPointSix() {
    // 100 less 10 % is 90; × 1.076 gives 96.84, × 3 gives 290.52, and 290.52 × 0.076 ÷ 1.076 gives
    // the VAT of 20.52.
    const Amount net = Amount::fromDouble(a("100").toDouble() * (1 - 10.0 / 100));
    QCOMPARE(net.exactText(), QString("90.0000"));
    const Amount rate = Amount::fromDouble(7.6 / 100);
    const Amount gross = Amount::fromDouble(net.toDouble() * (1 + rate.toDouble()));
    QCOMPARE(gross.exactText(), QString("96.8400"));
    const Amount line = gross.times(3);
    QCOMPARE(line.exactText(), QString("290.5200"));
    const Amount vat = Amount::fromDouble((line * rate).toDouble() / (1 + rate.toDouble()));
    QCOMPARE(vat.roundCent().exactText(), QString("20.5200"));
}

void TestAmount::parseRejectsNonNumbers() {
    // Empty text, letters, a second point, trailing letters, a double sign and an exponent beyond
    // a double must all give zero ticks and clear ok.
    for (const char* bad : {"", "abc", "1.2.3", "12abc", "--1", "1e400"}) {
        // ok starts true so the check proves that parse writes false.
        bool ok = true;
        QCOMPARE(Amount::parse(QString::fromLatin1(bad), &ok).ticks(), qint64(0));
        QVERIFY2(!ok, bad);
    }
    // Starting false proves that parse sets ok; the surrounding spaces are accepted and the half
    // tick rounds to the even zero.
    bool ok = false;
    QCOMPARE(Amount::parse(" -0.00005 ", &ok).ticks(), qint64(0));
    QVERIFY(ok);
}

void TestAmount::formats_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("plain");
    QTest::newRow("small") << "0.5"
                           << "0.50"
                           << "0.50";
    // display groups the thousands with the given separator; plain never groups.
    QTest::newRow("thousands") << "1234567.891"
                               << "1'234'567.89"
                               << "1234567.89";
    // display shows -1234.005 as -1'234.01, away from zero, whereas roundCent takes a negative
    // half upward.
    QTest::newRow("negative") << "-1234.005"
                              << "-1'234.01"
                              << "-1234.01";
    // A value that rounds to zero drops its minus sign.
    QTest::newRow("negative zero") << "-0.004"
                                   << "0.00"
                                   << "0.00";
    QTest::newRow("billions") << "12345678901.2"
                              << "12'345'678'901.20"
                              << "12345678901.20";
}

void TestAmount::formats() {
    QFETCH(QString, in);
    QFETCH(QString, display);
    QFETCH(QString, plain);
    const Amount amount = Amount::parse(in);
    QCOMPARE(amount.display('.', '\''), display);
    QCOMPARE(amount.plain('.'), plain);
    // Swapping the separators must give the same text with the marks exchanged, for example
    // 1.234.567,89.
    QCOMPARE(amount.display(',', '.'), QString(display).replace('.', ',').replace('\'', '.'));
}

QTEST_GUILESS_MAIN(TestAmount)
#include "tst_amount.moc"
