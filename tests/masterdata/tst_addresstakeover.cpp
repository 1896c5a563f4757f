/*
 * Checks the in-memory helpers that hand a chosen address to the window that asked for it. It
 * covers which caller markers accept an address, the addressee line of a collective invoice, the
 * printed address block with its blank fallbacks, and the fields a document takes on the billing
 * side versus the delivery side. No database is used. Every input is built from the filled sample
 * record in meier() or from a bare record.
 */
#include <QtTest>

#include "masterdata/AddressTakeOver.h"

namespace {

// Fills every field the take-over reads. Land is a single space and the price level is the text
// "2", so the tests see the conversions.
AddressRecord meier() {
    AddressRecord a;
    a.KundenNr = "1003";
    a.Anrede = "Frau";
    a.Vorname = "Andrea";
    a.Name = "Meier";
    a.Firma = "Treuhand Meier GmbH";
    a.DebiKto = "1100";
    a.Strasse = "Pilatusstrasse 41";
    a.Strasse2 = "Postfach";
    a.PLZ = "CH-6003";
    a.Ort = "Luzern";
    a.ABCKunde = "C";
    a.Land = " ";
    a.eMail = "a.meier@treuhand-meier.ch";
    a.Briefanrede = "Sehr geehrte Frau Meier";
    a.VPcode = "2";
    a.Konditionen = "30 Tage netto";
    a.Benutzerdefiniert1 = "Treuhand";
    a.Benutzerdefiniert2 = "SK";
    a.Benutzerdefiniert3 = "Kunde seit 2018";
    a.Benutzerdefiniert4 = "Newsletter";
    return a;
}

}  // namespace

class TestAddressTakeOver : public QObject {
    Q_OBJECT
private slots:
    void callersThatTakeAnAddress_data();
    void callersThatTakeAnAddress();
    void collectiveInvoiceAddressee_data();
    void collectiveInvoiceAddressee();
    void addressBlockFields();
    void emptyFieldsOfTheBlock();
    void billingFillsDeliveryWhileItIsEmpty_data();
    void billingFillsDeliveryWhileItIsEmpty();
    void deliveryTakesOnlyCommonFields();
    void priceLevelStaysWhenNotANumber_data();
    void priceLevelStaysWhenNotANumber();
};

// Only the document, collective invoice and item windows are expected to take an address. The main
// window and an unknown marker are not.
void TestAddressTakeOver::callersThatTakeAnAddress_data() {
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("takes");
    QTest::newRow("main window") << "frmMain" << false;
    QTest::newRow("document billing") << "frmDokument_Rech" << true;
    QTest::newRow("document delivery") << "frmDokument_Lief" << true;
    QTest::newRow("collective invoice") << "frmSammelrechnung_Rech" << true;
    QTest::newRow("collective delivery") << "frmSammelrechnung_Lief" << true;
    QTest::newRow("item vendor") << "frmArtikel" << true;
    QTest::newRow("unknown") << "frmSonstwas" << false;
}

void TestAddressTakeOver::callersThatTakeAnAddress() {
    QFETCH(QString, marker);
    QFETCH(bool, takes);
    QCOMPARE(CallerTakesAddress(marker), takes);
}

// A company wins over the names, and every "&" in it becomes "+", both ampersands included.
// Without a company, the first and last names are joined by a space, and a missing first name
// leaves no leading space.
void TestAddressTakeOver::collectiveInvoiceAddressee_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("addressee");
    QTest::newRow("company with ampersands") << "Meier & Co & Söhne"
                                             << "Hans"
                                             << "Meier"
                                             << "Meier + Co + Söhne";
    QTest::newRow("first and last name") << ""
                                         << "Hans"
                                         << "Meier"
                                         << "Hans Meier";
    QTest::newRow("last name alone") << ""
                                     << ""
                                     << "Meier"
                                     << "Meier";
}

void TestAddressTakeOver::collectiveInvoiceAddressee() {
    QFETCH(QString, firma);
    QFETCH(QString, vorname);
    QFETCH(QString, name);
    QFETCH(QString, addressee);
    AddressRecord a;
    a.Firma = firma;
    a.Vorname = vorname;
    a.Name = name;
    QCOMPARE(CollectiveInvoiceAddressee(a), addressee);
}

// NameVorname puts the first name before the last name, and PLZOrt is the code, a space and the
// city.
void TestAddressTakeOver::addressBlockFields() {
    const DocumentAddressBlock block = AddressBlockFor(meier());
    QCOMPARE(block.KundenNr, QString("1003"));
    QCOMPARE(block.AdressAnrede, QString("Frau"));
    QCOMPARE(block.Vorname, QString("Andrea"));
    QCOMPARE(block.Name, QString("Meier"));
    QCOMPARE(block.NameVorname, QString("Andrea Meier"));
    QCOMPARE(block.Firma, QString("Treuhand Meier GmbH"));
    QCOMPARE(block.Strasse, QString("Pilatusstrasse 41"));
    QCOMPARE(block.Strasse2, QString("Postfach"));
    QCOMPARE(block.PLZOrt, QString("CH-6003 Luzern"));
    QCOMPARE(block.Land, QString(" "));
    QCOMPARE(block.Briefanrede, QString("Sehr geehrte Frau Meier"));
}

// The "[keine]" salutation prints as empty. An empty company, street or country becomes a single
// space, while an empty Strasse2 stays empty. Without a code, PLZOrt is just the city with no
// leading space.
void TestAddressTakeOver::emptyFieldsOfTheBlock() {
    AddressRecord a;
    a.Anrede = "[keine]";
    a.Name = "Muster";
    a.Ort = "Zürich";
    const DocumentAddressBlock block = AddressBlockFor(a);
    QCOMPARE(block.AdressAnrede, QString());
    QCOMPARE(block.NameVorname, QString("Muster"));
    QCOMPARE(block.Firma, QString(" "));
    QCOMPARE(block.Strasse, QString(" "));
    QCOMPARE(block.Strasse2, QString());
    QCOMPARE(block.PLZOrt, QString("Zürich"));
    QCOMPARE(block.Land, QString(" "));
    // The English salutation list's entry for none prints nothing either.
    a.Anrede = "[none]";
    QCOMPARE(AddressBlockFor(a).AdressAnrede, QString());
    a.Anrede = "Frau";
    QCOMPARE(AddressBlockFor(a).AdressAnrede, QString("Frau"));
}

// The billing side fills the delivery address too only while no delivery number has been chosen.
void TestAddressTakeOver::billingFillsDeliveryWhileItIsEmpty_data() {
    QTest::addColumn<QString>("deliveryNumber");
    QTest::addColumn<bool>("fillDelivery");
    QTest::newRow("no delivery address yet") << "" << true;
    QTest::newRow("delivery address chosen") << "1007" << false;
}

void TestAddressTakeOver::billingFillsDeliveryWhileItIsEmpty() {
    QFETCH(QString, deliveryNumber);
    QFETCH(bool, fillDelivery);
    const DocumentTakeOver t =
        TakeOverForDocument(meier(), DocumentAddressSide::Billing, deliveryNumber);
    QVERIFY(t.billing);
    QCOMPARE(t.fillDeliveryToo, fillDelivery);
    // Both sides carry the same block that AddressBlockFor builds, so this comparison needs
    // DocumentAddressBlock to support ==.
    QCOMPARE(t.block, AddressBlockFor(meier()));
    QCOMPARE(t.KundenNr, QString("1003"));
    // The price level text "2" arrives as the integer 2.
    QCOMPARE(t.VPcode, std::optional<int>(2));
    QCOMPARE(t.Konditionen, QString("30 Tage netto"));
    QCOMPARE(t.Debitorenkto, QString("1100"));
}

// The delivery side leaves the number, price level and conditions empty, but still takes the four
// user fields, the e-mail and the ABC class. An empty debtor account becomes a single space. The
// block itself still carries the customer number.
void TestAddressTakeOver::deliveryTakesOnlyCommonFields() {
    AddressRecord a = meier();
    a.DebiKto.clear();
    const DocumentTakeOver t = TakeOverForDocument(a, DocumentAddressSide::Delivery, "");
    QVERIFY(!t.billing);
    QVERIFY(!t.fillDeliveryToo);
    QCOMPARE(t.KundenNr, QString());
    QCOMPARE(t.VPcode, std::nullopt);
    QCOMPARE(t.Konditionen, QString());
    const std::array<QString, 4> user{"Treuhand", "SK", "Kunde seit 2018", "Newsletter"};
    QCOMPARE(t.Benutzerdefiniert, user);
    QCOMPARE(t.eMail, QString("a.meier@treuhand-meier.ch"));
    QCOMPARE(t.ABCKunde, QString("C"));
    QCOMPARE(t.Debitorenkto, QString(" "));
    QCOMPARE(t.block.KundenNr, QString("1003"));
}

// A price level is set only when VPcode reads as a number. An empty or letter value gives no
// level, so the document keeps the one it has.
void TestAddressTakeOver::priceLevelStaysWhenNotANumber_data() {
    QTest::addColumn<QString>("vpCode");
    QTest::addColumn<std::optional<int>>("level");
    QTest::newRow("1") << "1" << std::optional<int>(1);
    QTest::newRow("empty") << "" << std::optional<int>();
    QTest::newRow("letter") << "x" << std::optional<int>();
}

void TestAddressTakeOver::priceLevelStaysWhenNotANumber() {
    QFETCH(QString, vpCode);
    QFETCH(std::optional<int>, level);
    AddressRecord a = meier();
    a.VPcode = vpCode;
    QCOMPARE(TakeOverForDocument(a, DocumentAddressSide::Billing, "").VPcode, level);
}

QTEST_GUILESS_MAIN(TestAddressTakeOver)
#include "tst_addresstakeover.moc"
