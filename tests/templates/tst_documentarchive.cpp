/*
 * Tests the PDF archive and the file titles of generated documents: the archive path and file name
 * built from document type and number, refusal of numbers that cannot form a file name, the
 * per-client archive switch, and titles in the interface language. Each test runs in its own
 * TestEnvironment, so folders and settings start empty.
 */
#include <QtTest>

#include <QTextDocument>

#include "clients/DocumentOutputSettings.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "documents/DocumentForm.h"
#include "support/PdfPages.h"
#include "support/TestEnvironment.h"
#include "templates/DocumentOutput.h"

// The PDF archive of generated documents.
class TestDocumentArchive : public QObject {
    Q_OBJECT
private slots:
    void filedUnderTypeAndNumber_data();
    void filedUnderTypeAndNumber();
    void numberThatCannotBeAFileName_data();
    void numberThatCannotBeAFileName();
    void offUntilChosen();
    void ownFilesAreNamedInTheInterfaceLanguage_data();
    void ownFilesAreNamedInTheInterfaceLanguage();
};

void TestDocumentArchive::filedUnderTypeAndNumber_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("deliveryNote");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("invoice") << "INVOICE" << false << "INVOICE-1001.pdf";
    QTest::newRow("its delivery note") << "INVOICE" << true << "BILLOFDEL-1001.pdf";
    QTest::newRow("offer") << "OFFER" << false << "OFFER-1001.pdf";
}

void TestDocumentArchive::filedUnderTypeAndNumber() {
    QFETCH(QString, type);
    QFETCH(bool, deliveryNote);
    QFETCH(QString, fileName);
    const TestEnvironment env;
    DocumentPrintJob job;
    job.header.DokTyp = type;
    job.header.DokNr = QStringLiteral("1001");
    job.deliveryNote = deliveryNote;
    // The folder is made and an earlier file is put at the target path so the test shows the
    // archive replaces an existing printout.
    const QString folder = DocumentArchiveFolder(3);
    const QString path = QDir(folder).filePath(fileName);
    QDir().mkpath(folder);
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier printout");
    earlier.close();

    QTextDocument document;
    document.setPlainText(QStringLiteral("Rechnung 1001"));
    const DocumentOutputOutcome outcome = ArchiveDocumentPdf(document, job, 3);

    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QCOMPARE(outcome.path, path);
    // Client 3's archive lies in the PDF folder under Mand_3.tpl in the data directory.
    QCOMPARE(folder, QDir(env.dataDirectory()).filePath("Mand_3.tpl/PDF"));
    QCOMPARE(PdfPageCount(path), 1);
    // Replaced by rename: no temporary file is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{fileName});
}

void TestDocumentArchive::numberThatCannotBeAFileName_data() {
    QTest::addColumn<QString>("number");
    // Each row would leave the folder, hold a separator or control character, or exceed the length
    // limit once the "INVOICE-" prefix is added.
    QTest::newRow("parent folder") << "../../../outside";
    QTest::newRow("slash") << "2026/17";
    QTest::newRow("tab") << "10\t01";
    QTest::newRow("too long") << QString(MaxFileNameLength, '1');
}

// The archive's file name is made of stored values and goes through the same rule as typed
// names: a number that cannot be part of a file name files nothing, anywhere, and says why.
void TestDocumentArchive::numberThatCannotBeAFileName() {
    QFETCH(QString, number);
    const TestEnvironment env;
    DocumentPrintJob job;
    job.header.DokTyp = QStringLiteral("INVOICE");
    job.header.DokNr = number;
    QCOMPARE(DocumentArchiveFileName(job), QString());

    QTextDocument document;
    document.setPlainText(QStringLiteral("Rechnung"));
    const DocumentOutputOutcome outcome = ArchiveDocumentPdf(document, job, 3);
    QCOMPARE(outcome.status, DocumentOutputOutcome::Status::NotWritten);
    // The message names the rejected title built from type and number, the same text a typed file
    // name would get.
    QCOMPARE(DocumentOutputMessage(outcome), FileNameRefusalMessage("INVOICE-" + number));
    // Searches the whole environment, so a file written outside the archive folder would also fail
    // the test.
    QDirIterator written(env.root(), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(!written.hasNext());
}

void TestDocumentArchive::offUntilChosen() {
    const TestEnvironment env;
    // The archive switch is off by default and kept per client: turning it on for client 1 leaves
    // client 2 off.
    QVERIFY(!KeepDocumentPdf(1));
    SetKeepDocumentPdf(1, true);
    QVERIFY(KeepDocumentPdf(1));
    QVERIFY(!KeepDocumentPdf(2));
}

void TestDocumentArchive::ownFilesAreNamedInTheInterfaceLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("deliveryNote");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    // Language 0 gives German and 1 English titles; the spaces around the number are expected to
    // be trimmed.
    QTest::newRow("German invoice") << 0 << "INVOICE" << false << " 2 "
                                    << "Rechnung-2";
    QTest::newRow("English invoice") << 1 << "INVOICE" << false << "2"
                                     << "Invoice-2";
    QTest::newRow("its delivery note") << 0 << "INVOICE" << true << "2"
                                       << "Lieferschein-2";
    QTest::newRow("English credit note") << 1 << "CREDNOTE" << false << "7"
                                         << "Credit note-7";
    // The slash in the number is expected to become a hyphen.
    QTest::newRow("slash of a number") << 0 << "OFFER" << false << "2026/17"
                                       << "Offerte-2026-17";
    // Points in the type's German name are expected to become hyphens, leaving a valid file name.
    QTest::newRow("points of a type name") << 0 << "DOCWITHOUTITEMS" << false << "5"
                                           << "Dok- ohne Art-daten-5";
    // A number of the maximum file name length leaves no valid title, so an empty one is expected.
    QTest::newRow("too long") << 0 << "INVOICE" << false << QString(MaxFileNameLength, '1') << "";
}

void TestDocumentArchive::ownFilesAreNamedInTheInterfaceLanguage() {
    QFETCH(int, language);
    QFETCH(QString, type);
    QFETCH(bool, deliveryNote);
    QFETCH(QString, number);
    QFETCH(QString, title);
    SetLanguage(language);
    DocumentPrintJob job;
    job.header.DokTyp = type;
    job.header.DokNr = number;
    job.deliveryNote = deliveryNote;
    const QString made = DocumentFileTitle(job);
    // The language is reset before comparing, since a failed QCOMPARE returns at once and would
    // leave the language set for later rows.
    SetLanguage(0);
    QCOMPARE(made, title);
    if (!title.isEmpty())
        QVERIFY(IsValidFileName(made + ".pdf"));
}

QTEST_MAIN(TestDocumentArchive)
#include "tst_documentarchive.moc"
