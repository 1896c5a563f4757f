/*
 * Checks IBAN validation, QR-IBAN detection, QR and creditor reference generation, grouping for
 * print, and the text payloads of Swiss QR bills and EPC transfers. Each generated reference is
 * fed back to its validator and then altered to show that the validator refuses it. The payload
 * rows build QrBill and EpcTransfer values in the _data slots, often copying an earlier value and
 * changing a few fields, and compare the whole newline-separated string.
 */
#include <QtTest>

#include "core/EpcQrData.h"
#include "core/Iban.h"
#include "core/PaymentReference.h"
#include "core/QrBillData.h"

// Registering these types lets them be used as QTest column types and fetched with QFETCH.
Q_DECLARE_METATYPE(IbanCheck)
Q_DECLARE_METATYPE(QrBill)
Q_DECLARE_METATYPE(EpcTransfer)

namespace {

// Fields in the order name, street, building number, postal code, town and country, the order in
// which kCreditorLines lists them.
QrBillAddress creditor() {
    return {QStringLiteral("Muster AG"), QStringLiteral("Hauptstrasse"), QStringLiteral("12"),
            QStringLiteral("8000"),      QStringLiteral("Zürich"),       QStringLiteral("CH")};
}

QrBillAddress debtor() {
    return {QStringLiteral("Pia-Maria Rutschmann-Schnyder"),
            QStringLiteral("Grosse Marktgasse"),
            QStringLiteral("28"),
            QStringLiteral("9400"),
            QStringLiteral("Rorschach"),
            QStringLiteral("CH")};
}

// The creditor block as it appears in every payload: a line with S, then the six creditor()
// fields, each ended by a newline.
const char* const kCreditorLines = "S\nMuster AG\nHauptstrasse\n12\n8000\nZürich\nCH\n";
// Seven empty lines fill an absent address block: one follows every creditor block, and one stands
// in for the debtor when none is set.
const char* const kEmptyAddress = "\n\n\n\n\n\n\n";

}  // namespace

class TestPaymentCodes : public QObject {
    Q_OBJECT
private slots:
    void iban_data();
    void iban();
    void qrIban_data();
    void qrIban();
    void qrReference_data();
    void qrReference();
    void creditorReference_data();
    void creditorReference();
    void groupedForPrint();
    void qrBillString_data();
    void qrBillString();
    void epcString_data();
    void epcString();
};

// Blanks are ignored and case does not matter, but hyphens and a missing country are bad
// characters. A country without a length of its own still fails when it is too short. A wrong last
// digit and two swapped digits both give BadCheckDigits.
void TestPaymentCodes::iban_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<IbanCheck>("check");
    // clang-format off
    QTest::newRow("Swiss")                      << "CH93 0076 2011 6238 5295 7"  << IbanCheck::Ok;
    QTest::newRow("Swiss QR-IBAN, lower case")  << "ch44 3199 9123 0008 8901 2"  << IbanCheck::Ok;
    QTest::newRow("German")                     << "DE89 3704 0044 0532 0130 00" << IbanCheck::Ok;
    QTest::newRow("Austrian")                   << "AT61 1904 3002 3457 3201"    << IbanCheck::Ok;
    QTest::newRow("Liechtenstein with letters") << "LI21 0881 0000 2324 013A A"  << IbanCheck::Ok;
    // A text of blanks only counts as Empty.
    QTest::newRow("empty")                      << "  "                          << IbanCheck::Empty;
    QTest::newRow("hyphens")                    << "CH93-0076-2011-6238-5295-7"  << IbanCheck::BadCharacters;
    QTest::newRow("no country")                 << "9300762011623852957"         << IbanCheck::BadCharacters;
    QTest::newRow("German one digit short")     << "DE89 3704 0044 0532 0130 0"  << IbanCheck::BadLength;
    QTest::newRow("unlisted country too short") << "XK05 1212 0123"              << IbanCheck::BadLength;
    QTest::newRow("last digit wrong")           << "CH93 0076 2011 6238 5295 8"  << IbanCheck::BadCheckDigits;
    QTest::newRow("two digits swapped")         << "DE89 3704 0044 0532 0131 00" << IbanCheck::BadCheckDigits;
    // clang-format on
}

void TestPaymentCodes::iban() {
    QFETCH(QString, typed);
    QFETCH(IbanCheck, check);
    QCOMPARE(CheckIban(typed), check);
}

// Only a valid IBAN qualifies: the QR-range number with wrong check digits is false. The German
// row, whose bank part also starts with 3, is false too, so the country is part of the test.
void TestPaymentCodes::qrIban_data() {
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("isQrIban");
    QTest::newRow("institution 31999") << "CH44 3199 9123 0008 8901 2" << true;
    QTest::newRow("ordinary Swiss") << "CH93 0076 2011 6238 5295 7" << false;
    QTest::newRow("Liechtenstein ordinary") << "LI21 0881 0000 2324 013A A" << false;
    QTest::newRow("QR range but check digits wrong") << "CH45 3199 9123 0008 8901 2" << false;
    QTest::newRow("German with 3 at the start") << "DE89 3704 0044 0532 0130 00" << false;
}

void TestPaymentCodes::qrIban() {
    QFETCH(QString, iban);
    QFETCH(bool, isQrIban);
    QCOMPARE(IsQrIban(iban), isQrIban);
}

// The number is padded with leading zeros to 26 digits and one check digit is appended, giving 27:
// "1" becomes 25 zeros, the 1, then the check digit 1. Twenty-seven input digits, letters or an
// empty text give an empty result.
void TestPaymentCodes::qrReference_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("reference");
    // clang-format off
    QTest::newRow("guideline example")      << "21000000000313947143000901"  << "210000000003139471430009017";
    QTest::newRow("document 1")             << "1"                           << "000000000000000000000000011";
    QTest::newRow("document 4711")          << "4711"                        << "000000000000000000000047119";
    QTest::newRow("document 10001")         << "10001"                       << "000000000000000000000100018";
    QTest::newRow("all nines")              << "99999999999999999999999999"  << "999999999999999999999999992";
    QTest::newRow("27 digits are too many") << "999999999999999999999999999" << "";
    QTest::newRow("letters")                << "R4711"                       << "";
    QTest::newRow("empty")                  << ""                            << "";
    // clang-format on
}

void TestPaymentCodes::qrReference() {
    QFETCH(QString, number);
    QFETCH(QString, reference);
    QCOMPARE(QrReference(number), reference);
    if (!reference.isEmpty()) {
        QVERIFY(IsValidQrReference(reference));
        QString wrong = reference;
        // Adds one modulo 10 to the check digit at index 26, the last of the 27, with 9 wrapping
        // to 0; since only one check digit fits, the altered reference must be refused.
        wrong[26] = QChar(u'0' + (reference.at(26).digitValue() + 1) % 10);
        QVERIFY(!IsValidQrReference(wrong));
    }
}

// Blanks are dropped, letters are upper-cased, and "RF" with two check digits is put in front. Up
// to 21 characters are accepted; 22 characters or any punctuation give an empty result.
void TestPaymentCodes::creditorReference_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("creditorReference");
    // clang-format off
    QTest::newRow("standard example")      << "5390 0754 7034"         << "RF18539007547034";
    QTest::newRow("document 10001")        << "10001"                  << "RF2510001";
    QTest::newRow("letters in lower case") << "inv42"                  << "RF55INV42";
    QTest::newRow("21 characters")         << "123456789012345678901"  << "RF40123456789012345678901";
    QTest::newRow("22 characters")         << "1234567890123456789012" << "";
    QTest::newRow("punctuation")           << "INV-42"                 << "";
    // clang-format on
}

void TestPaymentCodes::creditorReference() {
    QFETCH(QString, reference);
    QFETCH(QString, creditorReference);
    QCOMPARE(CreditorReference(reference), creditorReference);
    if (!creditorReference.isEmpty()) {
        QVERIFY(IsValidCreditorReference(creditorReference));
        // A longer text that keeps the old check digits must be refused.
        QVERIFY(!IsValidCreditorReference(creditorReference + QLatin1Char('1')));
    }
}

// IBANs are upper-cased and grouped in fours. A 27-digit QR reference is grouped as two digits
// then five groups of five. A creditor reference is grouped in fours from its start.
void TestPaymentCodes::groupedForPrint() {
    QCOMPARE(GroupedIban(QStringLiteral("ch4431999123000889012")),
             QStringLiteral("CH44 3199 9123 0008 8901 2"));
    QCOMPARE(GroupedReference(QStringLiteral("210000000003139471430009017")),
             QStringLiteral("21 00000 00003 13947 14300 09017"));
    QCOMPARE(GroupedReference(QStringLiteral("RF18539007547034")),
             QStringLiteral("RF18 5390 0754 7034"));
}

// One field per line with no newline after the final EPD; the IBAN and the reference lose their
// blanks, and the reference line is preceded by its type: QRR for a QR reference, SCOR for an RF
// reference, NON when there is none.
void TestPaymentCodes::qrBillString_data() {
    QTest::addColumn<QrBill>("bill");
    QTest::addColumn<QString>("data");

    QrBill full;
    full.iban = QStringLiteral("CH44 3199 9123 0008 8901 2");
    full.creditor = creditor();
    full.amount = Amount::parse(QStringLiteral("1949.75"));
    full.debtor = debtor();
    full.reference = QStringLiteral("21 00000 00003 13947 14300 09017");
    full.message = QStringLiteral("Rechnung 10001");
    QTest::newRow("QR reference, amount, debtor")
        << full
        << QString::fromUtf8(QByteArray("SPC\n0200\n1\nCH4431999123000889012\n") + kCreditorLines +
                             kEmptyAddress +
                             "1949.75\nCHF\nS\nPia-Maria Rutschmann-Schnyder\nGrosse "
                             "Marktgasse\n28\n9400\nRorschach\nCH\nQRR\n"
                             "210000000003139471430009017\nRechnung 10001\nEPD");

    // With no amount the amount line stays empty, no debtor gives the empty address block, and no
    // reference gives NON with an empty reference line.
    QrBill open;
    open.iban = QStringLiteral("CH9300762011623852957");
    open.creditor = creditor();
    QTest::newRow("no reference, no amount, no debtor")
        << open
        << QString::fromUtf8(QByteArray("SPC\n0200\n1\nCH9300762011623852957\n") + kCreditorLines +
                             kEmptyAddress + "\nCHF\n" + kEmptyAddress + "NON\n\n\nEPD");

    // Copies open and sets amount, currency and an RF reference; 0.5 is written with two places as
    // 0.50.
    QrBill scor = open;
    scor.amount = Amount::parse(QStringLiteral("0.5"));
    scor.currency = QStringLiteral("EUR");
    scor.reference = QStringLiteral("RF18 5390 0754 7034");
    QTest::newRow("creditor reference in euro")
        << scor
        << QString::fromUtf8(QByteArray("SPC\n0200\n1\nCH9300762011623852957\n") + kCreditorLines +
                             kEmptyAddress + "0.50\nEUR\n" + kEmptyAddress +
                             "SCOR\nRF18539007547034\n\nEPD");

    // The name is cut from 80 to 70 characters, the town from 41 to 35 with the Ä counted as one,
    // and the building number from 17 to 16. In the message the line break becomes a blank and the
    // en dash a point before it is cut to 140. The negative amount leaves the amount line empty.
    QrBill limits = open;
    limits.amount = Amount::parse(QStringLiteral("-3"));
    limits.creditor.name = QString(80, QLatin1Char('N'));
    limits.creditor.town = QStringLiteral("Ä") + QString(40, QLatin1Char('t'));
    limits.creditor.buildingNumber = QStringLiteral("12345678901234567");
    limits.message =
        QStringLiteral("Zeile 1\nZeile 2 \u2013 Ende ") + QString(150, QLatin1Char('m'));
    const QString message =
        (QStringLiteral("Zeile 1 Zeile 2 . Ende ") + QString(150, QLatin1Char('m'))).left(140);
    QTest::newRow("maximum lengths, line breaks, dash outside the set, negative amount")
        << limits
        << QStringLiteral("SPC\n0200\n1\nCH9300762011623852957\nS\n") +
               QString(70, QLatin1Char('N')) +
               QStringLiteral("\nHauptstrasse\n1234567890123456\n8000\n") + QStringLiteral("Ä") +
               QString(34, QLatin1Char('t')) + QStringLiteral("\nCH\n") +
               QString::fromLatin1(kEmptyAddress) + QStringLiteral("\nCHF\n") +
               QString::fromLatin1(kEmptyAddress) + QStringLiteral("NON\n\n") + message +
               QStringLiteral("\nEPD");
}

void TestPaymentCodes::qrBillString() {
    QFETCH(QrBill, bill);
    QFETCH(QString, data);
    QCOMPARE(QrBillDataString(bill), data);
}

// Fields follow in this order: BIC line, empty when unset, then beneficiary, the IBAN without
// blanks, EUR joined to the amount with two places, an empty line, the reference and the text.
// Trailing empty fields are dropped: the first row ends with the text, the second with the
// reference and the third right after the amount.
void TestPaymentCodes::epcString_data() {
    QTest::addColumn<EpcTransfer>("transfer");
    QTest::addColumn<QString>("data");

    EpcTransfer text;
    text.beneficiary = QStringLiteral("Müller & Söhne GmbH");
    text.iban = QStringLiteral("DE89 3704 0044 0532 0130 00");
    text.amount = Amount::parse(QStringLiteral("1234.5"));
    text.text = QStringLiteral("Rechnung 10001");
    QTest::newRow("remittance text")
        << text
        << QStringLiteral(
               "BCD\n002\n1\nSCT\n\nMüller & Söhne GmbH\nDE89370400440532013000\n"
               "EUR1234.50\n\n\nRechnung 10001");

    EpcTransfer reference = text;
    reference.bic = QStringLiteral("COBADEFFXXX");
    reference.reference = QStringLiteral("RF18 5390 0754 7034");
    // An invalid amount stands for an open amount and leaves the amount line empty.
    reference.amount = Amount::invalid();
    QTest::newRow("creditor reference, open amount")
        << reference
        << QStringLiteral(
               "BCD\n002\n1\nSCT\nCOBADEFFXXX\nMüller & Söhne GmbH\n"
               "DE89370400440532013000\n\n\nRF18539007547034");

    EpcTransfer longName = text;
    // 75 characters are cut to 70, and with the text cleared the payload ends after the amount.
    longName.beneficiary = QString(75, QLatin1Char('x'));
    longName.text.clear();
    QTest::newRow("name cut to 70, no text")
        << longName
        << QStringLiteral("BCD\n002\n1\nSCT\n\n") + QString(70, QLatin1Char('x')) +
               QStringLiteral("\nDE89370400440532013000\nEUR1234.50");
}

void TestPaymentCodes::epcString() {
    QFETCH(EpcTransfer, transfer);
    QFETCH(QString, data);
    QCOMPARE(EpcDataString(transfer), data);
}

// No application object is created, so the code under test must not need one.
QTEST_APPLESS_MAIN(TestPaymentCodes)
#include "tst_paymentcodes.moc"
