/*
 * Loads the Swiss and German postal codes from the sample installation's Post.txt into the client
 * database once. It then checks the postal-code helpers against that data: mapping a calling code
 * to a home country prefix, completing a typed code, looking up the towns of a code, deriving the
 * country field and the next focus, and the city-sorted list model. initTestCase has to run first,
 * because every look-up test reads the shared db_. Data-driven slots pair each _data function with
 * QFETCH on the same column names.
 */
#include <QtTest>

#include <QElapsedTimer>

#include "core/ProgramState.h"
#include "masterdata/AddressPostalCode.h"
#include "masterdata/AddressPostalList.h"
#include "masterdata/PostalCodeLoader.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

// CountryFocus has to be registered as a metatype before QTest::addColumn can hold it in
// countryIsDerived_data.
Q_DECLARE_METATYPE(CountryFocus)

// One sample installation with the Swiss and German postal codes for all tests: the postal
// data is only read here.
class TestAddressPostalCode : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void homeCountryByCallingCode_data();
    void homeCountryByCallingCode();
    void typedCodeIsCompleted_data();
    void typedCodeIsCompleted();
    void rowsOfACode_data();
    void rowsOfACode();
    void countryIsDerived_data();
    void countryIsDerived();
    void listIsSortedByCityAndSearchedByItsStart();

private:
    // Created in initTestCase and deleted in cleanupTestCase only after db_ is closed, so the
    // database files outlive the connection.
    SampleInstallation* sample_ = nullptr;
    // One connection shared by all slots; it is opened in initTestCase and never written after the
    // load.
    Database db_;
};

void TestAddressPostalCode::initTestCase() {
    sample_ = new SampleInstallation;
    // The client database comes from the sample installation, which is why the sample is
    // constructed first.
    QVERIFY(db_.open(CurrentClientDatabase()));
    const PostalLoadResult loaded =
        InsertIntoDB(db_, sample_->env.startDirectory() + "/Post.txt", {"CH", "D"});
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    // The load must bring in more than 20000 rows, so a partial load fails here instead of in the
    // look-ups below.
    QVERIFY(loaded.rowsAppended > 20000);
}

void TestAddressPostalCode::cleanupTestCase() {
    db_.close();
    delete sample_;
}

// Seven calling codes are expected to give a home prefix. Liechtenstein, France and an empty code
// are all expected to give an empty string.
void TestAddressPostalCode::homeCountryByCallingCode_data() {
    QTest::addColumn<QString>("callingCode");
    QTest::addColumn<QString>("home");
    QTest::newRow("Switzerland") << "41"
                                 << "CH";
    QTest::newRow("Austria") << "43"
                             << "A";
    QTest::newRow("Germany") << "49"
                             << "D";
    QTest::newRow("Netherlands") << "31"
                                 << "NL";
    QTest::newRow("Belgium") << "32"
                             << "B";
    QTest::newRow("Luxembourg") << "352"
                                << "L";
    QTest::newRow("Denmark") << "45"
                             << "DK";
    QTest::newRow("Liechtenstein") << "423"
                                   << "";
    QTest::newRow("France") << "33"
                            << "";
    QTest::newRow("unknown") << ""
                             << "";
}

void TestAddressPostalCode::homeCountryByCallingCode() {
    QFETCH(QString, callingCode);
    QFETCH(QString, home);
    QCOMPARE(HomeCountryCode(callingCode), home);
}

// A code without a prefix gets the home prefix and a hyphen, so "8000" with calling code 41
// becomes "CH-8000" with country "CH". A typed prefix wins over the calling code. The prefix is
// the text before the first hyphen, so "NL-1011-AB" gives "NL". Without a home country the code
// stays bare and the country is empty.
void TestAddressPostalCode::typedCodeIsCompleted_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("callingCode");
    QTest::addColumn<QString>("plz");
    QTest::addColumn<QString>("countryCode");
    // clang-format off
    QTest::newRow("home code gets its prefix")
        << "8000"       << "41" << "CH-8000"    << "CH";
    QTest::newRow("German home")
        << "80331"      << "49" << "D-80331"    << "D";
    QTest::newRow("prefix typed")
        << "D-80331"    << "41" << "D-80331"    << "D";
    QTest::newRow("prefix before the first hyphen")
        << "NL-1011-AB" << "41" << "NL-1011-AB" << "NL";
    QTest::newRow("no home country")
        << "75001"      << "33" << "75001"      << "";
    QTest::newRow("empty stays empty")
        << ""           << "41" << ""           << "previous";
    // clang-format on
}

void TestAddressPostalCode::typedCodeIsCompleted() {
    QFETCH(QString, typed);
    QFETCH(QString, callingCode);
    QFETCH(QString, plz);
    QFETCH(QString, countryCode);
    // "previous" stands for the country already on the record. Only the empty input is expected to
    // hand it back unchanged.
    const TypedPostalCode code = CompletePostalCode(typed, "previous", callingCode);
    QCOMPARE(code.plz, plz);
    QCOMPARE(code.countryCode, countryCode);
}

// Look-ups need the full prefixed code, so a bare "8000" finds nothing. Letter case is ignored,
// and a code shared by two towns returns them sorted by city.
void TestAddressPostalCode::rowsOfACode_data() {
    QTest::addColumn<QString>("plz");
    QTest::addColumn<QStringList>("cities");
    QTest::newRow("one town") << "CH-8000" << QStringList{"Zürich"};
    QTest::newRow("German code") << "D-80331" << QStringList{"München"};
    QTest::newRow("two towns, sorted") << "CH-9315" << QStringList{"Neukirch (Egnach)", "Winden"};
    QTest::newRow("letter case ignored") << "ch-8000" << QStringList{"Zürich"};
    QTest::newRow("unknown code") << "CH-0001" << QStringList{};
    QTest::newRow("without prefix nothing matches") << "8000" << QStringList{};
}

void TestAddressPostalCode::rowsOfACode() {
    QFETCH(QString, plz);
    QFETCH(QStringList, cities);
    QStringList found;
    // Only the city of each returned row is compared, and in the returned order, so the order is
    // part of the check.
    for (const PostalRow& row : PostalRowsFor(db_, plz))
        found << row.ort;
    QCOMPARE(found, cities);
}

// setCountry says whether the country field is written, country is the text written, and focus is
// the field to move to. The home country is written as empty text. A foreign prefix gives that
// country's name. No prefix leaves the field alone and asks for the country only when a home
// country exists. A prefix with no name found changes nothing.
void TestAddressPostalCode::countryIsDerived_data() {
    QTest::addColumn<QString>("plz");
    QTest::addColumn<QString>("countryCode");
    QTest::addColumn<QString>("callingCode");
    QTest::addColumn<bool>("setCountry");
    QTest::addColumn<QString>("country");
    QTest::addColumn<CountryFocus>("focus");
    using F = CountryFocus;
    // clang-format off
    QTest::newRow("home country is not written")
        << "CH-8000" << "CH" << "41" << true  << ""            << F::Email;
    QTest::newRow("foreign country by its code")
        << "D-80331" << "D"  << "41" << true  << "Deutschland" << F::Email;
    QTest::newRow("German system, Swiss address")
        << "CH-8000" << "CH" << "49" << true  << "Schweiz"     << F::Email;
    QTest::newRow("code without prefix asks for the country")
        << "12345"   << ""   << "41" << false << ""            << F::Country;
    QTest::newRow("prefix not in Countries")
        << "XY-1"    << "XY" << "41" << false << ""            << F::Unchanged;
    QTest::newRow("no home country ends after the look-up")
        << "D-80331" << "D"  << "33" << true  << "Deutschland" << F::Email;
    QTest::newRow("no home country, no prefix")
        << "12345"   << ""   << "33" << false << ""            << F::Unchanged;
    // clang-format on
}

void TestAddressPostalCode::countryIsDerived() {
    QFETCH(QString, plz);
    QFETCH(QString, countryCode);
    QFETCH(QString, callingCode);
    QFETCH(bool, setCountry);
    QFETCH(QString, country);
    QFETCH(CountryFocus, focus);
    const DerivedCountry derived = DeriveCountry(db_, plz, countryCode, callingCode);
    QCOMPARE(derived.setCountry, setCountry);
    QCOMPARE(derived.country, country);
    QCOMPARE(derived.focus, focus);
}

// The whole Post table must load into the model in under two seconds, with one model row per table
// row and three columns.
void TestAddressPostalCode::listIsSortedByCityAndSearchedByItsStart() {
    AddressPostalList list;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(list.load(db_));
    // Dropping the list down must not keep the user waiting.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    const int rows = list.rowCount();
    QCOMPARE(rows, db_.scalar("SELECT COUNT(*) FROM Post").toInt());
    QCOMPARE(list.columnCount(), 3);
    // By city (letter case and accents ignored), then by postal code.
    auto base = [](const QString& city) {
        return city.normalized(QString::NormalizationForm_D).left(1).toUpper();
    };
    for (int i = 1; i < rows; ++i) {
        const PostalRow a = list.row(i - 1);
        const PostalRow b = list.row(i);
        QVERIFY2(base(a.ort) <= base(b.ort), qPrintable(a.ort + " before " + b.ort));
        // Rows of the same city must have strictly rising codes, compared without letter case.
        if (a.ort == b.ort)
            QVERIFY2(a.plz.compare(b.plz, Qt::CaseInsensitive) < 0, qPrintable(a.ort));
    }

    // The search ignores letter case, since "winterth" finds "Winterthur". It returns the first
    // match: the row before does not start with the prefix.
    const int winterthur = list.firstRowWithCityPrefix("winterth");
    QVERIFY(winterthur >= 0);
    QCOMPARE(list.row(winterthur).ort, QString("Winterthur"));
    QVERIFY(!list.row(winterthur - 1).ort.startsWith("Winterth"));
    // City and Country are the model's column enums. The country column shows the prefix, "CH",
    // not a country name.
    QCOMPARE(list.data(list.index(winterthur, AddressPostalList::City)).toString(),
             QString("Winterthur"));
    QCOMPARE(list.data(list.index(winterthur, AddressPostalList::Country)).toString(),
             QString("CH"));
    const int zuerich = list.firstRowWithCityPrefix("Zü");
    QVERIFY(list.row(zuerich).ort.startsWith("Zü"));
    // A prefix that matches no city gives -1.
    QCOMPARE(list.firstRowWithCityPrefix("Qqq"), -1);
}

QTEST_GUILESS_MAIN(TestAddressPostalCode)
#include "tst_addresspostalcode.moc"
