/*
 * Tests the company accounting file (.aci) format and its users. The writer (writeCompanyFile,
 * companyFileBytes) and the reader (readCompanyFile, readCompanyFileBytes) are checked against the
 * record built by sampleData. sampleFile wraps that record with a key text, a key length and
 * counts of skipped items. ReadAccountingFile is covered through state().Pfad, with the result
 * landing in the global accountingData(). The account and cost-centre lookups and drop-down
 * filters are tested, as is DetermineCurrentAccountingFile, which picks a client's file from the
 * directory database. Tests that read through state() create a TestEnvironment and ScriptedDialogs
 * first, so the paths are isolated and any dialog that gets shown can be detected.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "clients/AccountingData.h"
#include "clients/AccountingFileReader.h"
#include "clients/CompanyFile.h"
#include "clients/CurrentAccountingFile.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/SchemaSetup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/TestLocations.h"

namespace {

// Exactly 40 characters. With this key the round trip keeps names plain whatever the key length,
// while a key text of 39 characters makes the file malformed.
const QString kPlainKey(40, QLatin1Char('P'));
// Longer than 40 characters, with letters outside ASCII so the key's code units matter.
const QString kLongKey = QStringLiteral("Schlüssel der Firmendatei Muster AG – Geschäftsjahr 2026");

// Positions (from 1) are noted where the filters depend on them; RangeBounds 3 and 4 are 9
// and 11.
AccountingData sampleData() {
    // Values chosen to exercise the reader: duplicate numbers, account 0, quotes, commas and
    // umlauts in names, and a tax code with a non-zero kind.
    AccountingData d;
    d.FiscalYearBegin = {1, 7, 2025};
    d.FiscalYearEnd = {30, 6, 2026};
    // A position counted from 1; sampleFilesReadBack reads it as Accounts.at(PostingAccountIndex -
    // 1), so here it is account 1090.
    d.PostingAccountIndex = 3;
    // Twelve bounds. Bounds 3 and 4 (9 and 11) limit the tax accounts, so positions 9, 10 and 11
    // qualify but only 2200 and 2201 pass, because 22 has kind 2.
    d.RangeBounds = {1, 8, 9, 11, 13, 15, 16, 16, 0, 0, 0, 0};
    // Number 1000 appears twice (positions 2 and 16) and number 0 once, to test which match the
    // lookups choose. Position 16's name marks the end of the account list for the tests that cut
    // files.
    d.Accounts = {
        {0, QStringLiteral("Eröffnung"), 4, 0},                            // 1
        {1000, QStringLiteral("Kasse"), 4, 5},                             // 2
        {1090, QStringLiteral("Transferkonto"), 4, 0},                     // 3
        {1100, QStringLiteral("Debitoren"), 4, 1},                         // 4
        {1101, QStringLiteral("Bäckerei \"Zum Korn\" AG, Zürich"), 4, 1},  // 5
        {1180, QStringLiteral("Kunden-Sammelkonto"), 3, 2},                // 6
        {1190, QStringLiteral("Forderungen"), 2, 1},                       // 7
        {2000, QStringLiteral("Kreditoren"), 4, 3},                        // 8
        {2200, QStringLiteral("Geschuldete MWST 8.1%"), 4, 4},             // 9
        {22, QStringLiteral("Steuern"), 2, 4},                             // 10
        {2201, QStringLiteral("Geschuldete MWST 2.6%"), 4, 4},             // 11
        {2202, QStringLiteral("Geschuldete MWST Saldosteuer"), 4, 4},      // 12
        {3000, QStringLiteral("Handelserlöse"), 4, 6},                     // 13
        {3, QStringLiteral("Betriebsertrag"), 1, 6},                       // 14
        {3200, QStringLiteral("Dienstleistungsertrag"), 4, 6},             // 15
        {1000, QStringLiteral("Kasse (zweites Konto)"), 4, 5},             // 16
    };
    // Columns are read back as code(), rate() and taxAccount() in that order; kind is left at its
    // default here.
    TaxCode normal;
    normal.columns = {"MW81", "8.1%", "2200", "Normalsatz", "U"};
    TaxCode netRate;
    netRate.columns = {"SS61", "6.1%", "2202", "Saldosteuersatz", "U"};
    // Kind 13 survives a read unchanged, while kind 1 comes back as 0 (see taxCodeConversions).
    netRate.kind = 13;
    d.TaxCodes = {normal, netRate};
    // Number 0 exists but is never found by CostCentreName, and number 10 repeats; the entry list
    // keeps both 10s.
    d.CostCentres = {{0, QStringLiteral("Ohne")},
                     {10, QStringLiteral("Verkauf")},
                     {20, QStringLiteral("Service & Montage")},
                     {10, QStringLiteral("Verkauf (alt)")}};
    d.PostingLayout = 1;
    return d;
}

// The skipped counts are numbers the writer puts into the file between the read sections. A
// negative count (as in damagedFilesFail_data) makes the file unreadable.
CompanyFile sampleFile(const QString& keyText = kPlainKey, int keyLength = 0) {
    CompanyFile file;
    file.data = sampleData();
    file.keyText = keyText;
    file.keyLength = keyLength;
    file.skipped.numbersAfterAccounts = 5;
    file.skipped.sixTextRecords = 2;
    file.skipped.numbersPerTaxCode = 3;
    file.skipped.textNumberPairs = 2;
    file.skipped.fourItemRecords = {1, 2, 3};
    file.skipped.fiveTextRecords = 2;
    file.skipped.numbersPerFiveTextRecord = 4;
    return file;
}

// A readable picture of the record, so that a failing comparison shows what differs.
QStringList dump(const AccountingData& d) {
    // Formats day.month.year, e.g. 1.7.2025, so that a date mismatch is easy to read in a failure.
    auto day = [](const FiscalDay& f) {
        return QStringLiteral("%1.%2.%3").arg(f.day).arg(f.month).arg(f.year);
    };
    QStringList bounds;
    for (int b : d.RangeBounds)
        bounds << QString::number(b);
    QStringList out{QStringLiteral("year ") + day(d.FiscalYearBegin) + " - " + day(d.FiscalYearEnd),
                    QStringLiteral("posting account %1, layout %2")
                        .arg(d.PostingAccountIndex)
                        .arg(d.PostingLayout),
                    QStringLiteral("bounds ") + bounds.join(',')};
    for (const Account& a : d.Accounts)
        out << QStringLiteral("account %1|%2|%3|%4")
                   .arg(a.number)
                   .arg(a.name)
                   .arg(a.kind)
                   .arg(a.group);
    for (const TaxCode& t : d.TaxCodes) {
        QStringList columns(t.columns.begin(), t.columns.end());
        out << QStringLiteral("tax %1|%2").arg(columns.join('|')).arg(t.kind);
    }
    for (const CostCentre& c : d.CostCentres)
        out << QStringLiteral("cost centre %1|%2").arg(c.number).arg(c.name);
    return out;
}

// Splitting on '\n' leaves each line ending in '\r', so the new line gets '\r' appended to keep
// the CRLF ends. The index counts from 0, e.g. 11 is the account count.
QByteArray withLine(const QByteArray& bytes, int index, const QByteArray& line) {
    QList<QByteArray> lines = bytes.split('\n');
    lines[index] = line + '\r';
    return lines.join('\n');
}

// Compares filter results by number only, which keeps the expected lists short.
QStringList numbersOf(const QList<Account>& accounts) {
    QStringList numbers;
    for (const Account& a : accounts)
        numbers << QString::number(a.number);
    return numbers;
}

// Creates missing parent folders first. Returns false if the file cannot be opened or the write
// comes up short.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Each private slot is a QTest test function; a slot ending in _data supplies the rows for the
// slot of the same name.
class TestAccountingData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void twoDigitYears_data();
    void twoDigitYears();
    void taxCodeConversions_data();
    void taxCodeConversions();
    void windows1252File();
    void lookupsAnswerNotFound();
    void dropDownFilters();
    void failedReadingKeepsWhatWasRead();
    void truncatedFilesFail_data();
    void truncatedFilesFail();
    void blanksAfterTheLastItemAreRead();
    void damagedFilesFail_data();
    void damagedFilesFail();
    void cutFileIsReportedAndKeepsWhatWasRead_data();
    void cutFileIsReportedAndKeepsWhatWasRead();
    void malformedFileIsReportedAndLeavesDataEmpty_data();
    void malformedFileIsReportedAndLeavesDataEmpty();
    void readsFromAccountingDirectory_data();
    void readsFromAccountingDirectory();
    void nothingToRead_data();
    void nothingToRead();
    void currentFileHasLatestEndDate_data();
    void currentFileHasLatestEndDate();
    void sampleFilesReadBack_data();
    void sampleFilesReadBack();
};

void TestAccountingData::initTestCase() {
    // The text table lives in a static library; its resource must be pulled in by hand.
    Q_INIT_RESOURCE(texts);
}

// A 40-character key keeps names plain whatever the length; the long key scrambles with lengths of
// 1, 23 and 500, the last being longer than the key text.
void TestAccountingData::roundTrip_data() {
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<bool>("scrambled");
    QTest::newRow("plain names") << kPlainKey << 0 << false;
    QTest::newRow("plain names, key length ignored") << kPlainKey << 7 << false;
    QTest::newRow("scrambled, key of one character") << kLongKey << 1 << true;
    QTest::newRow("scrambled, key of 23 characters") << kLongKey << 23 << true;
    QTest::newRow("scrambled, key length beyond key text") << kLongKey << 500 << true;
}

// Goes through a real file rather than bytes, so writeCompanyFile and readCompanyFile are both
// covered.
void TestAccountingData::roundTrip() {
    QFETCH(QString, keyText);
    QFETCH(int, keyLength);
    QFETCH(bool, scrambled);
    TestEnvironment env;
    const QString path = env.root() + "/Firma.aci";
    QVERIFY(writeCompanyFile(path, sampleFile(keyText, keyLength)));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The writer emits UTF-8, so a plain name is found as its UTF-8 bytes; a scrambled file must
    // not contain it.
    QCOMPARE(bytes.contains(QStringLiteral("Bäckerei").toUtf8()), !scrambled);
    if (scrambled) {
        QVERIFY(!bytes.contains("Kasse"));
        // Starts at the line break after the key text line. The key itself may hold non-ASCII
        // characters, but every scrambled byte after it must stay below 0x80.
        const QByteArray afterKey = bytes.mid(bytes.indexOf("\r\n", bytes.indexOf("Schl")));
        QVERIFY(std::all_of(afterKey.begin(), afterKey.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    }

    AccountingData read;
    const CompanyFileReadResult result = readCompanyFile(path, read);
    QCOMPARE(result.errorText, QString());
    QCOMPARE(result.status, CompanyFileStatus::Ok);
    // The dump comparison comes first so that a mismatch prints readable lines; operator== then
    // also catches fields dump leaves out.
    QCOMPARE(dump(read), dump(sampleData()));
    QVERIFY(read == sampleData());
    QCOMPARE(read.FiscalYearBegin.toDate(), QDate(2025, 7, 1));
    QCOMPARE(read.FiscalYearEnd.toDate(), QDate(2026, 6, 30));
}

// Years are written with two digits: 00 to 79 read as 20xx and 80 to 99 as 19xx, e.g. "79" gives
// 2079 and "80" gives 1980.
void TestAccountingData::twoDigitYears_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("99") << 1999 << QByteArray("99");
    QTest::newRow("04") << 2004 << QByteArray("04");
    QTest::newRow("79 is the last year of the 2000s") << 2079 << QByteArray("79");
    QTest::newRow("80 is the first year of the 1900s") << 1980 << QByteArray("80");
}

void TestAccountingData::twoDigitYears() {
    QFETCH(int, year);
    QFETCH(QByteArray, written);
    CompanyFile file = sampleFile();
    file.data.FiscalYearBegin = {1, 1, year};
    file.data.FiscalYearEnd = {31, 12, year};
    const QByteArray bytes = companyFileBytes(file);
    const QList<QByteArray> lines = bytes.split('\n');
    // Index 5 holds the begin year and index 7 the end year; trimmed() drops the '\r' left by the
    // split.
    QCOMPARE(lines[5].trimmed(), written);
    QCOMPARE(lines[7].trimmed(), written);

    AccountingData read;
    QCOMPARE(readCompanyFileBytes(bytes, read).status, CompanyFileStatus::Ok);
    QCOMPARE(read.FiscalYearBegin.toDate(), QDate(year, 1, 1));
    QCOMPARE(read.FiscalYearEnd.toDate(), QDate(year, 12, 31));
}

// A bare number is rewritten with two decimals and a point ("7,6" becomes "7.60", "8" becomes
// "8.00"). A rate with '%' or an empty rate is kept as is, and text becomes "0.00".
void TestAccountingData::taxCodeConversions_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expectedRate");
    QTest::addColumn<int>("expectedKind");
    QTest::newRow("rate without percent") << "7.6" << 0 << "7.60" << 0;
    QTest::newRow("rate with percent unchanged") << "7.6%" << 0 << "7.6%" << 0;
    QTest::newRow("decimal comma") << "7,6" << 0 << "7.60" << 0;
    QTest::newRow("whole number") << "8" << 13 << "8.00" << 13;
    QTest::newRow("empty rate unchanged") << "" << 0 << "" << 0;
    QTest::newRow("text counts as 0") << "frei" << 0 << "0.00" << 0;
    QTest::newRow("kind 1 kept as 0") << "2.5%" << 1 << "2.5%" << 0;
    QTest::newRow("kind 13 kept") << "6.1%" << 13 << "6.1%" << 13;
}

void TestAccountingData::taxCodeConversions() {
    QFETCH(QString, rate);
    QFETCH(int, kind);
    QFETCH(QString, expectedRate);
    QFETCH(int, expectedKind);
    CompanyFile file = sampleFile();
    // Changes only the second (net-rate) tax code, whose tax account column must still read back
    // as 2202.
    file.data.TaxCodes[1].columns[1] = rate;
    file.data.TaxCodes[1].kind = kind;

    AccountingData read;
    QCOMPARE(readCompanyFileBytes(companyFileBytes(file), read).status, CompanyFileStatus::Ok);
    QCOMPARE(read.TaxCodes.size(), 2);
    QCOMPARE(read.TaxCodes[1].rate(), expectedRate);
    QCOMPARE(read.TaxCodes[1].kind, expectedKind);
    QCOMPARE(read.TaxCodes[1].taxAccount(), QStringLiteral("2202"));
}

// Turns the writer's UTF-8 into single bytes. This works only because the default key and every
// sample name are Latin-1 apart from the euro sign, which becomes 0x80.
void TestAccountingData::windows1252File() {
    CompanyFile file = sampleFile();
    file.data.Accounts[1].name = QStringLiteral("Gebühren €");
    // Bytes as an older writer produced them: Windows-1252, where 0x80 is the euro sign.
    QByteArray bytes;
    for (QChar c : QString::fromUtf8(companyFileBytes(file)))
        bytes += c == QChar(0x20AC) ? char(0x80) : c.toLatin1();

    AccountingData read;
    QCOMPARE(readCompanyFileBytes(bytes, read).status, CompanyFileStatus::Ok);
    QCOMPARE(read.Accounts[1].name, QStringLiteral("Gebühren €"));
    // Checks that umlauts, quotes and the comma inside a quoted name also decode from the
    // single-byte form.
    QCOMPARE(read.Accounts[4].name, QStringLiteral("Bäckerei \"Zum Korn\" AG, Zürich"));
}

// The lookups search the global accountingData(), which is why it is loaded first.
void TestAccountingData::lookupsAnswerNotFound() {
    accountingData() = sampleData();
    const QString notFound = GetText(Text::NotFound);  // "Nicht gefunden" in the German interface
    // Number 0 is treated as no number, so even the existing account 0 answers not found.
    QCOMPARE(AccountName(0), notFound);                // although account 0 exists
    QCOMPARE(AccountName(1000), QStringLiteral("Kasse"));  // the first of two
    QCOMPARE(AccountName(4711), notFound);
    QCOMPARE(CostCentreName(0), notFound);  // although cost centre 0 exists
    QCOMPARE(CostCentreName(10), QStringLiteral("Verkauf"));
    QCOMPARE(CostCentreName(99), notFound);

    // After clearing, every lookup falls back to the not-found text.
    ClearAccountingData();
    QVERIFY(accountingData().isEmpty());
    QCOMPARE(AccountName(1000), notFound);
    QCOMPARE(CostCentreName(10), notFound);
}

void TestAccountingData::dropDownFilters() {
    const AccountingData d = sampleData();
    // One entry per account, formatted "number\tname", including account 0 and both accounts
    // numbered 1000.
    QCOMPARE(AllAccountEntries(d).size(), d.Accounts.size());
    QCOMPARE(AllAccountEntries(d).at(1), QStringLiteral("1000\tKasse"));
    QCOMPARE(RevenueAccountEntries(d),
             QStringList({"3000\tHandelserlöse", "3200\tDienstleistungsertrag"}));
    // Group 2 counts whatever the kind; group 1 only with kind 4.
    QCOMPARE(numbersOf(DebtorAccounts(d)), QStringList({"1100", "1101", "1180"}));
    // Positions 9 to 11, both bounds included, kind 4 only.
    QCOMPARE(TaxAccountEntries(d),
             QStringList({"2200\tGeschuldete MWST 8.1%", "2201\tGeschuldete MWST 2.6%"}));
    // The list opens with a single blank entry and shows no "0\tOhne". Both centres numbered 10
    // are listed in file order.
    QCOMPARE(CostCentreEntries(d),
             QStringList({" ", "10\tVerkauf", "20\tService & Montage", "10\tVerkauf (alt)"}));
    // Even with no cost centres the blank entry remains.
    QCOMPARE(CostCentreEntries(AccountingData()), QStringList({" "}));
    QVERIFY(TaxAccounts(AccountingData()).isEmpty());
}

// A read that fails keeps what it had stored so far and does not clear the target first.
void TestAccountingData::failedReadingKeepsWhatWasRead() {
    const QByteArray bytes = companyFileBytes(sampleFile());
    // Points just past the CRLF that ends the line holding the last account name, so the cut keeps
    // all 16 accounts.
    const qsizetype afterAccounts = bytes.indexOf("\r\n", bytes.indexOf("Kasse (zweites")) + 2;
    AccountingData into;
    // Set before reading. Since the read stops before these fields, they must come out unchanged.
    into.CostCentres = {{99, QStringLiteral("vorher")}};
    into.PostingLayout = 7;

    const CompanyFileReadResult result = readCompanyFileBytes(bytes.left(afterAccounts), into);
    QCOMPARE(result.status, CompanyFileStatus::Failed);
    QVERIFY(!result.errorText.isEmpty());
    QCOMPARE(into.Accounts, sampleData().Accounts);
    QCOMPARE(into.FiscalYearEnd.toDate(), QDate(2026, 6, 30));
    QCOMPARE(into.CostCentres.size(), 1);
    QCOMPARE(into.PostingLayout, 7);
}

// Both a plain file and one scrambled with key length 11 are cut at every position.
void TestAccountingData::truncatedFilesFail_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain names") << companyFileBytes(sampleFile());
    QTest::newRow("scrambled names") << companyFileBytes(sampleFile(kLongKey, 11));
}

// Tries every prefix, from empty up to one byte short, e.g. for a 1000-byte file the cuts at 998
// and 999 pass and the cut at 997 fails.
void TestAccountingData::truncatedFilesFail() {
    QFETCH(QByteArray, bytes);
    // Only the final line break may go; every shorter file lacks items.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        AccountingData read;
        const CompanyFileStatus expected =
            cut >= bytes.size() - 2 ? CompanyFileStatus::Ok : CompanyFileStatus::Failed;
        if (readCompanyFileBytes(bytes.left(cut), read).status != expected)
            QFAIL(qPrintable(QStringLiteral("unexpected result when cut at %1").arg(cut)));
    }
}

// Spaces, tabs and empty lines after the last item are accepted and change nothing.
void TestAccountingData::blanksAfterTheLastItemAreRead() {
    AccountingData read;
    const QByteArray bytes = companyFileBytes(sampleFile()) + " \r\n\t\r\n\n";
    QCOMPARE(readCompanyFileBytes(bytes, read).status, CompanyFileStatus::Ok);
    QCOMPARE(dump(read), dump(sampleData()));
}

void TestAccountingData::damagedFilesFail_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = companyFileBytes(sampleFile());
    // Line 11 (index 10) holds the range bounds, line 12 (index 11) the account count.
    // clang-format off
    QTest::newRow("empty file")                                        << QByteArray();
    QTest::newRow("text not closed")                                   << QByteArray("\"Bilanzo Firmendatei");
    // Counts that cannot fit in the file, whether huge, negative or not numeric, must fail rather
    // than be trusted.
    QTest::newRow("huge account count")                                << withLine(good, 11, "2147483647");
    QTest::newRow("account count beyond the file")                     << withLine(good, 11, "100000");
    QTest::newRow("negative account count")                            << withLine(good, 11, "-5");
    QTest::newRow("account count not a number")                        << withLine(good, 11, "zwölf");
    // The last pair spans 16 to 2147483647. In the next row the pair runs from the lowest to the
    // highest int, a width that overflows 32-bit arithmetic.
    QTest::newRow("huge range block")                                  << withLine(good, 10, "1,8,9,11,1,15,16,2147483647,0,0,0,0");
    QTest::newRow("range block from the lowest to the highest number") << withLine(good, 10, "1,8,9,11,-2147483648,15,16,2147483647,0,0,0,0");
    // clang-format on
    CompanyFile negative = sampleFile();
    // A negative count of skipped records also fails the read.
    negative.skipped.sixTextRecords = -1;
    QTest::newRow("negative skipped count") << companyFileBytes(negative);
    const QByteArray scrambled = companyFileBytes(sampleFile(kLongKey, 5));
    // Replaces the line after the account count in a scrambled file with a record the reader must
    // reject.
    QTest::newRow("damaged scrambled name") << withLine(scrambled, 12, "\"12G4\",0,0,0,4,0,0");
    // Eight KiB from a linear congruential generator with a fixed seed, taking the top byte of
    // each state, so every run sees the same bytes.
    QByteArray garbage(8192, '\0');
    quint32 seed = 12345;
    for (char& c : garbage) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    // Unlike trailing blanks, any extra item or text after the last expected one fails.
    QTest::newRow("an item after the last one") << good + "0\r\n";
    QTest::newRow("a text after the last one") << good + "\"Nachtrag\"";
    QTest::newRow("random bytes") << garbage;
    // The first 200 bytes are valid, so the reader is already past the header when the garbage
    // starts.
    QTest::newRow("random bytes after a good start") << good.left(200) + garbage;
}

void TestAccountingData::damagedFilesFail() {
    QFETCH(QByteArray, bytes);
    AccountingData read;
    const CompanyFileReadResult result = readCompanyFileBytes(bytes, read);
    QCOMPARE(result.status, CompanyFileStatus::Failed);
    QVERIFY(!result.errorText.isEmpty());
}

// text is the id of the text the message must begin with; accounts is the expected account count,
// with -1 meaning at least one.
void TestAccountingData::cutFileIsReportedAndKeepsWhatWasRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("accounts");  // -1: some
    // The shipped sample is read from the built program directory; if it is missing, QVERIFY stops
    // the data function.
    QFile sample(TestEnvironment::builtProgramDirectory() + "/Bilanzo/Muster2026.aci");
    QVERIFY(sample.open(QIODevice::ReadOnly));
    const QByteArray shipped = sample.readAll();
    QTest::newRow("sample cut at 10 %") << shipped.left(shipped.size() / 10) << 143 << -1;
    const QByteArray bytes = companyFileBytes(sampleFile());
    const qsizetype afterAccounts = bytes.indexOf("\r\n", bytes.indexOf("Kasse (zweites")) + 2;
    // clang-format off
    QTest::newRow("cut after the accounts")  << bytes.left(afterAccounts)                                       << 143 << 16;
    // Cut just before the first account name, so no account has been read yet.
    QTest::newRow("cut before the accounts") << bytes.left(bytes.indexOf(QStringLiteral("Eröffnung").toUtf8())) << 125 << 0;
    // clang-format on
}

// A file shorter than its counts say keeps what was read, and the user learns that the lists
// are incomplete.
void TestAccountingData::cutFileIsReportedAndKeepsWhatWasRead() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, text);
    QFETCH(int, accounts);
    TestEnvironment env;
    ScriptedDialogs dialogs;
    // An absolute accounting directory; ReadAccountingFile is given only the file name.
    state().Pfad = env.root() + "/fibu";
    const QString path = state().Pfad + "/Kurz.aci";
    QVERIFY(writeBytes(path, bytes));

    const AccountingFileRead read = ReadAccountingFile("Kurz.aci");
    QCOMPARE(read.status, CompanyFileStatus::Failed);
    // The reading shows nothing itself: the caller tells the user.
    QVERIFY(dialogs.messages().isEmpty());
    const UserMessage& message = read.message;
    // The message has four parts: the text for the id, the full path, an empty line, then "line "
    // and the place where reading stopped.
    QVERIFY2(message.text.startsWith(GetText(text) + "\n" + path + "\n\nline "),
             qPrintable(message.text));
    QCOMPARE(message.title, GetText(Text::Error));
    QCOMPARE(message.icon, MsgIcon::Exclamation);
    // Accounts read before the cut stay in the global data, unlike after a malformed file.
    if (accounts < 0)
        QVERIFY(!accountingData().Accounts.isEmpty());
    else
        QCOMPARE(accountingData().Accounts.size(), accounts);
}

// Key texts under 40 characters, a negative key length, or key length 0 with a key text other than
// 40 characters all count as malformed. Language 1 gives English wording.
void TestAccountingData::malformedFileIsReportedAndLeavesDataEmpty_data() {
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("wording");
    // clang-format off
    QTest::newRow("key text shorter than 40")        << QString(39, QLatin1Char('k')) << 0  << 0 << "Fehler" << "beschädigt";
    QTest::newRow("negative key length")             << kPlainKey                     << -1 << 0 << "Fehler" << "beschädigt";
    QTest::newRow("key length 0 with long key text") << kLongKey                      << 0  << 0 << "Fehler" << "beschädigt";
    QTest::newRow("English")                         << kLongKey                      << 0  << 1 << "Error"  << "damaged";
    // clang-format on
}

// A malformed file is reported as Critical, a cut file as Exclamation. Here the data loaded
// beforehand must be cleared entirely.
void TestAccountingData::malformedFileIsReportedAndLeavesDataEmpty() {
    QFETCH(QString, keyText);
    QFETCH(int, keyLength);
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, wording);
    TestEnvironment env;
    ScriptedDialogs dialogs;
    // Set before reading, so the message title and wording come out in the chosen language.
    SetLanguage(language);
    state().Pfad = env.root() + "/fibu";
    QDir().mkpath(state().Pfad);
    QVERIFY(writeCompanyFile(state().Pfad + "/Kaputt.aci", sampleFile(keyText, keyLength)));
    accountingData() = sampleData();

    const AccountingFileRead read = ReadAccountingFile("Kaputt.aci");
    QCOMPARE(read.status, CompanyFileStatus::Malformed);
    QVERIFY(dialogs.messages().isEmpty());
    QVERIFY(read.message.text.contains("Kaputt.aci"));
    QVERIFY(read.message.text.contains(wording));
    QCOMPARE(read.message.title, title);
    QCOMPARE(read.message.icon, MsgIcon::Critical);
    QVERIFY(accountingData().isEmpty());
    QCOMPARE(AccountName(1000), GetText(Text::NotFound));
}

// A relative Pfad resolves under the program folder, a trailing separator is accepted, an absolute
// Pfad is used as is, and the file name matches regardless of letter case.
void TestAccountingData::readsFromAccountingDirectory_data() {
    QTest::addColumn<QString>("pfad");  // "<root>" stands for the test's folder
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    // clang-format off
    QTest::newRow("relative to the program folder") << "Bilanzo"     << "program/Bilanzo" << "Firma.aci";
    QTest::newRow("trailing separator")             << "Bilanzo/"    << "program/Bilanzo" << "Firma.aci";
    QTest::newRow("absolute")                       << "<root>/fibu" << "fibu"            << "Firma.aci";
    QTest::newRow("file name in other letter case") << "Bilanzo"     << "program/Bilanzo" << "FIRMA.ACI";
    // clang-format on
}

void TestAccountingData::readsFromAccountingDirectory() {
    QFETCH(QString, pfad);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    TestEnvironment env;
    ScriptedDialogs dialogs;
    QVERIFY(writeBytes(QDir(env.root()).filePath(folder + "/Firma.aci"),
                       companyFileBytes(sampleFile())));
    // Replaces the placeholder with the test's root so the absolute row points into its own
    // folder.
    state().Pfad = QString(pfad).replace("<root>", env.root());

    QCOMPARE(ReadAccountingFile(fileName).status, CompanyFileStatus::Ok);
    QCOMPARE(dump(accountingData()), dump(sampleData()));
    QVERIFY(dialogs.messages().isEmpty());
}

// An empty directory, an empty file name and a missing file each fail quietly, with no message.
void TestAccountingData::nothingToRead_data() {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("fileName");
    // clang-format off
    QTest::newRow("no accounting directory") << ""        << "Firma.aci";
    QTest::newRow("no file name")            << "Bilanzo" << "";
    QTest::newRow("missing file")            << "Bilanzo" << "Fehlt.aci";
    // clang-format on
}

void TestAccountingData::nothingToRead() {
    QFETCH(QString, pfad);
    QFETCH(QString, fileName);
    TestEnvironment env;
    ScriptedDialogs dialogs;
    // A valid Firma.aci exists in Bilanzo under the start directory, so each failure comes only
    // from the row's directory or name.
    QVERIFY(
        writeBytes(env.startDirectory() + "/Bilanzo/Firma.aci", companyFileBytes(sampleFile())));
    state().Pfad = pfad;
    // Data of a previously read file must not stay behind for a client without a file.
    accountingData() = sampleData();

    const AccountingFileRead read = ReadAccountingFile(fileName);
    QCOMPARE(read.status, CompanyFileStatus::Failed);
    QVERIFY(read.message.isEmpty());
    // The global data is emptied even though nothing could be read.
    QVERIFY(accountingData().isEmpty());
    QVERIFY(dialogs.messages().isEmpty());
}

// Each row is a client id, a file name and the from and to dates, inserted in the listed order.
void TestAccountingData::currentFileHasLatestEndDate_data() {
    QTest::addColumn<QStringList>("rows");  // client|file|from|to, in the order of assignment
    QTest::addColumn<QString>("expected");
    const QString y2004 = QStringLiteral("1|Fibu2004.aci|2004-01-01|2004-12-31");
    const QString y2005 = QStringLiteral("1|Fibu2005.aci|2005-01-01|2005-12-31");
    // clang-format off
    QTest::newRow("2004 assigned first")            << QStringList{y2004, y2005}                                                    << "Fibu2005.aci";
    QTest::newRow("2005 assigned first")            << QStringList{y2005, y2004}                                                    << "Fibu2005.aci";
    QTest::newRow("no files")                       << QStringList{}                                                                << "";
    QTest::newRow("a later file of another client") << QStringList{y2004, QStringLiteral("2|Andere2006.aci|2006-01-01|2006-12-31")} << "Fibu2004.aci";
    // clang-format on
}

void TestAccountingData::currentFileHasLatestEndDate() {
    QFETCH(QStringList, rows);
    QFETCH(QString, expected);
    TestEnvironment env;
    TestLocations locations{env.root()};
    // The data directory's databases: its folder, or a database of its own on the server.
    if (TestLocations::onServer())
        state().DataPath = locations.freshServerDataDirectory();
    {
        Database db;
        QVERIFY(db.create(CurrentDirectoryDatabase()));
        QVERIFY(CreateDirectorySchema(db));
        for (const QString& row : rows) {
            const QStringList f = row.split('|');
            QVERIFY(
                db.exec("INSERT INTO BilanzoFiles (Mandant_ID, BilanzoFile, Von_Datum, "
                        "Bis_Datum) VALUES (?, ?, ?, ?)",
                        {f[0].toInt(), f[1], f[2], f[3]}));
        }
    }
    // Selects client 1; the rows of other clients must not count.
    state().MandNr = 1;
    // A stale name that the call must overwrite, even with an empty string when there are no
    // files.
    state().currentAccountingFile = QStringLiteral("Vorher.aci");

    QCOMPARE(DetermineCurrentAccountingFile(), expected);
    QCOMPARE(state().currentAccountingFile, expected);
}

// The 2025 sample stores plain names and the 2026 sample scrambled ones; both cover a calendar
// year.
void TestAccountingData::sampleFilesReadBack_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("scrambled");
    QTest::newRow("2025, plain names") << "Muster2025.aci" << 2025 << false;
    QTest::newRow("2026, scrambled names") << "Muster2026.aci" << 2026 << true;
}

void TestAccountingData::sampleFilesReadBack() {
    QFETCH(QString, fileName);
    QFETCH(int, year);
    QFETCH(bool, scrambled);
    const QString path = TestEnvironment::builtProgramDirectory() + "/Bilanzo/" + fileName;
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // Only a plain file holds the account name as a quoted text in the raw bytes.
    QCOMPARE(file.readAll().contains("\"Kasse\""), !scrambled);

    AccountingData d;
    const CompanyFileReadResult result = readCompanyFile(path, d);
    QVERIFY2(result.ok(), qPrintable(result.errorText));
    QCOMPARE(d.FiscalYearBegin.toDate(), QDate(year, 1, 1));
    QCOMPARE(d.FiscalYearEnd.toDate(), QDate(year, 12, 31));
    // The posting account position is counted from 1, hence the -1 before at().
    QCOMPARE(d.Accounts.at(d.PostingAccountIndex - 1).number, 1090);
    QCOMPARE(numbersOf(TaxAccounts(d)), QStringList({"2200", "2201", "2202"}));
    QCOMPARE(numbersOf(RevenueAccounts(d)), QStringList({"3000", "3200", "3400", "3410"}));
    QCOMPARE(numbersOf(DebtorAccounts(d)),
             QStringList({"1100", "1101", "1102", "1103", "1104", "1105", "1180"}));
    QVERIFY(AllAccountEntries(d).contains(QStringLiteral("1104\tDebitor Bäckerei Müller")));
    QCOMPARE(CostCentreEntries(d).size(), 6);
    // Stays false if no MW76 code is present, so the test also demands that the older rate exists
    // and reads back as "7.60".
    bool oldRateConverted = false;
    for (const TaxCode& code : d.TaxCodes) {
        if (code.code() == QLatin1String("MW76"))
            oldRateConverted = code.rate() == "7.60";
        if (code.code() == QLatin1String("SS61"))
            QCOMPARE(code.kind, 13);
        if (code.code() == QLatin1String("MW38"))
            QCOMPARE(code.kind, 0);
    }
    QVERIFY(oldRateConverted);
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestAccountingData)
#include "tst_accountingdata.moc"
