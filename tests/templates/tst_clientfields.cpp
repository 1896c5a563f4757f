/*
 * Tests filling a client's own data into RTF templates: placeholders in both spellings, dropping
 * lines whose values are empty, scaling the logo into its box, and printing a whole invoice and
 * delivery note. Small templates are parsed with RtfReader, filled with FillClientFields, and read
 * back as paragraphs or header and footer page parts; the last test writes real PDFs from shipped
 * templates and reads their text.
 */
#include <QtTest>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include "clients/ClientLogo.h"
#include "clients/ClientRow.h"
#include "core/ProgramState.h"
#include "documents/PrintableDocument.h"
#include "platform/RtfPageParts.h"
#include "platform/RtfReader.h"
#include "store/DataLocations.h"
#include "support/PdfPages.h"
#include "support/SampleInstallation.h"
#include "templates/ClientFields.h"
#include "templates/DocumentOutput.h"

namespace {

// The record of a client that is not the sample company.
ClientRow veloHuberRow(ClientRow row = {}) {
    // The row is taken by value so a caller can pass a full stored row and keep every field not
    // overwritten here, as the document test does with the sample client.
    row.Name = QStringLiteral("Velo Huber GmbH");
    row.Anschrift = QStringLiteral("Seestrasse 5");
    row.PLZ = QStringLiteral("CH-6003");
    row.Ort = QStringLiteral("Luzern");
    row.Kontaktperson = QStringLiteral("Anna Huber");
    row.Telefon = QStringLiteral("041 555 12 12");
    row.Email = QStringLiteral("info@velo-huber.ch");
    row.VatId = QStringLiteral("CHE-116.281.710 MWST");
    // Stored lower case and without spaces; the bank line is expected to print it upper case in
    // groups of four.
    row.PaymentIban = QStringLiteral("ch0830808007654321098");
    row.PaymentBank = QStringLiteral("Luzerner Kantonalbank");
    return row;
}

TemplateClient veloHuber() {
    return TemplateClientOf(veloHuberRow(), QImage());
}

QByteArray rtf(const QByteArray& body) {
    // A minimal RTF wrapper with one font; \fs20 is in half points, so the text is 10 pt.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + body + "}";
}

// The paragraphs of a document, one string each.
QStringList paragraphs(const QTextDocument& document) {
    // Splits on both the paragraph separator and line ends, so the result has one entry per
    // paragraph whichever separator toPlainText leaves.
    return document.toPlainText().split(QChar::ParagraphSeparator).join('\n').split('\n');
}

}  // namespace

// The client's own data in templates: letterhead, sender line, footer, bank line, signature.
class TestClientFields : public QObject {
    Q_OBJECT
private slots:
    void filledInBothSpellingsEverywhere();
    void linesOfEmptyValuesGo();
    void logoFitsItsBox_data();
    void logoFitsItsBox();
    void documentCarriesItsClientsDataAndOnlyInvoicesAPaymentPart();
};

void TestClientFields::filledInBothSpellingsEverywhere() {
    QTextDocument document;
    // The footer group is a page part, so its placeholder is checked through RtfPagePartDocument
    // and does not appear among the body paragraphs; the protected groups must still be filled.
    QVERIFY(RtfReader::read(rtf("{\\footer {\\protect [Eigene Fusszeile]}\\par}"
                                "[Own company]\\par "
                                "{\\protect [Eigene Absenderzeile]}\\par "
                                "Bankverbindung: [Eigene Bankverbindung]\\par "
                                "[Eigene Firma] / [own company]\\par "
                                "[Own contact person]"),
                            &document)
                .ok);
    FillClientFields(document, veloHuber());
    QCOMPARE(paragraphs(document),
             QStringList({"Velo Huber GmbH", "Velo Huber GmbH, Seestrasse 5, CH-6003 Luzern",
                          "Bankverbindung: IBAN CH08 3080 8007 6543 2109 8 \u00b7 Velo Huber GmbH "
                          "\u00b7 Luzerner Kantonalbank",
                          "Velo Huber GmbH / Velo Huber GmbH", "Anna Huber"}));
    QCOMPARE(
        RtfPagePartDocument(document, RtfPagePart::Footer)->toPlainText(),
        QStringLiteral("Velo Huber GmbH \u00b7 Seestrasse 5 \u00b7 CH-6003 Luzern \u00b7 041 555 "
                       "12 12 \u00b7 info@velo-huber.ch \u00b7 CHE-116.281.710 MWST"));
}

// A client without IBAN, fax or logo prints no lone label and no empty line; lines that hold
// other text or placeholders stay.
void TestClientFields::linesOfEmptyValuesGo() {
    // The fictional client has no fax and no logo, and here its IBAN is cleared too.
    TemplateClient client = veloHuber();
    client.Iban.clear();
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf("Titel\\par "
                                "[Logo]\\par "
                                "Bankverbindung: [Eigene Bankverbindung]\\par "
                                "Fax [Eigenes Fax]\\par "
                                "Konto [Eigene IBAN] von [Kontoinhaber]\\par "
                                "Fax [Eigenes Fax] [Firma RA]\\par "
                                " \\par "
                                "Ende"),
                            &document)
                .ok);
    FillClientFields(document, client);
    // Logo, bank line, fax line and the account line with two placeholders all go; the second fax
    // line stays with its fax empty because it also holds [Firma RA], a placeholder that is not
    // filled here, and the line of a single space stays because it holds no placeholder.
    QCOMPARE(paragraphs(document), QStringList({"Titel", "Fax  [Firma RA]", " ", "Ende"}));
}

void TestClientFields::logoFitsItsBox_data() {
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("shown");
    // 30 x 12 mm in units of 1/96 inch.
    const double width = 30.0 / 25.4 * 96.0;
    const double height = 12.0 / 25.4 * 96.0;
    QTest::newRow("wide: fills the width") << QSize(400, 40) << QSizeF(width, width / 10);
    QTest::newRow("as the box") << QSize(120, 48) << QSizeF(width, height);
    QTest::newRow("square: fills the height") << QSize(64, 64) << QSizeF(height, height);
}

void TestClientFields::logoFitsItsBox() {
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, shown);
    TemplateClient client = veloHuber();
    client.logo = QImage(pixels, QImage::Format_ARGB32);
    client.logo.fill(Qt::darkBlue);
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf("{\\header [Eigene Firma]\\tab {\\protect [Logo]}\\par}Text"),
                            &document)
                .ok);
    FillClientFields(document, client);
    QTextDocument* header = RtfPagePartDocument(document, RtfPagePart::Header);
    QTextImageFormat picture;
    // Walks the first block of the header and keeps the last image fragment found in it.
    for (QTextBlock::iterator it = header->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            picture = it.fragment().charFormat().toImageFormat();
    QVERIFY(picture.isValid());
    QVERIFY(qAbs(picture.width() - shown.width()) < 0.01);
    QVERIFY(qAbs(picture.height() - shown.height()) < 0.01);
    // Only the shown size is scaled: the image stored as the document resource keeps the logo's
    // pixel size.
    QCOMPARE(
        header->resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>().size(),
        pixels);
}

// The sample client turned into another company: its invoice carries only that company's data,
// the delivery note printed from it no payment part.
void TestClientFields::documentCarriesItsClientsDataAndOnlyInvoicesAPaymentPart() {
    SampleInstallation sample;
    const QString folder = TemplateFolder(1);
    // The shipped invoice and delivery note templates and the logo are copied into client 1's
    // template folder, so the print uses the real templates.
    for (const char* name : {"Rechnung.rtf", "Lieferschein.rtf", "Logo.png"})
        QVERIFY(TestEnvironment::copyShipped(QStringLiteral("../seed/Mand_1.tpl/") + name,
                                             QDir(folder).filePath(name)));
    const ClientRow row = veloHuberRow(*ReadClientRow(sample.directory, 1));
    QVERIFY(WriteClientColumns(
        sample.directory, row,
        {&ClientRow::Name, &ClientRow::Anschrift, &ClientRow::PLZ, &ClientRow::Ort,
         &ClientRow::Kontaktperson, &ClientRow::Telefon, &ClientRow::Email, &ClientRow::VatId,
         &ClientRow::PaymentIban, &ClientRow::PaymentBank}));
    // The copied Logo.png must be found as the client's logo, so the printed letterhead includes
    // one.
    QVERIFY(!ReadClientLogo(1).isNull());  // the sample client's own logo

    const std::optional<PrintableDocument> invoice = ReadPrintableDocument(sample.client, 1000);
    QVERIFY(invoice);
    QCOMPARE(invoice->header.DokTyp, QStringLiteral("INVOICE"));
    DocumentPrintJob job = invoice->printJob();
    job.templateName = QStringLiteral("Rechnung");
    const QString invoicePdf = QDir(sample.env.root()).filePath("invoice.pdf");
    const DocumentOutputOutcome written = WriteDocumentPdf(job, sample.client, invoicePdf);
    QVERIFY2(written.ok(), qPrintable(written.error));
    const QString text = PdfText(invoicePdf);
    for (const char* own :
         {"Velo Huber GmbH, Seestrasse 5, CH-6003 Luzern", "Anna Huber", "CHE-116.281.710 MWST",
          "IBAN CH08 3080 8007 6543 2109 8", "Luzerner Kantonalbank"})
        QVERIFY2(text.contains(QString::fromUtf8(own)), own);
    // Text from the sample company's data must not appear anywhere, showing the printout reads the
    // client row rather than fixed template text.
    for (const char* foreign : {"Muster Handels", "Hans Muster", "CH93", "Bahnhofstrasse"})
        QVERIFY2(!text.contains(QString::fromUtf8(foreign)), foreign);
    // A one-page invoice keeps its QR-bill on its page, and its page count says so.
    QVERIFY(text.contains(QStringLiteral("Zahlteil")));
    QCOMPARE(PdfPageCount(invoicePdf), 1);
    QVERIFY(text.contains(QStringLiteral("Seite 1 von 1")));

    // The same job printed as a delivery note must keep the client's data but print neither the
    // payment part nor the receipt.
    job.deliveryNote = true;
    job.templateName = QStringLiteral("Lieferschein");
    const QString notePdf = QDir(sample.env.root()).filePath("note.pdf");
    QVERIFY(WriteDocumentPdf(job, sample.client, notePdf).ok());
    const QString note = PdfText(notePdf);
    QVERIFY(note.contains(QStringLiteral("Velo Huber GmbH")));
    QVERIFY(!note.contains(QStringLiteral("Zahlteil")));
    QVERIFY(!note.contains(QStringLiteral("Empfangsschein")));
}

QTEST_MAIN(TestClientFields)
#include "tst_clientfields.moc"
