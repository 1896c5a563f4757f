/*
 * Checks that the postal-code and VAT-rate loaders refuse bad files, that bad postal lines among
 * good ones are skipped and reported, and that a load which cannot start its own transaction
 * changes nothing. Each test builds a Fixture, writes the input file into the start directory with
 * writeFile, runs the loader through load or InsertIntoDB, and compares the rows read by rows()
 * before and after. In the data-driven rows, a table name is paired with file content, the
 * expected message id and the expected first bad line, and most cases run once against each
 * loader.
 */
#include <QtTest>

#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/PostalCodeLoader.h"
#include "masterdata/VatRateLoader.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

namespace {

// The sample client with one postal code and one VAT rate of its own, so that any change by
// a load shows.
struct Fixture : SampleInstallation {
    // The sample rows are replaced with one known row per table, so rows() can compare before and
    // after a load exactly.
    Fixture() {
        client.exec("DELETE FROM Post");
        client.exec("INSERT INTO Post (Ort, PLZ, Land) VALUES ('Altdorf', 'CH-6460', 'CH')");
        client.exec("DELETE FROM STSATZ");
        client.exec(
            "INSERT INTO STSATZ (ID, Prozent, Konto, Saldosteuersatz) "
            "VALUES ('Alt', 50, '-', 0)");
    }

    // How messages name the client database.
    static QString clientName() { return CurrentClientDatabase().displayName(); }
    // Both loaders read fixed file names from the start directory; fileIsRefused writes to the
    // same path that it then expects to find in the error.
    QString postFile() const { return env.startDirectory() + "/Post.txt"; }
    QString rateFile() const { return env.startDirectory() + "/steuersatz.txt"; }

    // Any table name other than "Post" reads STSATZ. Each row is flattened to one pipe-joined
    // string and ordered, so two reads compare equal whatever the insertion order; the fixture
    // gives "Altdorf|CH-6460|CH" and "Alt|50".
    QStringList rows(const QString& table) {
        const QString sql = table == "Post"
                                ? "SELECT Ort || '|' || PLZ || '|' || Land FROM Post ORDER BY PLZ"
                                : "SELECT ID || '|' || Prozent FROM STSATZ ORDER BY ID";
        QStringList result;
        QSqlQuery q = client.query(sql);
        while (q.next())
            result << q.value(0).toString();
        return result;
    }
};

// Writes `content`, or a file of `size` zero bytes (sparse, so large ones cost nothing).
void writeFile(const QString& path, const QByteArray& content, qint64 size = 0) {
    // When these macros fail, they return from writeFile only; the calling test goes on, but it is
    // already marked as failed.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Resizing the freshly truncated file extends it with zero bytes; content is ignored whenever
    // size is above zero.
    if (size > 0)
        QVERIFY(file.resize(size));
    else
        QCOMPARE(file.write(content), content.size());
}

// 40 rounds of all 256 byte values give 10240 bytes, including NUL and lone bytes from 0x80 up,
// which are not valid UTF-8.
QByteArray binaryBytes() {
    QByteArray bytes;
    for (int round = 0; round < 40; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    return bytes;
}

// The common shape of the two loaders' results, so fileIsRefused can check either one the same
// way.
struct Outcome {
    bool ok = false;
    int rowsAppended = 0;
    QString error;
};

// Loads the table's file: the Swiss and German postal codes, or the German VAT rates.
Outcome load(Fixture& f, const QString& table) {
    // "Post" loads with the CH and D countries ticked; any other table name loads the VAT file
    // with "49".
    if (table == "Post") {
        const PostalLoadResult r = InsertIntoDB(f.client, f.postFile(), {"CH", "D"});
        return {r.ok, r.rowsAppended, r.error};
    }
    const VatRateLoadResult r = LoadVatRates(f.client, f.rateFile(), "49");
    return {r.ok, r.rowsAppended, r.error};
}

}  // namespace

class TestDataLoaders : public QObject {
    Q_OBJECT
private slots:
    void fileIsRefused_data();
    void fileIsRefused();
    void badPostLinesAmongGoodOnesAreSkippedAndTold();
    void loadWithoutItsTransactionChangesNothing_data();
    void loadWithoutItsTransactionChangesNothing();
};

void TestDataLoaders::fileIsRefused_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("firstBadLine");
    // none is a qint64 because each value streamed into a row must have exactly its column's type,
    // as QFETCH reads it back by that type.
    const qint64 none = 0;
    // Each of these five cases runs against both tables, as "Post, empty", "STSATZ, empty" and so
    // on.
    for (const char* table : {"Post", "STSATZ"}) {
        const QByteArray name = QByteArray(table) + ", ";
        QTest::newRow(name + "empty") << table << QByteArray() << none << 150 << 0;
        QTest::newRow(name + "only line ends") << table << QByteArray("\r\n\n") << none << 150 << 0;
        QTest::newRow(name + "binary") << table << binaryBytes() << none << 150 << 1;
        // 512 << 10 is 524288 bytes of 'x' with no line end.
        QTest::newRow(name + "one line of 512 KB")
            << table << QByteArray(512 << 10, 'x') << none << 150 << 1;
        // 200 * 1024 * 1024 is 209715200 bytes, written sparse through size; it expects a
        // different message id from the cases above.
        QTest::newRow(name + "200 MB")
            << table << QByteArray() << qint64(200) * 1024 * 1024 << 152 << 0;
    }
    QTest::newRow("Post, mostly invalid")
        << "Post" << QByteArray("Basel\tCH-4000\tCH\r\nno tabs\r\n\tCH-1000\tCH\r\n") << none << 150
        << 2;
    QTest::newRow("Post, no town") << "Post" << QByteArray("\tD-10115\tD\r\n") << none << 150 << 1;
    QTest::newRow("Post, no postal code")
        << "Post" << QByteArray("Berlin\t \tD\r\n") << none << 150 << 1;
    QTest::newRow("Post, two fields")
        << "Post" << QByteArray("Berlin\tD-10115\r\n") << none << 150 << 1;
    QTest::newRow("Post, town longer than its column")
        << "Post" << QByteArray(61, 'a') + "\tD-10115\tD\r\n"
        << none << 150 << 1;
    // The Swiss and German codes are ticked: a file without either would empty Post.
    QTest::newRow("Post, none of the ticked countries")
        << "Post" << QByteArray("Wien\tA-1010\tA\r\nRoma\t00100\tI\r\n") << none << 157 << 0;
    // Only CH is present while D is ticked as well; this gives the same message as when neither
    // country is present.
    QTest::newRow("Post, one ticked country missing")
        << "Post" << QByteArray("Basel\tCH-4000\tCH\r\n") << none << 157 << 0;
    QTest::newRow("Post, not UTF-8")
        << "Post" << QByteArray("Z\xfcrich\tCH-8001\tCH\r\n") << none << 150 << 1;
    // One bad rate refuses the file: the second line is the bad one.
    const QByteArray good = "\"USt7\",7,\"D\"\r\n";
    const QList<std::pair<const char*, QByteArray>> badRates{
        {"rate 1e308", "\"USt19\",1e308,\"D\""},
        {"rate -5", "\"USt19\",-5,\"D\""},
        {"rate nan", "\"USt19\",nan,\"D\""},
        {"rate inf", "\"USt19\",inf,\"D\""},
        {"rate 100.5", "\"USt19\",100.5,\"D\""},
        {"no code", "\"\",19,\"D\""},
        {"code longer than its column", "\"USt190\",19,\"D\""},
        {"no country", "\"USt19\",19"},
    };
    for (const auto& [name, line] : badRates)
        QTest::newRow(QByteArray("STSATZ, ") + name) << "STSATZ" << good + line + "\r\n"
                                                     << none << 150 << 2;
    // The line itself is valid, but its country is not the one being loaded, so no line number is
    // expected.
    QTest::newRow("STSATZ, no rate of the country")
        << "STSATZ" << QByteArray("\"MW81\",8.1,\"CH\"\r\n") << none << 150 << 0;
}

// The load must fail and append nothing. Its error must start with the expected text and contain
// the file path. It must name a line only when one is expected, and the table must end exactly as
// it began.
void TestDataLoaders::fileIsRefused() {
    QFETCH(QString, table);
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(int, message);
    QFETCH(int, firstBadLine);
    Fixture f;
    const QStringList before = f.rows(table);
    const QString path = table == "Post" ? f.postFile() : f.rateFile();
    writeFile(path, content, size);

    const Outcome result = load(f, table);
    QVERIFY(!result.ok);
    QCOMPARE(result.rowsAppended, 0);
    QVERIFY2(result.error.startsWith(GetText(message)), qPrintable(result.error));
    QVERIFY2(result.error.contains(path), qPrintable(result.error));
    // For example, a firstBadLine of 2 builds GetText(Text::FirstInvalidLine) followed by " 2:".
    const QString badLine =
        GetText(Text::FirstInvalidLine) + QStringLiteral(" %1:").arg(firstBadLine);
    if (firstBadLine > 0)
        QVERIFY2(result.error.contains(badLine), qPrintable(result.error));
    else
        QVERIFY2(!result.error.contains(GetText(Text::FirstInvalidLine)), qPrintable(result.error));
    QCOMPARE(f.rows(table), before);
}

void TestDataLoaders::badPostLinesAmongGoodOnesAreSkippedAndTold() {
    Fixture f;
    writeFile(f.postFile(),
              "Basel\tCH-4000\tCH\r\nBern\tCH-3000\tCH\r\n\tCH-1\tCH\r\n"
              "Zürich\tCH-8001\tCH\r\n");
    const PostalLoadResult result = InsertIntoDB(f.client, f.postFile(), {"CH"});
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.rowsAppended, 3);
    QCOMPARE(f.rows("Post"),
             (QStringList{"Bern|CH-3000|CH", "Basel|CH-4000|CH", "Zürich|CH-8001|CH"}));
    // The warning starts with the skipped-lines text and the count 1, followed by the file path on
    // the next line.
    QVERIFY2(result.warning.startsWith(GetText(Text::InvalidLinesWereSkippedAll) + " 1\n" +
                                       f.postFile()),
             qPrintable(result.warning));
    QVERIFY2(result.warning.contains(GetText(Text::FirstInvalidLine) + " 3:"),
             qPrintable(result.warning));
}

// The load's change cannot begin when the connection is already in one, nor when another
// connection holds the client's write lock past the busy timeout. The statements of the load
// must then neither run one by one in autocommit nor inside the change already open.
void TestDataLoaders::loadWithoutItsTransactionChangesNothing_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("sameConnection");
    QTest::newRow("Post, transaction already open") << "Post" << true;
    QTest::newRow("Post, another writer") << "Post" << false;
    QTest::newRow("STSATZ, transaction already open") << "STSATZ" << true;
    QTest::newRow("STSATZ, another writer") << "STSATZ" << false;
}

void TestDataLoaders::loadWithoutItsTransactionChangesNothing() {
    QFETCH(QString, table);
    QFETCH(bool, sameConnection);
    Fixture f;
    const QStringList before = f.rows(table);
    // writer stays unopened when the same connection holds the transaction; it is declared out
    // here so that it outlives the load and the rollback below.
    Database writer;
    if (sameConnection) {
        QVERIFY(f.client.transaction());
    } else {
        QVERIFY(writer.open(CurrentClientDatabase()));
        QVERIFY(writer.transaction());
        QVERIFY(f.client.setBusyTimeout(50));
    }

    const Outcome result = load(f, table);
    // Seen from the loading connection itself, so that statements run inside the open
    // transaction would show.
    QCOMPARE(f.rows(table), before);
    QVERIFY(!result.ok);
    // The error must name the client database as messages display it.
    QVERIFY2(result.error.contains(f.clientName()), qPrintable(result.error));
    if (sameConnection)
        QVERIFY(f.client.rollback());
    else
        QVERIFY(writer.rollback());
    // The check is repeated once the blocking transaction is rolled back, so it shows the table
    // still holds only the fixture rows.
    QCOMPARE(f.rows(table), before);
}

QTEST_GUILESS_MAIN(TestDataLoaders)
#include "tst_dataloaders.moc"
