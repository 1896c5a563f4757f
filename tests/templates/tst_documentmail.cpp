/*
 * Tests turning a document into an e-mail: the recipient line, the subject, body and attachment
 * path in two languages, the per-client attachment format, the .eml text, the handoff to xdg-email
 * and saving as .eml instead. ComposeDocumentMail builds the MailMessage that BuildEmlMessage and
 * SaveDocumentMailAsEml consume. MailDocument writes the attachment, runs xdg-email and returns a
 * DocumentMailOutcome, which DocumentMailOutcomeMessage turns into user text. Two local helpers
 * parse .eml output back, base64Parts for body parts and decodedHeader for encoded headers.
 * Language 0 is restored before each test and at the end.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include "clients/DocumentOutputSettings.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/MailHandoff.h"
#include "support/PdfPages.h"
#include "support/TestEnvironment.h"
#include "support/XdgEmailStandIn.h"
#include "templates/DocumentMail.h"

// Registered so both enums can be data columns.
Q_DECLARE_METATYPE(MailAttachmentFormat)
Q_DECLARE_METATYPE(DocumentMailOutcome::Status)

namespace {

// The decoded contents of every base64 part of an .eml text, in order.
QList<QByteArray> base64Parts(const QByteArray& eml) {
    // Lines are split on LF and trimmed, and a part runs from one boundary to the next. Its
    // headers end at the first empty line, and body lines are collected only when those headers
    // declared base64. Parts not in base64 are skipped and empty ones are not appended.
    QList<QByteArray> parts;
    const QList<QByteArray> sections = eml.split('\n');
    bool inBody = false;
    bool base64 = false;
    QByteArray current;
    for (QByteArray line : sections) {
        // Trimming removes the CR left over from each CRLF.
        line = line.trimmed();
        // Any line starting with "--" counts as a boundary, the closing one included, so the last
        // part is flushed there; base64 text never starts with "-".
        if (line.startsWith("--")) {
            if (!current.isEmpty())
                parts.append(QByteArray::fromBase64(current));
            current.clear();
            inBody = base64 = false;
        } else if (!inBody && line.startsWith("Content-Transfer-Encoding: base64")) {
            base64 = true;
        } else if (!inBody && line.isEmpty()) {
            inBody = true;
        } else if (inBody && base64) {
            current += line;
        }
    }
    return parts;
}

// The value of header `name`, unfolded and with its RFC 2047 encoded words decoded.
QString decodedHeader(const QByteArray& eml, const QByteArray& name) {
    // indexOf points at the CRLF before the name, so the value starts after name plus CR, LF,
    // colon and blank; for "Subject" that is 7 + 4 = 11 bytes on.
    const qsizetype start = eml.indexOf("\r\n" + name + ": ") + name.size() + 4;
    qsizetype end = start;
    // A CRLF followed by a blank is a folded continuation and is stepped over; the value ends at
    // the first CRLF not followed by one.
    while ((end = eml.indexOf("\r\n", end)) >= 0 && eml.at(end + 2) == ' ')
        end += 2;
    // Only UTF-8 B encoded words are matched; text between them, such as folding blanks, is
    // dropped. The decoded bytes are joined before UTF-8 decoding.
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QByteArray value;
    auto it = word.globalMatch(QString::fromLatin1(eml.mid(start, end - start)));
    while (it.hasNext())
        value += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(value);
}

}  // namespace

class TestDocumentMail : public QObject {
    Q_OBJECT

private slots:
    // A data row may switch language, so it is reset before each test and after the last one.
    void init() { SetLanguage(0); }
    void cleanupTestCase() { SetLanguage(0); }

    void recipient_data();
    void recipient();
    void subjectAndBodyInBothLanguages_data();
    void subjectAndBodyInBothLanguages();
    void pdfUnlessTheClientChoosesRtf();
    void emlCarriesAttachmentAndEncodedHeaders();
    void emlOfMissingAttachmentIsEmpty();
    void mailProgramIsWaitedFor_data();
    void mailProgramIsWaitedFor();
    void messageIsSavedAsEmlInstead_data();
    void messageIsSavedAsEmlInstead();
};

void TestDocumentMail::recipient_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("mail");
    QTest::addColumn<QString>("recipient");
    // Last name, first name, then the address in angle brackets.
    QTest::newRow("last name") << "Muster"
                               << "Hans"
                               << "Muster AG"
                               << "hans@muster.ch"
                               << "Muster Hans <hans@muster.ch>";
    // Without a last name the company is used and the first name is dropped.
    QTest::newRow("company without last name") << ""
                                               << "Hans"
                                               << "Muster AG"
                                               << "info@muster.ch"
                                               << "Muster AG <info@muster.ch>";
    // Empty address fields may be stored as a single blank.
    QTest::newRow("blank last name") << " "
                                     << ""
                                     << "Muster AG"
                                     << " info@muster.ch "
                                     << "Muster AG <info@muster.ch>";
    // A missing first name leaves no blank behind the last name.
    QTest::newRow("no first name") << "Muster"
                                   << ""
                                   << ""
                                   << "hm@muster.ch"
                                   << "Muster <hm@muster.ch>";
    // Without an address the recipient is empty, whatever the names.
    QTest::newRow("no e-mail address") << "Muster"
                                       << "Hans"
                                       << ""
                                       << ""
                                       << "";
}

void TestDocumentMail::recipient() {
    QFETCH(QString, name);
    QFETCH(QString, firstName);
    QFETCH(QString, company);
    QFETCH(QString, mail);
    QFETCH(QString, recipient);
    // The braces list last name, first name, company and address, in that order.
    QCOMPARE(DocumentMailRecipient({name, firstName, company, mail}), recipient);
}

void TestDocumentMail::subjectAndBodyInBothLanguages_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<MailAttachmentFormat>("format");
    QTest::addColumn<QString>("attachment");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QByteArray>("body");
    // The body column holds UTF-8 bytes. The literal is split after "\xc3\xb6" so the following
    // "ff" is not read as more hex digits, and the paragraph break is LF then CR.
    QTest::newRow("German") << 0 << MailAttachmentFormat::Rtf << "Anlage.RTF"
                            << "Dokument in der Anlage"
                            << QByteArray(
                                   "Anbei finden Sie unser Dokument Nr. 1042 als .rtf "
                                   "Datei.\n\rBitte \xc3\xb6"
                                   "ffnen Sie die Anlage mit Windows WordPad oder setzen "
                                   "Sie bei Verwendung eines anderen Textprogramms die "
                                   "Seitenrandeinstellungen auf links 2 cm und rechts 1 "
                                   "cm.");
    QTest::newRow("English") << 1 << MailAttachmentFormat::Rtf << "Attachment.RTF"
                             << "Document attached"
                             << QByteArray(
                                    "Please find attached our document no. 1042 as an .rtf "
                                    "file.\n\rPlease open the attachment with Windows "
                                    "WordPad or, if you use another word processor, set "
                                    "the page margins to 2 cm on the left and 1 cm on the "
                                    "right.");
    // PDF bodies carry only the first sentence, and the attachment extension is lower case, unlike
    // ".RTF".
    QTest::newRow("German PDF") << 0 << MailAttachmentFormat::Pdf << "Anlage.pdf"
                                << "Dokument in der Anlage"
                                << QByteArray(
                                       "Anbei finden Sie unser Dokument Nr. 1042 als .pdf Datei.");
    QTest::newRow("English PDF")
        << 1 << MailAttachmentFormat::Pdf << "Attachment.pdf"
        << "Document attached"
        << QByteArray("Please find attached our document no. 1042 as a .pdf file.");
}

void TestDocumentMail::pdfUnlessTheClientChoosesRtf() {
    // The environment lives for the whole test, so the per-client setting is written there.
    const TestEnvironment env;
    QCOMPARE(ClientMailAttachmentFormat(1), MailAttachmentFormat::Pdf);
    // Choosing RTF for client 2 leaves client 1 at the default, PDF.
    SetMailAttachmentRtf(2, true);
    QCOMPARE(ClientMailAttachmentFormat(2), MailAttachmentFormat::Rtf);
    QCOMPARE(ClientMailAttachmentFormat(1), MailAttachmentFormat::Pdf);
}

void TestDocumentMail::subjectAndBodyInBothLanguages() {
    QFETCH(int, language);
    QFETCH(MailAttachmentFormat, format);
    QFETCH(QString, attachment);
    QFETCH(QString, subject);
    QFETCH(QByteArray, body);
    SetLanguage(language);
    const QTemporaryDir data;
    const MailMessage message = ComposeDocumentMail({"Muster", "Hans", "", "hans@muster.ch"},
                                                    "  1042 ", data.path(), format);
    QCOMPARE(message.attachmentPath, QDir(data.path()).filePath(attachment));
    QCOMPARE(message.subject, subject);
    QCOMPARE(message.body.toUtf8(), body);
    QCOMPARE(message.recipient, QStringLiteral("Muster Hans <hans@muster.ch>"));
}

void TestDocumentMail::emlCarriesAttachmentAndEncodedHeaders() {
    const QTemporaryDir dir;
    const QString attachmentPath = dir.filePath(QStringLiteral("Anlage.RTF"));
    // Long enough for several base64 lines, with every byte value.
    QByteArray attachment = "{\\rtf1\\ansi Rechnung}";
    // 300 bytes counting up from 0 cover every byte value at least once, then 0 to 43 again.
    for (int i = 0; i < 300; ++i)
        attachment += char(i % 256);
    QFile file(attachmentPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(attachment);
    file.close();

    MailMessage message;
    message.recipient = QStringLiteral("Müller Jürg <jm@example.ch>");
    // Long enough for several encoded words, each of which must hold whole characters.
    message.subject = QStringLiteral("Dokument in der Anlage: Grüsse ").repeated(3).trimmed();
    message.body = QStringLiteral("Zeile 1\n\rZeile 2 äöü");
    message.attachmentPath = attachmentPath;
    const QByteArray eml = BuildEmlMessage(message);

    QVERIFY(eml.contains("\r\nX-Unsent: 1\r\n"));
    QVERIFY(eml.contains("Content-Type: multipart/mixed;\r\n boundary="));
    QVERIFY(eml.contains("filename=\"Anlage.RTF\""));
    // decodedHeader joins the folded encoded words back into the full subject.
    QCOMPARE(decodedHeader(eml, "Subject"), message.subject);
    // The display name becomes one UTF-8 B encoded word; the address stays plain.
    QVERIFY(eml.contains("To: =?UTF-8?B?" + QStringLiteral("Müller Jürg").toUtf8().toBase64() +
                         "?= <jm@example.ch>\r\n"));
    // Split on LF only, so a line's CR counts toward the 78.
    for (const QByteArray& line : eml.split('\n'))
        QVERIFY2(line.size() <= 78, line.constData());

    const QList<QByteArray> parts = base64Parts(eml);
    // Exactly two base64 parts: the body as UTF-8, then the attachment byte for byte.
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(0), message.body.toUtf8());
    QCOMPARE(parts.at(1), attachment);
}

void TestDocumentMail::emlOfMissingAttachmentIsEmpty() {
    const QTemporaryDir dir;
    MailMessage message;
    message.subject = QStringLiteral("Test");
    message.attachmentPath = dir.filePath(QStringLiteral("missing.rtf"));
    // A missing attachment file yields an empty array, not a message without it.
    QVERIFY(BuildEmlMessage(message).isEmpty());
}

void TestDocumentMail::mailProgramIsWaitedFor_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<DocumentMailOutcome::Status>("status");
    QTest::addColumn<QString>("detail");
    QTest::newRow("no mail program set up")
        << true << 3 << DocumentMailOutcome::Status::NoMailProgram
        << "xdg-email: no method available";
    QTest::newRow("no xdg-email") << false << 0 << DocumentMailOutcome::Status::NoMailProgram << "";
    QTest::newRow("taken") << true << 0 << DocumentMailOutcome::Status::Handed << "";
}

// xdg-email's exit status tells whether a mail program took the message; the attachment is
// written either way, so the message can still be saved or the file taken from its folder.
void TestDocumentMail::mailProgramIsWaitedFor() {
    QFETCH(bool, present);
    QFETCH(int, exitStatus);
    QFETCH(DocumentMailOutcome::Status, status);
    QFETCH(QString, detail);
    const QTemporaryDir data;
    const XdgEmailStandIn xdgEmail("xdg-email: no method available", exitStatus, present);
    const QTextDocument document(QStringLiteral("Rechnung 2"));

    const DocumentMailOutcome outcome =
        MailDocument(document, {"Muster", "Hans", "", "hans@muster.ch"}, "2", data.path(),
                     MailAttachmentFormat::Pdf);

    QCOMPARE(outcome.status, status);
    QCOMPARE(outcome.detail, detail);
    // The PDF attachment is written into the data folder as "Anlage.pdf" for every row, and holds
    // one page.
    QCOMPARE(outcome.path, QDir(data.path()).filePath("Anlage.pdf"));
    QCOMPARE(PdfPageCount(outcome.path), 1);
    if (present) {
        // Each part of the message is an argument of its own, as composed.
        QCOMPARE(xdgEmail.arguments(), QStringList({"--utf8", "--subject", "Dokument in der Anlage",
                                                    "--body", outcome.message.body, "--attach",
                                                    outcome.path, "Muster Hans <hans@muster.ch>"}));
    }
    // A handed-off message gives no text; otherwise the text starts with the no-program notice,
    // holds the detail and names both choices.
    const QString message = DocumentMailOutcomeMessage(outcome);
    if (status == DocumentMailOutcome::Status::Handed) {
        QVERIFY(message.isEmpty());
    } else {
        QVERIFY(message.startsWith(GetText(Text::NoEMailProgramSet)));
        QVERIFY(message.contains(detail));
        QVERIFY(message.contains(GetText(Text::YesSaveMessageItsAttachment)));
        QVERIFY(message.contains(GetText(Text::NoOpenFolderHoldsAttachment)));
    }
}

void TestDocumentMail::messageIsSavedAsEmlInstead_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<DocumentMailOutcome::Status>("status");
    QTest::addColumn<int>("text");
    QTest::newRow("German") << 0 << "" << DocumentMailOutcome::Status::EmlWritten << 255;
    QTest::newRow("English") << 1 << "" << DocumentMailOutcome::Status::EmlWritten << 255;
    // A missing subfolder makes the write fail, giving EmlNotWritten and text 256 in place of 255.
    QTest::newRow("folder missing")
        << 1 << "missing" << DocumentMailOutcome::Status::EmlNotWritten << 256;
}

void TestDocumentMail::messageIsSavedAsEmlInstead() {
    QFETCH(int, language);
    QFETCH(QString, folder);
    QFETCH(DocumentMailOutcome::Status, status);
    QFETCH(int, text);
    SetLanguage(language);
    const QTemporaryDir data;
    // A recipient with only a company; the test then writes the attachment file itself so the .eml
    // has bytes to carry.
    MailMessage message = ComposeDocumentMail({"", "", "Muster AG", "info@muster.ch"}, "2",
                                              data.path(), MailAttachmentFormat::Pdf);
    QFile attachment(message.attachmentPath);
    QVERIFY(attachment.open(QIODevice::WriteOnly));
    attachment.write("%PDF-1.4 Rechnung 2");
    attachment.close();
    // A title gives the title plus ".eml"; an empty title falls back to the attachment's base
    // name, such as "Anlage" under language 0.
    QCOMPARE(DocumentMailEmlFileName(QStringLiteral("Invoice-2"), message),
             QStringLiteral("Invoice-2.eml"));
    QCOMPARE(DocumentMailEmlFileName(QString(), message),
             QFileInfo(message.attachmentPath).completeBaseName() + ".eml");
    const QString path = QDir(data.path()).filePath(folder + "/Invoice-2.eml");

    const DocumentMailOutcome outcome = SaveDocumentMailAsEml(message, path);

    QCOMPARE(outcome.status, status);
    QVERIFY(DocumentMailOutcomeMessage(outcome).startsWith(GetText(text)));
    // The message names the target path in native separators, whether the write worked or not.
    QVERIFY(DocumentMailOutcomeMessage(outcome).contains(QDir::toNativeSeparators(path)));
    if (status != DocumentMailOutcome::Status::EmlWritten) {
        QVERIFY(!QFile::exists(path));
        // A failed write leaves nothing at the path, and the content checks are skipped.
        return;
    }
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray eml = saved.readAll();
    QVERIFY(eml.contains("\r\nX-Unsent: 1\r\n"));
    // A plain ASCII display name is quoted rather than encoded, and the ASCII subject appears as
    // is.
    QVERIFY(eml.contains("\r\nTo: \"Muster AG\" <info@muster.ch>\r\n"));
    QVERIFY(eml.contains("\r\nSubject: " + message.subject.toLatin1() + "\r\n"));
    // A PDF attachment is typed application/pdf.
    QVERIFY(eml.contains("Content-Type: application/pdf"));
    const QList<QByteArray> parts = base64Parts(eml);
    QCOMPARE(parts.size(), 2);
    // Body and attachment come back as the two base64 parts, in that order.
    QCOMPARE(parts.at(0), message.body.toUtf8());
    QCOMPARE(parts.at(1), QByteArray("%PDF-1.4 Rechnung 2"));
}

QTEST_MAIN(TestDocumentMail)
#include "tst_documentmail.moc"
