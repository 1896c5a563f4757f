/*
 * Checks how a client's locale is worked out. ClientTerritory picks a territory from a client
 * row's postal code prefix or country name. ClientLocaleValues fills a LocaleSnapshot from a given
 * locale. With the neutral C locale, the snapshot takes the sample client's Swiss conventions;
 * with a locale that has a territory, that locale's own conventions are used. The neutral case
 * also stores the snapshot in the program state and runs the base data step again, whose STSATZ
 * codes must then match the sample client's items.
 */
#include <QtTest>

#include "clients/ClientLocale.h"
#include "core/DateText.h"
#include "core/ProgramState.h"
#include "masterdata/BaseDataStep.h"
#include "support/SampleInstallation.h"

class TestClientLocale : public QObject {
    Q_OBJECT
private slots:
    void territoryOfClient_data();
    void territoryOfClient();
    void neutralLocaleFollowsClientCountry();
    void realLocaleWins();
};

void TestClientLocale::territoryOfClient_data() {
    QTest::addColumn<QString>("plz");
    QTest::addColumn<QString>("land");
    QTest::addColumn<QLocale::Territory>("territory");
    // A prefix before the hyphen decides the territory, and the next row shows that it wins over a
    // country name pointing elsewhere: D- with Schweiz gives Germany.
    QTest::newRow("postal prefix") << "CH-8001"
                                   << "" << QLocale::Switzerland;
    QTest::newRow("prefix before the name") << "D-80331"
                                            << "Schweiz" << QLocale::Germany;
    // Prefix matching ignores case.
    QTest::newRow("lower-case prefix") << "fl-9490"
                                       << "" << QLocale::Liechtenstein;
    QTest::newRow("German name") << "8001"
                                 << "Schweiz" << QLocale::Switzerland;
    QTest::newRow("English name") << "1010"
                                  << "austria" << QLocale::Austria;
    // An unknown prefix with no name, and an empty row, both end at AnyTerritory.
    QTest::newRow("unknown prefix, no name") << "XX-1"
                                             << "" << QLocale::AnyTerritory;
    QTest::newRow("nothing") << ""
                             << "" << QLocale::AnyTerritory;
}

void TestClientLocale::territoryOfClient() {
    QFETCH(QString, plz);
    QFETCH(QString, land);
    ClientRow row;
    row.PLZ = plz;
    row.Land = land;
    // QTEST compares the result with the row's "territory" column.
    QTEST(ClientTerritory(row), "territory");
}

void TestClientLocale::neutralLocaleFollowsClientCountry() {
    SampleInstallation in;
    // QLocale::c() has no territory, so every value asserted below is the Swiss one: country code
    // 41, day-month-year dates with dots, a dot for decimals and an apostrophe for thousands.
    const LocaleSnapshot values = ClientLocaleValues(QLocale::c());
    QCOMPARE(values.countryCode, QString("41"));
    QCOMPARE(values.dateOrder, QString("DMY"));
    QCOMPARE(values.dateSeparator, QString("."));
    // 2 January 2025 in DMY order with the dot separator and two-digit day and month gives
    // 02.01.2025.
    QCOMPARE(TodayText(QDate(2025, 1, 2), values), QString("02.01.2025"));
    QCOMPARE(values.decimalSeparator, QString("."));
    QCOMPARE(values.thousandsSeparator, QString("'"));

    // The base data then holds the codes the sample client's items name.
    state().locale = values;
    // STSATZ is emptied first, so the IDs read below can come only from this run of the base data
    // step.
    QVERIFY(in.client.exec("DELETE FROM STSATZ"));
    QVERIFY(RunBaseDataStep().ran);
    QSqlQuery codes = in.client.query("SELECT ID FROM STSATZ ORDER BY ID");
    QStringList ids;
    while (codes.next())
        ids << codes.value(0).toString();
    QCOMPARE(ids, QStringList({"MW0", "MW26", "MW38", "MW81"}));
}

void TestClientLocale::realLocaleWins() {
    SampleInstallation in;
    // A locale with a real territory is used as it is: German in Germany gives 49 and a comma
    // decimal, although the sample client is Swiss.
    const LocaleSnapshot values = ClientLocaleValues(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(values.countryCode, QString("49"));
    QCOMPARE(values.decimalSeparator, QString(","));
}

QTEST_MAIN(TestClientLocale)
#include "tst_clientlocale.moc"
