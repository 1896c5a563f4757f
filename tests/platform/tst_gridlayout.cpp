/*
 * Tests the grid layout file: WriteGridLayout and ReadGridLayout, and ReconcileGridLayout. A write
 * must read back the same columns in the same order, and a second write must replace the first. A
 * layout the file could not hold must be refused without leaving a file. A malformed file must
 * give no layout and an error text, while Windows line ends and a byte order mark are accepted.
 * All files go into one temporary folder per test object; writeBytes puts raw bytes there for the
 * reader tests.
 */
#include <QtTest>

#include "platform/GridLayoutFile.h"

// Needed so that GridLayout can be a column type of reconcile_data.
Q_DECLARE_METATYPE(GridLayout)

class TestGridLayout : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsOrderWidthsVisibilityAndNames();
    void writeRefusesLayoutsItCouldNotReadBack();
    void malformedFilesAreRejected_data();
    void malformedFilesAreRejected();
    void windowsLineEndsAndByteOrderMarkAreAccepted();
    void reconcile_data();
    void reconcile();

private:
    // Lives as long as the test object, so every test writes into the same folder, and equal file
    // names overwrite each other.
    QTemporaryDir dir_;
    QString writeBytes(const QByteArray& bytes);
};

// Returns the path of test.grd holding exactly `bytes`, or an empty string if the file cannot be
// opened. Truncate makes a short content replace a longer earlier one completely.
QString TestGridLayout::writeBytes(const QByteArray& bytes) {
    const QString path = dir_.filePath(QStringLiteral("test.grd"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(bytes);
    return path;
}

void TestGridLayout::roundTripKeepsOrderWidthsVisibilityAndNames() {
    // Each column is {field, width, visible}. The names exercise umlauts, ß and Ω through the
    // file's encoding, and the widths include the extremes 0 and 4000.
    const GridLayout layout{{{QStringLiteral("Rabattgewähren"), 50, true},
                             {QStringLiteral("ABC-Kunde"), 0, false},
                             {QStringLiteral("KundenNr"), 123, true},
                             {QStringLiteral("Straße Ω"), 4000, false}}};
    const QString path = dir_.filePath(QStringLiteral("Kunden.grd"));
    QString error;
    QVERIFY2(WriteGridLayout(path, layout, &error), qPrintable(error));
    const std::optional<GridLayout> read = ReadGridLayout(path, &error);
    QVERIFY2(read.has_value(), qPrintable(error));
    QCOMPARE(*read, layout);

    // A second save replaces the first completely.
    const GridLayout shorter{{{QStringLiteral("Name"), 80, true}}};
    // Reading back only the one column proves that the second write did not keep lines of the
    // first.
    QVERIFY(WriteGridLayout(path, shorter, &error));
    QCOMPARE(ReadGridLayout(path, &error), std::optional<GridLayout>(shorter));
}

void TestGridLayout::writeRefusesLayoutsItCouldNotReadBack() {
    const QString path = dir_.filePath(QStringLiteral("refused.grd"));
    // Each layout is one the reader would reject: an empty name, a tab or line break inside a name
    // (these separate the file's values and lines), a negative width, or two names that differ
    // only in case.
    const QList<GridLayout> bad{
        {{{QString(), 50, true}}},
        {{{QStringLiteral("A\tB"), 50, true}}},
        {{{QStringLiteral("A\nB"), 50, true}}},
        {{{QStringLiteral("Name"), -1, true}}},
        {{{QStringLiteral("Name"), 50, true}, {QStringLiteral("NAME"), 60, true}}},
    };
    for (const GridLayout& layout : bad) {
        QString error;
        QVERIFY(!WriteGridLayout(path, layout, &error));
        QVERIFY(!error.isEmpty());
        // A refused write creates no file at all.
        QVERIFY(!QFile::exists(path));
    }
}

void TestGridLayout::malformedFilesAreRejected_data() {
    QTest::addColumn<QByteArray>("content");
    // A valid file, as these rows show, starts with a header of a format word and version 1, then
    // has one line per column: name, width and 0 or 1 for visibility, separated by tabs.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("only line breaks") << QByteArray("\n\n");
    QTest::newRow("wrong header") << QByteArray("SomethingElse\t1\nName\t80\t1\n");
    QTest::newRow("newer version") << QByteArray("BilanzoGridLayout\t2\nName\t80\t1\n");
    QTest::newRow("bad width") << QByteArray("BilanzoGridLayout\t1\nName\tbreit\t1\n");
    // Widths must be plain digits: a leading blank, a minus sign or a value beyond int range is
    // rejected.
    QTest::newRow("width with blank") << QByteArray("BilanzoGridLayout\t1\nName\t 80\t1\n");
    QTest::newRow("width too large") << QByteArray("BilanzoGridLayout\t1\nName\t99999999999\t1\n");
    QTest::newRow("negative width") << QByteArray("BilanzoGridLayout\t1\nName\t-80\t1\n");
    QTest::newRow("bad visibility") << QByteArray("BilanzoGridLayout\t1\nName\t80\tyes\n");
    // Duplicates are found regardless of case: Name and name clash.
    QTest::newRow("duplicate field")
        << QByteArray("BilanzoGridLayout\t1\nName\t80\t1\nname\t90\t0\n");
    QTest::newRow("missing column") << QByteArray("BilanzoGridLayout\t1\nName\t80\n");
    QTest::newRow("extra column") << QByteArray("BilanzoGridLayout\t1\nName\t80\t1\t5\n");
    QTest::newRow("empty field name") << QByteArray("BilanzoGridLayout\t1\n\t80\t1\n");
    // An empty line between columns is rejected, although a trailing one is accepted (see the
    // Windows test).
    QTest::newRow("empty line inside") << QByteArray("BilanzoGridLayout\t1\n\nName\t80\t1\n");
    // The ä is a single Latin-1 byte here, which is not valid UTF-8.
    QTest::newRow("not UTF-8") << QByteArray("BilanzoGridLayout\t1\nRabattgew\xe4hren\t50\t1\n");
}

void TestGridLayout::malformedFilesAreRejected() {
    QFETCH(QByteArray, content);
    const QString path = writeBytes(content);
    QVERIFY(!path.isEmpty());
    QString error;
    QVERIFY(!ReadGridLayout(path, &error).has_value());
    QVERIFY(!error.isEmpty());
}

void TestGridLayout::windowsLineEndsAndByteOrderMarkAreAccepted() {
    // The file starts with the UTF-8 byte order mark, uses CRLF line ends and ends with an empty
    // line; the ä is in UTF-8.
    const QString path = writeBytes(
        "\xef\xbb\xbf"
        "BilanzoGridLayout\t1\r\nRabattgew\xc3\xa4hren\t50\t0\r\nName\t140\t1\r\n\r\n");
    QString error;
    const std::optional<GridLayout> read = ReadGridLayout(path, &error);
    QVERIFY2(read.has_value(), qPrintable(error));
    const GridLayout expected{
        {{QStringLiteral("Rabattgewähren"), 50, false}, {QStringLiteral("Name"), 140, true}}};
    QCOMPARE(*read, expected);

    // A missing file is treated like a malformed one: no layout, and an error text.
    QVERIFY(!ReadGridLayout(dir_.filePath(QStringLiteral("missing.grd")), &error).has_value());
    QVERIFY(!error.isEmpty());
}

void TestGridLayout::reconcile_data() {
    QTest::addColumn<GridLayout>("saved");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<GridLayout>("expected");
    // Every row is reconciled against the defaults KundenNr 70, Name 140 and Memo 200 hidden.
    QTest::newRow("saved order, widths and visibility win")
        << GridLayout{{{"Name", 90, false}, {"KundenNr", 40, true}}}
        << QStringList{"KundenNr", "Name"}
        << GridLayout{{{"Name", 90, false}, {"KundenNr", 40, true}}};
    // Saved columns come first, in saved order; fields the file lacks follow in the grid's field
    // order.
    QTest::newRow("fields the file lacks are appended with their defaults")
        << GridLayout{{{"Name", 90, true}}} << QStringList{"KundenNr", "Name", "Memo", "Neu"}
        << GridLayout{{{"Name", 90, true},
                       {"KundenNr", 70, true},
                       {"Memo", 200, false},
                       {"Neu", kDefaultGridColumnWidth, true}}};
    QTest::newRow("fields the grid no longer has are dropped")
        << GridLayout{{{"Alt", 50, true}, {"Name", 90, true}, {"KundenNr", 40, false}}}
        << QStringList{"KundenNr", "Name"}
        << GridLayout{{{"Name", 90, true}, {"KundenNr", 40, false}}};
    // Saved names are matched to the grid's fields regardless of case, and the result uses the
    // grid's spelling.
    QTest::newRow("letter case of the grid's field wins")
        << GridLayout{{{"kundennr", 40, true}}} << QStringList{"KundenNr"}
        << GridLayout{{{"KundenNr", 40, true}}};
    QTest::newRow("empty saved layout gives the defaults in field order")
        << GridLayout{} << QStringList{"Memo", "KundenNr"}
        << GridLayout{{{"Memo", 200, false}, {"KundenNr", 70, true}}};
}

void TestGridLayout::reconcile() {
    QFETCH(GridLayout, saved);
    QFETCH(QStringList, fields);
    QFETCH(GridLayout, expected);
    // The defaults give width and visibility for the fields they know; a field they lack gets
    // kDefaultGridColumnWidth and is visible, as the "Neu" row expects.
    const GridLayout defaults{{{"KundenNr", 70, true}, {"Name", 140, true}, {"Memo", 200, false}}};
    QCOMPARE(ReconcileGridLayout(saved, fields, defaults), expected);
}

QTEST_GUILESS_MAIN(TestGridLayout)
#include "tst_gridlayout.moc"
