/*
 * Tests the collective invoice, which gathers one delivery address's notes over a period into one
 * invoice. The Installation fixture seeds a sample database with two items, six addresses and four
 * delivery notes. CollectDeliveredItems sums the notes per item, BuildCollectiveInvoice turns the
 * sums into lines priced for the invoice address, CalcSteuer recomputes a line, and frmDokument
 * takes the result. The window tests drive frmSammelrechnung through its fields and button, then
 * read the recorded dialogs and the collectiveInvoiceReady signal.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/CellText.h"
#include "documents/CollectiveInvoice.h"
#include "documents/LineCalculation.h"
#include "documents/LineList.h"
#include "documents/ui/frmDokument.h"
#include "documents/ui/frmSammelrechnung.h"
#include "store/DataLocations.h"
#include "support/Children.h"
#include "support/SampleInstallation.h"

using namespace LineColumn;

namespace {

// Items K1 (no price, 8 %) and K2 (VP1 5.00, VP2 4.00, 8 %); invoice addresses R1 (domestic),
// R2 (price level 2), RA (another EU country), RB (abroad), each with 10 % discount except R1;
// delivery addresses L1 and L2. Two delivery notes to L1 in March 2026, each of one K1 for
// 10.80 and K2 (2 and 3 pieces); one to L2 of the same items.
struct Installation : SampleInstallation {
    // German texts and day.month.year dates with points fix the wording of the remark and of the
    // window's date fields that the tests compare.
    Installation() {
        SetLanguage(0);
        state().locale.dateOrder = "DMY";
        state().locale.dateSeparator = ".";
        // Emptying HEAD and POSI leaves only the notes added here, so the counts and sums below
        // are exact.
        client.exec("DELETE FROM HEAD");
        client.exec("DELETE FROM POSI");
        client.exec("INSERT INTO STSATZ (ID, Prozent) VALUES ('T8', 8)");
        // The revenue account is expected per sales area: 3200 for C, 3210 for A and 3220 for B,
        // as given in ErtragsKonto, BezeichnungF3 and MengenEinheitF. K1's prices of 0 make its
        // line priced from the notes.
        client.exec(
            "INSERT INTO Artikel (ArtikelNr, BezeichnungD1, MengenEinheitD, MwstCode, VP1, VP2, "
            "ErtragsKonto, BezeichnungF3, MengenEinheitF) VALUES "
            "('K1', 'Kaffee', 'kg', 'T8', 0, 0, '3200', '3210', '3220'), "
            "('K2', 'Tee', 'Pk', 'T8', 50000, 40000, '3200', '3210', '3220')");
        // Each tuple gives the customer number, the sales area stored as ABC-Kunde, the price
        // level VPcode and the line discount in percent.
        for (const auto& [number, area, level, discount] :
             {std::tuple{"R1", "C", "1", 0}, std::tuple{"R2", "C", "2", 10},
              std::tuple{"RA", "A", "1", 10}, std::tuple{"RB", "B", "1", 10},
              std::tuple{"L1", "C", "1", 0}, std::tuple{"L2", "C", "1", 0}}) {
            // A failed insert records a test failure and returns from the constructor early,
            // leaving the rest of the data out.
            QVERIFY(
                client.exec("INSERT INTO Adressen (KundenNr, Firma, Name, Strasse, PLZ, Ort, "
                            "\"ABC-Kunde\", VPcode, PositionenRabatt, DebiKto) VALUES "
                            "(?, ?, 'Meier', '', '8000', 'Zürich', ?, ?, ?, 1100)",
                            {number, QString("Firma %1").arg(number), area, level, discount}));
        }
        // Notes 1 and 2 go to L1 in March, note 3 goes to L2, and note 4 lies one day after the
        // period, so only the first two count for L1 in March.
        addNote(1, "L1", "2026-03-01", {{"K1", 1, "10.80"}, {"K2", 2, "10.80"}});
        addNote(2, "L1", "2026-03-31", {{"K1", 1, "10.80"}, {"K2", 3, "16.20"}});
        addNote(3, "L2", "2026-03-15", {{"K1", 7, "75.60"}});
        addNote(4, "L1", "2026-04-01", {{"K1", 7, "75.60"}});
    }

    struct NoteLine {
        const char* item;
        double quantity;
        const char* amount;
    };

    void addNote(int number, const QString& delivery, const QString& date,
                 const QList<NoteLine>& lines) {
        // Note 2 is stored with the type name Lieferschein and the others with BILLOFDEL, so
        // collecting checks that both spellings count.
        QVERIFY(client.exec("INSERT INTO HEAD (DokNr, DokTyp, KdNrL, LiefDat) VALUES (?, ?, ?, ?)",
                            {number, number == 2 ? "Lieferschein" : "BILLOFDEL", delivery, date}));
        for (const NoteLine& line : lines) {
            // Each line's gross amount text is stored in BetragMitMwSt as Amount ticks.
            QVERIFY(client.exec(
                "INSERT INTO POSI (DokNr, ArtNr, Menge, BetragMitMwSt) VALUES (?, ?, ?, ?)",
                {number, line.item, line.quantity, qlonglong(Amount::parse(line.amount).ticks())}));
        }
    }

    // Defaults to delivery address L1, all of March 2026 and the template name Rechnung.
    CollectiveInvoiceOutcome build(const QString& invoice, const QString& delivery = "L1",
                                   const QDate& from = {2026, 3, 1},
                                   const QDate& to = {2026, 3, 31}) {
        return BuildCollectiveInvoice(client, {invoice, delivery, from, to, "Rechnung"});
    }
};

}  // namespace

class TestCollectiveInvoice : public QObject {
    Q_OBJECT
private slots:
    void collecting();
    void lines_data();
    void lines();
    void noDeliveryNotes();
    void itemDeletedSince();
    void fillsTheEntryForm();
    void windowChecks_data();
    void windowChecks();
};

// Both ends of the period count; other delivery addresses and later notes do not; lines of
// one item add up where the item first occurred; notes stored with the type name count;
// address and item numbers match without regard to letter case.
void TestCollectiveInvoice::collecting() {
    Installation i;
    // Note 5, written in lower case for both address and item, adds one K2 for 5.40 within the
    // period.
    i.addNote(5, "l1", "2026-03-20", {{"k2", 1, "5.40"}});
    int notes = 0;
    const QList<CollectedItem> items =
        CollectDeliveredItems(i.client, "L1", {2026, 3, 1}, {2026, 3, 31}, &notes);
    // Notes 1, 2 and 5 count; note 3 has another address, and note 4 lies after the period.
    QCOMPARE(notes, 3);
    QCOMPARE(items.size(), 2);
    // K1 comes first as the first item met, with 1 + 1 pieces and 10.80 + 10.80 = 21.60. K2 sums 2
    // + 3 + 1 = 6 pieces and 10.80 + 16.20 + 5.40 = 32.40.
    QCOMPARE(items[0].ArtNr, QString("K1"));
    QCOMPARE(items[0].quantity, 2.0);
    QCOMPARE(items[0].delivered, Amount::parse("21.60"));
    QCOMPARE(items[1].ArtNr, QString("K2"));
    QCOMPARE(items[1].quantity, 6.0);
    QCOMPARE(items[1].delivered, Amount::parse("32.40"));
}

void TestCollectiveInvoice::lines_data() {
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("provisional");  // Betrag as filled
    QTest::addColumn<QString>("amount");       // Betrag after CalcSteuer
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("account");
    // The delivered price comes back: 21.60 / 1.08 / 2 = 10.00 net.
    QTest::newRow("priced from the delivery notes") << "R1" << 0 << "8"
                                                    << "10.00"
                                                    << "10.80"
                                                    << "21.60"
                                                    << "1.60"
                                                    << "3200";
    // Row 1 is K2 with 2 + 3 = 5 pieces: 5 x 5.00 = 25.00 net, which is 27.00 gross with 2.00 VAT
    // at 8 %.
    QTest::newRow("price level 1") << "R1" << 1 << "8"
                                   << "5.00"
                                   << "27.00"
                                   << "27.00"
                                   << "2.00"
                                   << "3200";
    // 5 x 4.00 less 10 % = 18.00 net, 19.44 gross.
    QTest::newRow("price level 2") << "R2" << 1 << "8"
                                   << "4.00"
                                   << "19.44"
                                   << "19.44"
                                   << "1.44"
                                   << "3200";
    // Addresses in areas A and B get rate 0, so 5 x 5.00 less their 10 % discount is 22.50 both
    // net and gross, booked to 3210 or 3220.
    QTest::newRow("area A") << "RA" << 1 << "0"
                            << "5.00"
                            << "22.50"
                            << "22.50"
                            << "0.00"
                            << "3210";
    QTest::newRow("area B") << "RB" << 1 << "0"
                            << "5.00"
                            << "22.50"
                            << "22.50"
                            << "0.00"
                            << "3220";
}

// Each line as filled and after the entry form's recomputation of it.
void TestCollectiveInvoice::lines() {
    QFETCH(QString, invoice);
    QFETCH(int, row);
    QFETCH(QString, rate);
    QFETCH(QString, price);
    QFETCH(QString, provisional);
    QFETCH(QString, amount);
    QFETCH(QString, vat);
    QFETCH(QString, account);
    Installation i;
    const CollectiveInvoiceOutcome outcome = i.build(invoice);
    QCOMPARE(int(outcome.result), int(CollectiveInvoiceResult::Ready));
    QCOMPARE(outcome.fill.lines.size(), 2);
    const QStringList& line = outcome.fill.lines[row];
    QCOMPARE(line[MwStProzent], rate);
    QCOMPARE(CellAmount(line[VP]), Amount::parse(price));
    // Row 0 of R1 is filled with 10.80, one unit's gross, and CalcSteuer makes it 2 x 10.80 =
    // 21.60 with 1.60 VAT. The other rows are filled at their final amount already.
    QCOMPARE(CellAmount(line[Betrag]), Amount::parse(provisional));

    // The line is recomputed alone in a one-row list, with the invoice address's sales area
    // deciding the rate and the account.
    LineList list;
    list.appendRow(line);
    LineContext context;
    context.salesArea = outcome.fill.invoiceAddress.ABCKunde;
    CalcSteuer(list, 0, context, i.client);
    // Amount and VAT are compared after rounding to whole cents.
    QCOMPARE(list.amount(0, Betrag).roundCent(), Amount::parse(amount));
    QCOMPARE(list.amount(0, Steuer).roundCent(), Amount::parse(vat));
    QCOMPARE(list.cell(0, Ertragskonto), account);
}

// A period without delivery notes, and one whose end lies before its start.
void TestCollectiveInvoice::noDeliveryNotes() {
    Installation i;
    QCOMPARE(int(i.build("R1", "L1", {2026, 5, 1}, {2026, 5, 31}).result),
             int(CollectiveInvoiceResult::NoDeliveryNotes));
    // A period whose end lies before its start is also reported as NoDeliveryNotes, not as a
    // separate error.
    QCOMPARE(int(i.build("R1", "L1", {2026, 3, 31}, {2026, 3, 1}).result),
             int(CollectiveInvoiceResult::NoDeliveryNotes));
}

// An item deleted since the delivery is named, and no document is prepared without it.
void TestCollectiveInvoice::itemDeletedSince() {
    Installation i;
    // K2 occurs in notes 1 and 2, so building for R1 over March must stop on it.
    i.client.exec("DELETE FROM Artikel WHERE ArtikelNr = 'K2'");
    const CollectiveInvoiceOutcome outcome = i.build("R1");
    QCOMPARE(int(outcome.result), int(CollectiveInvoiceResult::MissingItems));
    QCOMPARE(outcome.missing, QStringList{"K2"});
    QVERIFY(outcome.fill.lines.isEmpty());
}

// The entry form takes the whole document and computes every line and the total at once.
void TestCollectiveInvoice::fillsTheEntryForm() {
    Installation i;
    // Three copies of the name make the company longer than the form's field, for the check at the
    // end.
    const QString company = QString("Wohnbaugenossenschaft ").repeated(3);
    QVERIFY(i.client.exec("UPDATE Adressen SET Firma = ? WHERE KundenNr = 'R1'", {company}));
    frmDokument form;
    form.show();
    QVERIFY(form.fillDocument(i.build("R1").fill));
    QCOMPARE(form.lines().rows(), 2);
    QCOMPARE(form.lines().amount(0, Betrag), Amount::parse("21.60"));
    QCOMPARE(form.lines().amount(0, Steuer), Amount::parse("1.60"));
    // The total is the sum of both lines: 21.60 + 27.00 = 48.60.
    QCOMPARE(form.totals().total, Amount::parse("48.60"));
    const DocumentHeader header = form.currentHeader();
    QCOMPARE(header.KdNr, QString("R1"));
    QCOMPARE(header.KdNrL, QString("L1"));
    // The delivery date is the end of the period. The remark joins the deliveries text with both
    // ends of the period, in the date format set by the fixture.
    QCOMPARE(header.LiefDat, QDate(2026, 3, 31));
    QCOMPARE(header.Bemerkung, GetText(Text::DeliveriesServices) + " 01.03.2026 - 31.03.2026");
    // A company wider than its field shows its start.
    auto* field = form.findChild<QLineEdit*>("txtboxFirma");
    // The field holds only the first maxLength characters, and the cursor at 0 keeps that start in
    // view.
    QCOMPARE(field->text(), company.left(field->maxLength()));
    QCOMPARE(field->cursorPosition(), 0);
}

void TestCollectiveInvoice::windowChecks_data() {
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QString>("delivery");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("message");  // empty: the document is handed on
    // Names the widget expected to hold focus after the message; an empty value means focus is not
    // checked.
    QTest::addColumn<QString>("focus");
    QTest::newRow("no invoice address")
        << ""
        << "L1"
        << "1.3.2026"
        << "31.3.2026"
        << "Rechnung" << GetText(Text::MissingInvoiceAddress) << "cmdRechnungsadresse";
    QTest::newRow("no delivery address")
        << "R1"
        << ""
        << "1.3.2026"
        << "31.3.2026"
        << "Rechnung" << GetText(Text::MissingDeliveryAddress) << "cmdLieferadresse";
    // A start on 31.12.2002 is refused with the date error, while 1.3.2026 passes.
    QTest::newRow("from before 2003") << "R1"
                                      << "L1"
                                      << "31.12.2002"
                                      << "31.3.2026"
                                      << "Rechnung" << GetText(Text::ErrorDate) << "txtboxVon";
    QTest::newRow("to no date") << "R1"
                                << "L1"
                                << "1.3.2026"
                                << "x"
                                << "Rechnung" << GetText(Text::ErrorDate) << "txtboxBis";
    QTest::newRow("no template") << "R1"
                                 << "L1"
                                 << "1.3.2026"
                                 << "31.3.2026"
                                 << "" << GetText(Text::NoDocumentTemplateChosen) << "comboVorlage";
    // Messages from building carry details: either the company of the delivery address set below,
    // or the missing item numbers after a line break. Focus is not checked for them.
    QTest::newRow("nothing in the period")
        << "R1"
        << "L1"
        << "1.5.2026"
        << "31.5.2026"
        << "Rechnung" << GetText(Text::NoBillsDeliveryFoundPeriod) + " Firma L1"
        << "";
    QTest::newRow("item deleted since")
        << "R1"
        << "L1"
        << "1.3.2026"
        << "31.3.2026"
        << "Rechnung" << GetText(Text::TheseItemsBillsDeliveryNo) + "\nK9"
        << "";
    QTest::newRow("ready") << "R1"
                           << "L1"
                           << "1.3.2026"
                           << "31.3.2026"
                           << "Rechnung"
                           << ""
                           << "";
}

void TestCollectiveInvoice::windowChecks() {
    QFETCH(QString, invoice);
    QFETCH(QString, delivery);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, templateName);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Installation i;
    // Only the K9 row adds note 5; K9 is not in Artikel, so building must report it as missing.
    if (message.endsWith("K9"))
        i.addNote(5, "L1", "2026-03-10", {{"K9", 1, "1.00"}});
    // Creates an empty Rechnung.rtf in the client's template folder; the rows that choose Rechnung
    // rely on it.
    const QString templates = TemplateFolder(state().MandNr);
    QDir().mkpath(templates);
    QFile(templates + "/Rechnung.rtf").open(QIODevice::WriteOnly);
    frmSammelrechnung window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setInvoiceAddress(invoice, "Firma " + invoice);
    window.setDeliveryAddress(delivery, "Firma " + delivery);
    child<QLineEdit>(&window, "txtboxVon")->setText(from);
    child<QLineEdit>(&window, "txtboxBis")->setText(to);
    child<QComboBox>(&window, "comboVorlage")->setCurrentText(templateName);
    // The spy starts before the click, so only the signal the click causes is counted.
    QSignalSpy ready(&window, &frmSammelrechnung::collectiveInvoiceReady);
    // Clearing the recorded dialogs keeps any earlier message out of the comparison.
    i.dialogs.clear();
    child<QPushButton>(&window, "cmdGenerieren")->click();
    // An empty message means success: no dialog and exactly one collectiveInvoiceReady.
    if (message.isEmpty()) {
        QVERIFY(i.dialogs.messages().isEmpty());
        QCOMPARE(ready.count(), 1);
        return;
    }
    // A refusal emits nothing and shows exactly the one expected message.
    QCOMPARE(ready.count(), 0);
    QCOMPARE(i.dialogs.prompts(), QStringList{message});
    if (!focus.isEmpty())
        QCOMPARE(window.focusWidget()->objectName(), focus);
}

// QTEST_MAIN creates the application that the shown forms need.
QTEST_MAIN(TestCollectiveInvoice)
#include "tst_collectiveinvoice.moc"
