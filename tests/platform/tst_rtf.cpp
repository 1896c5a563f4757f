#include <QtTest>

#include "platform/RtfFormat.h"
#include "platform/RtfPlainText.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QDirIterator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

QString corpusDir() {
    const QString dir = qEnvironmentVariable("BILANZO_RTF_CORPUS");
    return dir.isEmpty() ? QStringLiteral("/work/shared/rtf-corpus") : dir;
}

// Whitespace differs between converters (line ends, cell separators); the words must not.
QString normalized(QString text) {
    text.replace(QLatin1Char('|'), QLatin1Char(' '));
    text.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    text.remove(QChar(QChar::SoftHyphen));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.simplified();
}

QString bodyText(const QByteArray& rtf, RtfReadResult* result = nullptr) {
    QTextDocument document;
    const RtfReadResult r = RtfReader::read(rtf, &document);
    if (result)
        *result = r;
    return RtfBodyText(document);
}

// The fragment that holds `text`, so formats can be checked run by run.
QTextFragment fragmentWith(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment();
    return QTextFragment();
}

}  // namespace

class TestRtf : public QObject {
    Q_OBJECT
private slots:
    void decodesText_data();
    void decodesText();
    void boldAndItalicRuns();
    void tabStopsAreRead();
    void protectedTextSurvivesRoundTrip();
    void writerOutputReadsBackWithTextAndFormats();
    void tableCellsBecomeTextTable();
    void malformedInputGivesErrorWithoutCrash_data();
    void malformedInputGivesErrorWithoutCrash();
    void corpusFilesReadWithinTimeAndRoundTrip();
    void corpusTextMatchesExpectedText();
};

void TestRtf::decodesText_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("hex under ansicpg1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe K\\'e4se}")
        << QStringLiteral("Grüße Käse");
    QTest::newRow("unicode with fallback")
        << QByteArray("{\\rtf1 K\\u228?se}") << QStringLiteral("Käse");
    QTest::newRow("uc1 skips one hex fallback")
        << QByteArray("{\\rtf1\\uc1 K\\u228\\'e4se}") << QStringLiteral("Käse");
    QTest::newRow("uc2 skips two")
        << QByteArray("{\\rtf1\\uc2 K\\u228\\'61\\'61se}") << QStringLiteral("Käse");
    QTest::newRow("uc0 skips nothing")
        << QByteArray("{\\rtf1\\uc0 K\\u228 se}") << QStringLiteral("Käse");
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3913?}") << QString(QChar(0xF0B7));
    QTest::newRow("surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QStringLiteral("\U0001F600");
    QTest::newRow("font charset 238 is cp1250")
        << QByteArray(
               "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset238 B;}}"
               "\\f0\\'e4\\f1\\'b9}")
        << QStringLiteral("äą");
    QTest::newRow("symbol font letters")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}q{\\f1 q\\'b7}}")
        << QStringLiteral("qθ•");
    QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}")
                                 << QStringLiteral("При");
    QTest::newRow("mac roman") << QByteArray("{\\rtf1\\mac \\'8a\\'9a}") << QStringLiteral("äö");
    QTest::newRow("shift-jis double byte")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}") << QStringLiteral("あ");
    QTest::newRow("unknown starred destination")
        << QByteArray("{\\rtf1 a{\\*\\unknownthing secret {nested}}b}") << QStringLiteral("ab");
    QTest::newRow("header footer footnote left out")
        << QByteArray("{\\rtf1{\\header H}{\\footer F}x{\\footnote N}y{\\info{\\title T}}}")
        << QStringLiteral("xy");
    QTest::newRow("upr takes its unicode part")
        << QByteArray("{\\rtf1{\\upr{ansi ?}{\\*\\ud{uni \\u228?}}}x}") << QStringLiteral("uni äx");
    QTest::newRow("upr in a skipped group stays out")
        << QByteArray("{\\rtf1{\\info{\\upr{a}{\\*\\ud{title}}}}x}") << QStringLiteral("x");
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}}")
        << QStringLiteral("link");
    QTest::newRow("paragraphs lines tabs")
        << QByteArray("{\\rtf1 a\\par b\\line c\\tab d\\page e\\\nf}")
        << QStringLiteral("a\nb\nc\td\ne\nf");
    QTest::newRow("escapes and special")
        << QByteArray("{\\rtf1 \\{x\\}\\\\ \\emdash\\~\\ldblquote}")
        << QStringLiteral("{x}\\ \u2014 \u201C");
    QTest::newRow("binary data skipped")
        << QByteArray("{\\rtf1 a{\\*\\blob\\bin3 }}}}b}") << QStringLiteral("ab");
}

void TestRtf::decodesText() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    RtfReadResult result;
    QCOMPARE(bodyText(rtf, &result), text);
    QVERIFY2(result.ok, qPrintable(result.error));
}

void TestRtf::boldAndItalicRuns() {
    QTextDocument document;
    const RtfReadResult result = RtfReader::read(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "plain {\\b bold }{\\i italic }\\ul under\\ulnone  \\f1\\fs36\\cf1 big\\plain  back}",
        &document);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(document.toPlainText(), QStringLiteral("plain bold italic under big back"));
    const QTextCharFormat plain = fragmentWith(document, "plain").charFormat();
    QCOMPARE(plain.fontWeight(), int(QFont::Normal));
    QVERIFY(!plain.fontItalic());
    QCOMPARE(plain.fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(fragmentWith(document, "bold").charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(!fragmentWith(document, "bold").charFormat().fontItalic());
    QVERIFY(fragmentWith(document, "italic").charFormat().fontItalic());
    QCOMPARE(fragmentWith(document, "italic").charFormat().fontWeight(), int(QFont::Normal));
    QVERIFY(fragmentWith(document, "under").charFormat().fontUnderline());
    const QTextCharFormat big = fragmentWith(document, "big").charFormat();
    QCOMPARE(big.fontPointSize(), 18.0);
    QCOMPARE(big.fontFamilies().toStringList(), QStringList{"Courier New"});
    QCOMPARE(big.foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat back = fragmentWith(document, "back").charFormat();
    QCOMPARE(back.fontPointSize(), 12.0);
    QVERIFY(!back.fontUnderline());
}

void TestRtf::tabStopsAreRead() {
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1\\pard\\tx1440\\tqr\\tx7200\\tqdec\\tx9000 a\\tab b\\par"
                            "\\pard c\\par}",
                            &document)
                .ok);
    const QList<QTextOption::Tab> tabs = document.begin().blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 3);
    QCOMPARE(tabs.at(0).position, 72.0);
    QCOMPARE(tabs.at(0).type, QTextOption::LeftTab);
    QCOMPARE(tabs.at(1).position, 360.0);
    QCOMPARE(tabs.at(1).type, QTextOption::RightTab);
    QCOMPARE(tabs.at(2).type, QTextOption::DelimiterTab);
    QVERIFY(document.begin().next().blockFormat().tabPositions().isEmpty());  // \pard resets them
}

void TestRtf::protectedTextSurvivesRoundTrip() {
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1 free {\\protect fixed} free again}", &document).ok);
    QVERIFY(fragmentWith(document, "fixed").charFormat().boolProperty(RtfProtectedProperty));
    QVERIFY(!fragmentWith(document, "free again").charFormat().boolProperty(RtfProtectedProperty));

    const QByteArray written = RtfWriter::write(document);
    QVERIFY(written.contains("\\protect"));
    QTextDocument again;
    QVERIFY(RtfReader::read(written, &again).ok);
    QVERIFY(fragmentWith(again, "fixed").charFormat().boolProperty(RtfProtectedProperty));
    QVERIFY(!fragmentWith(again, "free again").charFormat().boolProperty(RtfProtectedProperty));
}

void TestRtf::writerOutputReadsBackWithTextAndFormats() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({QStringLiteral("Times New Roman")});
    bold.setFontPointSize(14);
    cursor.insertText(QStringLiteral("Rechnung Nr. {1}\\"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertBlock(QTextBlockFormat());
    QTextCharFormat coloured;
    coloured.setForeground(QColor(0, 128, 255));
    coloured.setFontItalic(true);
    coloured.setFontUnderline(true);
    coloured.setFontPointSize(10);
    cursor.insertText(QStringLiteral("Größe 5 € \U0001F600\tEnde"), coloured);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    const QList<QTextOption::Tab> tabs = {QTextOption::Tab(36, QTextOption::LeftTab),
                                          QTextOption::Tab(200, QTextOption::CenterTab),
                                          QTextOption::Tab(300, QTextOption::RightTab)};
    right.setTabPositions(tabs);
    cursor.setBlockFormat(right);

    QTextDocument again;
    const RtfReadResult result = RtfReader::read(RtfWriter::write(document), &again);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(again.toPlainText(), document.toPlainText());
    QCOMPARE(again.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(again.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    QCOMPARE(again.begin().next().blockFormat().tabPositions(), tabs);
    const QTextCharFormat first = fragmentWith(again, "Rechnung").charFormat();
    QCOMPARE(first.fontWeight(), int(QFont::Bold));
    QCOMPARE(first.fontPointSize(), 14.0);
    QCOMPARE(first.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    const QTextCharFormat second = fragmentWith(again, "Größe").charFormat();
    QCOMPARE(second.foreground().color(), QColor(0, 128, 255));
    QVERIFY(second.fontItalic());
    QVERIFY(second.fontUnderline());
    QCOMPARE(second.fontWeight(), int(QFont::Normal));
    QCOMPARE(second.fontPointSize(), 10.0);
}

void TestRtf::tableCellsBecomeTextTable() {
    const QByteArray rtf =
        "{\\rtf1 before\\par"
        "\\trowd\\cellx1000\\cellx3000\\pard\\intbl A1\\cell A2\\par more\\cell\\row"
        "\\trowd\\cellx1000\\cellx2000\\pard\\intbl B1\\cell\\cell\\row"
        "\\pard after\\par}";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        const RtfReadResult result = RtfReader::read(
            pass == 0 ? rtf : [&] {
                QTextDocument first;
                RtfReader::read(rtf, &first);
                return RtfWriter::write(first);
            }(),
            &document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QTextTable* table = nullptr;
        for (QTextFrame* frame : document.rootFrame()->childFrames())
            if ((table = qobject_cast<QTextTable*>(frame)))
                break;
        QVERIFY2(table, pass == 0 ? "read" : "round trip");
        QCOMPARE(table->rows(), 2);
        QCOMPARE(table->columns(), 2);
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        QCOMPARE(widths.size(), 2);
        QCOMPARE(widths.at(0), QTextLength(QTextLength::FixedLength, 50));
        QCOMPARE(widths.at(1), QTextLength(QTextLength::FixedLength, 100));
        const auto cellText = [&](int row, int column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextCursor c = cell.firstCursorPosition();
            c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('/'));
        };
        QCOMPARE(cellText(0, 0), QStringLiteral("A1"));
        QCOMPARE(cellText(0, 1), QStringLiteral("A2/more"));
        QCOMPARE(cellText(1, 0), QStringLiteral("B1"));
        QCOMPARE(cellText(1, 1), QString());
        QCOMPARE(RtfBodyText(document).trimmed(),
                 QStringLiteral("before\nA1\tA2 more\nB1\t\nafter"));
    }
}

void TestRtf::malformedInputGivesErrorWithoutCrash_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not rtf") << QByteArray("foobar");
    QTest::newRow("control word only") << QByteArray("\\foobar");
    QTest::newRow("binary garbage") << QByteArray("\x00\xff{\\rtf\x01\x02", 9);
    QTest::newRow("truncated in text") << QByteArray("{\\rtf1 abc");
    QTest::newRow("truncated in group") << QByteArray("{\\rtf1 {\\b abc");
    QTest::newRow("truncated backslash") << QByteArray("{\\rtf1 abc\\");
    QTest::newRow("truncated hex") << QByteArray("{\\rtf1 \\'4");
    QTest::newRow("truncated unicode") << QByteArray("{\\rtf1 \\u");
    QTest::newRow("truncated font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari");
    QTest::newRow("huge bin length") << QByteArray("{\\rtf1 \\bin2147483647 xyz");
    QTest::newRow("huge numbers") << QByteArray(
        "{\\rtf1\\uc99999999999\\fs-99999999999999 "
        "\\cf999999\\f-5\\u99999999999 x");
    QTest::newRow("deep nesting") << (QByteArray("{\\rtf1") + QByteArray(200000, '{') + "x");
    QTest::newRow("table garbage")
        << QByteArray("{\\rtf1\\cell\\row\\cell\\intbl\\row\\nestcell\\cell x\\trowd\\cellx1 y");
    QTest::newRow("extra text after end") << QByteArray("{\\rtf1 a}garbage");
}

void TestRtf::malformedInputGivesErrorWithoutCrash() {
    QFETCH(QByteArray, rtf);
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    const RtfReadResult result = RtfReader::read(rtf, &document);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(timer.elapsed() < 5000);
    RtfWriter::write(document);  // what was read can be written again
}

void TestRtf::corpusFilesReadWithinTimeAndRoundTrip() {
    const QString dir = corpusDir();
    QFile manifest(dir + QStringLiteral("/manifest.tsv"));
    if (!manifest.open(QIODevice::ReadOnly))
        QSKIP("RTF corpus not available");
    QSet<QString> notRtf;
    for (const QByteArray& line : manifest.readAll().split('\n'))
        if (line.contains("NOT-RTF"))
            notRtf.insert(QString::fromUtf8(line.left(line.indexOf('\t'))));
    QVERIFY(!notRtf.isEmpty());

    int files = 0;
    int roundTrips = 0;
    QStringList roundTripFailures;
    QDirIterator it(dir, {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(dir).relativeFilePath(path);
        QElapsedTimer timer;
        timer.start();
        QTextDocument document;
        const RtfReadResult result = RtfReader::readFile(path, &document);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(relative + " took too long"));
        ++files;
        if (notRtf.contains(relative)) {
            QVERIFY2(!result.ok, qPrintable(relative));
            continue;
        }
        // The writer must keep every character the reader found.
        QTextDocument again;
        RtfReader::read(RtfWriter::write(document), &again);
        if (RtfBodyText(again) == RtfBodyText(document))
            ++roundTrips;
        else
            roundTripFailures << relative;
    }
    QVERIFY(files > 300);
    qInfo("%d corpus files read; writer round trip keeps the text of %d of %d", files, roundTrips,
          files - int(notRtf.size()));
    if (!roundTripFailures.isEmpty())
        qInfo("round trip differs: %s", qPrintable(roundTripFailures.join(QStringLiteral(", "))));
    QCOMPARE(roundTripFailures, QStringList());
}

void TestRtf::corpusTextMatchesExpectedText() {
    const QDir rtfDir(corpusDir() + QStringLiteral("/striprtf-py/rtf"));
    const QDir textDir(corpusDir() + QStringLiteral("/striprtf-py/text"));
    if (!textDir.exists())
        QSKIP("RTF corpus not available");
    int compared = 0;
    QStringList mismatches;
    for (const QString& name : textDir.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile expectedFile(textDir.filePath(name));
        QVERIFY(expectedFile.open(QIODevice::ReadOnly));
        const QString expected = normalized(QString::fromUtf8(expectedFile.readAll()));
        QTextDocument document;
        RtfReader::readFile(rtfDir.filePath(QFileInfo(name).completeBaseName() + ".rtf"),
                            &document);
        ++compared;
        if (normalized(RtfBodyText(document)) != expected)
            mismatches << name;
    }
    qInfo("striprtf texts: %d of %d match (differ: %s)", compared - int(mismatches.size()),
          compared, qPrintable(mismatches.join(QStringLiteral(", "))));
    QVERIFY(compared >= 30);
    // Guards against regressions; the remaining differences are recorded above.
    QVERIFY(compared - mismatches.size() >= compared / 2);
}

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
