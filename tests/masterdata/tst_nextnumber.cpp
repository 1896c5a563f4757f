/*
 * Checks that NextNumber increases the digits at the very end of a number string and keeps
 * everything before them, and that NextNumberFor proposes that same number. For each NumberKind,
 * NextNumberFor also carries a message text for a number grown too long, and it shows no dialog
 * itself. The proposal and the message travel together in a NumberProposal.
 */
#include <QtTest>

#include "core/TextTable.h"
#include "masterdata/NextNumber.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

class TestNextNumber : public QObject {
    Q_OBJECT
private slots:
    void next_data();
    void next();
    void tooLongForTheCaller_data();
    void tooLongForTheCaller();
};

void TestNextNumber::next_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("next");
    // Each row pairs the last number with the one expected after it: only the trailing digits
    // count, so K1009 keeps its K and 1009 + 1 gives 1010.
    QTest::newRow("prefix and digits") << "K1009"
                                       << "K1010";
    QTest::newRow("hyphenated year") << "2004-099"
                                     << "2004-100";
    // Leading zeros are not kept: 0009 + 1 is written as 10, so the result is shorter than the
    // input.
    QTest::newRow("leading zeros dropped") << "A0009"
                                           << "A10";
    // Without trailing digits a 0 is appended, as for the empty string and for R2024-A, whose
    // digits are not at the end.
    QTest::newRow("no digits") << "ABC"
                               << "ABC0";
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("all nines") << "9999999999"
                               << "10000000000";
    QTest::newRow("zero") << "0"
                          << "1";
    // 23 digits exceed any 64-bit integer, yet the carry must still add a digit, so the increment
    // cannot go through a fixed-width integer.
    QTest::newRow("beyond 64 bits") << "X99999999999999999999999"
                                    << "X100000000000000000000000";
    QTest::newRow("digits inside") << "R2024-A"
                                   << "R2024-A0";
}

void TestNextNumber::next() {
    QFETCH(QString, last);
    QFETCH(QString, next);
    QCOMPARE(NextNumber(last), next);
}

void TestNextNumber::tooLongForTheCaller_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("message");
    // The third column is the text id expected in the proposal, with 0 standing for none:
    // 9999999999 becomes the 11-digit 10000000000 and draws a message for Address, while 999999998
    // becomes 999999999 and draws none.
    QTest::newRow("address of 11") << int(NumberKind::Address) << "9999999999" << 1132;
    QTest::newRow("address of 10") << int(NumberKind::Address) << "999999998" << 0;
    QTest::newRow("item of 21") << int(NumberKind::Item) << "99999999999999999999" << 1199;
    QTest::newRow("item of 20") << int(NumberKind::Item) << "9999999999999999998" << 0;
    QTest::newRow("document of 11") << int(NumberKind::Document) << "9999999999" << 2101;
    // Other never gets a message, even when its next number has 21 digits.
    QTest::newRow("other callers") << int(NumberKind::Other) << "99999999999999999999" << 0;
}

void TestNextNumber::tooLongForTheCaller() {
    QFETCH(int, kind);
    QFETCH(QString, last);
    QFETCH(int, message);
    TestEnvironment env;
    // ScriptedDialogs records every message shown during the test, so the check below can prove
    // that NextNumberFor showed none.
    ScriptedDialogs dialogs;
    const NumberProposal next = NextNumberFor(last, NumberKind(kind));
    QCOMPARE(next.number, NextNumber(last));  // proposed even when too long
    // The caller shows the message: nothing is asked or told here.
    QVERIFY(dialogs.messages().isEmpty());
    // An id of 0 expects an empty text; otherwise the text GetText gives for that id. The icon is
    // None in every row.
    QCOMPARE(next.tooLong.text, message == 0 ? QString() : GetText(message));
    QCOMPARE(next.tooLong.icon, MsgIcon::None);
}

QTEST_GUILESS_MAIN(TestNextNumber)
#include "tst_nextnumber.moc"
