/*
 * Checks the text table that GetText and TextByNumber read: German texts sit at their own numbers
 * and English texts at the same number plus kEnglish. The language chosen with SetLanguage, or
 * overridden for a scope by a LanguageOffsetSwitch, decides which of the two GetText returns. The
 * slots test the lookup, the restoring switch, the completeness of the English half, the exact
 * widths of bracketed placeholders, the identity of paired placeholder numbers, and wordings whose
 * blanks, backslashes or access marks matter. The resource is registered once in initTestCase, and
 * cleanup sets the language back to German after each test function.
 */
#include <QtTest>

#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {
// Offset of the English half of the table; SetLanguage(1) is expected to set languageOffset to it,
// and TextByNumber(n + kEnglish) reads the English text of n.
constexpr int kEnglish = 4000;
// Bounds of the number range scanned by everyGermanTextHasAnEnglishText; numbers outside it are
// not checked.
constexpr int kFirstNumber = 10;
constexpr int kLastNumber = 3503;
}  // namespace

// The table is a resource of the static core library; the linker drops a static library's
// resource initialiser unless the executable references it, so every executable that reads the
// table has to register the resource itself.
static void registerTextTableResource() {
    Q_INIT_RESOURCE(texts);
}

class TestTextTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void lookupFollowsLanguage();
    void unknownNumberIsEmptyInBothLanguages();
    void offsetSwitchRestoresOffset();
    void everyGermanTextHasAnEnglishText();
    void placeholderWidths_data();
    void placeholderWidths();
    void protectedSetSharesListPlaceholderWording_data();
    void protectedSetSharesListPlaceholderWording();
    void exactWordings_data();
    void exactWordings();
};

void TestTextTable::initTestCase() {
    registerTextTableResource();
}

// Runs after every test function, so a test that ends in English, as exactWordings does, leaves
// the next one starting in German.
void TestTextTable::cleanup() {
    SetLanguage(0);
}

void TestTextTable::lookupFollowsLanguage() {
    SetLanguage(0);
    QCOMPARE(state().languageOffset, 0);
    QCOMPARE(GetText(Text::Error), QStringLiteral("Fehler"));
    SetLanguage(1);
    QCOMPARE(state().languageOffset, kEnglish);
    QCOMPARE(GetText(Text::Error), QStringLiteral("Error"));
}

void TestTextTable::unknownNumberIsEmptyInBothLanguages() {
    SetLanguage(0);
    // 119 has no text in either half, so the lookup must give an empty string in both languages
    // rather than fall back to the other one.
    QVERIFY(GetText(119).isEmpty());
    SetLanguage(1);
    QVERIFY(GetText(119).isEmpty());
}

void TestTextTable::offsetSwitchRestoresOffset() {
    SetLanguage(0);
    {
        // The switch changes the offset only for its scope; leaving the block must bring back the
        // offset that was set before it.
        LanguageOffsetSwitch english(kEnglish);
        QCOMPARE(GetText(Text::Error), QStringLiteral("Error"));
    }
    QCOMPARE(state().languageOffset, 0);
    QCOMPARE(GetText(Text::Error), QStringLiteral("Fehler"));

    SetLanguage(1);
    {
        LanguageOffsetSwitch german(0);
        QCOMPARE(GetText(Text::Error), QStringLiteral("Fehler"));
    }
    QCOMPARE(state().languageOffset, kEnglish);
    // The chosen language itself stays 1, because the switch touches only the offset.
    QCOMPARE(state().Sprache, 1);
}

// A German text without its English counterpart would leave an empty caption or message in the
// English user interface, so the table must be complete in both languages.
void TestTextTable::everyGermanTextHasAnEnglishText() {
    // Numbers whose English text is deliberately empty; none at present.
    const QSet<int> emptyInEnglish;
    QStringList incomplete;
    int germanTexts = 0;
    // Only numbers with a German text are counted and checked, so a gap in the German half is not
    // an error.
    for (int n = kFirstNumber; n <= kLastNumber; ++n) {
        if (TextByNumber(n).isEmpty())
            continue;
        ++germanTexts;
        if (TextByNumber(n + kEnglish).isEmpty() && !emptyInEnglish.contains(n))
            incomplete << QString::number(n);
    }
    // Guards against a vacuous pass: with the resource missing, every lookup is empty, nothing
    // counts as incomplete, and only this count shows the failure.
    QVERIFY2(germanTexts > 600, "the text table resource was not loaded");
    // The failure message lists the numbers whose English text is missing, separated by blanks.
    QVERIFY2(incomplete.isEmpty(), qPrintable(incomplete.join(QLatin1Char(' '))));
}

// The width of a placeholder is the width of the field that replaces it in a document, so the
// blanks inside each spelling are significant.
void TestTextTable::placeholderWidths_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("germanWidth");
    QTest::addColumn<int>("englishWidth");
    // Each width counts the brackets. For example, 1403 is "[    Betrag]", which is 1 + 4 + 6 + 1
    // = 12 characters, the same width exactWordings pins for both languages.
    const struct {
        int number, german, english;
    } rows[] = {
        {1609, 15, 15}, {1610, 12, 12}, {1612, 13, 15}, {1614, 14, 17}, {1615, 13, 10},
        {1616, 17, 12}, {1617, 12, 11}, {1618, 60, 60}, {1673, 50, 50}, {1674, 50, 50},
        {1675, 50, 50}, {1676, 50, 50}, {1620, 21, 23}, {1399, 12, 12}, {1356, 30, 30},
        {1404, 30, 30}, {1405, 30, 30}, {1680, 40, 40}, {1687, 11, 11}, {1678, 14, 15},
        {1685, 14, 14}, {1400, 11, 12}, {1683, 15, 15}, {1684, 11, 11}, {1401, 6, 6},
        {1402, 5, 5},   {1664, 5, 5},   {1412, 5, 5},   {1403, 12, 12}, {1425, 15, 15},
        {1619, 77, 73},
    };
    // Each row is named by its text number, so a failing row reports which entry is off.
    for (const auto& row : rows)
        QTest::newRow(QByteArray::number(row.number).constData())
            << row.number << row.german << row.english;
}

void TestTextTable::placeholderWidths() {
    QFETCH(int, number);
    QFETCH(int, germanWidth);
    QFETCH(int, englishWidth);
    const QString german = TextByNumber(number);
    const QString english = TextByNumber(number + kEnglish);
    // Both spellings must be bracketed, so the size compared below is that of the whole
    // placeholder.
    QVERIFY(german.startsWith(QLatin1Char('[')) && german.endsWith(QLatin1Char(']')));
    QVERIFY(english.startsWith(QLatin1Char('[')) && english.endsWith(QLatin1Char(']')));
    QCOMPARE(german.size(), germanWidth);
    QCOMPARE(english.size(), englishWidth);
    if (germanWidth == englishWidth)
        QCOMPARE(english.size(), german.size());
}

// The editor protects the list placeholders under numbers of their own; both numbers must spell
// the placeholder identically or protection would miss the field.
void TestTextTable::protectedSetSharesListPlaceholderWording_data() {
    QTest::addColumn<int>("protectedNumber");
    QTest::addColumn<int>("listNumber");
    // Each row pairs the protected number with the list placeholder it must match, for example
    // 1441 with 1399.
    QTest::newRow("item no.") << 1441 << 1399;
    QTest::newRow("description 1") << 1439 << 1356;
    QTest::newRow("item price") << 1429 << 1400;
    QTest::newRow("description 2") << 1437 << 1404;
    QTest::newRow("description 3") << 1435 << 1405;
    QTest::newRow("VAT rate") << 1433 << 1401;
    QTest::newRow("quantity") << 1431 << 1402;
    QTest::newRow("amount") << 1427 << 1403;
}

void TestTextTable::protectedSetSharesListPlaceholderWording() {
    QFETCH(int, protectedNumber);
    QFETCH(int, listNumber);
    QCOMPARE(TextByNumber(protectedNumber), TextByNumber(listNumber));
    // The English spellings are compared as well, at both numbers plus kEnglish.
    QCOMPARE(TextByNumber(protectedNumber + kEnglish), TextByNumber(listNumber + kEnglish));
}

void TestTextTable::exactWordings_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    // Each row pins a wording whose boundary blanks or escapes are easy to lose when the table is
    // edited.
    QTest::newRow("trailing blank of the version prefix")
        << 114 << QStringLiteral("Version ") << QStringLiteral("Version ");
    QTest::newRow("trailing blank before a path")
        << 117 << QStringLiteral("Auf das Datenverzeichnis kann nicht zugegriffen werden: ")
        << QStringLiteral("The data directory cannot be accessed: ");
    QTest::newRow("leading blank of the filter mark")
        << 1136 << QStringLiteral(" (gefiltert)") << QStringLiteral(" (filtered)");
    // In these literals each doubled backslash is one character, so the UNC prefix is two
    // backslashes and each path separator is one.
    QTest::newRow("escaped backslashes of a UNC path")
        << 1318
        << QStringLiteral(
               "Wichtig: Bei Netzwerken Pfad unbedingt im UNC-Format "
               "(\\\\Computer_Name\\Shared_Network_Drive\\Directory) eingeben!")
        << QStringLiteral(
               "Important: In the case of a network it is mandatory to enter the "
               "directory in the UNC-Format "
               "(\\\\Computer_Name\\Shared_Network_Drive\\Directory)!");
    QTest::newRow("single backslash among forbidden characters")
        << 2858
        << QStringLiteral(
               "Die Bezeichnung wird als Dateiname verwendet werden und darf keines "
               "enthalten der Zeichen \\ / : * ? < > | '")
        << QStringLiteral(
               "The description will be used as a filename and must not contain any "
               "of the characters \\ / : * ? < > | '");
    QTest::newRow("English repeating the German")
        << 76 << QStringLiteral("Ende vor Beginn") << QStringLiteral("Ende vor Beginn");
    QTest::newRow("inner blanks of a placeholder")
        << 1403 << QStringLiteral("[    Betrag]") << QStringLiteral("[    Amount]");
    QTest::newRow("access key mark")
        << 91 << QStringLiteral("&Uebernehmen") << QStringLiteral("&Select");
}

void TestTextTable::exactWordings() {
    QFETCH(int, number);
    QFETCH(QString, german);
    QFETCH(QString, english);
    // GetText follows the language set here, so the same number yields the German wording first
    // and the English one after switching.
    SetLanguage(0);
    QCOMPARE(GetText(number), german);
    SetLanguage(1);
    QCOMPARE(GetText(number), english);
}

QTEST_GUILESS_MAIN(TestTextTable)
#include "tst_texttable.moc"
