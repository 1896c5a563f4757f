/*
 * Tests building and writing CII e-invoices from stored documents. store() inserts POSI and HEAD
 * rows as saving does, each test builds a fresh sample installation, and the outcome's textNumber
 * identifies which refusal was chosen. Generated XML is checked for expected fragments and then,
 * when the shared shell kit exists, against the schema and EN 16931 rules. The hybrid PDF test
 * opens the written file with qpdf and checks the embedded XML, the PDF/A-3 structure and the
 * Factur-X metadata.
 */
#include <QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "clients/ClientRow.h"
#include "core/ProgramState.h"
#include "platform/PdfAttachment.h"
#include "platform/RichTextPrinter.h"
#include "support/SampleInstallation.h"
#include "templates/CiiCommand.h"
#include "templates/CiiInvoice.h"
#include "templates/HybridInvoice.h"

#include <QTextDocument>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>

namespace {

// One stored document line given as text, so the test table reads like the amounts a user would
// type.
struct Line {
    const char* unit;
    const char* rate;  // percent
    double quantity;
    const char* gross;  // line amount including VAT
};

}  // namespace

// Needed so QList<Line> can be a column of a data-driven Qt test.
Q_DECLARE_METATYPE(Line)

namespace {

// qpdf_dl_all decodes every stream filter, so the bytes compared below are the plain XML, not the
// compressed stream.
QByteArray streamData(QPDFObjectHandle stream) {
    const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_all);
    return QByteArray(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
}

// Stores a document as saving does: each line's VAT is contained in its amount (gross prices),
// rounded to cents; the total is the sum of the line amounts unless given.
void store(Database& db, int number, const char* type, const QString& country,
           const QList<Line>& lines, const char* total = nullptr) {
    // Worked example with the "one rate" lines: 97.29 at 8.1 % gives VAT 97.29 × 8.1 / 108.1 =
    // 7.29 and net (97.29 − 7.29) / 3 = 30.00; 243.23 gives VAT 18.2254, rounded to 18.23, and net
    // 225.00 / 1.5 = 150.00. The sum of gross amounts is 340.52.
    Amount sum;
    for (const Line& line : lines) {
        const Amount rate = Amount::parse(QString::fromLatin1(line.rate));
        const Amount gross = Amount::parse(QString::fromLatin1(line.gross));
        const Amount vat =
            Amount::fromDouble(gross.toDouble() * rate.toDouble() / (100 + rate.toDouble()))
                .roundCent();
        // The net unit price comes from the rounded VAT, so net × quantity + VAT gives back the
        // stored gross amount.
        const Amount net = Amount::fromDouble((gross - vat).toDouble() / line.quantity);
        QVERIFY(
            db.exec("INSERT INTO POSI (DokNr, ArtNr, ArtBez1, ArtBez2, MwSTProzent, o_anz, VP, "
                    "Menge, Mengeneinheit, MwStCode, Preis, Rabatt, BetragMitMwSt, MWStBtrg, "
                    "Buchungstyp) VALUES (?, 'A-100', 'Druckerpapier A4', '80 g/m²', ?, ?, ?, ?, "
                    "?, 'MW81', 0, 0, ?, ?, ?)",
                    {number, rate.toDouble(), qlonglong(net.ticks()), qlonglong(net.ticks()),
                     line.quantity, QString::fromLatin1(line.unit), qlonglong(gross.ticks()),
                     qlonglong(vat.ticks()), QString::fromLatin1(type)}));
        sum += gross;
    }
    // A given total replaces the summed one, letting a test store a HEAD total that differs from
    // its lines, as the rounding row does.
    if (total)
        sum = Amount::parse(QString::fromLatin1(total));
    QVERIFY(db.exec(
        "INSERT INTO HEAD (DokNr, DokDat, DokTyp, KdNr, Firma, VornameName, Strasse, "
        "PLZOrt, Land, LiefDat, Zahlung, iZeichen, EZRefNummer, TotalDok) VALUES (?, "
        "'2026-03-02', ?, '1001', 'Bäckerei Schönenberger GmbH', 'Anna Schönenberger', "
        "'Grosse Marktgasse 28', ?, ?, '2026-02-27', '30 Tage netto', ?, "
        "'000000000000000000000100018', ?)",
        {number, QString::fromLatin1(type),
         country == "CH" ? QStringLiteral("CH-9400 Rorschach") : QStringLiteral("D-80331 München"),
         country == "CH" ? QStringLiteral("Schweiz") : QStringLiteral("Deutschland"),
         QStringLiteral("04011000-12345-67"), qlonglong(sum.ticks())}));
}

// The shared validation kit: schema and EN 16931 rules, in the shared folder beside the checkout.
const QString kValidator = QStringLiteral(TEST_SHARED_DIR "/einvoice/validate-cii.sh");

// Runs the kit and reports through `valid` whether it exited normally with code 0; stdout and
// stderr are merged, so the returned report holds the kit's full output.
QString validate(const QString& xml, bool* valid) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("sh"), {kValidator, xml});
    // Waits at most two minutes for the kit to finish.
    process.waitForFinished(120000);
    *valid = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAll());
}

}  // namespace

class TestCiiInvoice : public QObject {
    Q_OBJECT
private slots:
    void validAgainstSchemaAndRules_data();
    void validAgainstSchemaAndRules();
    void unitCodesFromTheUnitsTable();
    void unitCodeOfTheClientsUnit();
    void refusals();
    void hybridPdfCarriesTheInvoice();
    void withoutWindows();
};

void TestCiiInvoice::validAgainstSchemaAndRules_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("profile");
    QTest::addColumn<QStringList>("expected");

    // Matches the worked example in store(): basis 90.00 + 225.00 = 315.00, VAT 7.29 + 18.23 =
    // 25.52, grand total 340.52; the 1.5 hours carry the code HUR.
    const QList<Line> one{{"Stk", "8.1", 3, "97.29"}, {"Std", "8.1", 1.5, "243.23"}};
    QTest::newRow("one rate") << "INVOICE"
                              << "CH" << one << "" << int(EInvoiceProfile::En16931)
                              << QStringList{"<ram:TypeCode>380<", "unitCode=\"HUR\">1.5<",
                                             "<ram:BasisAmount>315.00<",
                                             "<ram:CalculatedAmount>25.52<",
                                             "<ram:GrandTotalAmount>340.52<"};
    // Rates 8.1, 2.6, 3.8 and 0 % in one invoice; the 0 % line is expected under category Z with
    // the flat-rate unit code LS.
    const QList<Line> several{{"Stk", "8.1", 2, "54.05"},
                              {"kg", "2.6", 4.25, "17.45"},
                              {"Stk", "3.8", 1, "103.80"},
                              {"Pausch.", "0", 1, "50.00"}};
    QTest::newRow("several rates and a 0 % line")
        << "INVOICE"
        << "CH" << several << "" << int(EInvoiceProfile::En16931)
        << QStringList{"<ram:CategoryCode>Z<", "unitCode=\"KGM\">4.25<", "unitCode=\"LS\">1<",
                       "<ram:RateApplicablePercent>2.6<", "<ram:GrandTotalAmount>225.30<"};
    // A 0 % line billed to a German address is expected as category G with the VATEX-EU-G
    // exemption reason.
    const QList<Line> export_{{"Stk", "0", 10, "125.00"}, {"Std", "8.1", 2, "216.20"}};
    QTest::newRow("export line to Germany")
        << "INVOICE"
        << "DE" << export_ << "" << int(EInvoiceProfile::En16931)
        << QStringList{"<ram:CategoryCode>G<", "VATEX-EU-G", "<ram:CountryID>DE<"};
    QTest::newRow("credit note") << "CREDNOTE"
                                 << "CH" << one << "" << int(EInvoiceProfile::En16931)
                                 << QStringList{"<ram:TypeCode>381<"};
    // A stored total of 340.50 against line sums of 340.52 is expected to appear as a rounding
    // amount of −0.02 and a due payable amount of 340.50.
    QTest::newRow("rounding difference of the stored total")
        << "INVOICE"
        << "CH" << one << "340.50" << int(EInvoiceProfile::En16931)
        << QStringList{"<ram:RoundingAmount>-0.02<", "<ram:DuePayableAmount>340.50<"};
    // XRechnung is expected to put the HEAD iZeichen value into the buyer reference.
    QTest::newRow("XRechnung") << "INVOICE"
                               << "DE" << export_ << "" << int(EInvoiceProfile::XRechnung)
                               << QStringList{"xrechnung_3.0",
                                              "<ram:BuyerReference>04011000-12345-67<",
                                              "<ram:PersonName>Hans Muster<"};
}

void TestCiiInvoice::validAgainstSchemaAndRules() {
    QFETCH(QString, type);
    QFETCH(QString, country);
    QFETCH(QList<Line>, lines);
    QFETCH(QString, total);
    QFETCH(int, profile);
    QFETCH(QStringList, expected);
    SampleInstallation inst;
    const std::optional<ClientRow> seller = ReadClientRow(inst.directory, 1);
    QVERIFY(seller);
    // totalText is kept in a named variable so the pointer handed to store() stays valid for the
    // whole call.
    const QByteArray totalText = total.toLatin1();
    store(inst.client, 10001, type.toLatin1().constData(), country, lines,
          total.isEmpty() ? nullptr : totalText.constData());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("invoice.xml"));
    const EInvoiceOutcome outcome =
        WriteCiiFile(inst.client, *seller, 10001, path, EInvoiceProfile(profile));
    QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    // The expected fragments are checked before the kit lookup, so they are still tested on
    // machines without the shared folder.
    for (const QString& part : expected)
        QVERIFY2(xml.contains(part), qPrintable(part));

    if (!QFileInfo::exists(kValidator))
        QSKIP(qPrintable("validation kit not found: " + kValidator +
                         " (put the shared folder beside the checkout)"));
    bool valid = false;
    const QString report = validate(path, &valid);
    QVERIFY2(valid, qPrintable(report + xml));
    // A zero exit code is not enough on its own: the report must also state that the schema passed
    // with no fatal rule failures.
    QVERIFY2(report.contains("schema ok, 0 fatal"), qPrintable(report));
}

void TestCiiInvoice::unitCodesFromTheUnitsTable() {
    // The table's empty code for Std does not stop the fallback to HUR, and the unit Bund, which
    // is not in the table, is expected to get C62.
    const QHash<QString, QString> table{{"Stk", "C62"}, {"Kiste", "XBX"}, {"Std", ""}};
    QCOMPARE(UnitCodeFor("Stk", table), QString("C62"));
    QCOMPARE(UnitCodeFor("Kiste", table), QString("XBX"));
    QCOMPARE(UnitCodeFor("Std", table), QString("HUR"));
    QCOMPARE(UnitCodeFor("Bund", table), QString("C62"));
}

// A unit the client gave a code in the units table carries that code, whatever the engine
// reports the column's name as.
void TestCiiInvoice::unitCodeOfTheClientsUnit() {
    SampleInstallation inst;
    QVERIFY(inst.client.exec("INSERT INTO MgEinheit (BezeichnungD, UnitCode) VALUES (?, ?)",
                             {"Kiste", "XBX"}));
    store(inst.client, 10001, "INVOICE", "CH", {{"Kiste", "8.1", 2, "21.62"}});
    const EInvoiceOutcome outcome = ReadEInvoice(inst.client, *ReadClientRow(inst.directory, 1),
                                                 10001, EInvoiceProfile::En16931);
    QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
    QCOMPARE(outcome.invoice.lines.size(), 1);
    QCOMPARE(outcome.invoice.lines.first().unitCode, QString("XBX"));
}

// Each call meets one refusal case, and the test expects a distinct textNumber for each: a
// document number that was never stored, an OFFER, XRechnung without the iZeichen buyer reference,
// a seller without VAT id, and an output folder that does not exist.
void TestCiiInvoice::refusals() {
    SampleInstallation inst;
    ClientRow seller = *ReadClientRow(inst.directory, 1);
    store(inst.client, 10001, "INVOICE", "CH", {{"Stk", "8.1", 1, "10.81"}});
    store(inst.client, 10002, "OFFER", "CH", {{"Stk", "8.1", 1, "10.81"}});
    QVERIFY(inst.client.exec("UPDATE HEAD SET iZeichen = '' WHERE DokNr = 10001"));
    QCOMPARE(ReadEInvoice(inst.client, seller, 10003, EInvoiceProfile::En16931).textNumber, 456);
    QCOMPARE(ReadEInvoice(inst.client, seller, 10002, EInvoiceProfile::En16931).textNumber, 455);
    QCOMPARE(ReadEInvoice(inst.client, seller, 10001, EInvoiceProfile::XRechnung).textNumber, 457);
    seller.VatId.clear();
    QCOMPARE(ReadEInvoice(inst.client, seller, 10001, EInvoiceProfile::En16931).textNumber, 454);
    QTemporaryDir dir;
    // The seller is read again so its VAT id is back and only the unwritable path can make the
    // last call fail.
    seller = *ReadClientRow(inst.directory, 1);
    QCOMPARE(WriteCiiFile(inst.client, seller, 10001, dir.filePath("missing/folder/x.xml"),
                          EInvoiceProfile::En16931)
                 .textNumber,
             458);
}

// A client who issues electronic invoices writes the invoice's PDF as PDF/A-3b with the CII
// XML inside, described in the metadata as Factur-X.
void TestCiiInvoice::hybridPdfCarriesTheInvoice() {
    SampleInstallation inst;
    QVERIFY(WriteClientColumn(inst.directory, 1, &ClientRow::EInvoice, true));
    const ClientRow seller = *ReadClientRow(inst.directory, 1);
    store(inst.client, 10001, "INVOICE", "CH", {{"Stk", "8.1", 3, "97.29"}});
    const DocumentHeader header = *ReadDocumentHeader(inst.client, 10001);

    QTextDocument document;
    document.setPlainText(QStringLiteral("Rechnung 10001"));
    const EInvoiceOutcome outcome = AttachEInvoice(document, seller, header, inst.client);
    QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
    QString error;
    QVERIFY2(WriteRichTextPdf(document, path, &error), qPrintable(error));

    QPDF pdf;
    // processFile takes a local 8-bit path, hence toLocal8Bit on the temporary path.
    pdf.processFile(path.toLocal8Bit().constData());
    QPDFObjectHandle root = pdf.getRoot();
    QPDFEmbeddedFileDocumentHelper files(pdf);
    const std::shared_ptr<QPDFFileSpecObjectHelper> fileSpec =
        files.getEmbeddedFile("factur-x.xml");
    QVERIFY(fileSpec);
    // The embedded file must be byte for byte the XML that CiiXml builds from the invoice the
    // attachment step returned.
    QCOMPARE(streamData(fileSpec->getEmbeddedFileStream()),
             CiiXml(outcome.invoice, EInvoiceProfile::En16931));
    QCOMPARE(fileSpec->getObjectHandle().getKey("/AFRelationship").getName(),
             std::string("/Alternative"));
    QVERIFY(root.getKey("/AF").isArray());
    // The catalogue's /AF array must point at the same object as the embedded file spec, not at a
    // copy.
    QCOMPARE(root.getKey("/AF").getArrayItem(0).getObjGen(),
             fileSpec->getObjectHandle().getObjGen());
    QVERIFY(root.getKey("/OutputIntents").isArray());
    // PDF/A needs an output intent whose destination profile is an embedded stream.
    QVERIFY(root.getKey("/OutputIntents").getArrayItem(0).getKey("/DestOutputProfile").isStream());
    const QString xmp = QString::fromUtf8(streamData(root.getKey("/Metadata")));
    // The pattern accepts both XMP forms: the element form pdfaid:part>3 and the attribute form
    // pdfaid:part="3", where the dot matches the quote.
    QVERIFY2(QRegularExpression("pdfaid:part(>|=.)3").match(xmp).hasMatch(), qPrintable(xmp));
    QVERIFY2(QRegularExpression("pdfaid:conformance(>|=.)B").match(xmp).hasMatch(),
             qPrintable(xmp));
    QVERIFY(xmp.contains("<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>"));
    QVERIFY(xmp.contains("<fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>"));
    QVERIFY(xmp.contains("urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"));

    // Without the switch the PDF is the plain one.
    ClientRow plain = seller;
    // The same document was given its attachment above, so this expects a client without the
    // switch to leave the document with none.
    plain.EInvoice = false;
    QVERIFY(AttachEInvoice(document, plain, header, inst.client).ok());
    QVERIFY(!PdfAttachmentOf(document));
}

// What the command line's --cii runs: the client's data from the directory, the outcome told.
void TestCiiInvoice::withoutWindows() {
    SampleInstallation inst;
    store(inst.client, 10001, "INVOICE", "CH", {{"Stk", "8.1", 3, "97.29"}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xml"));
    QVERIFY(WriteCiiOfClient(1, 10001, path).ok());
    QVERIFY(QFile(path).size() > 0);
    // A client number that does not exist is expected to refuse with textNumber 459 and that
    // number as the detail.
    const EInvoiceOutcome noClient = WriteCiiOfClient(7, 10001, path);
    QCOMPARE(noClient.textNumber, 459);
    QCOMPARE(noClient.detail, QString("7"));
    // A missing document number yields 456, the same refusal ReadEInvoice gives in refusals().
    QCOMPARE(WriteCiiOfClient(1, 4711, path).textNumber, 456);
}

QTEST_MAIN(TestCiiInvoice)
#include "tst_ciiinvoice.moc"
