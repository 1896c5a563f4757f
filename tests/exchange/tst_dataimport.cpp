/*
 * Tests the import of item and address files. It covers reading a file's bytes into records (line
 * ends, encodings, size and line limits), the check pass that finds faulty lines and writes the
 * error file, and the import pass that stores the checked lines. Most tests run CheckImport and
 * then ImportCheckedFile on the same bytes, rewinding between the two because the check reads to
 * the end. Others write a file to disk and drive the import window, answering its file dialog and
 * closing its error window. A faulty line, a file changed after the check or a failing insert must
 * leave the table's row count unchanged.
 */
#include <QBuffer>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "exchange/DataImport.h"
#include "exchange/ImportFileLines.h"
#include "exchange/ui/frmDataImport.h"
#include "exchange/ui/frmImportError.h"
#include "platform/LocaleValues.h"
#include "store/DataLocations.h"
#include "store/SqlNames.h"
#include "support/Children.h"
#include "support/ModalDialogs.h"
#include "support/SampleInstallation.h"

Q_DECLARE_METATYPE(ExchangeKind)

namespace {

// Every line, the last one included, gets CR LF, so crlf({"a"}) is "a\r\n".
QByteArray crlf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The row count shows whether an import stored anything.
int rows(Database& db, const char* table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

// The text in UTF-16, as a spreadsheet's "Unicode text", with or without byte-order mark.
QByteArray utf16(const QString& text, bool bigEndian, bool mark = true) {
    // Each QChar is one UTF-16 code unit, written high byte first for big-endian and low byte
    // first otherwise. Units are copied as they are, so a lone surrogate passes through unchanged.
    // The order mark is left out when mark is false.
    QByteArray bytes;
    if (mark)
        bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                           : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

// The records of a file as the import reads them, and why it was refused, if it was.
struct ReadFile {
    QList<QStringList> records;
    int refusal = 0;
    QString detail;
};

ReadFile readFile(QByteArray bytes, qint64 maxBytes = kMaxImportFileBytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ImportFileLines lines(buffer, maxBytes);
    ReadFile read;
    // If start() fails, as for a file over the limit, no record is read; the refusal is checked
    // either way.
    if (lines.start()) {
        while (lines.next())
            read.records << lines.fields();
    }
    // refusal holds the text number of the reason and detail the line it names, as a string. When
    // the file was read to its end they stay 0 and empty.
    if (lines.refusal()) {
        read.refusal = lines.refusal()->text;
        read.detail = lines.refusal()->detail;
    }
    return read;
}

// What importing a file through the import window left: the messages shown, the lines of the
// error file after its first, and whether the error window opened.
struct WindowImport {
    QStringList prompts;
    QStringList errors;
    bool errorWindow = false;
};

WindowImport importThroughWindow(SampleInstallation& sample, ExchangeKind kind,
                                 const QByteArray& bytes, bool faulty) {
    // The file is written under the test installation's root. Any error file left by an earlier
    // import is removed first, so only this import's error file can be read afterwards.
    const QString path = QDir(sample.env.root()).filePath(QStringLiteral("import.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the import file");
    file.close();
    const QString errorPath = QDir(CurrentDataFolder()).filePath(QStringLiteral("IMPERR.TXT"));
    QFile::remove(errorPath);

    frmDataImport window(kind);
    // Earlier answers and prompts are cleared, then the file dialog is told to answer with the
    // path just written.
    sample.dialogs.clear();
    sample.dialogs.answerPath(path);
    WindowImport outcome;
    // The error window is waited for only when a faulty line is expected. Its handler closes it by
    // rejecting, and errorWindow records whether it opened.
    if (faulty)
        whenModal<frmImportError>([](frmImportError* errors) { errors->reject(); },
                                  &outcome.errorWindow);
    window.importFile();
    outcome.prompts = sample.dialogs.prompts();
    QFile errors(errorPath);
    if (errors.open(QIODevice::ReadOnly)) {
        // The error file is read as UTF-8 and split at CR LF. Its first line is dropped, and so is
        // the empty piece after the final CR LF.
        outcome.errors = QString::fromUtf8(errors.readAll()).split(QStringLiteral("\r\n"));
        outcome.errors.removeFirst();  // "Standard"
        if (!outcome.errors.isEmpty() && outcome.errors.last().isEmpty())
            outcome.errors.removeLast();
    }
    return outcome;
}

// The line of a file that holds `value` in `column` (from 1), with a number and a description
// or company in columns 1 and 2.
QByteArray lineWith(const QString& number, int column, const QString& value) {
    // There are at least two fields, so the description column always exists; column 1 writes the
    // value over the number. For example, lineWith("C-1", 7, "5") gives
    // "C-1\tPapier\t\t\t\t\t5\r\n".
    QStringList fields(std::max(column, 2));
    fields[0] = number;
    fields[1] = QStringLiteral("Papier");
    fields[column - 1] = value;
    return fields.join(QLatin1Char('\t')).toUtf8() + "\r\n";
}

// The records of a file in the import's two passes: checked, then imported.
struct FilePasses {
    ImportCheck check;
    ImportResult result;
};

FilePasses checkAndImport(Database& db, ExchangeKind kind, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FilePasses passes;
    // The check's result is handed to the import pass, which runs whatever the check found, so a
    // test can inspect both.
    passes.check = CheckImport(db, kind, buffer);
    // Rewind, because the check read the buffer to its end.
    buffer.seek(0);
    passes.result = ImportCheckedFile(db, kind, buffer, passes.check);
    return passes;
}

}  // namespace

class TestDataImport : public QObject {
    Q_OBJECT
private slots:
    void init() { SetLanguage(0); }
    void cleanup() { SetLanguage(0); }

    void errorFileListsFaultyLines_data();
    void errorFileListsFaultyLines();
    void faultyLineImportsNothing();
    void repeatedNumbersAreSkipped();
    void valueRules_data();
    void valueRules();
    void refusedValuesAreFaultyLines_data();
    void refusedValuesAreFaultyLines();
    void errorListIsCapped();
    void failureRollsBackEverything();
    void changedFileImportsNothing();
    void linesAndEncodings_data();
    void linesAndEncodings();
    void encodingsThroughTheWindow_data();
    void encodingsThroughTheWindow();
    void largeFileIsRefused();
};

void TestDataImport::errorFileListsFaultyLines_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<ExchangeKind>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("errors");
    const auto items = ExchangeKind::Items;
    const auto addresses = ExchangeKind::Addresses;
    QTest::newRow("item without description")
        << 0 << items << crlf({"9001\tPapier", "9002"})
        << crlf({"Standard", "Zeile 2:\t  Fehlende Artikelbezeichnung "});
    QTest::newRow("existing item, blanks around the number")
        << 0 << items << crlf({" 2001 \tPapier"})
        << crlf({"Standard", "Zeile 1:\t  Artikelnummer schon in DB vorhanden. "});
    QTest::newRow("item without number and description")
        << 0 << items << crlf({"", "9003\tx"})
        << crlf({"Standard", "Zeile 1:\tFehlende Artikelnummer  Fehlende Artikelbezeichnung "});
    QTest::newRow("existing item without description")
        << 0 << items << crlf({"2001"})
        << crlf({"Standard",
                 "Zeile 1:\t  Artikelnummer schon in DB vorhanden.  Fehlende Artikelbezeichnung "});
    QTest::newRow("english") << 1 << items << crlf({"2002\tx", "\tx"})
                             << crlf({"Standard", "Line 1:\t  This item no. is already existing. ",
                                      "Line 2:\tMissing item number "});
    QTest::newRow("address without number, existing address")
        << 0 << addresses << crlf({"\tFirma", "1001\tFirma", "9001"})
        << crlf({"Standard", "Zeile 1:\tFehlende Adressnnummer ",
                 "Zeile 2:\t  Adressnummer schon in DB vorhanden. "});
    // With no faulty line, the file holds only its first line.
    QTest::newRow("no fault") << 0 << items << crlf({"9001\tPapier"}) << crlf({"Standard"});
}

void TestDataImport::errorFileListsFaultyLines() {
    QFETCH(int, language);
    QFETCH(ExchangeKind, kind);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, errors);
    SampleInstallation sample;
    SetLanguage(language);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const ImportCheck check = CheckImport(sample.client, kind, buffer);
    QVERIFY(check.ok);
    // The file is written to the path ImportErrorFilePath gives and read back from IMPERR.TXT in
    // the current data folder, so the two must be the same file.
    QVERIFY(WriteImportErrorFile(ImportErrorFilePath(), ImportErrorLines(check)));
    QFile written(QDir(CurrentDataFolder()).filePath(QStringLiteral("IMPERR.TXT")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), errors);
}

// Through the window: one faulty line among good ones, the error window lists it, and not one
// line is imported.
void TestDataImport::faultyLineImportsNothing() {
    SampleInstallation sample;
    const QString path = QDir(sample.env.root()).filePath(QStringLiteral("items.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(crlf({"9001\tPapier", "9002", "9003\tOrdner"}));
    file.close();
    const int before = rows(sample.client, "Artikel");

    frmDataImport window(ExchangeKind::Items);
    sample.dialogs.answerPath(path);
    bool listed = false;
    QStringList shown;
    // The handler copies every entry of the window's error list before rejecting, which ends the
    // import.
    whenModal<frmImportError>(
        [&shown](frmImportError* errors) {
            for (int i = 0; i < child<QListWidget>(errors, "lstFehler")->count(); ++i)
                shown << child<QListWidget>(errors, "lstFehler")->item(i)->text();
            errors->reject();
        },
        &listed);
    window.importFile();
    QVERIFY(listed);
    QCOMPARE(shown, QStringList{QStringLiteral("Zeile 2:\t  Fehlende Artikelbezeichnung ")});
    QVERIFY(sample.dialogs.shown(GetText(Text::DataImportCannotCarriedOut)));
    QCOMPARE(rows(sample.client, "Artikel"), before);
    QVERIFY(child<QPushButton>(&window, "cmdOK")->isEnabled());
}

void TestDataImport::repeatedNumbersAreSkipped() {
    SampleInstallation sample;
    const int before = rows(sample.client, "Artikel");
    const FilePasses passes = checkAndImport(sample.client, ExchangeKind::Items,
                                             crlf({"ab-1\tA", "9001\tB", " AB-1\tC", "9001\tD"}));
    QVERIFY(passes.check.ok && !passes.check.faulty());
    const ImportResult& result = passes.result;
    QVERIFY(result.ok);
    QCOMPARE(result.imported, 2);
    // Skipped lines read "Zeile n: " followed by the text, because language 0 gives "Zeile".
    const QString used = QStringLiteral(": ") + GetText(Text::ItemNoAlreadyUsedRecord);
    QCOMPARE(result.skippedLines,
             QStringList({QStringLiteral("Zeile 3") + used, QStringLiteral("Zeile 4") + used}));
    QCOMPARE(rows(sample.client, "Artikel"), before + 2);
    // The first occurrence is the one kept: ab-1 has description A, not C.
    QCOMPARE(sample.item("ab-1", "BezeichnungD1").toString(), QStringLiteral("A"));
}

void TestDataImport::valueRules_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("countryCode");
    QTest::addColumn<ExchangeKind>("kind");
    QTest::addColumn<QStringList>("fields");  // the line's fields from column 2 on
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    const auto items = ExchangeKind::Items;
    const auto addresses = ExchangeKind::Addresses;
    // These are the fields from column 2 to column n: n - 1 entries, with the description at index
    // 0 and the value last. For example, column(13, "Nein") has 12 entries with "Nein" at index
    // 11, which is column 13 of the line.
    auto column = [](int n, const QString& value) {
        QStringList fields(n - 1);
        fields[0] = QStringLiteral("Papier");
        fields[n - 2] = value;
        return fields;
    };
    // clang-format off
    QTest::newRow("Nein: no discount") << 0 << "41" << items << column(13, "Nein") << "Rabattgewähren" << QVariant(0);
    QTest::newRow("JA: stock kept") << 0 << "41" << items << column(19, " JA") << "LagerVerbuchung" << QVariant(-1);
    QTest::newRow("english Nein: discount") << 1 << "41" << items << column(13, "Nein") << "Rabattgewähren" << QVariant(-1);
    QTest::newRow("english JA: no stock") << 1 << "41" << items << column(19, "JA") << "LagerVerbuchung" << QVariant(0);
    QTest::newRow("english yes: stock") << 1 << "41" << items << column(19, "Yes") << "LagerVerbuchung" << QVariant(-1);
    // An empty VAT code gets a default chosen by the country code: 41 and 49 give USt0, 44 gives
    // Tax0. A longer code is cut to its first five characters.
    QTest::newRow("empty VAT code CH") << 0 << "41" << items << column(18, "") << "MwstCode" << QVariant("USt0");
    QTest::newRow("empty VAT code DE") << 0 << "49" << items << column(18, "") << "MwstCode" << QVariant("USt0");
    QTest::newRow("empty VAT code UK") << 0 << "44" << items << column(18, "") << "MwstCode" << QVariant("Tax0");
    QTest::newRow("VAT code cut") << 0 << "41" << items << column(18, "MW81xyz") << "MwstCode" << QVariant("MW81x");
    // Amounts are stored scaled by 10 000, so 4.8357 becomes 48357. An empty stock stores 0, and a
    // vendor number is stored as its text.
    QTest::newRow("exact amount") << 0 << "41" << items << column(10, "4.8357") << "EPaktuell" << QVariant(48357);
    QTest::newRow("stock no number") << 0 << "41" << items << column(7, "") << "Lagerbestand" << QVariant(0.0);
    QTest::newRow("vendor read back") << 0 << "41" << items << column(20, "1021") << "BezeichnungF1" << QVariant("1021");
    // The sales area is stored upper-case: b becomes B, while x and an empty field both give C.
    QTest::newRow("sales area b") << 0 << "41" << addresses << column(26, "b") << "ABC-Kunde" << QVariant("B");
    QTest::newRow("sales area x") << 0 << "41" << addresses << column(26, "x") << "ABC-Kunde" << QVariant("C");
    QTest::newRow("sales area empty") << 0 << "41" << addresses << column(26, "") << "ABC-Kunde" << QVariant("C");
    // Dates are stored as written after trimming, so " 1.2.26" keeps its two-digit year. An empty
    // date gives 01.01.1980.
    QTest::newRow("good date") << 0 << "41" << addresses << column(23, "29.02.2024") << "Mutation" << QVariant("29.02.2024");
    QTest::newRow("empty date") << 0 << "41" << addresses << column(22, "") << "Bearbeitung" << QVariant("01.01.1980");
    QTest::newRow("date with short year") << 0 << "41" << addresses << column(22, " 1.2.26") << "Bearbeitung" << QVariant("1.2.26");
    // "-" stores 0 as no account. Nine digits are the most a debtor account takes; the refused
    // rows reject ten.
    QTest::newRow("no account") << 0 << "41" << addresses << column(3, "-") << "DebiKto" << QVariant(0);
    QTest::newRow("account of nine digits") << 0 << "41" << addresses << column(3, "123456789") << "DebiKto" << QVariant(123456789);
    // The price level is trimmed, so " 2" stores 2, and an empty field gives 1.
    QTest::newRow("price level 2") << 0 << "41" << addresses << column(17, " 2") << "VPcode" << QVariant("2");
    QTest::newRow("no price level") << 0 << "41" << addresses << column(17, "") << "VPcode" << QVariant("1");
    // With the de_CH locale set in the test, a decimal comma is read too: 12,5 stores 12.5, and
    // 100 is still a valid discount.
    QTest::newRow("discount with the other decimal sign") << 0 << "41" << addresses << column(25, "12,5") << "PositionenRabatt" << QVariant(12.5);
    QTest::newRow("discount 100 %") << 0 << "41" << addresses << column(25, "100") << "PositionenRabatt" << QVariant(100);
    // A cost centre takes up to nine digits, and a lone blank stores 0. An income account of 20
    // digits is kept as text.
    QTest::newRow("cost centre of nine digits") << 0 << "41" << items << column(17, "999999999") << "Kostenstelle" << QVariant(999999999);
    QTest::newRow("no cost centre") << 0 << "41" << items << column(17, " ") << "Kostenstelle" << QVariant(0);
    QTest::newRow("account of 20 digits")
        << 0 << "41" << items << column(14, "12345678901234567890") << "ErtragsKonto"
        << QVariant("12345678901234567890");
    QTest::newRow("stock 0") << 0 << "41" << items << column(7, "0") << "Lagerbestand" << QVariant(0.0);
    // An empty country is stored as one blank.
    QTest::newRow("empty country") << 0 << "41" << addresses << column(12, "") << "Land" << QVariant(" ");
    // clang-format on
}

void TestDataImport::valueRules() {
    QFETCH(int, language);
    QFETCH(QString, countryCode);
    QFETCH(ExchangeKind, kind);
    QFETCH(QStringList, fields);
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    SampleInstallation sample;
    SetLanguage(language);
    // The locale is German Switzerland for every row; only its country code is replaced by the
    // row's.
    state().locale = ReadLocaleValues(QLocale(QLocale::German, QLocale::Switzerland));
    state().locale.countryCode = countryCode;
    const QString number = QStringLiteral("T-1");
    // One line with no line end: the number T-1 followed by the row's fields, joined by tabs.
    const FilePasses passes = checkAndImport(
        sample.client, kind, (QStringList{number} + fields).join(QLatin1Char('\t')).toUtf8());
    QCOMPARE(passes.check.faultyLines, QStringList());
    QVERIFY2(passes.result.ok, qPrintable(passes.result.error));
    const bool items = kind == ExchangeKind::Items;
    const QVariant value = sample.client.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(SqlName(field), items ? "Artikel" : "Adressen", items ? "ArtikelNr" : "KundenNr"),
        {number});
    // Values are compared as strings, so the double 0.0 matches a stored 0.
    QCOMPARE(value.toString(), stored.toString());
}

// A value the item or address window would refuse makes its line faulty, instead of being
// stored as given or replaced by a default without a word.
void TestDataImport::refusedValuesAreFaultyLines_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<ExchangeKind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    const auto items = ExchangeKind::Items;
    const auto addresses = ExchangeKind::Addresses;
    // Reasons are read from the text table in language 0, set by init. The digit limits are that
    // text followed by the count.
    const QString notANumber = GetText(Text::ValueNotValidNumberNot),
                  outOfRange = GetText(Text::ValueOutRangeAmountsQuantities),
                  negative = GetText(Text::StockMustNotNegative),
                  notAPercent = GetText(Text::DiscountMustBetween0100),
                  digits9 = GetText(Text::OnlyDigitsAllowedMostMany) + QStringLiteral(" 9"),
                  digits20 = GetText(Text::OnlyDigitsAllowedMostMany) + QStringLiteral(" 20"),
                  date = GetText(Text::DateNotWrittenSystemDate);
    // clang-format off
    QTest::newRow("stock 10^20")                  << "de_CH" << items     << 7  << "100000000000000000000" << outOfRange;
    QTest::newRow("stock -5")                     << "de_CH" << items     << 7  << "-5"                    << negative;
    QTest::newRow("minimum stock -1")             << "de_CH" << items     << 8  << "-1"                    << negative;
    QTest::newRow("target stock 1e20")            << "de_CH" << items     << 9  << "1e20"                  << notANumber;
    QTest::newRow("cost 10^12")                   << "de_CH" << items     << 10 << "1000000000000"         << outOfRange;
    QTest::newRow("price no number")              << "de_CH" << items     << 11 << "abc"                   << notANumber;
    // In the US locale "12,5" is not a number, while "1,000.5" is read as 1000.5 and refused as a
    // discount over 100.
    QTest::newRow("price ambiguous in the US")    << "en_US" << items     << 12 << "12,5"                  << notANumber;
    QTest::newRow("account not digits")           << "de_CH" << items     << 14 << "3000.5"                << digits20;
    QTest::newRow("EU account of 21 digits")      << "de_CH" << items     << 15 << "123456789012345678901" << digits20;
    // 2147483648 is one more than the largest 32-bit int; -1 is refused with the same digits text.
    QTest::newRow("cost centre 2^31")             << "de_CH" << items     << 17 << "2147483648"            << digits9;
    QTest::newRow("cost centre -1")               << "de_CH" << items     << 17 << "-1"                    << digits9;
    QTest::newRow("discount 1000.5 %")            << "de_CH" << addresses << 25 << "1000.5"                << notAPercent;
    QTest::newRow("discount 10^12 %")             << "de_CH" << addresses << 25 << "1000000000000"         << outOfRange;
    QTest::newRow("discount -5 %")                << "de_CH" << addresses << 25 << "-5"                    << notAPercent;
    QTest::newRow("discount 1,000.5 % in the US") << "en_US" << addresses << 25 << "1,000.5"               << notAPercent;
    QTest::newRow("debtor account not a number")  << "de_CH" << addresses << 3  << "12a"                   << digits9;
    QTest::newRow("debtor account of ten digits") << "de_CH" << addresses << 3  << "1234567890"            << digits9;
    QTest::newRow("price level 3")                << "de_CH" << addresses << 17 << "3"                     << GetText(Text::PriceLevelMust12);
    // Dates must follow the locale's form: 01/02/2026 is refused in de_CH and 1.1.26 in en_US.
    // Impossible days and three-digit years are refused as well.
    QTest::newRow("US date in Switzerland")       << "de_CH" << addresses << 22 << "01/02/2026"            << date;
    QTest::newRow("Swiss date in the US")         << "en_US" << addresses << 23 << "1.1.26"                << date;
    QTest::newRow("no such day")                  << "de_CH" << addresses << 22 << "32.13.2004"            << date;
    QTest::newRow("three-digit year")             << "de_CH" << addresses << 22 << "1.2.026"               << date;
    // clang-format on
}

void TestDataImport::refusedValuesAreFaultyLines() {
    QFETCH(QString, locale);
    QFETCH(ExchangeKind, kind);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    SampleInstallation sample;
    // Only the locale varies; the language stays 0, so error lines start with "Zeile".
    state().locale = ReadLocaleValues(QLocale(locale));
    const bool items = kind == ExchangeKind::Items;
    const char* table = items ? "Artikel" : "Adressen";
    const int before = rows(sample.client, table);

    const WindowImport outcome = importThroughWindow(
        sample, kind, lineWith("F-0", 1, "F-0") + lineWith("F-1", column, value), true);
    QVERIFY(outcome.errorWindow);
    QCOMPARE(outcome.errors.size(), 1);
    const QString& line = outcome.errors.first();
    QVERIFY2(line.startsWith(QStringLiteral("Zeile 2:\t  ")), qPrintable(line));
    // The error quotes the value, then gives a colon and the reason.
    QVERIFY2(line.contains(QLatin1Char('"') + value + QStringLiteral("\": ") + reason),
             qPrintable(line));
    QCOMPARE(rows(sample.client, table), before);
}

// However many lines are faulty, the error file and window list the first ones and count the
// others in a last line.
void TestDataImport::errorListIsCapped() {
    SampleInstallation sample;
    const qsizetype listed = 1000;
    // 1005 empty lines, each faulty for lacking a number and a description. The first 1000 are
    // listed, and entry 1001 counts the other 5.
    const QByteArray emptyLines = QByteArray("\r\n").repeated(listed + 5);
    const WindowImport outcome = importThroughWindow(sample, ExchangeKind::Items, emptyLines, true);
    QVERIFY(outcome.errorWindow);
    QCOMPARE(outcome.errors.size(), listed + 1);
    QVERIFY2(outcome.errors[listed - 1].startsWith(QStringLiteral("Zeile 1000:")),
             qPrintable(outcome.errors[listed - 1]));
    QCOMPARE(outcome.errors.last(),
             GetText(Text::MoreErroneousLinesNotListed) + QStringLiteral(" 5"));
}

// An unexpected failure part-way leaves the table as it was and says why.
void TestDataImport::failureRollsBackEverything() {
    SampleInstallation sample;
    // A trigger refuses the second line; each engine writes triggers in its own language.
    if (TestLocations::onServer()) {
        QVERIFY(sample.client.exec(
            QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF NEW.artikelnr = 'boom' THEN RAISE EXCEPTION 'refused'; END IF; "
                           "RETURN NEW; END $$")));
        QVERIFY(
            sample.client.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Artikel "
                                              "FOR EACH ROW EXECUTE FUNCTION refuse()")));
    } else {
        QVERIFY(sample.client.exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON Artikel WHEN NEW.ArtikelNr = 'boom' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    const int before = rows(sample.client, "Artikel");
    // The check passes because the trigger acts only on inserts. The import stores 9001 and then
    // fails on boom, and the unchanged row count shows 9001 was taken back.
    const ImportResult result =
        checkAndImport(sample.client, ExchangeKind::Items, crlf({"9001\tA", "boom\tB", "9002\tC"}))
            .result;
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("refused")), qPrintable(result.error));
    QCOMPARE(rows(sample.client, "Artikel"), before);
}

// The import pass converts lines as the check found them: a file changed in between (here a
// stock of -5 where the check read 5) imports nothing.
void TestDataImport::changedFileImportsNothing() {
    SampleInstallation sample;
    const int before = rows(sample.client, "Artikel");
    // The two files differ only in C-1's stock column, 7. The check reads one buffer and the
    // import reads the other.
    QByteArray checked = lineWith("C-1", 7, "5") + lineWith("C-2", 7, "6");
    QByteArray changed = lineWith("C-1", 7, "-5") + lineWith("C-2", 7, "6");
    QBuffer checkedFile(&checked), changedFile(&changed);
    QVERIFY(checkedFile.open(QIODevice::ReadOnly) && changedFile.open(QIODevice::ReadOnly));
    const ImportCheck check = CheckImport(sample.client, ExchangeKind::Items, checkedFile);
    QVERIFY(check.ok && !check.faulty());
    const ImportResult result =
        ImportCheckedFile(sample.client, ExchangeKind::Items, changedFile, check);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, GetText(Text::ImportFileChangedSinceChecked));
    // C-2 is the same in both files, yet it is not stored either.
    QCOMPARE(rows(sample.client, "Artikel"), before);
}

void TestDataImport::linesAndEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<int>("refusal");  // the text number; 0: read
    QTest::addColumn<QString>("detail");
    // The records every well-read row must give; "2\t" yields a second record with an empty second
    // field.
    const QList<QStringList> two{{"1", "Zürich"}, {"2", ""}};
    const QString text = QStringLiteral("1\tZürich\r\n2\t\r\n");
    // clang-format off
    QTest::newRow("CR LF")                                 << QByteArray("1\tZ\xc3\xbcrich\r\n2\t\r\n") << two << 0 << "";
    QTest::newRow("LF")                                    << QByteArray("1\tZ\xc3\xbcrich\n2\t\n") << two << 0 << "";
    QTest::newRow("no line end at the end")                << QByteArray("1\tZ\xc3\xbcrich\r\n2\t") << two << 0 << "";
    QTest::newRow("byte-order mark")                       << QByteArray("\xef\xbb\xbf" "1\tZ\xc3\xbcrich\n2\t") << two << 0 << "";
    QTest::newRow("Windows-1252")                          << QByteArray("1\tZ\xfcrich\r\n2\t\r\n") << two << 0 << "";
    QTest::newRow("UTF-16 LE")                             << utf16(text, false) << two << 0 << "";
    QTest::newRow("UTF-16 BE")                             << utf16(text, true) << two << 0 << "";
    QTest::newRow("UTF-16 LE without line end at the end") << utf16(QStringLiteral("1\tZürich\r\n2\t"), false) << two << 0 << "";
    // An empty line is a record of one empty field. An empty file, or one holding only a UTF-16
    // order mark, gives no records and no refusal.
    QTest::newRow("empty line is a record")                << QByteArray("\r\n2\t\r\n") << QList<QStringList>{{""}, {"2", ""}} << 0 << "";
    QTest::newRow("empty file")                            << QByteArray() << QList<QStringList>{} << 0 << "";
    QTest::newRow("UTF-16 mark only")                      << QByteArray("\xff\xfe") << QList<QStringList>{} << 0 << "";
    // clang-format on
    // A character split between two pieces of the reading (of 1 MB).
    const int shortLines = 349525;  // of 3 bytes: the next line starts at the last byte
    // 349525 lines of 3 bytes make 1048575 bytes, one short of a 1048576-byte piece. So the
    // two-byte character starts at the first piece's last byte and ends in the second, and the
    // expected records are the short lines, then the character and Z.
    QList<QStringList> split(shortLines, QStringList{"a"});
    split << QStringList{"ü", "Z"};
    // clang-format off
    QTest::newRow("character across two pieces")      << QByteArray("a\r\n").repeated(shortLines) + "\xc3\xbc\tZ\r\n" << split << 0 << "";
    QTest::newRow("NUL in line 2")                    << QByteArray("1\tZ\r\n2\tx\0y\r\n", 12) << QList<QStringList>{{"1", "Z"}} << 2416 << "2";
    QTest::newRow("UTF-16 without mark")              << utf16(text, false, false) << QList<QStringList>{} << 2416 << "1";
    QTest::newRow("UTF-16 cut off")                   << utf16(text, false) + "A" << QList<QStringList>{} << 2417 << "3";
    QTest::newRow("UTF-16 lone surrogate")
        << utf16(QStringLiteral("1\tZ\r\n2\t") + QChar(0xDC00) + QStringLiteral("\r\n"), true)
        << QList<QStringList>{} << 2417 << "2";
    QTest::newRow("not UTF-8 after its mark")         << QByteArray("\xef\xbb\xbf" "1\tZ\r\n2\tZ\xfcrich") << QList<QStringList>{} << 2417 << "2";
    QTest::newRow("line longer than any import line") << QByteArray(kMaxImportLineChars + 1, 'x') << QList<QStringList>{} << 2418 << "1";
    // clang-format on
}

void TestDataImport::linesAndEncodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, records);
    QFETCH(int, refusal);
    QFETCH(QString, detail);
    const ReadFile read = readFile(bytes);
    QCOMPARE(read.records, records);
    QCOMPARE(read.refusal, refusal);
    QCOMPARE(read.detail, detail);
}

// A spreadsheet's "Unicode text" imports as what it says; a file with NUL characters or bytes
// that are no characters of its encoding is refused, naming the line, and nothing with a NUL
// is ever stored.
void TestDataImport::encodingsThroughTheWindow_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("refusal");  // the text number; 0: imported
    QTest::addColumn<QString>("line");
    const QString text = QStringLiteral("U-1\tZürich\r\n");
    // clang-format off
    QTest::newRow("UTF-16 LE")                  << utf16(text, false)                                    << 0    << "";
    QTest::newRow("UTF-16 BE")                  << utf16(text, true)                                     << 0    << "";
    QTest::newRow("UTF-16 LE without line end") << utf16(QStringLiteral("U-1\tZürich"), false)           << 0    << "";
    QTest::newRow("UTF-8 with mark")            << QByteArray("\xef\xbb\xbfU-1\tZ\xc3\xbcrich\r\n")      << 0    << "";
    QTest::newRow("Windows-1252")               << QByteArray("U-1\tZ\xfcrich\r\n")                      << 0    << "";
    QTest::newRow("NUL in line 2")              << QByteArray("U-1\tZ\xc3\xbcrich\r\nU-2\tx\0y\r\n", 22) << 2416 << "2";
    QTest::newRow("UTF-16 without mark")        << utf16(text, false, false)                             << 2416 << "1";
    QTest::newRow("UTF-16 cut off")             << utf16(text, true) + "A"                               << 2417 << "2";
    // clang-format on
}

void TestDataImport::encodingsThroughTheWindow() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, refusal);
    QFETCH(QString, line);
    SampleInstallation sample;
    const int before = rows(sample.client, "Artikel");
    const WindowImport outcome = importThroughWindow(sample, ExchangeKind::Items, bytes, false);
    // An imported file shows the imported message. A refused one shows a single prompt starting
    // with the reason text, a blank, the line number and a new line.
    if (refusal == 0) {
        QCOMPARE(sample.item("U-1", "BezeichnungD1").toString(), QStringLiteral("Zürich"));
        QVERIFY(sample.dialogs.shown(GetText(Text::DataHasBeenImported)));
    } else {
        QCOMPARE(outcome.prompts.size(), 1);
        QVERIFY2(outcome.prompts.first().startsWith(GetText(refusal) + QLatin1Char(' ') + line +
                                                    QLatin1Char('\n')),
                 qPrintable(outcome.prompts.first()));
        QCOMPARE(rows(sample.client, "Artikel"), before);
    }
    // No NUL character reached a stored text (the server's texts cannot hold one at all).
    if (!TestLocations::onServer()) {
        QCOMPARE(sample.client
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE instr(ArtikelNr, "
                                            "char(0)) > 0 OR instr(BezeichnungD1, char(0)) > 0"))
                     .toInt(),
                 0);
    }
}

// A file larger than the limit is refused before a line of it is read.
void TestDataImport::largeFileIsRefused() {
    // Ten bytes exceed a limit of 8, so the file is refused with no records; five bytes under the
    // same limit are read normally.
    const ReadFile read = readFile(QByteArray("1\tA\r\n2\tB\r\n"), 8);
    QCOMPARE(read.refusal, 2415);
    QVERIFY(read.records.isEmpty());
    QCOMPARE(readFile(QByteArray("1\tA\r\n"), 8).records, (QList<QStringList>{{"1", "A"}}));
}

QTEST_MAIN(TestDataImport)
#include "tst_dataimport.moc"
