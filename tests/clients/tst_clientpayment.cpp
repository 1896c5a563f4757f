/*
 * Checks a client row's payment data. CheckPaymentData returns a text number, 0 when the data
 * pass, together with the column at fault. ClientAccountHolder builds the QR-bill account holder
 * address. The sample client, German or English, must pass the check with the QR-bill code and a
 * VAT ID. Most data rows start from swissClient and change one or two fields, so each expected
 * failure is tied to the field that changed.
 */
#include <QtTest>

#include "clients/ClientPayment.h"
#include "clients/ClientRow.h"
#include "store/Database.h"
#include "support/SampleClientRow.h"
#include "support/SampleInstallation.h"

// Lets ClientRow be used as a QTest data column type.
Q_DECLARE_METATYPE(ClientRow)

namespace {

// The sample client row with an IBAN and the QR-bill code, which is the base case every data row
// varies.
ClientRow swissClient() {
    ClientRow row = SampleClientRow();
    row.PaymentIban = QStringLiteral("CH44 3199 9123 0008 8901 2");
    row.PaymentCode = int(PaymentCodeKind::QrBill);
    return row;
}

}  // namespace

class TestClientPayment : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void accountHolder();
    void sampleClientHasTheQrBill_data();
    void sampleClientHasTheQrBill();
};

void TestClientPayment::check_data() {
    QTest::addColumn<ClientRow>("row");
    QTest::addColumn<int>("textNumber");
    QTest::addColumn<QString>("field");

    QTest::newRow("QR-bill with QR-IBAN") << swissClient() << 0 << "";
    ClientRow none = swissClient();
    // With neither a code nor an IBAN there is nothing to check, so the result is 0.
    none.PaymentCode = 0;
    none.PaymentIban.clear();
    QTest::newRow("no code, no IBAN") << none << 0 << "";
    ClientRow noIban = swissClient();
    noIban.PaymentIban.clear();
    QTest::newRow("QR-bill without IBAN") << noIban << 420 << "PaymentIban";
    // This row starts from the row without a code: a typed IBAN is still checked when no payment
    // code asks for it. Here the IBAN differs from swissClient's only in its last character, and
    // the check gives 423.
    ClientRow typo = none;
    typo.PaymentIban = QStringLiteral("CH44 3199 9123 0008 8901 3");
    QTest::newRow("typed IBAN checked without code") << typo << 423 << "PaymentIban";
    ClientRow hyphens = swissClient();
    // Hyphens are refused with 421; spaces, as in swissClient, pass.
    hyphens.PaymentIban = QStringLiteral("CH44-3199");
    QTest::newRow("hyphens") << hyphens << 421 << "PaymentIban";
    ClientRow shortIban = swissClient();
    shortIban.PaymentIban = QStringLiteral("CH44 3199 9123 0008 8901");
    QTest::newRow("too short") << shortIban << 422 << "PaymentIban";
    ClientRow german = swissClient();
    german.PaymentIban = QStringLiteral("DE89 3704 0044 0532 0130 00");
    QTest::newRow("QR-bill with German account") << german << 424 << "PaymentIban";
    ClientRow noTown = swissClient();
    noTown.Ort.clear();
    // The QR-bill address needs a town; the fault is reported on the Anschrift column.
    QTest::newRow("QR-bill without town") << noTown << 425 << "Anschrift";
    ClientRow unknownCountry = swissClient();
    // The bare number 8001 gives no territory, and the name Helvetia is not known, so the check
    // gives 426.
    unknownCountry.PLZ = QStringLiteral("8001");
    unknownCountry.Land = QStringLiteral("Helvetia");
    QTest::newRow("unknown country") << unknownCountry << 426 << "Land";
    // This row keeps the German IBAN and switches to EPC. It keeps the sample row's currency and
    // fails with 427, while the next row shows that EUR passes.
    ClientRow epcInFrancs = german;
    epcInFrancs.PaymentCode = int(PaymentCodeKind::Epc);
    QTest::newRow("EPC in CHF") << epcInFrancs << 427 << "PaymentCurrency";
    ClientRow epc = epcInFrancs;
    epc.PaymentCurrency = QStringLiteral("EUR");
    // Clearing the town, which fails a QR-bill with 425, is accepted for EPC.
    epc.Ort.clear();
    QTest::newRow("EPC in EUR needs no address") << epc << 0 << "";
    ClientRow dollars = swissClient();
    dollars.PaymentCurrency = QStringLiteral("USD");
    QTest::newRow("USD") << dollars << 428 << "PaymentCurrency";
    // Builds a swissClient row with only the VAT ID replaced.
    const auto withVatId = [](const char* vatId) {
        ClientRow row = swissClient();
        row.VatId = QString::fromLatin1(vatId);
        return row;
    };
    // Separators, the MWST suffix and case do not matter: the dotted form and the bare lower-case
    // form both pass.
    QTest::newRow("Swiss VAT number") << withVatId("CHE-123.456.788 MWST") << 0 << "";
    QTest::newRow("Swiss VAT number, no dots") << withVatId("che123456788") << 0 << "";
    QTest::newRow("Swiss VAT number, wrong check digit")
        << withVatId("CHE-123.456.789 MWST") << 429 << "VatId";
    QTest::newRow("German VAT number") << withVatId("DE 136 695 976") << 0 << "";
    QTest::newRow("German VAT number, wrong check digit")
        << withVatId("DE136695977") << 429 << "VatId";
    // An ATU number gets no check-digit test, so it passes as it stands.
    QTest::newRow("Austrian VAT number is not checked") << withVatId("ATU12345678") << 0 << "";
}

void TestClientPayment::check() {
    QFETCH(ClientRow, row);
    QFETCH(int, textNumber);
    QFETCH(QString, field);
    const PaymentDataCheck outcome = CheckPaymentData(row);
    QCOMPARE(outcome.textNumber, textNumber);
    // Only failing rows name a column, so passing rows leave field empty and skip this comparison.
    if (!field.isEmpty())
        QCOMPARE(ClientColumnName(outcome.field), field);
}

void TestClientPayment::accountHolder() {
    ClientRow row = swissClient();
    // With no holder set, the address is built from the client's name and address: the expected
    // value splits the sample's address into street and house number and gives CH as the country.
    QCOMPARE(ClientAccountHolder(row),
             (QrBillAddress{"Muster Handels AG", "Bahnhofstrasse", "12", "8001", "Zürich", "CH"}));
    // An explicit holder replaces the client's name. An address without a house number leaves that
    // part empty, and Liechtenstein gives LI while the town stays the sample row's Zürich.
    row.PaymentHolder = QStringLiteral("Hans Muster");
    row.Anschrift = QStringLiteral("Im Grund");
    row.PLZ = QStringLiteral("9490");
    row.Land = QStringLiteral("Liechtenstein");
    QCOMPARE(ClientAccountHolder(row),
             (QrBillAddress{"Hans Muster", "Im Grund", "", "9490", "Zürich", "LI"}));
}

void TestClientPayment::sampleClientHasTheQrBill_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("German") << false;
    QTest::newRow("English") << true;
}

// A newcomer sees the QR-bill on the sample client's invoices at once: in the installed
// directory, and (German) where the sample installation runs, a server too.
void TestClientPayment::sampleClientHasTheQrBill() {
    QFETCH(bool, english);
    // Client 1 is read either from the English program's installed directory file or from the
    // German sample installation.
    std::optional<ClientRow> row;
    if (english) {
        // The English row opens the shipped seed database file directly, which a server run does
        // not do.
        if (TestLocations::onServer())
            QSKIP("reads the shipped English seed file itself");
        TestEnvironment env;
        env.installProgram(english);
        Database directory;
        QVERIFY(directory.open(env.dataDirectory() + "/mandeng.mdb"));
        row = ReadClientRow(directory, 1);
    } else {
        SampleInstallation in;
        row = ReadClientRow(in.directory, 1);
    }
    QVERIFY(row);
    // The shipped data must pass the whole payment check, not only carry the QR-bill code.
    QVERIFY(CheckPaymentData(*row).ok());
    QCOMPARE(ClientPaymentCode(*row), PaymentCodeKind::QrBill);
    QVERIFY(!row->VatId.isEmpty());
}

QTEST_GUILESS_MAIN(TestClientPayment)
#include "tst_clientpayment.moc"
