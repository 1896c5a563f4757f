/*
 * Tests the fixed-point Amount, which counts ticks of 0.0001, so 1.2345 is 12345 ticks. Covered
 * are conversion from double with halves going to even, rounding to cents and to five cents, whole
 * invoice lines with VAT and discount, parsing, formatting and the range limit. Results past the
 * range become invalid and print as '#'.
 */
#include <QtTest>

#include <cmath>
#include <limits>

#include "core/Amount.h"

namespace {
// Parses without asking for success; a refused text yields zero ticks.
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
    void parseEdges_data();
    void parseEdges();
    void rangeLimits();
};

void TestAmount::toAmountTiesToEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("ticks");
    // 0.00005 is half a tick and goes to the even 0; 0.00015 goes to 2, and -0.00025 to -2.
    QTest::newRow("tie down to even") << 0.00005 << qint64(0);
    QTest::newRow("tie up to even") << 0.00015 << qint64(2);
    QTest::newRow("negative tie") << -0.00025 << qint64(-2);
    // 19.90 x 1.081 = 21.5119, so 215119 ticks.
    QTest::newRow("product 19.90 x 1.081") << 19.90 * 1.081 << qint64(215119);
    QTest::newRow("below half") << 1.23444 << qint64(12344);
    QTest::newRow("above half") << 1.23446 << qint64(12345);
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
    // clang-format off
    QTest::newRow("negative half goes up") << "-1.235"  << "-1.2300";
    QTest::newRow("positive half goes up") << "2.345"   << "2.3500";
    QTest::newRow("line amount")           << "64.5357" << "64.5400";
    QTest::newRow("vat")                   << "4.8357"  << "4.8400";
    QTest::newRow("below half")            << "1.2349"  << "1.2300";
    QTest::newRow("negative below half")   << "-1.2351" << "-1.2400";
    // clang-format on
}

void TestAmount::roundCent() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(Amount::parse(in).roundCent().exactText(), out);
}

void TestAmount::roundFive_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // clang-format off
    QTest::newRow("12.34")          << "12.34"  << "12.3500";
    QTest::newRow("12.32")          << "12.32"  << "12.3000";
    QTest::newRow("12.325")         << "12.325" << "12.3500";
    QTest::newRow("-1.03")          << "-1.03"  << "-1.0500";
    // The half -1.025 goes toward positive infinity, to -1.00.
    QTest::newRow("-1.025 half up") << "-1.025" << "-1.0000";
    // clang-format on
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
    const Amount gross = Amount::fromDouble(net.toDouble() * (1 + rate.toDouble()));
    QCOMPARE(gross.exactText(), QString("21.5119"));
    // plain shows cents, 21.51, while the amount keeps its four decimals.
    QCOMPARE(gross.plain('.'), QString("21.51"));
    // Three lines keep four decimals, 64.5357, and only the rounded line becomes 64.54.
    const Amount line = gross.times(3);
    QCOMPARE(line.exactText(), QString("64.5357"));
    QCOMPARE(line.roundCent().plain('.'), QString("64.54"));
    // The VAT is taken back out of the gross line: 64.5357 x 0.081 / 1.081 = 4.8357, which rounds
    // to 4.84.
    const Amount vat = Amount::fromDouble((line * rate).toDouble() / (1 + rate.toDouble()));
    QCOMPARE(vat.exactText(), QString("4.8357"));
    QCOMPARE(vat.roundCent().plain('.'), QString("4.84"));
}

// Unit price 100, discount 10 %, rate 7.6 %, quantity 3.
void TestAmount::lineWithDiscountAndRateSevenPointSix() {
    // 10 % off 100 gives 90; 90 x 1.076 = 96.84, and three of them make 290.52.
    const Amount net = Amount::fromDouble(a("100").toDouble() * (1 - 10.0 / 100));
    QCOMPARE(net.exactText(), QString("90.0000"));
    const Amount rate = Amount::fromDouble(7.6 / 100);
    const Amount gross = Amount::fromDouble(net.toDouble() * (1 + rate.toDouble()));
    QCOMPARE(gross.exactText(), QString("96.8400"));
    const Amount line = gross.times(3);
    QCOMPARE(line.exactText(), QString("290.5200"));
    const Amount vat = Amount::fromDouble((line * rate).toDouble() / (1 + rate.toDouble()));
    // 290.52 x 0.076 / 1.076 = 20.52.
    QCOMPARE(vat.roundCent().exactText(), QString("20.5200"));
}

void TestAmount::parseRejectsNonNumbers() {
    // Refused texts give ok false and zero ticks; the exponent 400 is past the range of a double.
    for (const char* bad : {"", "abc", "1.2.3", "12abc", "--1", "1e400"}) {
        bool ok = true;
        QCOMPARE(Amount::parse(QString::fromLatin1(bad), &ok).ticks(), qint64(0));
        QVERIFY2(!ok, bad);
    }
    bool ok = false;
    // Surrounding spaces are accepted, and -0.00005, half a tick, goes to the even 0.
    QCOMPARE(Amount::parse(" -0.00005 ", &ok).ticks(), qint64(0));
    QVERIFY(ok);
}

void TestAmount::formats_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("plain");
    // clang-format off
    QTest::newRow("small")         << "0.5"           << "0.50"              << "0.50";
    QTest::newRow("thousands")     << "1234567.891"   << "1'234'567.89"      << "1234567.89";
    // The expected texts round this half away from zero, to -1234.01, unlike roundCent.
    QTest::newRow("negative")      << "-1234.005"     << "-1'234.01"         << "-1234.01";
    // -0.004 rounds to zero and shows no minus sign.
    QTest::newRow("negative zero") << "-0.004"        << "0.00"              << "0.00";
    QTest::newRow("billions")      << "12345678901.2" << "12'345'678'901.20" << "12345678901.20";
    // clang-format on
}

void TestAmount::formats() {
    QFETCH(QString, in);
    QFETCH(QString, display);
    QFETCH(QString, plain);
    const Amount amount = Amount::parse(in);
    QCOMPARE(amount.display('.', '\''), display);
    QCOMPARE(amount.plain('.'), plain);
    // The third check swaps the marks of the expected text, so the comma becomes the decimal mark
    // and the point the group mark.
    QCOMPARE(amount.display(',', '.'), QString(display).replace('.', ',').replace('\'', '.'));
}

// Texts read exactly whatever their length; -1 stands for a refusal.
void TestAmount::parseEdges_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ticks");
    // clang-format off
    QTest::newRow("one with 35 zeros after the point") << "1." + QString(35, '0')                      << qint64(10000);
    QTest::newRow("forty fraction digits")             << "0.1234500000000000000000000000000000000001" << qint64(1235);
    QTest::newRow("tie to even down")                  << "0.00005"                                    << qint64(0);
    QTest::newRow("tie to even up")                    << "0.00015"                                    << qint64(2);
    QTest::newRow("tiny exponent")                     << "1e-40"                                      << qint64(0);
    // kMaxTicks is 999999999999.9999. Both 10^12 and a text that rounds up to 10^12 are refused.
    QTest::newRow("largest amount")                    << "999999999999.9999"                          << qint64(Amount::kMaxTicks);
    QTest::newRow("largest negative")                  << "-999999999999.9999"                         << qint64(-Amount::kMaxTicks);
    QTest::newRow("one trillion")                      << "1000000000000"                              << qint64(-1);
    QTest::newRow("ten to the fifteen")                << "1e15"                                       << qint64(-1);
    QTest::newRow("rounds up out of range")            << "999999999999.99995"                         << qint64(-1);
    QTest::newRow("huge exponent")                     << "1e2147483647"                               << qint64(-1);
    // clang-format on
}

void TestAmount::parseEdges() {
    QFETCH(QString, text);
    QFETCH(qint64, ticks);
    bool ok = false;
    const Amount amount = Amount::parse(text, &ok);
    // A refused text must give ok false and zero ticks.
    QCOMPARE(ok, ticks != -1);
    QCOMPARE(amount.ticks(), ticks == -1 ? qint64(0) : ticks);
}

// Results outside the range are invalid, never wrapped or silently 0, and stay invalid.
void TestAmount::rangeLimits() {
    const Amount half = Amount::parse("500000000000");
    QVERIFY(half.isValid());
    // 5 x 10^11 is valid, and twice that is not.
    QVERIFY(!(half + half).isValid());  // 10^12: one past the range
    QVERIFY(!(-half - half).isValid());
    QVERIFY(!(half + half - Amount::parse("0.0001")).isValid());   // invalid stays invalid
    // 10^6 x 10^7 = 10^13, past the range both for times and for the product of two amounts.
    QVERIFY(!Amount::parse("1000000").times(10000000).isValid());  // price 10^6 x quantity 10^7
    QVERIFY(!(Amount::parse("1000000") * Amount::parse("10000000")).isValid());
    QVERIFY(!Amount::fromDouble(1e12).isValid());
    QVERIFY(!Amount::fromDouble(std::nan("")).isValid());
    QVERIFY(Amount::fromDouble(999999999999.99).isValid());
    // Rounding the largest amount to cents would reach 10^12, so the result is invalid.
    QVERIFY(!Amount::fromTicks(Amount::kMaxTicks).roundCent().isValid());
    QCOMPARE(Amount::invalid().display('.', '\''), QString("#"));
    QCOMPARE(Amount::invalid().exactText(), QString("#"));
    QVERIFY(Amount::fitsRange(-999999999999.0));
    QVERIFY(!Amount::fitsRange(1e12));
    QVERIFY(!Amount::fitsRange(std::numeric_limits<double>::infinity()));
    // Many lines of the largest amount do not wrap: the sum becomes invalid.
    Amount total;
    // 2000 x kMaxTicks is about 2 x 10^19, beyond qint64. The total leaves the range at the second
    // addition and must stay invalid.
    for (int i = 0; i < 2000; ++i)
        total += Amount::fromTicks(Amount::kMaxTicks);
    QVERIFY(!total.isValid());
}

QTEST_GUILESS_MAIN(TestAmount)
#include "tst_amount.moc"
