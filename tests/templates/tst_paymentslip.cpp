/*
 * Checks the payment codes that invoices and reminders carry, from the reference chosen up to the
 * printed QR code. The printing test attaches a code to a QTextDocument, writes the document as a
 * PDF, renders one page with pdftoppm and decodes it with ZXing, then compares the bytes and the
 * code's position in millimetres with what PaymentCodeFor yields. The other tests call
 * PaymentCodeFor or AttachPaymentCode directly to check the references, credit notes and
 * reminders. Tests that store references first create a SampleInstallation and insert HEAD rows,
 * and they expect AttachPaymentCode to write the reference into that row.
 */
#include <QtTest>

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "clients/ClientRow.h"
#include "core/ProgramState.h"
#include "documents/DocumentHeader.h"
#include "platform/RichTextFootBand.h"
#include "platform/RichTextPrinter.h"
#include "support/SampleClientRow.h"
#include "support/SampleInstallation.h"
#include "templates/PaymentCode.h"
#include "templates/PaymentSlip.h"

// Lets ClientRow serve as a column type of QTest data tables and QFETCH.
Q_DECLARE_METATYPE(ClientRow)

namespace {

// Used both to render pages and to turn pixels into millimetres: at 300 dpi one millimetre is 300
// / 25.4 ≈ 11.81 pixels.
constexpr int kDpi = 300;
// The foot band is assumed to end at the bottom edge of an A4 page, so its top lies at 297 mm
// minus its height.
constexpr double kA4HeightMm = 297;

// The payment code kind is stored in the row as its int value.
ClientRow client(const QString& iban, PaymentCodeKind code, const QString& currency) {
    ClientRow row = SampleClientRow();
    row.PaymentIban = iban;
    row.PaymentCode = int(code);
    row.PaymentCurrency = currency;
    return row;
}

// The address fields are the input that referenceFollowsTheAccount expects to be split into
// street, house number, postcode, town and country code.
DocumentHeader invoice(const QString& number, const char* total) {
    DocumentHeader h;
    h.DokNr = number;
    h.DokDat = QDate(2026, 3, 2);
    h.DokTyp = QStringLiteral("INVOICE");
    h.Firma = QStringLiteral("Bäckerei Schönenberger GmbH");
    h.Strasse = QStringLiteral("Grosse Marktgasse 28");
    h.PLZOrt = QStringLiteral("CH-9400 Rorschach");
    h.Land = QStringLiteral("Schweiz");
    h.TotalDok = Amount::parse(QString::fromLatin1(total));
    return h;
}

// A body of `lines` paragraphs.
void fill(QTextDocument& document, int lines) {
    // Each text ends in a newline, so `lines` paragraphs follow; 20 of them leave room for the
    // slip on page 1, and 55 push it onto page 2 in the data rows.
    QTextCursor cursor(&document);
    for (int i = 1; i <= lines; ++i)
        cursor.insertText(QStringLiteral("Zeile %1 der Rechnung\n").arg(i));
}

// On a timeout the output is dropped and an empty array comes back; renderPage ignores the output
// and reads the written file instead.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return process.readAllStandardOutput();
}

// The page of the PDF as an image, rendered as a viewer renders it.
QImage renderPage(const QString& pdf, int page) {
    // With -singlefile, pdftoppm renders only page `page` and writes it to the prefix plus ".png";
    // the prefix here is the PDF path itself, so invoice.pdf gives invoice.pdf.png.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-singlefile"), pdf, pdf});
    // Grayscale8 gives one byte per pixel, matching the ZXing Lum view and the qGray threshold in
    // darkBoundsMm.
    return QImage(pdf + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The contents of the QR codes on the image, byte for byte.
QList<QByteArray> decodeQrCodes(const QImage& image) {
    // The view reads the QImage's pixels in place; bytesPerLine is passed as the stride because Qt
    // pads each scanline to a multiple of 4 bytes.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(),
                                ZXing::ImageFormat::Lum, int(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Only QR codes are searched, so other marks on the page cannot be counted as codes.
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    QList<QByteArray> codes;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        const ZXing::ByteArray& bytes = result.bytes();
        // Raw bytes are kept with no text decoding, so the comparison with the data string is byte
        // for byte.
        codes << QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    return codes;
}

// The bounds in millimetres of the dark pixels of `image` inside `windowMm`.
QRectF darkBoundsMm(const QImage& image, const QRectF& windowMm) {
    const double perMm = kDpi / 25.4;
    // Example: a window edge at 10 mm becomes pixel qRound(118.11) = 118.
    const QRect window(QPoint(qRound(windowMm.left() * perMm), qRound(windowMm.top() * perMm)),
                       QPoint(qRound(windowMm.right() * perMm), qRound(windowMm.bottom() * perMm)));
    // right stays -1 when no pixel in the window is dark.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    // The scan stops at the image's right and bottom edges.
    for (int y = window.top(); y <= window.bottom() && y < image.height(); ++y) {
        for (int x = window.left(); x <= window.right() && x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // An empty rectangle cannot be near the expected one, so a missing code fails the test.
    if (right < 0)
        return {};
    // Right and bottom are inclusive pixel indices, hence the +1: from pixel 100 to pixel 642 is
    // 543 pixels, or 45.97 mm.
    return {left / perMm, top / perMm, (right + 1 - left) / perMm, (bottom + 1 - top) / perMm};
}

// Compares the position and the size, not the far corner, so each error is measured on its own.
bool near(const QRectF& a, const QRectF& b) {
    const double tolerance = 0.3;  // millimetres: two pixels
    return qAbs(a.left() - b.left()) < tolerance && qAbs(a.top() - b.top()) < tolerance &&
           qAbs(a.width() - b.width()) < tolerance && qAbs(a.height() - b.height()) < tolerance;
}

}  // namespace

class TestPaymentSlip : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printedCodeDecodesToItsData_data();
    void printedCodeDecodesToItsData();
    void referenceFollowsTheAccount_data();
    void referenceFollowsTheAccount();
    void creditNoteHasNoCode();
    void reminderPaysItsInvoice_data();
    void reminderPaysItsInvoice();
};

// Fails the whole run at once, since renderPage would otherwise yield a null image and every case
// would fail for a reason that is hard to see.
void TestPaymentSlip::initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(),
             "scripts/install-deps.sh installs poppler-utils");
}

// codePage is the page on which the code is expected, and language feeds Sprache and its text
// offset.
void TestPaymentSlip::printedCodeDecodesToItsData_data() {
    QTest::addColumn<ClientRow>("client");
    QTest::addColumn<int>("bodyLines");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("codePage");
    const ClientRow qrIban = client(QStringLiteral("CH44 3199 9123 0008 8901 2"),
                                    PaymentCodeKind::QrBill, QStringLiteral("CHF"));
    QTest::newRow("QR-bill at the foot of the last page, German") << qrIban << 20 << 0 << 1;
    QTest::newRow("QR-bill in English") << qrIban << 20 << 1 << 1;
    QTest::newRow("QR-bill on a page of its own") << qrIban << 55 << 0 << 2;
    const ClientRow euro = client(QStringLiteral("DE89 3704 0044 0532 0130 00"),
                                  PaymentCodeKind::Epc, QStringLiteral("EUR"));
    QTest::newRow("EPC code") << euro << 20 << 0 << 1;
}

// The printed code holds exactly the data string, at its place in its size.
void TestPaymentSlip::printedCodeDecodesToItsData() {
    QFETCH(ClientRow, client);
    QFETCH(int, bodyLines);
    QFETCH(int, language);
    QFETCH(int, codePage);
    SampleInstallation inst;
    state().Sprache = language;
    state().languageOffset = language * 4000;
    const DocumentHeader header = invoice(QStringLiteral("10001"), "1949.75");
    // The empty EZRefNummer lets the test see that attaching the code stores the reference.
    QVERIFY(
        inst.client.exec("INSERT INTO HEAD (DokNr, DokTyp, EZRefNummer) VALUES (10001, "
                         "'INVOICE', '')"));

    QTextDocument document;
    fill(document, bodyLines);
    // The body is written before the code is attached, so the number of body lines decides which
    // page the slip lands on.
    QVERIFY(AttachPaymentCode(document, client, header, inst.client));
    // Built again from the same inputs, it must give the reference that AttachPaymentCode stored.
    const std::optional<DocumentPaymentCode> code = PaymentCodeFor(client, header);
    QVERIFY(code);
    QCOMPARE(inst.client.scalar("SELECT EZRefNummer FROM HEAD WHERE DokNr = 10001").toString(),
             code->reference);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
    QString error;
    QVERIFY2(WriteRichTextPdf(document, pdf, &error), qPrintable(error));
    const QImage page = renderPage(pdf, codePage);
    const QList<QByteArray> decoded = decodeQrCodes(page);
    // Exactly one code may be on the page; a second code or none fails here.
    QCOMPARE(decoded.size(), 1);

    const bool qrBill = code->kind == PaymentCodeKind::QrBill;
    const QString expected = qrBill ? QrBillDataString(code->bill) : EpcDataString(code->transfer);
    QCOMPARE(QString::fromUtf8(decoded.first()), expected);
    const double bandHeight = FootBandOf(document)->heightMm();
    const QRectF rect = qrBill ? QrBillSlip::qrCodeRectMm() : EpcSlip::qrCodeRectMm();
    // The slip's rectangle is relative to the top of the band; with a 105 mm band the band starts
    // at 297 − 105 = 192 mm.
    const QRectF onPage = rect.translated(0, kA4HeightMm - bandHeight);
    // The code alone stands in its rectangle widened by 4 mm (the quiet zone and more).
    const QRectF found = darkBoundsMm(page, onPage.adjusted(-4, -4, 4, 4));
    QVERIFY2(near(found, onPage), qPrintable(QStringLiteral("code at %1,%2 size %3 x %4 mm")
                                                 .arg(found.left())
                                                 .arg(found.top())
                                                 .arg(found.width())
                                                 .arg(found.height())));
    // Only QR-bills have fixed sizes to check: a 46 mm code and a 105 mm band.
    if (qrBill) {
        QCOMPARE(rect.size(), QSizeF(46, 46));
        QCOMPARE(bandHeight, 105.0);
    }
}

// A QR-IBAN needs a 27-digit QR reference and a plain IBAN an RF creditor reference; a typed value
// of the wrong kind is replaced by one built from document 10001.
void TestPaymentSlip::referenceFollowsTheAccount_data() {
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reference");
    const QString qrIban = QStringLiteral("CH44 3199 9123 0008 8901 2");
    const QString iban = QStringLiteral("CH93 0076 2011 6238 5295 7");
    QTest::newRow("QR-IBAN, nothing typed") << qrIban << ""
                                            << "000000000000000000000100018";
    // A kept reference loses its spaces.
    QTest::newRow("QR-IBAN, own QR reference kept") << qrIban << "21 00000 00003 13947 14300 09017"
                                                    << "210000000003139471430009017";
    QTest::newRow("QR-IBAN, old slip number replaced") << qrIban << "12345"
                                                       << "000000000000000000000100018";
    QTest::newRow("IBAN, nothing typed") << iban << ""
                                         << "RF2510001";
    QTest::newRow("IBAN, QR reference replaced") << iban << "210000000003139471430009017"
                                                 << "RF2510001";
    // A kept creditor reference is upper-cased and loses its spaces.
    QTest::newRow("IBAN, own creditor reference kept") << iban << "rf18 5390 0754 7034"
                                                       << "RF18539007547034";
}

void TestPaymentSlip::referenceFollowsTheAccount() {
    QFETCH(QString, iban);
    QFETCH(QString, typed);
    QFETCH(QString, reference);
    DocumentHeader header = invoice(QStringLiteral("10001"), "10");
    header.EZRefNummer = typed;
    const auto code =
        PaymentCodeFor(client(iban, PaymentCodeKind::QrBill, QStringLiteral("CHF")), header);
    QVERIFY(code);
    QCOMPARE(code->reference, reference);
    QCOMPARE(code->bill.reference, reference);
    // The country comes out as "CH" although Land holds "Schweiz", and the "CH-" prefix is dropped
    // from the postcode.
    QCOMPARE(code->bill.debtor, (QrBillAddress{"Bäckerei Schönenberger GmbH", "Grosse Marktgasse",
                                               "28", "9400", "Rorschach", "CH"}));
}

void TestPaymentSlip::creditNoteHasNoCode() {
    DocumentHeader header = invoice(QStringLiteral("10002"), "10");
    header.DokTyp = QStringLiteral("CREDNOTE");
    // A credit note yields an empty optional, so no slip is attached.
    QVERIFY(!PaymentCodeFor(client(QStringLiteral("CH44 3199 9123 0008 8901 2"),
                                   PaymentCodeKind::QrBill, QStringLiteral("CHF")),
                            header));
}

void TestPaymentSlip::reminderPaysItsInvoice_data() {
    QTest::addColumn<QString>("storedInvoice");  // its EZRefNummer; "-" for no stored invoice
    QTest::addColumn<QString>("named");          // the reminder's RechnungNr
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("message");
    const QString own = QStringLiteral("000000000000000000000100055");
    const QString ofInvoice = QStringLiteral("000000000000000000000100018");
    // An invoice without a stored reference, or with no row at all, gives the same reference that
    // document 10001 gets when nothing is typed.
    QTest::newRow("invoice with its own QR reference")
        << "21 00000 00003 13947 14300 09017"
        << "10001"
        << "210000000003139471430009017"
        << "Zahlungserinnerung 10005 zu Rechnung 10001";
    QTest::newRow("invoice not yet printed")
        << ""
        << "10001" << ofInvoice << "Zahlungserinnerung 10005 zu Rechnung 10001";
    QTest::newRow("invoice deleted since")
        << "-"
        << "10001" << ofInvoice << "Zahlungserinnerung 10005 zu Rechnung 10001";
    // With no invoice named, the reminder gets a reference of its own and names only itself.
    QTest::newRow("reminder naming no invoice") << ""
                                                << "" << own << "Rechnung 10005";
}

// A reminder's payment is matched to the invoice it reminds of: its code carries the
// invoice's reference (stored with the reminder) and names both documents.
void TestPaymentSlip::reminderPaysItsInvoice() {
    QFETCH(QString, storedInvoice);
    QFETCH(QString, named);
    QFETCH(QString, reference);
    QFETCH(QString, message);
    SampleInstallation inst;
    // German texts, which the expected messages are written in.
    state().Sprache = 0;
    state().languageOffset = 0;
    if (storedInvoice != QLatin1String("-"))
        QVERIFY(inst.client.exec(
            "INSERT INTO HEAD (DokNr, DokTyp, EZRefNummer) VALUES (10001, 'INVOICE', ?)",
            {storedInvoice}));
    // The reminder's own row receives the reference that is stored.
    QVERIFY(inst.client.exec(
        "INSERT INTO HEAD (DokNr, DokTyp, EZRefNummer) VALUES (10005, 'PAYMREM', '')"));
    DocumentHeader reminder = invoice(QStringLiteral("10005"), "45.50");
    reminder.DokTyp = QStringLiteral("PAYMREM");
    reminder.RechnungNr = named;

    QTextDocument document;
    fill(document, 5);
    QVERIFY(AttachPaymentCode(document,
                              client(QStringLiteral("CH44 3199 9123 0008 8901 2"),
                                     PaymentCodeKind::QrBill, QStringLiteral("CHF")),
                              reminder, inst.client));
    // A QR-IBAN client must get a QrBillSlip as the foot band; any other band gives a null pointer
    // and fails the test.
    const auto* slip = dynamic_cast<const QrBillSlip*>(FootBandOf(document));
    QVERIFY(slip);
    QCOMPARE(slip->bill().reference, reference);
    QCOMPARE(slip->bill().message, message);
    QCOMPARE(slip->bill().amount, Amount::parse(QStringLiteral("45.50")));
    // The reference is written to the reminder's row, not to the invoice's.
    QCOMPARE(inst.client.scalar("SELECT EZRefNummer FROM HEAD WHERE DokNr = 10005").toString(),
             reference);
}

QTEST_MAIN(TestPaymentSlip)
#include "tst_paymentslip.moc"
