/*
 * Tests LocaleValues and CallingCodes. DateOrderOf and DateSeparatorOf derive the day, month and
 * year order and the separator from a date format string. ReadLocaleValues reads, from a QLocale,
 * the country code, date order and separator, decimal and thousands separators, and measurement
 * system. CallingCode gives 0 for a territory it does not list.
 */
#include <QtTest>

#include "platform/CallingCodes.h"
#include "platform/LocaleValues.h"

class TestLocaleValues : public QObject {
    Q_OBJECT
private slots:
    void dateOrderAndSeparator_data();
    void dateOrderAndSeparator();
    void valuesOfLocale_data();
    void valuesOfLocale();
    void unlistedTerritoryHasNoCountryCode();
};

void TestLocaleValues::dateOrderAndSeparator_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("separator");
    // clang-format off
    QTest::newRow("German")                       << "dd.MM.yyyy" << "DMY" << ".";
    QTest::newRow("U.S.")                         << "M/d/yyyy"   << "MDY" << "/";
    QTest::newRow("ISO")                          << "yyyy-MM-dd" << "YMD" << "-";
    QTest::newRow("upper-case day and year")      << "DD.MM.YYYY" << "DMY" << ".";
    QTest::newRow("lower-case month")             << "mm/dd/yy"   << "MDY" << "/";
    // With the year first the expected order is YMD, even though the day stands before the month.
    QTest::newRow("year first, day before month") << "yyyy/dd/MM" << "YMD" << "/";
    // The separator is the character between the parts, here a blank; MMM still counts as the
    // month.
    QTest::newRow("blank as separator")           << "d MMM yyyy" << "DMY" << " ";
    // Without a year, Y goes last: DMY.
    QTest::newRow("missing year sorts last")      << "dd.MM"      << "DMY" << ".";
    // Without any separator the result is an empty string.
    QTest::newRow("no separator")                 << "ddMMyyyy"   << "DMY" << "";
    // clang-format on
}

void TestLocaleValues::dateOrderAndSeparator() {
    QFETCH(QString, format);
    QFETCH(QString, order);
    QFETCH(QString, separator);
    QCOMPARE(DateOrderOf(format), order);
    QCOMPARE(DateSeparatorOf(format), separator);
}

void TestLocaleValues::valuesOfLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("countryCode");
    QTest::addColumn<QString>("dateOrder");
    QTest::addColumn<QString>("dateSeparator");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<QString>("thousandsSeparator");
    QTest::addColumn<QString>("measurementSystem");
    // The Swiss grouping symbol of the platform's locale data is the typographic apostrophe.
    struct Case {
        const char* name;
        const char* locale;
        const char* values[6];  // in the order of the columns after the locale
    };
    static const Case cases[] = {
        {"de_CH", "de_CH", {"41", "DMY", ".", ".", "\u2019", "0"}},
        {"de_LI: 423 gives 42", "de_LI", {"42", "DMY", ".", ".", "\u2019", "0"}},
        {"fr_LU: 352 gives 35", "fr_LU", {"35", "DMY", "/", ",", ".", "0"}},
        {"en_US", "en_US", {"1", "MDY", "/", ".", ",", "1"}},
        {"de_DE", "de_DE", {"49", "DMY", ".", ",", ".", "0"}},
        {"de_AT", "de_AT", {"43", "DMY", ".", ",", "\u00a0", "0"}},
        {"en_GB counts as metric", "en_GB", {"44", "DMY", "/", ".", ",", "0"}},
        {"sv_SE", "sv_SE", {"46", "YMD", "-", ",", "\u00a0", "0"}},
    };
    for (const Case& c : cases) {
        // QTest::newRow returns the row, and each value is appended in column order; the const
        // char* values are stored as QString to fit the QString columns.
        QTestData& row = QTest::newRow(c.name) << c.locale;
        for (const char* value : c.values)
            row << value;
    }
}

void TestLocaleValues::valuesOfLocale() {
    QFETCH(QString, locale);
    const LocaleSnapshot values = ReadLocaleValues(QLocale(locale));
    // QTEST compares with the named column of the current row.
    QTEST(values.countryCode, "countryCode");
    QTEST(values.dateOrder, "dateOrder");
    QTEST(values.dateSeparator, "dateSeparator");
    QTEST(values.decimalSeparator, "decimalSeparator");
    QTEST(values.thousandsSeparator, "thousandsSeparator");
    QTEST(values.measurementSystem, "measurementSystem");
}

void TestLocaleValues::unlistedTerritoryHasNoCountryCode() {
    // The C locale has no territory with a calling code, so its country code is empty rather than
    // "0".
    QCOMPARE(CallingCode(QLocale::Antarctica), 0);
    QVERIFY(ReadLocaleValues(QLocale::c()).countryCode.isEmpty());
}

QTEST_GUILESS_MAIN(TestLocaleValues)
#include "tst_localevalues.moc"
