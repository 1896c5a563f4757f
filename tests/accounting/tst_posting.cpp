/*
 * Tests the posting run, which turns stored documents into records in the accounting program's
 * transaction files, marks the documents posted and sets the waiting flag. Each test builds an
 * Installation from the sample client, replaces its documents through addDocument, calls
 * PostDocuments, then checks the outcome, the .itr files in the accounting directory, the HEAD
 * status and the setting. For the stop tests, the test program starts itself again with
 * kChildFlag. main sends that child to postUntil, which posts every stored document and exits with
 * kStopped when a step hook reaches the chosen step. The parent then posts again and checks that
 * each document was written exactly once.
 */
#include <QtTest>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "accounting/Posting.h"
#include "accounting/PostingRecords.h"
#include "app/Startup.h"
#include "clients/AccountingData.h"
#include "clients/CurrentAccountingFile.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "support/SampleInstallation.h"

namespace {

// The test program started again with this flag posts the sample client's documents and
// ends itself where the run reaches the given step, as a crash or a power cut would.
const char* const kChildFlag = "--post-until";
// Exit code of a child stopped by the hook; stopChildAt fails on any other code. postUntil returns
// 2 if startup does not continue, 3 if a database does not open, and 4 if the step is never
// reached.
constexpr int kStopped = 42;
// A global, because the hook lambda captures nothing; postUntil sets it before installing the
// hook.
PostingStep stopStep = PostingStep::JournalWritten;

// Runs only in the child. It points settings, start directory and data location at the parent's
// installation, resolves data and client with scripted dialogs, then posts every document number
// in HEAD in ascending order.
int postUntil(const QString& settingsFolder, const QString& startDirectory,
              const QString& dataLocation, int step) {
    SetSettingsFolder(settingsFolder);
    SetStartDirectory(startDirectory);
    UseDataLocationForThisRun(dataLocation);
    ScriptedDialogs dialogs;
    if (ResolveDataAndClient() != StartupResult::Continue)
        return 2;
    SetLanguage(0);
    // German texts (language 0) and "." as separator, which the parent's checks of "Rg." and
    // "Guts." records expect.
    state().locale.decimalSeparator = QStringLiteral(".");
    Database client;
    Database directory;
    if (!client.open(CurrentClientDatabase()) || !directory.open(CurrentDirectoryDatabase()))
        return 3;
    QList<int> numbers;
    QSqlQuery all = client.query(QStringLiteral("SELECT DokNr FROM HEAD ORDER BY DokNr"));
    while (all.next())
        numbers.append(all.value(0).toInt());
    // Releases the read query before PostDocuments works on the same database.
    all.finish();
    stopStep = PostingStep(step);
    // Called at each step the run reaches; _exit ends the process at once, with no destructors and
    // no stdio flush, so files and databases stay as a sudden stop leaves them.
    SetPostingStepHook([](PostingStep reached) {
        if (reached == stopStep)
            ::_exit(kStopped);
    });
    PostDocuments(client, directory, numbers);
    return 4;  // the step was never reached
}

// One document position: the amount as decimal text for Amount::parse, the revenue account, and
// the cost centre ("" for none).
struct Line {
    const char* amount;
    const char* account;
    const char* costCentre;
};

// The sample client with its two company files (fiscal years 2025 and 2026, clearing account
// 1090, credit-note mode 0), German texts.
struct Installation : SampleInstallation {
    // Checks that a company file is current and that the clearing account at the 1-based
    // PostingAccountIndex is 1090. It then empties HEAD and POSI so each test sees only its own
    // documents.
    Installation() {
        SetLanguage(0);
        QVERIFY(!state().currentAccountingFile.isEmpty());
        QCOMPARE(accountingData().Accounts.at(accountingData().PostingAccountIndex - 1).number,
                 1090);
        client.exec("DELETE FROM HEAD");
        client.exec("DELETE FROM POSI");
    }

    // Inserts the head with debtor account 1100, and one POSI row per line with quantity 1 and the
    // amount stored as Amount ticks. A failing QVERIFY here returns only from this helper: the
    // test is marked failed, but the caller goes on.
    void addDocument(int number, const QString& date, const QString& type, const QList<Line>& lines,
                     const QString& status = {}) {
        QVERIFY2(client.exec("INSERT INTO HEAD (DokNr, DokDat, DokTyp, Status, DebiKto, Firma, "
                             "VornameName) VALUES (?, ?, ?, ?, '1100', 'Muster AG', '')",
                             {number, date, type, status}),
                 qPrintable(client.errorText()));
        for (const Line& line : lines) {
            QVERIFY(client.exec(
                "INSERT INTO POSI (DokNr, ArtNr, ArtBez1, Menge, Mengeneinheit, BetragMitMwSt, "
                "ErtragsKonto, Kostenstelle) VALUES (?, 'A1', 'Beratung', 1, 'Stk', ?, ?, ?)",
                {number, qlonglong(Amount::parse(line.amount).ticks()), line.account,
                 line.costCentre}));
        }
    }

    QString status(int number) {
        return client.scalar("SELECT Status FROM HEAD WHERE DokNr = ?", {number}).toString();
    }

    // A missing file reads as an empty string, which the refusal tests use to check that nothing
    // was written.
    static QString itr(const QString& name) {
        QFile file(QDir(state().accountingDirectory()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static bool waiting() {
        // True only for the exact value "Yes".
        return GetSetting(kAppInvoice, "Broadcast", "TransactionsWaiting") == "Yes";
    }

    static QString accountingPath(const QString& name) {
        return QDir(state().accountingDirectory()).filePath(name);
    }

    static bool write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // The journal lives where the client database's location puts it, not in the accounting
    // directory.
    QString journalPath() const { return PostingJournalPath(client.location()); }

    // Runs the test program as a child that posts every document of this installation's data
    // (a folder or the server) and stops at `step`.
    void stopChildAt(PostingStep step) {
        // The arguments are flag, settings folder, start directory, data path and step, which is
        // what main's argc == 6 branch expects. Forwarded channels put the child's output into
        // this log. The child gets up to 60 s; anything but a normal exit with kStopped fails the
        // test.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildFlag), QDir(env.root()).filePath("settings"),
                     env.startDirectory(), state().DataPath, QString::number(int(step))});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), kStopped);
    }
};

// Memo text expected for document 1000; note the two spaces after "Nr.".
const QString memo = "Dokument Nr.  1000\nMuster AG\n";

}  // namespace

class TestPosting : public QObject {
    Q_OBJECT
private slots:
    void numberTexts_data();
    void numberTexts();
    void records_data();
    void records();
    void twoFiscalYearsAndLetterCase();
    void postedElsewhereIsSkipped();
    void failedWriteLeavesNothing();
    void refusals_data();
    void refusals();
    void withoutAccountingSystemOnlyMarks();
    void stoppedAtAnyStepPostsEveryDocumentOnce_data();
    void stoppedAtAnyStepPostsEveryDocumentOnce();
    void leftJournalThatCannotBeSettledRefuses_data();
    void leftJournalThatCannotBeSettledRefuses();
    void companyFileNotReadWholeRefuses_data();
    void companyFileNotReadWholeRefuses();
};

// Expected number texts: a leading space for non-negative values or "-" for negative ones, then a
// trailing space, trailing zeros dropped, and no zero before the separator. For example "1234.50"
// gives " 1234.5 " and "-0.5" gives "-.5 ".
void TestPosting::numberTexts_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << "77"
                           << " 77 ";
    QTest::newRow("trailing zero") << "1234.50"
                                   << " 1234.5 ";
    QTest::newRow("below one, negative") << "-0.5"
                                         << "-.5 ";
    QTest::newRow("four places") << "0.0125"
                                 << " .0125 ";
    QTest::newRow("zero") << "0"
                          << " 0 ";
}

void TestPosting::numberTexts() {
    QFETCH(QString, amount);
    QFETCH(QString, text);
    LocaleSnapshot locale;
    locale.decimalSeparator = ".";
    QCOMPARE(PostingNumberText(Amount::parse(amount), locale), text);
}

// mode is PostingLayout. In mode 0 a credit note keeps debtor 1100 then revenue 3200 with a
// negative amount; in mode 1 the amount stays positive and the accounts swap. With three lines,
// each line posts " 1090" to 3200 with cost centre K1, then one total of 3 × 1234.5 = 3703.5 posts
// 1100 to " 1090".
void TestPosting::records_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");
    const QString single = "1 Stk Artikel-Nr: A1 Beratung";
    QTest::newRow("one line") << "INVOICE" << 1 << 0
                              << " 77 \t 1234.5 \t1100\t3200\tRg.  1000 Muster AG\t\t\t" + memo +
                                     "\n" + single + "\t\r\n";
    QTest::newRow("credit note mode 0")
        << "CREDNOTE" << 1 << 0
        << " 77 \t-1234.5 \t1100\t3200\tGuts.  1000 Muster AG\t\t\t" + memo + "\n" + single +
               "\t\r\n";
    QTest::newRow("credit note mode 1")
        << "CREDNOTE" << 1 << 1
        << " 77 \t 1234.5 \t3200\t1100\tGuts.  1000 Muster AG\t\t\t" + memo + "\n" + single +
               "\t\r\n";
    const QString perLine = " 77 \t 1234.5 \t 1090\t3200\t1 Stk A1, Rg.  1000\t\tK1\t\t\r\n";
    QTest::newRow("three lines with the clearing account")
        << "INVOICE" << 3 << 0
        << perLine + perLine + perLine +
               " 77 \t 3703.5 \t1100\t 1090\tRg.  1000 Muster AG\t\tK1\t" + memo + "\t\r\n";
}

// The transaction file byte for byte, from the stored documents.
void TestPosting::records() {
    QFETCH(QString, type);
    QFETCH(int, lines);
    QFETCH(int, mode);
    QFETCH(QString, file);
    Installation i;
    accountingData().PostingLayout = mode;
    // The same line repeated `lines` times; the cost centre is K1 only when there is more than one
    // line.
    i.addDocument(1000, "2026-03-15", type,
                  QList<Line>(lines, Line{"1234.50", "3200", lines > 1 ? "K1" : ""}));
    const PostingOutcome outcome = PostDocuments(i.client, i.directory, {1000});
    QCOMPARE(int(outcome.result), int(PostingResult::Posted));
    QCOMPARE(outcome.posted, QList<int>{1000});
    QCOMPARE(i.itr("Muster2026.itr").toUtf8(), file.toUtf8());
    QCOMPARE(i.status(1000), QString("verbucht"));
    QVERIFY(i.waiting());
}

// Each document goes to its fiscal year's file, oldest first; an existing file is found
// whatever its letter case and appended to.
void TestPosting::twoFiscalYearsAndLetterCase() {
    Installation i;
    // An existing file in upper case, which the run must find and append to instead of creating
    // Muster2026.itr.
    QFile existing(QDir(state().accountingDirectory()).filePath("MUSTER2026.ITR"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("before\r\n");
    existing.close();
    i.addDocument(1001, "2026-01-02", "INVOICE", {{"20", "3200", ""}});
    i.addDocument(1002, "2025-12-31", "INVOICE", {{"10", "3200", ""}});
    i.addDocument(1003, "2026-01-01", "INVOICE", {{"30", "3200", ""}});
    QList<int> progress;
    const PostingOutcome outcome =
        PostDocuments(i.client, i.directory, {1001, 1002, 1003}, [&](int done, int total) {
            QCOMPARE(total, 6);  // reading and marking each document
            progress << done;
        });
    // Ordered by date: 1002 (2025-12-31), 1003 (2026-01-01), 1001 (2026-01-02).
    QCOMPARE(outcome.posted, (QList<int>{1002, 1003, 1001}));
    QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5, 6}));
    QVERIFY(i.itr("Muster2025.itr").startsWith(" 372 \t 10 \t"));
    const QStringList lines2026 = i.itr("MUSTER2026.ITR").split("\r\n");
    // Four parts: "before", two records, and the empty text after the final "\r\n".
    QCOMPARE(lines2026.size(), 4);
    QCOMPARE(lines2026[0], QString("before"));
    QVERIFY(lines2026[1].startsWith(" 1 \t 30 \t"));
    QVERIFY(lines2026[2].startsWith(" 2 \t 20 \t"));
    QVERIFY(!QFileInfo::exists(QDir(state().accountingDirectory()).filePath("Muster2026.itr")));
}

// A document that another workstation posted (in either language) is neither marked again nor
// written again, also when it was read as unposted before the marks were set.
void TestPosting::postedElsewhereIsSkipped() {
    Installation i;
    i.addDocument(1000, "2026-03-15", "INVOICE", {{"10", "3200", ""}}, "posted");
    i.addDocument(1001, "2026-03-15", "INVOICE", {{"20", "3200", ""}});
    // 1001 is asked for twice; it is posted once and the second request lands in skipped.
    const PostingOutcome outcome = PostDocuments(i.client, i.directory, {1000, 1001, 1001});
    QCOMPARE(outcome.posted, QList<int>{1001});
    QCOMPARE(outcome.skipped, QList<int>{1001});
    QCOMPARE(i.status(1000), QString("posted"));
    QCOMPARE(i.itr("Muster2026.itr").count("\r\n"), 1);
}

// A file that cannot be written: the file written before it is cut back, nothing is marked,
// the accounting program is not told.
void TestPosting::failedWriteLeavesNothing() {
    Installation i;
    const QDir accounting(state().accountingDirectory());
    QFile earlier(accounting.filePath("Muster2025.itr"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("before\r\n");
    earlier.close();
    // A directory under the 2026 file's name cannot be opened as a file, so writing 1001 fails
    // after 1000's record went into the 2025 file, which must be cut back to its 8 bytes.
    QVERIFY(accounting.mkdir("Muster2026.itr"));
    i.addDocument(1000, "2025-03-15", "INVOICE", {{"10", "3200", ""}});
    i.addDocument(1001, "2026-03-15", "INVOICE", {{"20", "3200", ""}});
    const PostingOutcome outcome = PostDocuments(i.client, i.directory, {1000, 1001});
    QCOMPARE(int(outcome.result), int(PostingResult::FileFailed));
    QVERIFY(outcome.detail.contains("Muster2026.itr"));
    QCOMPARE(i.itr("Muster2025.itr"), QString("before\r\n"));
    QCOMPARE(i.status(1000), QString());
    QCOMPARE(i.status(1001), QString());
    QVERIFY(!i.waiting());
}

// clearingPosition 0 keeps the installation's clearing account; 9999 lies past the chart. Two
// lines are used so the clearing account is needed.
void TestPosting::refusals_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("clearingPosition");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("result");
    QTest::newRow("no fiscal year") << "2024-12-31"
                                    << "INVOICE" << 1 << 0 << 0 << int(PostingResult::NoFiscalYear);
    QTest::newRow("clearing account outside the chart")
        << "2026-03-15"
        << "INVOICE" << 2 << 9999 << 0 << int(PostingResult::NoClearingAccount);
    QTest::newRow("credit-note mode 2")
        << "2026-03-15"
        << "CREDNOTE" << 1 << 0 << 2 << int(PostingResult::BadCreditNoteMode);
}

void TestPosting::refusals() {
    QFETCH(QString, date);
    QFETCH(QString, type);
    QFETCH(int, lines);
    QFETCH(int, clearingPosition);
    QFETCH(int, mode);
    QFETCH(int, result);
    Installation i;
    if (clearingPosition)
        accountingData().PostingAccountIndex = clearingPosition;
    accountingData().PostingLayout = mode;
    i.addDocument(1000, date, type, QList<Line>(lines, Line{"10", "3200", ""}));
    const PostingOutcome outcome = PostDocuments(i.client, i.directory, {1000});
    QCOMPARE(int(outcome.result), result);
    QCOMPARE(i.status(1000), QString());
    QCOMPARE(i.itr("Muster2026.itr"), QString());
}

void TestPosting::withoutAccountingSystemOnlyMarks() {
    Installation i;
    // With no current company file and language 1, posting only sets that language's mark. Even
    // the 2024 date, outside every fiscal year, is then not refused.
    state().currentAccountingFile.clear();
    SetLanguage(1);
    i.addDocument(1000, "2024-03-15", "Rechnung", {{"10", "3200", ""}});
    const PostingOutcome outcome = PostDocuments(i.client, i.directory, {1000});
    QCOMPARE(outcome.posted, QList<int>{1000});
    QCOMPARE(i.status(1000), QString("posted"));
    QVERIFY(QDir(state().accountingDirectory()).entryList({"*.itr"}).isEmpty());
}

void TestPosting::stoppedAtAnyStepPostsEveryDocumentOnce_data() {
    // Each step in a row runs one child, in order, on the state the previous child left.
    QTest::addColumn<QList<int>>("stops");  // one child each, stopped at this step
    const auto row = [](const char* name, std::initializer_list<PostingStep> steps) {
        QList<int> stops;
        for (PostingStep step : steps)
            stops << int(step);
        QTest::newRow(name) << stops;
    };
    row("after the journal", {PostingStep::JournalWritten});
    row("records appended, not synced", {PostingStep::RecordsAppended});
    row("records synced", {PostingStep::RecordsSynced});
    row("before the commit", {PostingStep::BeforeCommit});
    row("after the commit, journal left", {PostingStep::Committed});
    // The second child stops while the first child's leftover run is being undone.
    row("again while undoing the first", {PostingStep::RecordsSynced, PostingStep::FilesCutBack});
    row("twice before the commit", {PostingStep::BeforeCommit, PostingStep::BeforeCommit});
}

// The program is stopped at each step of a run, then posts again: every document's records
// are in its file once, after what the file held before, and every document is marked.
void TestPosting::stoppedAtAnyStepPostsEveryDocumentOnce() {
    QFETCH(QList<int>, stops);
    Installation i;
    QVERIFY(i.write(i.accountingPath("Muster2026.itr"), "before\r\n"));
    i.addDocument(1000, "2025-03-15", "INVOICE", {{"10", "3200", ""}});
    i.addDocument(1001, "2026-03-15", "INVOICE", {{"20", "3200", ""}});
    i.addDocument(1002, "2026-04-01", "CREDNOTE",
                  {{"1", "3200", ""}, {"2", "3200", ""}, {"3", "3200", ""}});
    for (int step : stops) {
        i.stopChildAt(PostingStep(step));
        // Later steps and checks would work on a state the failed child did not produce.
        if (QTest::currentTestFailed())
            return;
    }

    const PostingOutcome outcome = PostDocuments(i.client, i.directory, {1000, 1001, 1002});
    QCOMPARE(int(outcome.result), int(PostingResult::Posted));
    for (int number : {1000, 1001, 1002})
        QCOMPARE(i.status(number), QString("verbucht"));
    const QString year2025 = i.itr("Muster2025.itr");
    const QString year2026 = i.itr("Muster2026.itr");
    QCOMPARE(year2025.count("\r\n"), 1);
    QCOMPARE(year2025.count("Rg.  1000 "), 1);
    QVERIFY(year2026.startsWith("before\r\n"));
    // "before", 1001's one record, and 1002's three position records plus its total through the
    // clearing account.
    QCOMPARE(year2026.count("\r\n"), 1 + 1 + 4);
    QCOMPARE(year2026.count("Rg.  1001 "), 1);
    QCOMPARE(year2026.count("Guts.  1002"), 4);
    // After a successful run the journal is gone.
    QVERIFY(!QFileInfo::exists(i.journalPath()));
    QVERIFY(i.waiting());
}

void TestPosting::leftJournalThatCannotBeSettledRefuses_data() {
    QTest::addColumn<QByteArray>("journal");  // "<dir>" stands for the accounting directory
    QTest::addColumn<QString>("posted");      // the document marked before, if any
    QTest::addColumn<QString>("reason");
    // A journal with one file entry (path, flag, size before, size after) and documents 1000 and
    // 1001. The test file holds "before\r\n", 8 bytes. So before 20 makes it shorter than before,
    // after 4 makes it longer than after, Muster2024.itr does not exist, and an empty name leaves
    // the directory itself as the path.
    const auto journal = [](const char* file, qint64 before, qint64 after) {
        PostingJournal j;
        j.files = {{QStringLiteral("<dir>/") + file, true, before, after}};
        j.documents = {1000, 1001};
        return PostingJournalBytes(j);
    };
    const QByteArray whole = journal("Muster2026.itr", 8, 50);
    // An empty reason is contained in every detail, so these rows check only that the detail
    // starts with the journal path.
    QTest::newRow("not a journal") << QByteArray("{\"files\": [") << ""
                                   << "";
    QTest::newRow("a journal cut off") << whole.left(whole.size() / 2) << ""
                                       << "";
    QTest::newRow("documents partly marked") << whole << "1000"
                                             << "1 are marked posted and 1 stored unmarked";
    QTest::newRow("file shorter than before") << journal("Muster2026.itr", 20, 50) << ""
                                              << "changed since the posting run";
    QTest::newRow("file longer than after") << journal("Muster2026.itr", 0, 4) << ""
                                            << "changed since the posting run";
    QTest::newRow("file removed since") << journal("Muster2024.itr", 0, 50) << ""
                                        << "removed since the posting run";
    QTest::newRow("file that cannot be cut back") << journal("", 0, 1 << 20) << ""
                                                  << "<dir>";
}

// A journal that cannot be read, decided or applied stops posting with the journal named, and
// nothing changes: no mark, no record, the journal stays for someone to look at.
void TestPosting::leftJournalThatCannotBeSettledRefuses() {
    QFETCH(QByteArray, journal);
    QFETCH(QString, posted);
    QFETCH(QString, reason);
    Installation i;
    const QString itr = i.accountingPath("Muster2026.itr");
    QVERIFY(i.write(itr, "before\r\n"));
    // Puts the real accounting directory into both the journal and the expected reason.
    journal.replace("<dir>", state().accountingDirectory().toUtf8());
    reason.replace("<dir>", state().accountingDirectory());
    QVERIFY(i.write(i.journalPath(), journal));
    i.addDocument(1000, "2026-03-15", "INVOICE", {{"10", "3200", ""}},
                  posted == "1000" ? "verbucht" : "");
    i.addDocument(1001, "2026-03-16", "INVOICE", {{"20", "3200", ""}});

    const PostingOutcome outcome = PostDocuments(i.client, i.directory, {1000, 1001});
    QCOMPARE(int(outcome.result), int(PostingResult::JournalFailed));
    QVERIFY2(outcome.detail.startsWith(i.journalPath()), qPrintable(outcome.detail));
    QVERIFY2(outcome.detail.contains(reason), qPrintable(outcome.detail));
    QCOMPARE(i.status(1001), QString());
    QCOMPARE(i.itr("Muster2026.itr"), QString("before\r\n"));
    QVERIFY(QFileInfo::exists(i.journalPath()));
    QVERIFY(!i.waiting());
}

// change is applied to the current company file before it is read again.
void TestPosting::companyFileNotReadWholeRefuses_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("result");
    QTest::newRow("read whole") << "" << int(PostingResult::Posted);
    QTest::newRow("last item cut off") << "cut" << int(PostingResult::CompanyFileIncomplete);
    QTest::newRow("content after the last item")
        << "trailing" << int(PostingResult::CompanyFileIncomplete);
    QTest::newRow("another company file read since")
        << "other" << int(PostingResult::CompanyFileIncomplete);
}

// The current company file gives credit-note mode 1. Cut off before it, the mode would read as
// 0; with items after the last one, every value may have been read from the wrong place. The
// reader reports either (143) and posting refuses, as it does after another file was read.
void TestPosting::companyFileNotReadWholeRefuses() {
    QFETCH(QString, change);
    QFETCH(int, result);
    Installation i;
    const QString path = AccountingFilePath(state().currentAccountingFile);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The file's last item is "0"; it is replaced by "1" so a whole read gives credit-note mode 1.
    // "cut" then removes that item, and "trailing" adds one more.
    QVERIFY(bytes.endsWith("\r\n0\r\n"));
    bytes.chop(3);
    bytes += "1\r\n";
    if (change == "cut")
        bytes.chop(3);
    else if (change == "trailing")
        bytes += "0\r\n";
    QVERIFY(i.write(path, bytes));
    // Forgets the dialogs shown so far, so only those from this read and posting count.
    i.dialogs.clear();
    const AccountingFileRead read =
        ReadAccountingFile(change == "other" ? "Muster2025.aci" : state().currentAccountingFile);
    const bool whole = change.isEmpty() || change == "other";
    QCOMPARE(read.message.isEmpty(), whole);
    if (!whole) {
        QVERIFY(read.message.text.contains(GetText(Text::AccountingFileIncompleteDamagedOnly) +
                                           "\n" + path));
        // Cut before its last item, the mode stays 0; with a trailing item it was read as 1.
        QCOMPARE(accountingData().PostingLayout, change == "cut" ? 0 : 1);
    }
    i.addDocument(1000, "2026-03-15", "CREDNOTE", {{"10", "3200", ""}});

    const PostingOutcome outcome = PostDocuments(i.client, i.directory, {1000});
    QCOMPARE(int(outcome.result), result);
    if (result == int(PostingResult::Posted)) {
        // Mode 1: a positive credit-note amount with revenue 3200 before debtor 1100.
        QVERIFY(i.itr("Muster2026.itr").startsWith(" 77 \t 10 \t3200\t1100\t"));
        return;
    }
    QCOMPARE(outcome.detail, path);
    QCOMPARE(i.status(1000), QString());
    QCOMPARE(i.itr("Muster2026.itr"), QString());
}

int main(int argc, char** argv) {
    // The child is recognised by the flag and exactly four further arguments; every other start
    // runs TestPosting.
    if (argc == 6 && qstrcmp(argv[1], kChildFlag) == 0) {
        QCoreApplication app(argc, argv);
        return postUntil(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QString::fromLocal8Bit(argv[4]), QByteArray(argv[5]).toInt());
    }
    QCoreApplication app(argc, argv);
    TestPosting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_posting.moc"
