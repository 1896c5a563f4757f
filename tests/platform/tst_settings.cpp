/*
 * Checks the settings store from outside: InstallationSection turning a start directory into a
 * section name, values saved and read back per application and section with defaults and deletion,
 * and the exact INI text on disk, including files in the older Qt escaping. Each test that touches
 * settings first builds its own TestEnvironment, and later reads in a test depend on the saves
 * made earlier in it.
 */
#include <QtTest>

#include "platform/SettingsStore.h"
#include "support/TestEnvironment.h"

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void installationSection_data();
    void installationSection();
    void valuesRoundTripPerApplicationAndSection();
    void keysAreWrittenAsNamed();
};

void TestSettings::installationSection_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("section");
    // The section name is the path with colons, slashes and backslashes dropped, so
    // "C:\Programme\Rechnung" loses its colon and both backslashes.
    QTest::newRow("windows path") << "C:\\Programme\\Rechnung"
                                  << "CProgrammeRechnung";
    QTest::newRow("linux path") << "/opt/bilanzo/bin"
                                << "optbilanzobin";
    QTest::newRow("blanks stay") << "/home/anna/Meine Rechnungen"
                                 << "homeannaMeine Rechnungen";
}

void TestSettings::installationSection() {
    QFETCH(QString, start);
    QFETCH(QString, section);
    QCOMPARE(InstallationSection(start), section);
}

void TestSettings::valuesRoundTripPerApplicationAndSection() {
    TestEnvironment env;
    const QString section = InstallationSection(env.startDirectory());
    // The fourth argument is the default returned while the key is absent, so before the save
    // "MandNr" yields "1".
    QCOMPARE(GetSetting(kAppInvoice, section, "MandNr", "1"), QString("1"));
    QVERIFY(SaveSetting(kAppInvoice, section, "MandNr", "3"));
    // A key with a blank, as the base-data flag has it.
    QVERIFY(SaveSetting(kAppInvoice, section, "12 BaseDataEntered", "Yes"));
    QVERIFY(SaveSetting(kAppTitle, "Settings", "MainLeft", "1500"));
    QCOMPARE(GetSetting(kAppInvoice, section, "MandNr"), QString("3"));
    QCOMPARE(GetSetting(kAppInvoice, section, "12 BaseDataEntered", "No"), QString("Yes"));
    // The same application and key under another section stay unset, so each installation
    // directory keeps its own values.
    QCOMPARE(GetSetting(kAppInvoice, "other installation", "MandNr", "1"), QString("1"));
    QCOMPARE(GetSetting(kAppTitle, "Settings", "MainLeft"), QString("1500"));
    // With no default given, a missing key comes back as an empty string.
    QCOMPARE(GetSetting(kAppAccounting, "Data files", "Location"), QString());
    DeleteSetting(kAppInvoice, section, "12 BaseDataEntered");
    QCOMPARE(GetSetting(kAppInvoice, section, "12 BaseDataEntered", "No"), QString("No"));
    // Invoice settings land in a file of their own, named after the application.
    QVERIFY(QFileInfo::exists(SettingsFolder() + "/Bilanzo Invoice.ini"));
}

// Another program reads the settings by the names the program gives them: no escaping of
// blanks in keys or sections. Files written the old way (Qt's "%20") are still read.
void TestSettings::keysAreWrittenAsNamed() {
    TestEnvironment env;
    QVERIFY(SaveSetting(kAppInvoice, "optinvoice", "1 BaseDataEntered", "Yes"));
    QVERIFY(SaveSetting(kAppAccounting, "Data files", "Location", "C:\\Daten\nzwei"));
    QFile invoice(SettingsFolder() + "/Bilanzo Invoice.ini");
    QVERIFY(invoice.open(QIODevice::ReadOnly));
    QCOMPARE(invoice.readAll(), QByteArray("[optinvoice]\n1 BaseDataEntered=Yes\n"));
    QFile accounting(SettingsFolder() + "/Bilanzo.ini");
    QVERIFY(accounting.open(QIODevice::ReadOnly));
    // Backslash and newline in the value are written escaped as two-character sequences, and the
    // read below gets the original text back.
    QCOMPARE(accounting.readAll(), QByteArray("[Data files]\nLocation=C:\\\\Daten\\nzwei\n"));
    QCOMPARE(GetSetting(kAppAccounting, "Data files", "Location"), QString("C:\\Daten\nzwei"));

    QFile old(SettingsFolder() + "/Invoice.ini");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("[Settings]\n2%20BaseDataEntered=Yes\nPath=\"a, b\"\n");
    old.close();
    // A kAppTitle lookup finds values in Invoice.ini, where "%20" in the key decodes to a blank
    // and the quoted value loses its quotes.
    QCOMPARE(GetSetting(kAppTitle, "Settings", "2 BaseDataEntered"), QString("Yes"));
    QCOMPARE(GetSetting(kAppTitle, "Settings", "Path"), QString("a, b"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
