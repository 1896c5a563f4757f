/*
 * Checks reading and writing of Mandat rows through ClientRow. It covers how stored values are
 * read back (switch words, blanks, Null), and that an inserted row round-trips with every column
 * written. It also checks that chosen columns can be written on their own, and that a directory
 * without the payment columns still reads and inserts rows until the upgrade adds them. Each test
 * builds its own Directory: a fresh database holding client 1, as a file or as a schema on the
 * server.
 */
#include <QSqlRecord>
#include <QtTest>

#include "clients/ClientRow.h"
#include "clients/DirectoryUpgrade.h"
#include "store/Database.h"
#include "store/SchemaSetup.h"
#include "support/TestEnvironment.h"
#include "support/TestLocations.h"

namespace {

// A directory database of its own with client 1: a file, or a schema on the server.
struct Directory {
    TestEnvironment env;
    // This member is built from env's root, so env must be declared above it: members are
    // constructed in declaration order.
    TestLocations locations{env.root()};
    Database db;

    Directory() {
        // Creates the schema and inserts client 1 with only number, name and database name,
        // leaving every other column to the schema's defaults.
        QVERIFY(db.create(locations.fresh("Mand")));
        QVERIFY(CreateDirectorySchema(db));
        QVERIFY(db.exec("INSERT INTO Mandat (Nr, Name, DBName) VALUES (1, 'Eins', 'Mand_1.mdb')"));
    }
    // `column` comes from the test's own tables.
    void store(const QString& column, const QVariant& value) {
        // The column name is put into the SQL text because placeholders can bind only values; the
        // value itself is bound.
        QVERIFY(
            db.exec(QStringLiteral("UPDATE Mandat SET %1 = ? WHERE Nr = 1").arg(column), {value}));
    }
};

// A file keeps whatever a column was given (releases converted from Access stored words in the
// switches); the server's integer columns hold numbers only, so such a row cannot be there.
bool serverCannotHold(const QString& column, const QVariant& stored) {
    // A stored value counts as a word when its text does not parse as an integer: "Wahr" is a
    // word, "-1" is not.
    bool number = false;
    stored.toString().toInt(&number);
    // Null is never a word, and only the two integer columns are skipped; rows for other columns
    // run on either engine.
    return TestLocations::onServer() && !stored.isNull() && !number &&
           (column == "OLEVerbindung" || column == "LagerBuchhaltung");
}

// The columns whose rules the tests read, by name.
ClientColumn columnNamed(const QString& name) {
    // Only these four columns appear in the readRules data; any other name ends the test run
    // through qFatal.
    for (ClientColumn column :
         {ClientColumn(&ClientRow::OLEVerbindung), ClientColumn(&ClientRow::LagerBuchhaltung),
          ClientColumn(&ClientRow::Pfad), ClientColumn(&ClientRow::Name)}) {
        if (ClientColumnName(column) == name)
            return column;
    }
    qFatal("no column %s", qPrintable(name));
}

// Every column holds something other than its default.
ClientRow filledRow(int number) {
    // Switches and numbers get non-default values, and each text field gets v1, v2 and so on in
    // list order. A column that is read or written into the wrong field, or not at all, then shows
    // as a mismatch.
    ClientRow row;
    row.Nr = number;
    row.OLEVerbindung = true;
    row.LagerBuchhaltung = 2;
    row.PaymentCode = 1;
    row.EInvoice = true;
    int n = 0;
    for (QString* text : {&row.Name,
                          &row.Anschrift,
                          &row.PLZ,
                          &row.Ort,
                          &row.Land,
                          &row.Kontaktperson,
                          &row.Telefon,
                          &row.Fax,
                          &row.Email,
                          &row.Pfad,
                          &row.DBName,
                          &row.DokTypDefault,
                          &row.VersandartDefault,
                          &row.UnserZeichDefault,
                          &row.MwStCodeDefault,
                          &row.ErtragsKontoDefault,
                          &row.Branche,
                          &row.MWStNr,
                          &row.LagerortDefault,
                          &row.MengenEinhDefault,
                          &row.KstProjDefault,
                          &row.DebitorenkontoDefault,
                          &row.ZahlungsbedDefault,
                          &row.LetzteDokumentNr,
                          &row.LetzteAdressNr,
                          &row.LetzteArtikelNr,
                          &row.PaymentIban,
                          &row.PaymentHolder,
                          &row.PaymentBank,
                          &row.PaymentCurrency,
                          &row.VatId})
        *text = QStringLiteral("v%1").arg(++n);
    return row;
}

}  // namespace

class TestClientRow : public QObject {
    Q_OBJECT

private slots:
    void readRules_data();
    void readRules();
    void roundTrip();
    void writeColumns();
    void directoryWithoutPaymentColumns();
};

void TestClientRow::readRules_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("read");
    const QVariant null;
    // A switch reads true for 1, -1, Wahr or True, in any case and with blanks trimmed, and false
    // for everything else, Null included.
    QTest::newRow("switch 1") << "OLEVerbindung" << QVariant("1") << QVariant(true);
    QTest::newRow("switch -1") << "OLEVerbindung" << QVariant("-1") << QVariant(true);
    QTest::newRow("switch Wahr") << "OLEVerbindung" << QVariant("Wahr") << QVariant(true);
    QTest::newRow("switch True") << "OLEVerbindung" << QVariant("True") << QVariant(true);
    QTest::newRow("switch true, blanks") << "OLEVerbindung" << QVariant(" true ") << QVariant(true);
    QTest::newRow("switch 0") << "OLEVerbindung" << QVariant("0") << QVariant(false);
    QTest::newRow("switch empty") << "OLEVerbindung" << QVariant("") << QVariant(false);
    QTest::newRow("switch Falsch") << "OLEVerbindung" << QVariant("Falsch") << QVariant(false);
    QTest::newRow("switch False") << "OLEVerbindung" << QVariant("False") << QVariant(false);
    QTest::newRow("switch other word") << "OLEVerbindung" << QVariant("x") << QVariant(false);
    QTest::newRow("switch Null") << "OLEVerbindung" << null << QVariant(false);
    // The stock setting reads digits as their number and a blank or Null as 0.
    QTest::newRow("stock 2") << "LagerBuchhaltung" << QVariant("2") << QVariant(2);
    QTest::newRow("stock blank") << "LagerBuchhaltung" << QVariant(" ") << QVariant(0);
    QTest::newRow("stock Null") << "LagerBuchhaltung" << null << QVariant(0);
    // Blanks around a path are trimmed, and a Null text column reads as an empty QString.
    QTest::newRow("path blanks") << "Pfad" << QVariant(" Bilanzo ") << QVariant("Bilanzo");
    QTest::newRow("text Null") << "Name" << null << QVariant(QString());
}

void TestClientRow::readRules() {
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, read);
    // The check comes before the Directory is built, so a skipped row creates no database.
    if (serverCannotHold(column, stored))
        QSKIP("the server's integer column cannot hold a word");
    Directory d;
    d.store(column, stored);
    const std::optional<ClientRow> row = ReadClientRow(d.db, 1);
    QVERIFY(row);
    // ClientColumnValue returns the field as a QVariant, which is compared in both type and value.
    QCOMPARE(ClientColumnValue(*row, columnNamed(column)), read);
}

void TestClientRow::roundTrip() {
    Directory d;
    const ClientRow row = filledRow(5);
    QVERIFY(InsertClientRow(d.db, row));
    // Comparing the optionals uses ClientRow's equality, so every field must read back exactly as
    // it was written.
    QCOMPARE(ReadClientRow(d.db, 5), std::optional<ClientRow>(row));
    // A number without a row gives an empty optional.
    QVERIFY(!ReadClientRow(d.db, 6));
    // The numbers come back as the sample's 1 and the new 5, in ascending order.
    QCOMPARE(ClientNumbers(d.db), QList<int>({1, 5}));

    // Every column of the table is written, the switch as -1.
    QSqlQuery stored = d.db.query("SELECT * FROM Mandat WHERE Nr = 5");
    QVERIFY(stored.next());
    // A Null in any column would mean InsertClientRow left it out; on failure the column's name is
    // printed.
    for (int i = 0; i < stored.record().count(); ++i)
        QVERIFY2(!stored.value(i).isNull(), qPrintable(stored.record().fieldName(i)));
    // true is stored as -1.
    QCOMPARE(stored.value("OLEVerbindung").toInt(), -1);

    QVERIFY(DeleteClientRow(d.db, 5));
    QCOMPARE(ClientNumbers(d.db), QList<int>({1}));
}

void TestClientRow::writeColumns() {
    Directory d;
    const ClientRow before = filledRow(5);
    QVERIFY(InsertClientRow(d.db, before));
    // changed differs from the stored row in Name, OLEVerbindung and Ort.
    ClientRow changed = filledRow(5);
    changed.Name = "Neu";
    changed.OLEVerbindung = false;
    changed.Ort = "nicht geschrieben";
    // Only the listed columns are written, so the changed Ort must not reach the table.
    QVERIFY(WriteClientColumns(d.db, changed, {&ClientRow::Name, &ClientRow::OLEVerbindung}));
    // WriteClientColumn writes a single value by client number, with no ClientRow needed.
    QVERIFY(WriteClientColumn(d.db, 5, &ClientRow::LagerBuchhaltung, 1));

    ClientRow expected = before;
    expected.Name = "Neu";
    expected.OLEVerbindung = false;
    expected.LagerBuchhaltung = 1;
    QCOMPARE(ReadClientRow(d.db, 5), std::optional<ClientRow>(expected));
    // false is stored as 0.
    QCOMPARE(d.db.scalar("SELECT OLEVerbindung FROM Mandat WHERE Nr = 5").toInt(), 0);
}

// A directory of an earlier release (or restored from its backup) lacks the payment columns:
// its rows read with empty payment data, new rows are added, and the upgrade appends the
// columns so that they can be written.
void TestClientRow::directoryWithoutPaymentColumns() {
    Directory d;
    // Dropping these seven columns one by one gives the table an older shape.
    for (const char* column : {"PaymentIban", "PaymentHolder", "PaymentBank", "PaymentCurrency",
                               "PaymentCode", "VatId", "EInvoice"})
        QVERIFY(d.db.exec(QStringLiteral("ALTER TABLE Mandat DROP COLUMN %1").arg(column)));
    // Reading still works, and the missing payment fields come back empty.
    QCOMPARE(ReadClientRow(d.db, 1)->Name, QStringLiteral("Eins"));
    QVERIFY(ReadClientRow(d.db, 1)->PaymentIban.isEmpty());
    ClientRow older = filledRow(2);
    // The insert succeeds although the row carries payment values the table has no columns for.
    QVERIFY(InsertClientRow(d.db, older));
    QCOMPARE(ReadClientRow(d.db, 2)->Name, older.Name);

    QVERIFY(UpgradeDirectoryDatabase(d.db));
    // EInvoice, the last column dropped, is present again after the upgrade; the name is matched
    // without regard to case.
    QVERIFY(d.db.fieldNames("Mandat").contains("EInvoice", Qt::CaseInsensitive));
    // Once the columns exist, the payment values of row 2 can be written and read back.
    QVERIFY(WriteClientColumns(d.db, older, {&ClientRow::PaymentIban, &ClientRow::EInvoice}));
    QCOMPARE(ReadClientRow(d.db, 2)->PaymentIban, older.PaymentIban);
    QVERIFY(ReadClientRow(d.db, 2)->EInvoice);
}

QTEST_GUILESS_MAIN(TestClientRow)
#include "tst_clientrow.moc"
