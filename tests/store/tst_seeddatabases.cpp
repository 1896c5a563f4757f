// The shipped seed databases as the build writes them: structure as the schema defines it,
// values that fit their fields, and a sample client whose rows refer to each other and to the
// shipped postal codes. The files of <build>/seed are read, not those of the program's data
// directory, which running the program changes.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include "store/Database.h"
#include "store/Schema.h"
#include "support/TestEnvironment.h"

namespace {

// Chooses which of Schema's table lists a seed is checked against: directoryTables for Directory,
// clientTables for Client.
enum class SeedKind { Directory, Client };

// Resolves a path against the built program's directory. cleanPath folds the "../seed/" prefix
// used below, so "../seed/Mand.mdb" names the seed folder beside that directory rather than a file
// inside it.
QString builtFile(const QString& relativePath) {
    return QDir::cleanPath(QDir(TestEnvironment::builtProgramDirectory()).filePath(relativePath));
}

// Wraps a table or field name in double quotes so the SQL below reads it as an identifier even
// where it clashes with a keyword or holds unusual characters. Quotes inside the name are not
// escaped.
QString quoted(const QString& name) {
    return '"' + name + '"';
}

// Post.txt as the program reads it: town, postal code, country code, separated by tabs.
struct PostalCodes {
    // One postal code may stand for several towns, so this is a multi-hash from the code (second
    // field) to each of its towns (first field).
    QMultiHash<QString, QString> townsByCode;
    // Every country code that appears in the third field of any usable line.
    QSet<QString> countries;
};

// Reads the file once per test process through a function-local static and hands back the same
// result afterwards. If the file cannot be opened, the result stays empty, and
// countriesCoverPostalCodes checks for that before relying on it.
const PostalCodes& shippedPostalCodes() {
    static const PostalCodes codes = [] {
        PostalCodes result;
        QFile file(builtFile("Post.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return result;
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        for (QString line : lines) {
            // Drops the carriage return of CRLF line ends so the last field compares equal to the
            // country codes stored in the databases.
            line.remove('\r');
            const QStringList fields = line.split('\t');
            // Blank lines, such as the one after a final newline, and lines with fewer than three
            // fields are skipped rather than failing the read.
            if (fields.size() < 3)
                continue;
            result.townsByCode.insert(fields.at(1), fields.at(0));
            result.countries.insert(fields.at(2));
        }
        return result;
    }();
    return codes;
}

// Collects the first column of every row as text, in the order the query returns the rows.
QStringList column(Database& db, const QString& sql) {
    QStringList values;
    QSqlQuery q = db.query(sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Same as column, but as a set for membership tests; duplicate values collapse into one.
QSet<QString> columnSet(Database& db, const QString& sql) {
    const QStringList values = column(db, sql);
    return QSet<QString>(values.begin(), values.end());
}

// Counts the rows of a field whose stored value does not suit its kind; `condition` is the
// SQL test for a good value.
int badValues(Database& db, const QString& table, const QString& field, const QString& condition) {
    // Every %1 in the condition becomes the quoted field. For example, condition "%1 IN (0, -1)"
    // for field Aktiv of table T gives SELECT count(*) FROM "T" WHERE "Aktiv" IS NOT NULL AND NOT
    // ("Aktiv" IN (0, -1)). NULLs are never counted as bad.
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT NULL AND NOT (%3)")
                            .arg(quoted(table), quoted(field), condition.arg(quoted(field)));
    return db.scalar(sql).toInt();
}

}  // namespace

class TestSeedDatabases : public QObject {
    Q_OBJECT
private slots:
    void tablesFollowSchema_data();
    void tablesFollowSchema();
    void valuesFitTheirFields_data();
    void valuesFitTheirFields();
    void countriesCoverPostalCodes_data();
    void countriesCoverPostalCodes();
    void sampleAddressesAreValid_data();
    void sampleAddressesAreValid();
    void sampleItemsAreValid_data();
    void sampleItemsAreValid();
    void directoryMatchesSampleClient_data();
    void directoryMatchesSampleClient();

private:
    void allSeeds();
    void sampleSeeds();
};

// Data rows for the tests that look at every seed. The two empty client files are read from the
// program directory itself; the German and English directory and sample client files come from the
// seed folder.
void TestSeedDatabases::allSeeds() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<SeedKind>("kind");
    QTest::newRow("empty.mdb") << "empty.mdb" << SeedKind::Client;
    QTest::newRow("emptyeng.mdb") << "emptyeng.mdb" << SeedKind::Client;
    QTest::newRow("Mand.mdb") << "../seed/Mand.mdb" << SeedKind::Directory;
    QTest::newRow("mandeng.mdb") << "../seed/mandeng.mdb" << SeedKind::Directory;
    QTest::newRow("Mand_1.mdb") << "../seed/Mand_1.mdb" << SeedKind::Client;
    QTest::newRow("mand_1eng.mdb") << "../seed/mand_1eng.mdb" << SeedKind::Client;
}

// Pairs each sample client file with the directory file of the same language, for the tests that
// compare rows between the two.
void TestSeedDatabases::sampleSeeds() {
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("directory");
    QTest::newRow("German") << "../seed/Mand_1.mdb"
                            << "../seed/Mand.mdb";
    QTest::newRow("English") << "../seed/mand_1eng.mdb"
                             << "../seed/mandeng.mdb";
}

void TestSeedDatabases::tablesFollowSchema_data() {
    allSeeds();
}

void TestSeedDatabases::tablesFollowSchema() {
    QFETCH(QString, file);
    QFETCH(SeedKind, kind);
    Database db;
    QVERIFY2(db.open(builtFile(file)), qPrintable(db.errorText()));

    const QList<TableDef> tables =
        kind == SeedKind::Directory ? Schema::directoryTables() : Schema::clientTables();
    for (const TableDef& table : tables) {
        // A missing table fails with its name as the message. The field list must then match the
        // schema's names in the schema's order, not just as a set.
        QVERIFY2(db.tableExists(table.name), qPrintable(table.name));
        QStringList expected;
        for (const FieldDef& field : table.fields)
            expected << field.name;
        QCOMPARE(db.fieldNames(table.name), expected);
    }

    // Some code reads these fields by position, not by name.
    struct Fixed {
        SeedKind kind;
        const char* table;
        int position;
        const char* field;
    };
    static const Fixed positions[] = {
        {SeedKind::Directory, "Mandat", 1, "Nr"},
        {SeedKind::Directory, "Mandat", 2, "Name"},
        {SeedKind::Directory, "Mandat", 10, "Pfad"},
        {SeedKind::Directory, "Mandat", 14, "OLEVerbindung"},
        {SeedKind::Directory, "Mandat", 15, "DBName"},
        {SeedKind::Directory, "Mandat", 27, "LagerBuchhaltung"},
        {SeedKind::Client, "Adressen", 1, "KundenNr"},
        {SeedKind::Client, "Adressen", 2, "Anrede"},
        {SeedKind::Client, "Adressen", 3, "Vorname"},
        {SeedKind::Client, "Adressen", 4, "Name"},
        {SeedKind::Client, "Adressen", 5, "Firma"},
        {SeedKind::Client, "Adressen", 7, "Strasse"},
        {SeedKind::Client, "Adressen", 8, "Strasse2"},
        {SeedKind::Client, "Adressen", 9, "PLZ"},
        {SeedKind::Client, "Adressen", 10, "Ort"},
        {SeedKind::Client, "Adressen", 12, "Land"},
        {SeedKind::Client, "Adressen", 17, "Briefanrede"},
        {SeedKind::Client, "HEAD", 0, "DokNr"},
        {SeedKind::Client, "HEAD", 1, "Status"},
        {SeedKind::Client, "HEAD", 2, "DokBezeichnung"},
        {SeedKind::Client, "HEAD", 3, "DokDat"},
        {SeedKind::Client, "HEAD", 4, "KdNr"},
        {SeedKind::Client, "HEAD", 5, "Firma"},
        {SeedKind::Client, "HEAD", 6, "Name"},
        {SeedKind::Client, "HEAD", 7, "Vorname"},
        {SeedKind::Client, "HEAD", 8, "TotalDok"},
        {SeedKind::Client, "HEAD", 13, "LiefDat"},
    };
    // Positions are zero-based, as HEAD's DokNr at 0 shows. Only the entries of the seed's own
    // kind apply.
    for (const Fixed& f : positions) {
        if (f.kind != kind)
            continue;
        const QStringList names = db.fieldNames(QString::fromUtf8(f.table));
        // This check runs before names.at so that a short field list fails the test instead of
        // reading past the end.
        QVERIFY2(f.position < names.size(), f.field);
        QCOMPARE(names.at(f.position), QString::fromUtf8(f.field));
    }
}

void TestSeedDatabases::valuesFitTheirFields_data() {
    allSeeds();
}

void TestSeedDatabases::valuesFitTheirFields() {
    QFETCH(QString, file);
    QFETCH(SeedKind, kind);
    Database db;
    QVERIFY2(db.open(builtFile(file)), qPrintable(db.errorText()));

    const QList<TableDef> tables =
        kind == SeedKind::Directory ? Schema::directoryTables() : Schema::clientTables();
    for (const TableDef& table : tables) {
        for (const FieldDef& field : table.fields) {
            const QString where = table.name + '.' + field.name;
            switch (field.kind) {
                case FieldKind::Text: {
                    // Ordering by length, longest first, puts the longest stored value in the
                    // first row, and the scalar result is taken from that row. Its character count
                    // must stay within the field's declared size.
                    const QString longest =
                        db.scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY length(%1) DESC")
                                      .arg(quoted(field.name), quoted(table.name)))
                            .toString();
                    QVERIFY2(longest.size() <= field.size,
                             qPrintable(QStringLiteral("%1 longer than %2: %3")
                                            .arg(where)
                                            .arg(field.size)
                                            .arg(longest)));
                    break;
                }
                case FieldKind::Amount:
                    // A price written as '19.90' instead of amt('19.90') would be text.
                    QVERIFY2(badValues(db, table.name, field.name, "typeof(%1) = 'integer'") == 0,
                             qPrintable(where));
                    break;
                // Only 0 and -1 pass; a stored 1 or a text 'true' counts as a bad value.
                case FieldKind::Bool:
                    QVERIFY2(badValues(db, table.name, field.name, "%1 IN (0, -1)") == 0,
                             qPrintable(where));
                    break;
                // date() gives back the same text only for a plain YYYY-MM-DD value. A time part,
                // another format or a non-date yields different text or NULL, so IS fails and the
                // row is counted.
                case FieldKind::Date:
                    QVERIFY2(badValues(db, table.name, field.name, "date(%1) IS %1") == 0,
                             qPrintable(where));
                    break;
                case FieldKind::Int16:
                case FieldKind::Int32:
                case FieldKind::Counter:
                    QVERIFY2(badValues(db, table.name, field.name, "typeof(%1) = 'integer'") == 0,
                             qPrintable(where));
                    break;
                // Whole numbers stored as integers are accepted alongside floating values; only
                // text or blobs count as bad.
                case FieldKind::Real:
                    QVERIFY2(badValues(db, table.name, field.name,
                                       "typeof(%1) IN ('integer', 'real')") == 0,
                             qPrintable(where));
                    break;
                // Free text and binary fields get no size or type check here.
                case FieldKind::Memo:
                case FieldKind::Blob:
                    break;
            }
        }
    }
}

// Only the four client files take part: the empty and the sample file of each language.
void TestSeedDatabases::countriesCoverPostalCodes_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("empty.mdb") << "empty.mdb";
    QTest::newRow("emptyeng.mdb") << "emptyeng.mdb";
    QTest::newRow("Mand_1.mdb") << "../seed/Mand_1.mdb";
    QTest::newRow("mand_1eng.mdb") << "../seed/mand_1eng.mdb";
}

// The address window names the country of a postal code such as D-80331 from Countries.
void TestSeedDatabases::countriesCoverPostalCodes() {
    QFETCH(QString, file);
    const PostalCodes& post = shippedPostalCodes();
    QVERIFY(!post.countries.isEmpty());
    Database db;
    QVERIFY2(db.open(builtFile(file)), qPrintable(db.errorText()));

    const QStringList codes = column(db, "SELECT Code FROM Countries");
    const QSet<QString> codeSet(codes.begin(), codes.end());
    // Equal sizes mean that no code appears twice in Countries.
    QCOMPARE(codeSet.size(), codes.size());
    // Each country named in Post.txt must have a row here, so every shipped postal code can be
    // given a country name.
    for (const QString& country : post.countries)
        QVERIFY2(codeSet.contains(country), qPrintable(country));
    QCOMPARE(db.scalar("SELECT count(*) FROM Countries WHERE trim(Landname) = ''").toInt(), 0);
    // The Post table itself ships empty, since the postal codes come from Post.txt.
    QCOMPARE(db.scalar("SELECT count(*) FROM Post").toInt(), 0);
}

void TestSeedDatabases::sampleAddressesAreValid_data() {
    sampleSeeds();
}

void TestSeedDatabases::sampleAddressesAreValid() {
    QFETCH(QString, client);
    const PostalCodes& post = shippedPostalCodes();
    Database db;
    QVERIFY2(db.open(builtFile(client)), qPrintable(db.errorText()));

    // Lookup values the address rows must refer to: salutations, payment terms, and country names
    // keyed by code.
    const QSet<QString> salutations = columnSet(db, "SELECT Anrede FROM Anrede");
    const QSet<QString> terms = columnSet(db, "SELECT Text FROM Zahlbed");
    QHash<QString, QString> countryNames;
    QSqlQuery countries = db.query("SELECT Code, Landname FROM Countries");
    while (countries.next())
        countryNames.insert(countries.value(0).toString(), countries.value(1).toString());

    QSqlQuery q = db.query(
        "SELECT KundenNr, PLZ, Ort, Land, [ABC-Kunde], Anrede, Konditionen, VPcode FROM Adressen");
    QSet<QString> numbers;
    while (q.next()) {
        const QString number = q.value(0).toString();
        const QString postalCode = q.value(1).toString();
        const QString town = q.value(2).toString();
        const QString country = q.value(3).toString();
        // KundenNr must be unique among the sample addresses.
        QVERIFY2(!numbers.contains(number), qPrintable("duplicate address " + number));
        numbers.insert(number);
        // The postal code and the town must appear together as one pair of Post.txt, not just each
        // on its own.
        QVERIFY2(
            post.townsByCode.contains(postalCode, town),
            qPrintable(QStringLiteral("%1: %2 %3 not in Post.txt").arg(number, postalCode, town)));
        // The home country stays blank; others carry the name that the postal prefix gives.
        const QString prefix = postalCode.section('-', 0, 0);
        // section takes the text before the first '-'. "D-80331" gives "D", whose Countries name
        // Land must carry, while "CH-8001" gives "CH" and requires a single space. A code without
        // '-' is its own prefix, and an unknown prefix expects an empty Land.
        QCOMPARE(country, prefix == "CH" ? QStringLiteral(" ") : countryNames.value(prefix));
        // ABC-Kunde must be A, B or C, and VPcode must be 1 or 2. Anrede and Konditionen must name
        // rows of the lookup tables read above.
        QVERIFY2(QStringList({"A", "B", "C"}).contains(q.value(4).toString()), qPrintable(number));
        QVERIFY2(salutations.contains(q.value(5).toString()), qPrintable(number));
        QVERIFY2(terms.contains(q.value(6).toString()), qPrintable(number));
        QVERIFY2(QStringList({"1", "2"}).contains(q.value(7).toString()), qPrintable(number));
    }
    // The sample must hold at least 20 distinct addresses; the failure message shows how many
    // there are.
    QVERIFY2(numbers.size() >= 20, qPrintable(QString::number(numbers.size())));
}

void TestSeedDatabases::sampleItemsAreValid_data() {
    sampleSeeds();
}

void TestSeedDatabases::sampleItemsAreValid() {
    QFETCH(QString, client);
    Database db;
    QVERIFY2(db.open(builtFile(client)), qPrintable(db.errorText()));

    const QSet<QString> vatCodes = columnSet(db, "SELECT ID FROM STSATZ");
    const QSet<QString> units = columnSet(db, "SELECT BezeichnungD FROM MgEinheit");
    QSet<QString> places = columnSet(db, "SELECT Bezeichnung FROM Lagerort");
    // A single space stands for an item without a storage place, so it is accepted alongside the
    // Lagerort names.
    places.insert(" ");
    const QSet<QString> addresses = columnSet(db, "SELECT KundenNr FROM Adressen");

    QSqlQuery q = db.query(
        "SELECT ArtikelNr, MwstCode, MengenEinheitD, Lagerort, BezeichnungF1, Lagerbestand, "
        "Verkauft, BonusProzent, VP1, VP2, EPaktuell FROM Artikel");
    QSet<QString> numbers;
    while (q.next()) {
        const QString number = q.value(0).toString();
        QVERIFY2(!numbers.contains(number), qPrintable("duplicate item " + number));
        numbers.insert(number);
        QVERIFY2(vatCodes.contains(q.value(1).toString()), qPrintable(number));
        QVERIFY2(units.contains(q.value(2).toString()), qPrintable(number));
        QVERIFY2(places.contains(q.value(3).toString()), qPrintable(number));
        // BezeichnungF1 is checked as a supplier's address number: blank after trimming is
        // allowed, and anything else must be a KundenNr of the same file.
        const QString vendor = q.value(4).toString().trimmed();
        QVERIFY2(vendor.isEmpty() || addresses.contains(vendor), qPrintable(number));
        // The stock need is the target stock less the stock on hand.
        QCOMPARE(q.value(7).toDouble(), q.value(6).toDouble() - q.value(5).toDouble());
        // Amounts are whole numbers in the database, so they are read as 64-bit integers. For
        // example, VP1 1990, VP2 1790 and EPaktuell 1200 pass, while a VP2 above VP1 or a cost
        // equal to VP2 fails.
        const qint64 price1 = q.value(8).toLongLong();
        const qint64 price2 = q.value(9).toLongLong();
        const qint64 cost = q.value(10).toLongLong();
        QVERIFY2(price1 > 0 && price2 <= price1 && cost < price2, qPrintable(number));
    }
    // At least 35 distinct item numbers must be present.
    QVERIFY2(numbers.size() >= 35, qPrintable(QString::number(numbers.size())));
}

void TestSeedDatabases::directoryMatchesSampleClient_data() {
    sampleSeeds();
}

void TestSeedDatabases::directoryMatchesSampleClient() {
    QFETCH(QString, client);
    QFETCH(QString, directory);
    Database clientDb;
    QVERIFY2(clientDb.open(builtFile(client)), qPrintable(clientDb.errorText()));
    Database dirDb;
    QVERIFY2(dirDb.open(builtFile(directory)), qPrintable(dirDb.errorText()));

    // Row Nr 1 of Mandat describes the sample client. Its DBName must be Mand_1.mdb in both
    // languages, since the English row is compared against that same name.
    QSqlQuery q = dirDb.query(
        "SELECT DBName, VersandartDefault, ZahlungsbedDefault, MengenEinhDefault, "
        "MwStCodeDefault, LagerortDefault, LetzteAdressNr, LetzteArtikelNr FROM Mandat "
        "WHERE Nr = 1");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Mand_1.mdb"));
    // Each default the directory proposes must be among the values of the matching lookup table in
    // the client file.
    QVERIFY(
        columnSet(clientDb, "SELECT Bezeichnung FROM Versandart").contains(q.value(1).toString()));
    QVERIFY(columnSet(clientDb, "SELECT Text FROM Zahlbed").contains(q.value(2).toString()));
    QVERIFY(
        columnSet(clientDb, "SELECT BezeichnungD FROM MgEinheit").contains(q.value(3).toString()));
    QVERIFY(columnSet(clientDb, "SELECT ID FROM STSATZ").contains(q.value(4).toString()));
    QVERIFY(
        columnSet(clientDb, "SELECT Bezeichnung FROM Lagerort").contains(q.value(5).toString()));
    // The next proposed number follows the last one given: it must not hit a sample row.
    QCOMPARE(
        q.value(6).toString(),
        clientDb.scalar("SELECT KundenNr FROM Adressen ORDER BY CAST(KundenNr AS INTEGER) DESC")
            .toString());
    // As for addresses, the CAST orders item numbers numerically, so '100' ranks above '99', which
    // text order would not give. LetzteArtikelNr must equal the highest of them.
    QCOMPARE(
        q.value(7).toString(),
        clientDb.scalar("SELECT ArtikelNr FROM Artikel ORDER BY CAST(ArtikelNr AS INTEGER) DESC")
            .toString());
    // At least one BilanzoFiles row must belong to Mandant_ID 1.
    QVERIFY(dirDb.scalar("SELECT count(*) FROM BilanzoFiles WHERE Mandant_ID = 1").toInt() > 0);
}

QTEST_GUILESS_MAIN(TestSeedDatabases)
#include "tst_seeddatabases.moc"
