// The document templates that ship with the program: the seed of a new template in the program
// folder and the sample client's German and English set, as the build stages them in
// <build>/seed/Mand_1.tpl. They must read cleanly, survive the editor's save unchanged, hold
// the placeholders their document type fills, spelled as the text table spells them, and be
// registered with their type in both shipped directory databases.

#include <QtTest>

#include <QTextTable>

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>

#include "core/TextTable.h"
#include "platform/RtfFormat.h"
#include "platform/RtfPlainText.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

namespace {

enum class Language { German, English };

// Placeholders by their German text number; the English spelling is the number plus 4000.
const QList<int> kAllPlaceholders = {
    1613, 1600, 1602, 1622, 1605, 1606, 1607, 1608, 1623, 1663, 1650, 1652, 1653, 1655, 1656, 1657,
    1658, 1609, 1610, 1612, 1614, 1615, 1616, 1617, 1618, 1673, 1674, 1675, 1676, 1620, 1399, 1356,
    1404, 1405, 1680, 1687, 1678, 1685, 1400, 1683, 1684, 1401, 1402, 1664, 1412, 1403, 1425, 1619,
    1601, 1603, 1604, 1611,
    // The client's own data.
    1624, 1625, 1626, 1627, 1628, 1629, 1630, 1631, 1632, 1633, 1634, 1635, 1636, 1637, 1638, 1639,
    // The invoice a payment reminder reminds of.
    1640, 1641};
// What "Felder schützen" protects at its first occurrence.
const QList<int> kProtectedSet = {1600, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1608, 1609,
                                  1610, 1611, 1612, 1613, 1614, 1615, 1616, 1617, 1618, 1441,
                                  1439, 1429, 1437, 1435, 1433, 1431, 1427, 1425, 1619, 1620};
const QList<int> kInvoiceAddress = {1600, 1602, 1622, 1605, 1606, 1607, 1608};
const QList<int> kDeliveryAddress = {1650, 1652, 1653, 1655, 1656, 1657, 1658};
const QList<int> kSalesLines = {1399, 1356, 1402, 1400, 1403, 1425, 1619};
const QList<int> kPrices = {1687, 1678, 1685, 1400, 1683, 1684, 1403, 1425, 1619};
const QList<int> kDocumentValues = {1609, 1610, 1612, 1615, 1616, 1617, 1618};

QString spelling(int number, Language language) {
    return TextByNumber(language == Language::German ? number : number + 4000);
}

QString builtFile(const QString& relativePath) {
    return QDir::cleanPath(QDir(TestEnvironment::builtProgramDirectory()).filePath(relativePath));
}

QString sampleTemplate(const QString& description) {
    return builtFile("../seed/Mand_1.tpl/" + description + ".rtf");
}

struct Shipped {
    const char* description;  // the file name without ".rtf"
    Language language;
    const char* type;
    QList<int> required;
    QList<int> absent;
};

const QList<Shipped>& shippedTemplates() {
    static const QList<Shipped> list = [] {
        QList<Shipped> result;
        for (Language language : {Language::German, Language::English}) {
            const bool de = language == Language::German;
            const auto add = [&](const char* german, const char* english, const char* type,
                                 const QList<int>& required, const QList<int>& absent = {}) {
                result.append({de ? german : english, language, type, required, absent});
            };
            const QList<int> sales = kInvoiceAddress + kSalesLines + QList<int>{1609, 1610};
            add("Offerte", "Offer", "OFFER", sales + QList<int>{1620});
            add("Auftragsbestätigung", "Order confirmation", "ORDCONF",
                sales + QList<int>{1612, 1620});
            add("Rechnung", "Invoice", "INVOICE", sales + QList<int>{1613, 1620});
            add("Gutschrift", "Credit note", "CREDNOTE", sales);
            add("Zahlungserinnerung", "Payment reminder", "PAYMREM",
                sales + QList<int>{1620, 1640, 1641});
            add("Lieferschein", "Delivery note", "BILLOFDEL",
                kDeliveryAddress + QList<int>{1663, 1609, 1610, 1612, 1399, 1356, 1402, 1664},
                kPrices + kInvoiceAddress);
            add("Bestellung", "Purchase order", "ORDER",
                kInvoiceAddress + QList<int>{1609, 1610, 1680, 1402, 1684, 1403, 1425});
            add("Brief mit Positionen", "Letter with items", "DOCWITHITEMS",
                kInvoiceAddress + QList<int>{1623, 1609, 1610, 1399, 1356, 1402, 1403});
            // Mail merge fills address values and the date only; other document values would
            // print as written.
            add("Brief", "Letter", "DOCWITHOUTITEMS", kInvoiceAddress + QList<int>{1623, 1610},
                QList<int>{1609, 1612, 1615, 1616, 1617, 1618} + kPrices);
            add("Adressetiketten", "Address labels", "ADRLABEL", kInvoiceAddress,
                kDocumentValues + kPrices);
        }
        return result;
    }();
    return list;
}

bool hasListBlock(const QString& type) {
    return !QStringList{"DOCWITHOUTITEMS", "ADRLABEL"}.contains(type);
}

// Every template file with the language its placeholders are spelled in.
void allTemplateFiles() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<int>>("required");
    QTest::addColumn<QList<int>>("absent");
    for (const Shipped& t : shippedTemplates())
        QTest::newRow(t.description)
            << sampleTemplate(QString::fromUtf8(t.description)) << t.language
            << QString::fromLatin1(t.type) << t.required << t.absent;
    QTest::newRow("TemplateMain.rt0")
        << builtFile("TemplateMain.rt0") << Language::German << QStringLiteral("INVOICE")
        << (kInvoiceAddress + kSalesLines + QList<int>{1609, 1610, 1613, 1620}) << QList<int>();
}

bool isProtected(const QTextDocument& document, const QTextCursor& found) {
    for (int position = found.selectionStart() + 1; position <= found.selectionEnd(); ++position) {
        QTextCursor at(const_cast<QTextDocument*>(&document));
        at.setPosition(position);
        if (!at.charFormat().boolProperty(RtfProtectedProperty))
            return false;
    }
    return true;
}

}  // namespace

class TestSampleTemplates : public QObject {
    Q_OBJECT
private slots:
    void readAndSaveUnchanged_data() { allTemplateFiles(); }
    void readAndSaveUnchanged();
    void holdPlaceholdersOfTheirType_data() { allTemplateFiles(); }
    void holdPlaceholdersOfTheirType();
    void listBlockIsOneLinePattern_data() { allTemplateFiles(); }
    void listBlockIsOneLinePattern();
    void registeredWithTheirType_data();
    void registeredWithTheirType();
};

void TestSampleTemplates::readAndSaveUnchanged() {
    QFETCH(QString, path);
    QTextDocument first;
    const RtfReadResult read = RtfReader::readFile(path, &first);
    QVERIFY2(read.ok, qPrintable(read.error));
    const QByteArray written = RtfWriter::write(first);

    QTextDocument second;
    const RtfReadResult again = RtfReader::read(written, &second);
    QVERIFY2(again.ok, qPrintable(again.error));
    QCOMPARE(RtfBodyText(second), RtfBodyText(first));
    QCOMPARE(RtfWriter::write(second), written);
}

void TestSampleTemplates::holdPlaceholdersOfTheirType() {
    QFETCH(QString, path);
    QFETCH(Language, language);
    QFETCH(QList<int>, required);
    QFETCH(QList<int>, absent);
    QTextDocument document;
    QVERIFY2(RtfReader::readFile(path, &document).ok, qPrintable(path));
    const QString text = RtfBodyText(document);

    for (int number : required)
        QVERIFY2(text.contains(spelling(number, language)),
                 qPrintable(QStringLiteral("missing %1").arg(spelling(number, language))));
    for (int number : absent)
        QVERIFY2(!text.contains(spelling(number, language)),
                 qPrintable(QStringLiteral("unexpected %1").arg(spelling(number, language))));

    // A misspelt placeholder, a wrong width or the other language's spelling stays unfilled.
    QSet<QString> known;
    for (int number : kAllPlaceholders)
        known.insert(spelling(number, language));
    static const QRegularExpression literal(QStringLiteral("\\[[^\\]\\n]*\\]"));
    for (const QRegularExpressionMatch& m : literal.globalMatch(text))
        QVERIFY2(known.contains(m.captured()), qPrintable("unknown " + m.captured()));

    // No template names a company: documents carry the client's own data.
    for (const char* company : {"Muster Handels", "Sample Trading", "Hans Muster", "John Sample"})
        QVERIFY2(!text.contains(QString::fromLatin1(company)), company);

    // Placeholders start protected as "Felder schützen" leaves them: the first occurrence.
    for (int number : kProtectedSet) {
        const QTextCursor found =
            document.find(spelling(number, language), 0, QTextDocument::FindCaseSensitively);
        if (!found.isNull())
            QVERIFY2(isProtected(document, found), qPrintable(spelling(number, language)));
    }
}

void TestSampleTemplates::listBlockIsOneLinePattern() {
    QFETCH(QString, path);
    QFETCH(QString, type);
    QTextDocument document;
    QVERIFY2(RtfReader::readFile(path, &document).ok, qPrintable(path));
    const QStringList lines = RtfBodyText(document).split('\n');
    const qsizetype begin = lines.indexOf(QStringLiteral("BeginBlock"));
    const qsizetype end = lines.indexOf(QStringLiteral("EndBlock"));
    if (!hasListBlock(type)) {
        QVERIFY(!RtfBodyText(document).contains(QStringLiteral("Block")));
        return;
    }
    // A line table: the row holding both markers repeats under a heading row that every page
    // repeats, each of its cells holds a placeholder.
    const QTextCursor marker = document.find(QStringLiteral("BeginBlock"));
    QVERIFY(!marker.isNull());
    if (QTextTable* table = marker.currentTable()) {
        const int row = table->cellAt(marker).row();
        QVERIFY(table->format().headerRowCount() >= 1 && row >= table->format().headerRowCount());
        const QTextCursor endMarker = document.find(QStringLiteral("EndBlock"));
        QVERIFY(endMarker.currentTable() == table && table->cellAt(endMarker).row() == row);
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextCursor text(cell.firstCursorPosition());
            text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QVERIFY2(text.selectedText().contains('['), qPrintable(QString::number(column)));
        }
        return;
    }
    QVERIFY2(begin >= 0 && end > begin + 1, "BeginBlock and EndBlock each alone on a line");
    const QString pattern = lines.at(begin + 1);
    QVERIFY(pattern.startsWith('['));
    // Each column heading starts where its placeholder starts (text columns) or ends where it
    // ends (number columns); the further words of a heading follow it after one blank.
    QSet<qsizetype> starts, ends;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == '[')
            starts.insert(i);
        else if (pattern.at(i) == ']')
            ends.insert(i);
    }
    const QString headings = lines.at(begin - 1);
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (const QRegularExpressionMatch& m : word.globalMatch(headings)) {
        const qsizetype start = m.capturedStart();
        const bool continues =
            start >= 2 && headings.at(start - 1) == ' ' && headings.at(start - 2) != ' ';
        QVERIFY2(starts.contains(start) || ends.contains(m.capturedEnd() - 1) || continues,
                 qPrintable("heading not over its column: " + m.captured()));
    }
    // 9-point Courier New gives 92 characters in the editor's line of 10000 twips.
    for (qsizetype i = begin - 1; i < end; ++i)
        QVERIFY2(lines.at(i).size() <= 92, qPrintable(lines.at(i)));
}

void TestSampleTemplates::registeredWithTheirType_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("Mand.mdb") << Language::German;
    QTest::newRow("mandeng.mdb") << Language::English;
}

// The German directory is read where the sample installation runs, on a server too; the English
// one is the shipped file itself.
void TestSampleTemplates::registeredWithTheirType() {
    QFETCH(Language, language);
    std::optional<SampleInstallation> sample;
    Database english;
    if (language == Language::German) {
        sample.emplace();
    } else {
        if (TestLocations::onServer())
            QSKIP("reads the shipped English seed file itself");
        QVERIFY2(english.open(builtFile("../seed/mandeng.mdb")), qPrintable(english.errorText()));
    }
    Database& db = sample ? sample->directory : english;

    // Each directory registers its language's set; the folder holds both.
    QStringList expected;
    for (const Shipped& t : shippedTemplates()) {
        const QString description = QString::fromUtf8(t.description);
        expected << description;
        if (t.language != language) {
            QVERIFY(
                !db.query("SELECT 1 FROM DokVorlagen WHERE Dateiname = ?", {description}).next());
            continue;
        }
        QSqlQuery q = db.query(
            QStringLiteral("SELECT VORLTYP FROM DokVorlagen WHERE MandNr = 1 AND Dateiname = ?"),
            {description});
        QVERIFY2(q.next(), qPrintable("no row for " + description));
        QCOMPARE(q.value(0).toString(), QString::fromLatin1(t.type));
        QVERIFY2(!q.next(), qPrintable("two rows for " + description));
    }
    QStringList files = QDir(builtFile("../seed/Mand_1.tpl")).entryList({"*.rtf"}, QDir::Files);
    for (QString& file : files)
        file.chop(4);
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
}

QTEST_MAIN(TestSampleTemplates)
#include "tst_sampletemplates.moc"
