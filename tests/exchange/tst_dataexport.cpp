/*
 * Exports the sample client's items or addresses to a temporary file with ExportMasterData and
 * checks the bytes written. It covers the umlaut byte for each character set, the delimiter count
 * per line, single field values as they are formatted, and a file that is exported, imported into
 * an empty client and exported again coming out byte for byte the same. The helpers build the
 * options, run the export and read the file back, and pick one record's line by its number. The
 * last test drives the export window's delimiter choice and the OK button that depends on it.
 */
#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/ProgramState.h"
#include "exchange/DataExport.h"
#include "exchange/DataImport.h"
#include "exchange/ui/frmDataExport.h"
#include "support/Children.h"
#include "support/SampleInstallation.h"

Q_DECLARE_METATYPE(ExchangeKind)
Q_DECLARE_METATYPE(ExportCharacterSet)

namespace {

// Only the delimiter and the character set are set; every other option keeps the default of
// GridExportOptions.
GridExportOptions delimited(const QString& delimiter,
                            ExportCharacterSet set = ExportCharacterSet::Ansi) {
    GridExportOptions options;
    options.delimiter = delimiter;
    options.characterSet = set;
    return options;
}

// Exports to one fixed temporary file, reads it back and deletes it. A failed export is only
// logged, so the failure shows up in the caller's comparison, not here.
QByteArray exported(Database& db, ExchangeKind kind, const GridExportOptions& options) {
    const QString path = QDir::temp().filePath(QStringLiteral("tst_dataexport.txt"));
    const GridExportResult result = ExportMasterData(db, kind, path, options);
    if (!result.ok)
        qWarning() << result.message << result.detail;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.remove();
    return bytes;
}

// The line of the record whose first field is `number`.
QByteArray lineOf(const QByteArray& file, const QByteArray& number, char delimiter) {
    // Lines end in CR LF, so splitting at LF leaves each line with a trailing CR, which chopped(1)
    // removes. The number is matched together with its delimiter, so 2001 does not match a record
    // numbered 20010. A number that is not found gives an empty array.
    for (const QByteArray& line : file.split('\n')) {
        if (line.startsWith(number + delimiter))
            return line.chopped(1);
    }
    return {};
}

}  // namespace

class TestDataExport : public QObject {
    Q_OBJECT
private slots:
    // Language 0 is set before and after each test, so a row that switches to language 1 cannot
    // leave it switched for the next test.
    void init() { SetLanguage(0); }
    void cleanup() { SetLanguage(0); }

    void umlautBytes_data();
    void umlautBytes();
    void noDelimiterAfterLastColumn_data();
    void noDelimiterAfterLastColumn();
    void valuesAsWritten_data();
    void valuesAsWritten();
    void roundTripIntoEmptyClient_data();
    void roundTripIntoEmptyClient();
    void okOnlyWithADelimiter();
};

void TestDataExport::umlautBytes_data() {
    QTest::addColumn<ExchangeKind>("kind");
    QTest::addColumn<ExportCharacterSet>("set");
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QByteArray>("bytes");
    const auto ansi = ExportCharacterSet::Ansi;
    const auto dos = ExportCharacterSet::Dos;
    // The same line is checked once per character set, and only the umlaut's byte differs between
    // the ANSI and DOS rows. The tab on each side pins the place name to one whole field.
    QTest::newRow("address ANSI") << ExchangeKind::Addresses << ansi << QByteArray("1025")
                                  << QByteArray("\tZ\xfcrich\t");
    QTest::newRow("address DOS") << ExchangeKind::Addresses << dos << QByteArray("1025")
                                 << QByteArray("\tZ\x81rich\t");
    QTest::newRow("item ANSI") << ExchangeKind::Items << ansi << QByteArray("2008")
                               << QByteArray("Briefumschl\xe4ge C5");
    QTest::newRow("item DOS") << ExchangeKind::Items << dos << QByteArray("2008")
                              << QByteArray("Briefumschl\x84ge C5");
}

void TestDataExport::umlautBytes() {
    QFETCH(ExchangeKind, kind);
    QFETCH(ExportCharacterSet, set);
    QFETCH(QByteArray, number);
    QFETCH(QByteArray, bytes);
    SampleInstallation sample;
    const QByteArray line =
        lineOf(exported(sample.client, kind, delimited(QStringLiteral("\t"), set)), number, '\t');
    QVERIFY2(line.contains(bytes), line.constData());
}

void TestDataExport::noDelimiterAfterLastColumn_data() {
    QTest::addColumn<ExchangeKind>("kind");
    QTest::addColumn<int>("columns");
    QTest::newRow("items") << ExchangeKind::Items << 21;
    QTest::newRow("addresses") << ExchangeKind::Addresses << 26;
}

void TestDataExport::noDelimiterAfterLastColumn() {
    QFETCH(ExchangeKind, kind);
    QFETCH(int, columns);
    SampleInstallation sample;
    const QByteArray file = exported(sample.client, kind, delimited(QStringLiteral("|")));
    // The file must end in CR LF. Cutting those two bytes keeps split from yielding an empty last
    // piece, so every line but the last still ends in CR and the last has none.
    QVERIFY(file.endsWith("\r\n"));
    const QList<QByteArray> lines = file.chopped(2).split('\n');
    // More than ten lines, so the loop cannot pass on an empty file. The title line is included
    // and must have the same delimiter count.
    QVERIFY(lines.size() > 10);
    for (const QByteArray& line : lines) {
        // The loop binds to the list's own elements, so comparing addresses identifies the last
        // line, the only one allowed without a CR.
        QVERIFY2(line.endsWith('\r') || &line == &lines.last(), line.constData());
        // As many delimiters as gaps between columns: none after the last column.
        QCOMPARE(line.count('|'), columns - 1);
    }
}

void TestDataExport::valuesAsWritten_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QByteArray>("expected");  // the item line of 2001 from column 7 to 13
    // The stock is set: the sample documents move it.
    QTest::newRow("exact amounts") << 0 << "EPaktuell = 48357, VP1 = 69000, Lagerbestand = 180"
                                   << QByteArray("180\t100\t300\t4.8357\t6.90\t5.90\tja");
    // A NULL stock and a NULL second price are written as empty fields, not as 0, so the first and
    // sixth of the seven fields are empty.
    QTest::newRow("null is empty")
        << 0 << "Lagerbestand = NULL, VP2 = NULL" << QByteArray("\t100\t300\t3.80\t6.90\t\tja");
    // Language 1 writes the flag in English, so a discount flag of 0 becomes "no".
    QTest::newRow("english words") << 1 << "\"Rabattgewähren\" = 0, Lagerbestand = 180"
                                   << QByteArray("180\t100\t300\t3.80\t6.90\t5.90\tno");
}

void TestDataExport::valuesAsWritten() {
    QFETCH(int, language);
    QFETCH(QString, update);
    QFETCH(QByteArray, expected);
    SampleInstallation sample;
    SetLanguage(language);
    // The row's values are written straight into item 2001 before the export, so the expected
    // bytes do not depend on what the sample data holds.
    QVERIFY(sample.client.exec(
        QStringLiteral("UPDATE Artikel SET %1 WHERE ArtikelNr = '2001'").arg(update)));
    const QByteArray line =
        lineOf(exported(sample.client, ExchangeKind::Items, delimited(QStringLiteral("\t"))),
               "2001", '\t');
    const QList<QByteArray> fields = line.split('\t');
    QCOMPARE(fields.size(), 21);
    // Index 6 is column 7, so the seven fields cover columns 7 to 13; they are joined again with
    // tabs to compare with the row.
    QCOMPARE(fields.mid(6, 7).join('\t'), expected);
}

void TestDataExport::roundTripIntoEmptyClient_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<ExchangeKind>("kind");
    QTest::newRow("items, German") << 0 << ExchangeKind::Items;
    QTest::newRow("items, English") << 1 << ExchangeKind::Items;
    QTest::newRow("addresses, German") << 0 << ExchangeKind::Addresses;
    QTest::newRow("addresses, English") << 1 << ExchangeKind::Addresses;
}

// The sample client's items and addresses, exported and imported into an empty client, export
// again to the same bytes: every field the file carries came back equal.
void TestDataExport::roundTripIntoEmptyClient() {
    QFETCH(int, language);
    QFETCH(ExchangeKind, kind);
    SampleInstallation sample;
    SetLanguage(language);
    // Every stored stock flag other than 0 keeps stock; older rows hold 1.
    QVERIFY(sample.client.exec(
        QStringLiteral("UPDATE Artikel SET LagerVerbuchung = 1 WHERE ArtikelNr = '2002'")));
    const GridExportOptions tab = delimited(QStringLiteral("\t"));
    const QByteArray file = exported(sample.client, kind, tab);

    // A copy of the shipped empty database, placed beside the sample client's and opened as its
    // own Database, receives the import.
    const QString emptyPath = QDir(sample.env.root()).filePath(QStringLiteral("Mand_9.mdb"));
    QVERIFY(TestEnvironment::copyShipped(QStringLiteral("empty.mdb"), emptyPath));
    Database empty;
    QVERIFY(empty.open(emptyPath));
    // The import reads every line as a record, so the title line, up to and including its first
    // LF, is cut off.
    QByteArray records = file.mid(file.indexOf('\n') + 1);  // without the title line
    QBuffer buffer(&records);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const ImportCheck check = CheckImport(empty, kind, buffer);
    QVERIFY2(check.ok, qPrintable(check.error));
    QCOMPARE(check.faultyLines, QStringList());
    // The check read the buffer to its end, so the import pass must start again from the
    // beginning.
    QVERIFY(buffer.seek(0));
    const ImportResult result = ImportCheckedFile(empty, kind, buffer, check);
    QVERIFY2(result.ok, qPrintable(result.error));
    // Every checked line must be stored; a skipped line would make the second export shorter.
    QCOMPARE(result.imported, check.lines);
    // The second export writes its own title line, so equal bytes also mean equal titles in both
    // clients.
    QCOMPARE(exported(empty, kind, tab), file);
}

// No delimiter at opening; the own delimiter starts empty each time it is chosen.
void TestDataExport::okOnlyWithADelimiter() {
    SampleInstallation sample;
    frmDataExport window(ExchangeKind::Addresses);
    // The window opens with no delimiter chosen, so OK starts disabled. The comma option enables
    // it; choosing the own delimiter disables it while its box is empty, and typing one enables it
    // again.
    auto* ok = child<QPushButton>(&window, "cmdOK");
    QVERIFY(!ok->isEnabled());
    child<QRadioButton>(&window, "optKomma")->click();
    QVERIFY(ok->isEnabled());
    child<QRadioButton>(&window, "optBenutzerdefiniert")->click();
    QVERIFY(!ok->isEnabled());
    child<QLineEdit>(&window, "txtboxSeparator")->setText(QStringLiteral("|"));
    QVERIFY(ok->isEnabled());
}

QTEST_MAIN(TestDataExport)
#include "tst_dataexport.moc"
