#include <QtTest>

#include <QDir>
#include <QFile>

#include "accounting/Posting.h"
#include "accounting/PostingRecords.h"
#include "clients/AccountingData.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "platform/SettingsStore.h"
#include "support/SampleInstallation.h"

namespace {

struct Line {
    const char* amount;
    const char* account;
    const char* costCentre;
};

// The sample client with its two company files (fiscal years 2025 and 2026, clearing account
// 1090, credit-note mode 0), German texts.
struct Installation : SampleInstallation {
    Installation() {
        SetLanguage(0);
        QVERIFY(!state().currentAccountingFile.isEmpty());
        QCOMPARE(accountingData().Accounts.at(accountingData().PostingAccountIndex - 1).number,
                 1090);
        client.exec("DELETE FROM HEAD");
        client.exec("DELETE FROM POSI");
    }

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

    static QString itr(const QString& name) {
        QFile file(QDir(state().accountingDirectory()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static bool waiting() {
        return GetSetting(kAppInvoice, "Broadcast", "TransactionsWaiting") == "Yes";
    }
};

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
};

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
    QFile existing(QDir(state().accountingDirectory()).filePath("MUSTER2026.ITR"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("before\r\n");
    existing.close();
    i.addDocument(1001, "2026-01-02", "INVOICE", {{"20", "3200", ""}});
    i.addDocument(1002, "2025-12-31", "INVOICE", {{"10", "3200", ""}});
    i.addDocument(1003, "2026-01-01", "INVOICE", {{"30", "3200", ""}});
    const PostingOutcome outcome = PostDocuments(i.client, i.directory, {1001, 1002, 1003});
    QCOMPARE(outcome.posted, (QList<int>{1002, 1003, 1001}));
    QVERIFY(i.itr("Muster2025.itr").startsWith(" 372 \t 10 \t"));
    const QStringList lines2026 = i.itr("MUSTER2026.ITR").split("\r\n");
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
    state().currentAccountingFile.clear();
    SetLanguage(1);
    i.addDocument(1000, "2024-03-15", "Rechnung", {{"10", "3200", ""}});
    const PostingOutcome outcome = PostDocuments(i.client, i.directory, {1000});
    QCOMPARE(outcome.posted, QList<int>{1000});
    QCOMPARE(i.status(1000), QString("posted"));
    QVERIFY(QDir(state().accountingDirectory()).entryList({"*.itr"}).isEmpty());
}

QTEST_MAIN(TestPosting)
#include "tst_posting.moc"
