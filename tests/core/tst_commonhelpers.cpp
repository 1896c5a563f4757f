/*
 * Exercises the shared helpers for dates, numbers, menu captions, file names, directories and file
 * copies with Qt Test data-driven slots. Each _data slot builds named rows, and the slot of the
 * same name fetches them by column name, so the two must change together. Tests that read the
 * process-wide locale or touch the file system first create a TestEnvironment, then set
 * state().locale or write below its root, data or start directory while it lives. Code that asks
 * the user is answered by ScriptedDialogs, whose recorded messages the test inspects after the
 * call.
 */
#include <QtTest>

#include "core/CommonHelpers.h"
#include "core/FileNames.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/ui/DirectoryCreation.h"
#include "store/DataLocations.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

namespace {

// Builds a LocaleSnapshot from four strings; the defaults give a point decimal and an apostrophe
// for grouping, so date rows need only order and separator.
LocaleSnapshot snapshot(const QString& order, const QString& dateSeparator,
                        const QString& decimal = ".", const QString& thousands = "'") {
    LocaleSnapshot locale;
    locale.dateOrder = order;
    locale.dateSeparator = dateSeparator;
    locale.decimalSeparator = decimal;
    locale.thousandsSeparator = thousands;
    return locale;
}

// QVERIFY2 returns from this helper only; a failed write is recorded with the path as message, and
// the calling test carries on.
void writeFile(const QString& path, const QByteArray& content) {
    QVERIFY2(WriteTestFile(path, content), qPrintable(path));
}

// Answers like ScriptedDialogs and removes an obstacle the first time it is asked, as a
// user would before pressing Retry.
class RepairingDialogs : public ScriptedDialogs {
public:
    // Path to delete at the next question; empty means nothing is removed. std::exchange clears it
    // while handing over the old value, so only the first question repairs anything and later ones
    // behave like plain ScriptedDialogs.
    QString obstacle;
    MsgResult message(const MessageRequest& request) override {
        if (!obstacle.isEmpty())
            QFile::remove(std::exchange(obstacle, QString()));
        return ScriptedDialogs::message(request);
    }
};

}  // namespace

// Qt Test runs initTestCase first, then each slot in declaration order, feeding every slot the
// rows of its _data partner.
class TestCommonHelpers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void todayText_data();
    void todayText();
    void dateForQuery_data();
    void dateForQuery();
    void toNumber_data();
    void toNumber();
    void stripAmpersands();
    void checkFileNameText_data();
    void checkFileNameText();
    void fileNameProposal_data();
    void fileNameProposal();
    void fileNames_data();
    void fileNames();
    void createDirectoryPathCreatesAllLevels();
    void createDirectoryWithRetry_data();
    void createDirectoryWithRetry();
    void fileExistsIgnoresCaseOfFileName();
    void copyIfMissing();
};

void TestCommonHelpers::initTestCase() {
    // The text table is a resource of a static library; nothing in this test references it,
    // so the linker would drop it without an explicit initialisation.
    Q_INIT_RESOURCE(texts);
    // Proves the table really loaded; checkFileNameText and fileNames compare against texts from
    // the same table.
    QVERIFY(GetText(Text::DescriptionUsedFilenameMustNot).startsWith("Die Bezeichnung"));
}

// Every row expects a two-digit day and month and a four-digit year, joined by the given separator
// in the given order.
void TestCommonHelpers::todayText_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("DMY")                  << "DMY" << "." << QDate(2005, 3, 5)   << "05.03.2005";
    QTest::newRow("MDY")                  << "MDY" << "/" << QDate(2005, 3, 5)   << "03/05/2005";
    QTest::newRow("YMD")                  << "YMD" << "-" << QDate(2005, 3, 5)   << "2005-03-05";
    QTest::newRow("two-digit parts stay") << "DMY" << "." << QDate(1999, 12, 31) << "31.12.1999";
    // clang-format on
}

void TestCommonHelpers::todayText() {
    QFETCH(QString, order);
    QFETCH(QString, separator);
    QFETCH(QDate, date);
    // TodayText takes the date and the locale as arguments, so no TestEnvironment is needed here.
    QTEST(TodayText(date, snapshot(order, separator)), "expected");
}

// The output is always month/day/year joined by slashes, whatever the input order. Each part keeps
// its typed form, as the zeros row shows. A missing part stays empty, so two typed parts end in a
// slash, and an unknown order gives only the two slashes.
void TestCommonHelpers::dateForQuery_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("DMY")            << "5.3.2005"   << "DMY" << "." << "3/5/2005";
    QTest::newRow("DMY zeros kept") << "05.03.2005" << "DMY" << "." << "03/05/2005";
    QTest::newRow("MDY")            << "3/5/2005"   << "MDY" << "/" << "3/5/2005";
    QTest::newRow("YMD")            << "2005-3-5"   << "YMD" << "-" << "3/5/2005";
    QTest::newRow("missing year")   << "5.3"        << "DMY" << "." << "3/5/";
    QTest::newRow("unknown order")  << "5.3.2005"   << ""    << "." << "//";
    // clang-format on
}

void TestCommonHelpers::dateForQuery() {
    QFETCH(QString, text);
    QFETCH(QString, order);
    QFETCH(QString, separator);
    TestEnvironment env;
    // DateForQuery takes no locale and reads state().locale, so the row's locale must be set
    // inside the TestEnvironment before the call.
    state().locale = snapshot(order, separator);
    QTEST(DateForQuery(text), "expected");
}

// error marks rows where the strict locale parse fails and a fallback reads the leading number:
// "12abc" gives 12, "12'34.5" gives 12 because the grouping is misplaced, and "1,5kg" gives 1
// because the fallback stops at the comma. The last rows show that a typed apostrophe matches a
// U+2019 separator and a typed blank matches U+202F.
void TestCommonHelpers::toNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("error");
    // clang-format off
    QTest::newRow("leading number")                       << "12abc"    << "." << "'"                    << 12.0   << true;
    QTest::newRow("empty")                                << ""         << "." << "'"                    << 0.0    << true;
    QTest::newRow("no number at all")                     << "abc"      << "." << "'"                    << 0.0    << true;
    QTest::newRow("Swiss grouping")                       << "1'234.50" << "." << "'"                    << 1234.5 << false;
    QTest::newRow("German grouping")                      << "1.234,5"  << "," << "."                    << 1234.5 << false;
    QTest::newRow("negative")                             << "-3.5"     << "." << "'"                    << -3.5   << false;
    QTest::newRow("blanks around")                        << " 42 "     << "." << "'"                    << 42.0   << false;
    QTest::newRow("point under German rules falls back")  << "-3.5"     << "," << "."                    << -3.5   << true;
    QTest::newRow("misplaced grouping falls back")        << "12'34.5"  << "." << "'"                    << 12.0   << true;
    QTest::newRow("typed apostrophe for typographic one") << "1'234.50" << "." << QString(QChar(0x2019)) << 1234.5 << false;
    QTest::newRow("typed blank for no-break space")       << "1 234,5"  << "," << QString(QChar(0x202f)) << 1234.5 << false;
    QTest::newRow("fallback reads a plus sign")           << "+3kg"     << "." << "'"                    << 3.0    << true;
    QTest::newRow("fallback stops at a comma")            << "1,5kg"    << "." << "'"                    << 1.0    << true;
    // clang-format on
}

void TestCommonHelpers::toNumber() {
    QFETCH(QString, text);
    QFETCH(QString, decimal);
    QFETCH(QString, thousands);
    QFETCH(bool, error);
    TestEnvironment env;
    state().locale = snapshot("DMY", ".", decimal, thousands);
    // The flag starts at the opposite of the expected value, so the comparison after the call
    // proves ToNumber wrote it rather than leaving it as it was.
    bool marked = !error;
    QTEST(ToNumber(text, &marked), "expected");
    QCOMPARE(marked, error);
}

void TestCommonHelpers::stripAmpersands() {
    QCOMPARE(StripAmpersands("&Hilfstabellen verwalten"), QString("Hilfstabellen verwalten"));
    // Every ampersand is dropped, not only the first.
    QCOMPARE(StripAmpersands("D&aten&import"), QString("Datenimport"));
}

// Blank, umlaut and dot pass. Each listed character, the apostrophe included, gets its own row
// named after it and must be refused.
void TestCommonHelpers::checkFileNameText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fine");
    QTest::newRow("slash") << "Brief/Offerte" << false;
    QTest::newRow("blank") << "Brief Offerte" << true;
    QTest::newRow("umlaut and dot") << "Bestätigung 2.0" << true;
    for (const char* c : {"\\", ":", "*", "?", "'", "<", ">", "|", "\""})
        QTest::newRow(c) << QString("Brief%1Offerte").arg(c) << false;
}

// A print dialog proposes the title as its file: one file, its dates whole.
void TestCommonHelpers::fileNameProposal_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("German dates")           << "Muster AG - Verkäufe 01.01.2026 - 31.12.2026" << "Muster AG - Verkäufe 01-01-2026 - 31-12-2026";
    QTest::newRow("English dates")          << "Sales 01/01/2026 - 12/31/2026"                << "Sales 01-01-2026 - 12-31-2026";
    QTest::newRow("separators, line break") << "A\\B: C\nD"                                   << "A-B- C D";
    QTest::newRow("tab")                    << "A\tB"                                         << "A B";
    // clang-format on
}

void TestCommonHelpers::fileNameProposal() {
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(FileNameProposal(title), name);
}

void TestCommonHelpers::checkFileNameText() {
    QFETCH(QString, text);
    QFETCH(bool, fine);
    TestEnvironment env;
    ScriptedDialogs dialogs;
    // FileNameTextRefusal only builds the message; the empty dialog record confirms nothing was
    // shown. An empty refusal means the text is accepted.
    const UserMessage refusal = FileNameTextRefusal(text);
    QVERIFY(dialogs.messages().isEmpty());  // the caller shows it
    QCOMPARE(refusal.isEmpty(), fine);
    if (fine)
        return;
    // The expected text is the table's description followed by a blank and a double quote.
    QCOMPARE(refusal.text, GetText(Text::DescriptionUsedFilenameMustNot) + " \"");
    QCOMPARE(refusal.title, GetText(Text::Error));
    QCOMPARE(refusal.icon, MsgIcon::Exclamation);
}

// Faults travel as int, which a QTest column accepts without a metatype declaration for
// FileNameFault.
void TestCommonHelpers::fileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fault");
    const int none = int(FileNameFault::None);
    const int separator = int(FileNameFault::Separator);
    const int control = int(FileNameFault::ControlCharacter);
    const int dot = int(FileNameFault::LeadingDot);
    const int blank = int(FileNameFault::OuterBlank);
    const int tooLong = int(FileNameFault::TooLong);
    QTest::newRow("umlauts") << "Bestätigung Müller" << none;
    QTest::newRow("dots and apostrophe inside") << "Meier's Offerte 1..2" << none;
    // Exactly MaxFileNameLength characters are accepted; the "too long" row adds one and is
    // refused.
    QTest::newRow("longest") << QString(MaxFileNameLength, 'x') << none;
    // The name starts with a dot and contains a slash; Separator is expected, so the separator
    // check is reported before the leading-dot check.
    QTest::newRow("parent folder") << "../outside" << separator;
    QTest::newRow("slash") << "a/b" << separator;
    QTest::newRow("backslash") << "a\\b" << separator;
    QTest::newRow("tab") << "tab\there" << control;
    QTest::newRow("line break") << "line\nbreak" << control;
    QTest::newRow("carriage return") << "cr\rreturn" << control;
    // Unicode line separator, NUL and a lone high surrogate all count as control characters, not
    // only ASCII controls.
    QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b" << control;
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << control;
    QTest::newRow("lone surrogate") << QString("a") + QChar(0xd800) + "b" << control;
    QTest::newRow("dot") << "." << dot;
    QTest::newRow("two dots") << ".." << dot;
    QTest::newRow("hidden") << ".Rechnung" << dot;
    QTest::newRow("empty") << "" << int(FileNameFault::Empty);
    QTest::newRow("leading blank") << " Rechnung" << blank;
    QTest::newRow("trailing blank") << "Rechnung " << blank;
    QTest::newRow("too long") << QString(MaxFileNameLength + 1, 'x') << tooLong;
    // 100 characters of three bytes each leave no room for an extension in 255 bytes.
    QTest::newRow("too many bytes") << QString(MaxFileNameLength, QChar(0x65e5)) << tooLong;
    // Unlike checkFileNameText, the apostrophe is absent here and "Meier's" passes; slash and
    // backslash are reported as Separator, not as ForbiddenCharacter.
    for (const char* c : {":", "*", "?", "\"", "<", ">", "|"})
        QTest::newRow(c) << QString("Brief%1Offerte").arg(c)
                         << int(FileNameFault::ForbiddenCharacter);
}

// The one rule for names that become file names.
void TestCommonHelpers::fileNames() {
    QFETCH(QString, name);
    QFETCH(int, fault);
    // Both the fault and the boolean are compared, so IsValidFileName stays equal to "the fault is
    // None".
    QCOMPARE(int(FileNameFaultOf(name)), fault);
    QCOMPARE(IsValidFileName(name), fault == int(FileNameFault::None));
    // The message states the limit the rule applies.
    QVERIFY(GetText(Text::NameCannotServeFileName).contains(QString::number(MaxFileNameLength)));
    // The name is appended after one blank as it stands: for " Rechnung" the message ends in the
    // table text, a blank, then the name with its own leading blank.
    QCOMPARE(FileNameRefusalMessage(name), GetText(Text::NameCannotServeFileName) + ' ' + name);
}

void TestCommonHelpers::createDirectoryPathCreatesAllLevels() {
    TestEnvironment env;
    const QString before = QDir::currentPath();
    const QString path = env.root() + "/eins/zwei/drei";
    // Three missing levels are made in one call; comparing the current directory afterwards shows
    // the call does not leave a changed working directory.
    CreateDirectoryPath(path);
    QVERIFY(DirectoryExists(path));
    QCOMPARE(QDir::currentPath(), before);
    // A second call on the existing path changes nothing and complains about nothing.
    CreateDirectoryPath(path);
    QVERIFY(DirectoryExists(path));
}

// abortRetryIgnore picks the button set, answers are queued in order, and questions is the
// expected number of messages. Abort, Ignore and Cancel end with false after one question. Retry
// with the file still in place asks again, so "retry, then abort" asks twice. When the file is
// removed while the first question is shown, a single Retry succeeds.
void TestCommonHelpers::createDirectoryWithRetry_data() {
    QTest::addColumn<bool>("abortRetryIgnore");
    QTest::addColumn<QList<MsgResult>>("answers");
    QTest::addColumn<bool>("removeObstacle");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("questions");
    // clang-format off
    QTest::newRow("abort")                            << true  << QList<MsgResult>{MsgResult::Abort}                   << false << false << 1;
    QTest::newRow("ignore")                           << true  << QList<MsgResult>{MsgResult::Ignore}                  << false << false << 1;
    QTest::newRow("cancel")                           << false << QList<MsgResult>{MsgResult::Cancel}                  << false << false << 1;
    QTest::newRow("retry, then abort")                << true  << QList<MsgResult>{MsgResult::Retry, MsgResult::Abort} << false << false << 2;
    QTest::newRow("retry after the obstacle is gone") << false << QList<MsgResult>{MsgResult::Retry}                   << true  << true  << 1;
    // clang-format on
}

void TestCommonHelpers::createDirectoryWithRetry() {
    QFETCH(bool, abortRetryIgnore);
    QFETCH(QList<MsgResult>, answers);
    QFETCH(bool, removeObstacle);
    TestEnvironment env;
    // A regular file stands where a folder level should be.
    const QString obstacle = env.root() + "/blocked";
    writeFile(obstacle, "x");
    // The target lies below a regular file, so creation cannot succeed while that file exists.
    const QString path = obstacle + "/sub";

    RepairingDialogs dialogs;
    // Only the repairing row names the obstacle; the other rows leave it empty, so their dialogs
    // delete nothing.
    if (removeObstacle)
        dialogs.obstacle = obstacle;
    // One queued answer for each expected question.
    for (MsgResult answer : answers)
        dialogs.answer(answer);
    QTEST(CreateDirectoryWithRetry(path, abortRetryIgnore), "expected");
    QTEST(int(dialogs.messages().size()), "questions");

    // Every row expects at least one question, so the first message exists.
    const MessageRequest& asked = dialogs.messages().first();
    // The prompt is the table text with the path appended directly, without a separator.
    QCOMPARE(asked.prompt, GetText(Text::ErrorCreatingDirectory) + path);
    QCOMPARE(asked.icon, MsgIcon::Exclamation);
    // Default button 1 is expected for both button sets.
    QCOMPARE(asked.defaultButton, 1);
    QCOMPARE(asked.buttons,
             abortRetryIgnore ? MsgButtons::AbortRetryIgnore : MsgButtons::RetryCancel);
}

void TestCommonHelpers::fileExistsIgnoresCaseOfFileName() {
    TestEnvironment env;
    const QString data = env.dataDirectory();
    writeFile(data + "/Mand.MDB", "db");
    QDir().mkpath(data + "/Folder.mdb");
    // Case is ignored in the file name: the lower-case name finds the upper-case file. A directory
    // with a matching name, a name that does not exist and an empty path all give false.
    QVERIFY(FileExists(data + "/mand.mdb"));
    QVERIFY(FileExists(data + "/Mand.MDB"));
    QVERIFY(!FileExists(data + "/Folder.mdb"));
    QVERIFY(!FileExists(data + "/Mand_1.mdb"));
    QVERIFY(!FileExists(QString()));
}

void TestCommonHelpers::copyIfMissing() {
    TestEnvironment env;
    const QString start = env.startDirectory();
    const QString data = env.dataDirectory();
    writeFile(start + "/emptyeng.mdb", "seed");
    // The seed is made read-only so that the later check can show the copy is writable anyway.
    QFile::setPermissions(start + "/emptyeng.mdb", QFile::ReadOwner);
    writeFile(data + "/MAND.MDB", "kept");

    // A target in another letter case counts as present and is left alone.
    QVERIFY(CopyIfMissing(start + "/emptyeng.mdb", data + "/mand.mdb"));
    QCOMPARE(ReadTestFile(data + "/MAND.MDB"), QByteArray("kept"));
    // No second file appears in the other case, even where the file system tells cases apart.
    QVERIFY(!QFileInfo::exists(data + "/mand.mdb"));

    // A missing target is copied, and a read-only seed gives a writable copy.
    QVERIFY(CopyIfMissing(start + "/EmptyEng.mdb", start + "/empty.mdb"));
    // The source was written as emptyeng.mdb but is named EmptyEng.mdb in the call, so the source
    // lookup ignores case as well.
    QCOMPARE(ReadTestFile(start + "/empty.mdb"), QByteArray("seed"));
    QVERIFY(QFileInfo(start + "/empty.mdb").isWritable());

    // A missing source gives false and creates no target.
    QVERIFY(!CopyIfMissing(start + "/missing.mdb", start + "/other.mdb"));
    QVERIFY(!QFileInfo::exists(start + "/other.mdb"));
}

QTEST_GUILESS_MAIN(TestCommonHelpers)
#include "tst_commonhelpers.moc"
