#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "exchange/DataImport.h"
#include "exchange/ui/frmDataImport.h"
#include "exchange/ui/frmImportError.h"
#include "platform/LocaleValues.h"
#include "support/Children.h"
#include "support/ModalDialogs.h"
#include "support/SampleInstallation.h"

Q_DECLARE_METATYPE(ExchangeKind)

namespace {

QByteArray crlf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

int rows(Database& db, const char* table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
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
    void failureRollsBackEverything();
    void linesAndEncodings_data();
    void linesAndEncodings();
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
    QTest::newRow("no fault") << 0 << items << crlf({"9001\tPapier"}) << crlf({"Standard"});
}

void TestDataImport::errorFileListsFaultyLines() {
    QFETCH(int, language);
    QFETCH(ExchangeKind, kind);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, errors);
    SampleInstallation sample;
    SetLanguage(language);
    const ImportCheck check = CheckImport(sample.client, kind, ImportRecords(file));
    QVERIFY(check.ok);
    QVERIFY(WriteImportErrorFile(ImportErrorFilePath(), check.faultyLines));
    QFile written(QDir(sample.env.dataDirectory()).filePath(QStringLiteral("IMPERR.TXT")));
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
    QVERIFY(sample.dialogs.shown(GetText(2406)));
    QCOMPARE(rows(sample.client, "Artikel"), before);
    QVERIFY(child<QPushButton>(&window, "cmdOK")->isEnabled());
}

void TestDataImport::repeatedNumbersAreSkipped() {
    SampleInstallation sample;
    const int before = rows(sample.client, "Artikel");
    const auto records = ImportRecords(crlf({"ab-1\tA", "9001\tB", " AB-1\tC", "9001\tD"}));
    QVERIFY(CheckImport(sample.client, ExchangeKind::Items, records).faultyLines.isEmpty());
    const ImportResult result = ImportCheckedRecords(sample.client, ExchangeKind::Items, records);
    QVERIFY(result.ok);
    QCOMPARE(result.imported, 2);
    const QString used = QStringLiteral(": ") + GetText(2408);
    QCOMPARE(result.skippedLines,
             QStringList({QStringLiteral("Zeile 3") + used, QStringLiteral("Zeile 4") + used}));
    QCOMPARE(rows(sample.client, "Artikel"), before + 2);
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
    auto column = [](int n, const QString& value) {
        QStringList fields(n - 1);
        fields[0] = QStringLiteral("Papier");
        fields[n - 2] = value;
        return fields;
    };
    QTest::newRow("Nein: no discount")
        << 0 << "41" << items << column(13, "Nein") << "Rabattgewähren" << QVariant(0);
    QTest::newRow("JA: stock kept")
        << 0 << "41" << items << column(19, " JA") << "LagerVerbuchung" << QVariant(-1);
    QTest::newRow("english Nein: discount")
        << 1 << "41" << items << column(13, "Nein") << "Rabattgewähren" << QVariant(-1);
    QTest::newRow("english JA: no stock")
        << 1 << "41" << items << column(19, "JA") << "LagerVerbuchung" << QVariant(0);
    QTest::newRow("english yes: stock")
        << 1 << "41" << items << column(19, "Yes") << "LagerVerbuchung" << QVariant(-1);
    QTest::newRow("empty VAT code CH")
        << 0 << "41" << items << column(18, "") << "MwstCode" << QVariant("USt0");
    QTest::newRow("empty VAT code DE")
        << 0 << "49" << items << column(18, "") << "MwstCode" << QVariant("USt0");
    QTest::newRow("empty VAT code UK")
        << 0 << "44" << items << column(18, "") << "MwstCode" << QVariant("Tax0");
    QTest::newRow("VAT code cut") << 0 << "41" << items << column(18, "MW81xyz") << "MwstCode"
                                  << QVariant("MW81x");
    QTest::newRow("exact amount") << 0 << "41" << items << column(10, "4.8357") << "EPaktuell"
                                  << QVariant(48357);
    QTest::newRow("price no number")
        << 0 << "41" << items << column(11, "abc") << "VP1" << QVariant(0);
    QTest::newRow("stock no number")
        << 0 << "41" << items << column(7, "") << "Lagerbestand" << QVariant(0.0);
    QTest::newRow("vendor read back")
        << 0 << "41" << items << column(20, "1021") << "BezeichnungF1" << QVariant("1021");
    QTest::newRow("sales area b") << 0 << "41" << addresses << column(26, "b") << "ABC-Kunde"
                                  << QVariant("B");
    QTest::newRow("sales area x") << 0 << "41" << addresses << column(26, "x") << "ABC-Kunde"
                                  << QVariant("C");
    QTest::newRow("sales area empty")
        << 0 << "41" << addresses << column(26, "") << "ABC-Kunde" << QVariant("C");
    QTest::newRow("bad date") << 0 << "41" << addresses << column(22, "32.13.2004") << "Bearbeitung"
                              << QVariant("01.01.1980");
    QTest::newRow("good date") << 0 << "41" << addresses << column(23, "29.02.2024") << "Mutation"
                               << QVariant("29.02.2024");
    QTest::newRow("empty country")
        << 0 << "41" << addresses << column(12, "") << "Land" << QVariant(" ");
    QTest::newRow("account no number")
        << 0 << "41" << addresses << column(3, "12a") << "DebiKto" << QVariant(0);
    QTest::newRow("price level no number")
        << 0 << "41" << addresses << column(17, "x") << "VPcode" << QVariant("1");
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
    state().locale = ReadLocaleValues(QLocale(QLocale::German, QLocale::Switzerland));
    state().locale.countryCode = countryCode;
    const QString number = QStringLiteral("T-1");
    const QList<QStringList> records{QStringList{number} + fields};
    QVERIFY(ImportCheckedRecords(sample.client, kind, records).ok);
    const bool items = kind == ExchangeKind::Items;
    const QVariant value = sample.client.scalar(
        QStringLiteral("SELECT \"%1\" FROM %2 WHERE %3 = ?")
            .arg(field, items ? "Artikel" : "Adressen", items ? "ArtikelNr" : "KundenNr"),
        {number});
    QCOMPARE(value.toString(), stored.toString());
}

// An unexpected failure part-way leaves the table as it was and says why.
void TestDataImport::failureRollsBackEverything() {
    SampleInstallation sample;
    QVERIFY(sample.client.exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Artikel WHEN NEW.ArtikelNr = 'boom' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const int before = rows(sample.client, "Artikel");
    const ImportResult result = ImportCheckedRecords(
        sample.client, ExchangeKind::Items, ImportRecords(crlf({"9001\tA", "boom\tB", "9002\tC"})));
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("refused")), qPrintable(result.error));
    QCOMPARE(rows(sample.client, "Artikel"), before);
}

void TestDataImport::linesAndEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("records");
    const QList<QStringList> two{{"1", "Zürich"}, {"2", ""}};
    QTest::newRow("CR LF") << QByteArray("1\tZ\xc3\xbcrich\r\n2\t\r\n") << two;
    QTest::newRow("LF") << QByteArray("1\tZ\xc3\xbcrich\n2\t\n") << two;
    QTest::newRow("no line end at the end") << QByteArray("1\tZ\xc3\xbcrich\r\n2\t") << two;
    QTest::newRow("byte-order mark") << QByteArray(
                                            "\xef\xbb\xbf"
                                            "1\tZ\xc3\xbcrich\n2\t")
                                     << two;
    QTest::newRow("Windows-1252") << QByteArray("1\tZ\xfcrich\r\n2\t\r\n") << two;
    QTest::newRow("empty line is a record")
        << QByteArray("\r\n2\t\r\n") << QList<QStringList>{{""}, {"2", ""}};
    QTest::newRow("empty file") << QByteArray() << QList<QStringList>{};
}

void TestDataImport::linesAndEncodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, records);
    QCOMPARE(ImportRecords(bytes), records);
}

QTEST_MAIN(TestDataImport)
#include "tst_dataimport.moc"
