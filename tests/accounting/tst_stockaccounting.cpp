/*
 * Checks the stock-keeping rules against a fresh sample installation in each test. It covers the
 * per-client stock switch (stored in the directory database and mirrored in program state) and the
 * warnings and shortage question before a document is saved. It also covers the need kept on each
 * item, the averaged purchase price of a stock receipt, the inventory work table and its
 * highlighting, and the order lines and header built for one vendor. Each test builds its own
 * Installation, seeds items and vendors with SQL and queues dialog answers in advance through the
 * dialogs member. It then compares prompts, outcomes and stored columns.
 */
#include <QtTest>

#include <QSqlQuery>

#include "accounting/InventoryReport.h"
#include "accounting/StockNeedUpdate.h"
#include "accounting/StockOrder.h"
#include "accounting/StockReceipt.h"
#include "accounting/StockSwitch.h"
#include "accounting/StockWarnings.h"
#include "accounting/ui/StockWarningDialogs.h"
#include "app/Startup.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentTypes.h"
#include "documents/LineList.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

using namespace LineColumn;

namespace {

// The sample installation with its client 1, and a connection to each of its databases.
struct Installation : SampleInstallation {
    // Every test starts in language 0, which the expected German texts match, and with switch 2
    // (warnings); tests needing another switch overwrite it after construction.
    Installation() {
        SetLanguage(0);
        state().LagerBuchhaltung = StockSwitch::WithWarnings;
    }

    // An item of the vendor `vendor` with its stock figures; its need is kept up to date.
    void addItem(const QString& number, double stock, double minimum, double target,
                 const QString& purchasePrice = {}, const QString& vendor = {},
                 const QString& vatCode = {}, int flag = -1,
                 const QString& unit = QStringLiteral("Stk"), const QString& location = {}) {
        // As the tests read the columns, Reserviert holds the minimum, Verkauft the target and
        // BonusProzent the need, target minus stock. EPaktuell gets the purchase price in Amount
        // ticks, while EPmix starts at 40000, which receiptIsWrittenToTheItem treats as an average
        // of 4.00. A failed insert reports the driver's error text.
        QVERIFY2(
            client.exec(
                "INSERT INTO Artikel (ArtikelNr, BezeichnungD1, BezeichnungD2, MengenEinheitD, "
                "Lagerort, LagerVerbuchung, Lagerbestand, Reserviert, Verkauft, BonusProzent, "
                "EPaktuell, EPmix, BezeichnungF1, MwstCode, ErtragsKonto, Kostenstelle) "
                "VALUES (?, 'Schraube M4', 'verzinkt', ?, ?, ?, ?, ?, ?, ?, ?, 40000, ?, ?, "
                "'3200', 12)",
                {number, unit, location, flag, stock, minimum, target, target - stock,
                 qlonglong(Amount::parse(purchasePrice).ticks()), vendor, vatCode}),
            qPrintable(client.errorText()));
    }

    // Seeds an Adressen row with the fixed street, place, e-mail and terms that
    // orderHeaderComesFromTheVendor expects; discount fills PositionenRabatt, which
    // orderGeneration expects in every order line.
    void addVendor(const QString& number, const QString& firma, const QString& name,
                   const QString& vorname, double discount) {
        QVERIFY(
            client.exec("INSERT INTO Adressen (KundenNr, Anrede, Firma, Name, Vorname, "
                        "Strasse, PLZ, Ort, PositionenRabatt, eMail, Konditionen) "
                        "VALUES (?, '[keine]', ?, ?, ?, 'Hauptgasse 3', '8000', 'Zürich', ?, "
                        "'bestellung@example.com', '30 Tage netto')",
                        {number, firma, name, vorname, discount}));
    }
};

// A document line as the line list holds it after the item was taken over.
QStringList stockLine(const QString& number, const QString& flag, const QString& stock,
                      const QString& minimum, const QString& quantity) {
    // Count is the number of line columns, so every cell exists; the item's minimum goes into
    // Reserviert, the cell the warning check reads it from, and all other cells stay empty.
    QStringList cells(Count);
    cells[ArtNr] = number;
    cells[Bezeichnung1] = QStringLiteral("Schraube M4");
    cells[Menge] = quantity;
    cells[Einheit] = QStringLiteral("Stk");
    cells[LagerVerbuchung] = flag;
    cells[Lagerbestand] = stock;
    cells[Reserviert] = minimum;
    return cells;
}

}  // namespace

class TestStockAccounting : public QObject {
    Q_OBJECT
private slots:
    void switchIsStoredAndTakenIntoMemory_data();
    void switchIsStoredAndTakenIntoMemory();
    void switchOutsideItsValuesIsRefused();

    void warningsBeforeSaving_data();
    void warningsBeforeSaving();
    void shortageQuestionNamesTheLastItemExamined();
    void warningsWriteQuantitiesInTheLocale();

    void stockNeedFollowsTheTarget();

    void receiptAveragesThePurchasePrice_data();
    void receiptAveragesThePurchasePrice();
    void receiptIsWrittenToTheItem();
    void receiptWithoutPriceIsRefused();

    void inventoryRows();
    void inventoryWhileTheClientKeepsNoStock();
    void inventoryHighlighting_data();
    void inventoryHighlighting();

    void orderGeneration_data();
    void orderGeneration();
    void orderHeaderComesFromTheVendor();
};

// Values 0, 1 and 2 are the three switch settings; each option text is expected in German because
// Installation sets language 0.
void TestStockAccounting::switchIsStoredAndTakenIntoMemory_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("option");
    QTest::newRow("none") << 0 << "Keine Lager-Verbuchung";
    QTest::newRow("silent") << 1 << "Lager-Verbuchung ohne Warnmeldung";
    QTest::newRow("warnings") << 2
                              << "Lager-Verbuchung mit Warnmeldung bei Erreichen oder "
                                 "Unterschreiten des Mindestbestandes";
}

void TestStockAccounting::switchIsStoredAndTakenIntoMemory() {
    QFETCH(int, value);
    QFETCH(QString, option);
    Installation i;
    // A value no branch writes, so the following compare proves WriteStockSwitch also updates the
    // in-memory copy, not only the Mandat row.
    state().LagerBuchhaltung = -7;
    QVERIFY(WriteStockSwitch(i.directory, state().MandNr, value));
    QCOMPARE(state().LagerBuchhaltung, value);
    QCOMPARE(ReadStockSwitch(i.directory, state().MandNr), value);
    QCOMPARE(StockSwitchOptionText(value), option);

    // An empty field, as older clients have it, means no stock keeping.
    QVERIFY(i.directory.exec("UPDATE Mandat SET LagerBuchhaltung = NULL WHERE Nr = ?",
                             {state().MandNr}));
    QCOMPARE(ReadStockSwitch(i.directory, state().MandNr), 0);
}

void TestStockAccounting::switchOutsideItsValuesIsRefused() {
    Installation i;
    QVERIFY(WriteStockSwitch(i.directory, state().MandNr, 1));
    // 3 lies outside 0..2: the write is expected to fail and leave both the stored value and
    // state() at the 1 written before.
    QVERIFY(!WriteStockSwitch(i.directory, state().MandNr, 3));
    QCOMPARE(ReadStockSwitch(i.directory, state().MandNr), 1);
    QCOMPARE(state().LagerBuchhaltung, 1);
}

void TestStockAccounting::warningsBeforeSaving_data() {
    QTest::addColumn<int>("stockSwitch");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("answer");  // to the shortage question: Yes or No
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<bool>("correct");

    // Stock 5, minimum 0 and quantity 5 leave a rest of 0, equal to the minimum, hence the reached
    // text with 0 Stk. The below text lists the rest after delivery (7 − 3 = 4) and the minimum.
    // The shortage text for stock 2 and quantity 5 lists 3 missing and 2 deliverable.
    const QString reached = QStringLiteral("Der minimale Lagerbestand wird erreicht: 0 Stk");
    const QString below = QStringLiteral(
        "Der minimale Lagerbestand wird unterschritten.\n\n"
        "Lagerbestand: 4 Stk\n\nMinimalbestand: 5 Stk");
    const QString lacking = QStringLiteral(
        "Der Lagerbestand ist ungenügend.\n\nEs fehlen: 3 Stk\n\n"
        "Lieferbare Menge:  2 Stk");
    const QString question = QStringLiteral("Wollen Sie das Dokument korrigieren?");
    const int yes = int(MsgResult::Yes);
    const int no = int(MsgResult::No);
    const QString inv = DocumentType::Invoice;

    // Stock −2 and quantity 1 miss 3, and the deliverable quantity is expected to stop at 0
    // instead of going negative.
    const QString lackingAll = QStringLiteral(
        "Der Lagerbestand ist ungenügend.\n\nEs fehlen: 3 Stk\n\nLieferbare Menge:  0 Stk");
    // In binary doubles 0.3 − 0.1 lies slightly below 0.2, yet the row expects the minimum to
    // count as reached, written as 0.2.
    const QString reachedFraction =
        QStringLiteral("Der minimale Lagerbestand wird erreicht: 0.2 Stk");
    const QString bill = DocumentType::BillOfDelivery;
    const QString credit = DocumentType::CreditNote;
    const QString offer = DocumentType::Offer;

    // Read together, the cases expect the reached notice when the rest equals the minimum and the
    // below warning at rest 4 against minimum 5, but nothing at rest 4.5. A shortage adds the
    // correction question. Flag 0, switch 0 or 1, credit notes and offers show no dialog, while
    // flag 1 and delivery notes are checked like flag −1 and invoices.
    struct Case {
        const char* name;
        int stockSwitch;
        QString type;
        const char* line[4];  // the item's stock flag, stock and minimum; the line's quantity
        int answer;
        QStringList prompts;
        bool correct;
    };
    // clang-format off
    const Case cases[] = {
        {"rest equals minimum 0", 2, inv, {"-1", "5", "0", "5"}, no, {reached}, false},
        {"rest 4 below minimum 5", 2, inv, {"-1", "7", "5", "3"}, no, {below}, false},
        {"rest between m-1 and m: no word", 2, inv, {"-1", "7", "5", "2.5"}, no, {}, false},
        {"rest above minimum", 2, inv, {"-1", "20", "5", "3"}, no, {}, false},
        {"short, Yes corrects", 2, inv, {"-1", "2", "0", "5"}, yes, {lacking, question}, true},
        {"short, No saves", 2, inv, {"-1", "2", "0", "5"}, no, {lacking, question}, false},
        {"negative stock delivers nothing", 2, inv, {"-1", "-2", "0", "1"}, no,
         {lackingAll, question}, false},
        {"fractions reach the minimum", 2, inv, {"-1", "0.3", "0.2", "0.1"}, no,
         {reachedFraction}, false},
        {"delivery note warns", 2, bill, {"-1", "7", "5", "3"}, no, {below}, false},
        {"item flag 1 keeps stock", 2, inv, {"1", "7", "5", "3"}, no, {below}, false},
        {"item without stock keeping", 2, inv, {"0", "2", "0", "5"}, yes, {}, false},
        {"switch 1 is silent", 1, inv, {"-1", "2", "0", "5"}, yes, {}, false},
        {"switch 0 is silent", 0, inv, {"-1", "2", "0", "5"}, yes, {}, false},
        {"credit note is not checked", 2, credit, {"-1", "2", "0", "5"}, yes, {}, false},
        {"offer is not checked", 2, offer, {"-1", "2", "0", "5"}, yes, {}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Values fill the columns in order, so the four line strings land in flag, stock, minimum
        // and quantity after stockSwitch and type.
        QTestData& row = QTest::newRow(c.name) << c.stockSwitch << c.type;
        for (const char* value : c.line)
            row << value;
        row << c.answer << c.prompts << c.correct;
    }
}

void TestStockAccounting::warningsBeforeSaving() {
    QFETCH(int, stockSwitch);
    QFETCH(QString, type);
    QFETCH(QString, flag);
    QFETCH(QString, stock);
    QFETCH(QString, minimum);
    QFETCH(QString, quantity);
    QFETCH(int, answer);
    QFETCH(QStringList, prompts);
    QFETCH(bool, correct);

    Installation i;
    state().LagerBuchhaltung = stockSwitch;
    LineList lines;
    lines.appendRow(stockLine(QStringLiteral("S-100"), flag, stock, minimum, quantity));
    // Each warning is confirmed with OK; the shortage question comes last.
    for (int k = 1; k < prompts.size(); ++k)
        i.dialogs.answer(MsgResult::Ok);
    // Queued last so it answers the shortage question; when no prompt is expected, no dialog takes
    // it.
    i.dialogs.answer(MsgResult(answer));

    const StockWarningOutcome outcome = CheckIfLagerWarnung(lines, type);
    QCOMPARE(i.dialogs.prompts(), prompts);
    QCOMPARE(outcome == StockWarningOutcome::Correct, correct);
    // Warnings are titled Artikel/Leistung with number and description, while the shortage
    // question uses just Artikel.
    if (!prompts.isEmpty())
        QCOMPARE(i.dialogs.messages().first().title,
                 QStringLiteral("Artikel/Leistung S-100 Schraube M4"));
    if (prompts.size() == 2) {
        QCOMPARE(i.dialogs.messages().last().buttons, MsgButtons::YesNo);
        QCOMPARE(i.dialogs.messages().last().title, QStringLiteral("Artikel S-100 Schraube M4"));
    }
}

// S-1 is short (2 against 5), S-2 has plenty (50 − 1 = 49, above 5) and S-3 keeps no stock. So one
// warning plus the question are expected, and the question names S-2, the last stock-keeping line
// checked, not the short one; S-3 with flag 0 is passed over.
void TestStockAccounting::shortageQuestionNamesTheLastItemExamined() {
    Installation i;
    LineList lines;
    lines.appendRow(stockLine(QStringLiteral("S-1"), QStringLiteral("-1"), QStringLiteral("2"),
                              QStringLiteral("0"), QStringLiteral("5")));
    lines.appendRow(stockLine(QStringLiteral("S-2"), QStringLiteral("-1"), QStringLiteral("50"),
                              QStringLiteral("5"), QStringLiteral("1")));
    lines.appendRow(stockLine(QStringLiteral("S-3"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("9")));
    // OK for the shortage warning on S-1, then No to the correction question, which makes the
    // outcome Save.
    i.dialogs.answer(MsgResult::Ok);
    i.dialogs.answer(MsgResult::No);

    QCOMPARE(CheckIfLagerWarnung(lines, DocumentType::Invoice), StockWarningOutcome::Save);
    QCOMPARE(i.dialogs.messages().size(), 2);
    QCOMPARE(i.dialogs.messages().last().title, QStringLiteral("Artikel S-2 Schraube M4"));

    // The warnings themselves come without any dialog, for the save command to show.
    i.dialogs.clear();
    const StockWarnings told = StockWarningsBeforeSaving(lines, DocumentType::Invoice);
    QVERIFY(i.dialogs.messages().isEmpty());
    QCOMPARE(told.warnings.size(), 1);
    QCOMPARE(told.warnings.first().title, QStringLiteral("Artikel/Leistung S-1 Schraube M4"));
    QCOMPARE(told.warnings.first().icon, MsgIcon::Exclamation);
    // askShortage is expected true because a line ran short, and the question text is the same one
    // CheckIfLagerWarnung showed.
    QVERIFY(told.askShortage());
    QCOMPARE(told.shortageQuestion, GetText(Text::DoYouWantCorrectDocument));
    QCOMPARE(told.shortageTitle, QStringLiteral("Artikel S-2 Schraube M4"));
}

// The quantities read as the user's locale writes them, and are written back the same way.
void TestStockAccounting::warningsWriteQuantitiesInTheLocale() {
    Installation i;
    state().locale.decimalSeparator = QStringLiteral(",");
    state().locale.thousandsSeparator = QStringLiteral(".");
    LineList lines;
    lines.appendRow(stockLine(QStringLiteral("S-1"), QStringLiteral("-1"), QStringLiteral("0,3"),
                              QStringLiteral("0,2"), QStringLiteral("0,1")));
    // With ',' as decimal separator, 0,3 − 0,1 reaches the minimum 0,2; only that notice is
    // expected, so no question and the outcome Save.
    QCOMPARE(CheckIfLagerWarnung(lines, DocumentType::Invoice), StockWarningOutcome::Save);
    QCOMPARE(i.dialogs.prompts(),
             QStringList{QStringLiteral("Der minimale Lagerbestand wird erreicht: 0,2 Stk")});
}

void TestStockAccounting::stockNeedFollowsTheTarget() {
    Installation i;
    // Stock 3, minimum 5, target 20.
    i.addItem(QStringLiteral("N-1"), 3, 5, 20);

    state().LagerBuchhaltung = StockSwitch::Silent;
    // The lower-case number still finds N-1; the new stock 25 against target 20 gives the need 20
    // − 25 = −5, and a negative need is stored as it is.
    QVERIFY(UpdateLagerBedarf(i.client, QStringLiteral("n-1"), 25));
    QCOMPARE(i.item("N-1", "BonusProzent").toDouble(), -5.0);

    state().LagerBuchhaltung = StockSwitch::None;
    // With switch 0 the call still succeeds but writes nothing: the need stays −5 instead of
    // becoming 20 − 0 = 20.
    QVERIFY(UpdateLagerBedarf(i.client, QStringLiteral("N-1"), 0));
    QCOMPARE(i.item("N-1", "BonusProzent").toDouble(), -5.0);

    state().LagerBuchhaltung = StockSwitch::Silent;
    // An unknown item number is not treated as an error.
    QVERIFY(UpdateLagerBedarf(i.client, QStringLiteral("NO-SUCH-ITEM"), 3));
}

// Rows trace the average: (10 × 4.00 + 30 × 6.00) / 40 = 5.5, and (3 × 1.00 + 4 × 2.00) / 7 =
// 1.571428… kept to four places as 1.5714. A new stock of 0 keeps the old average, and empty stock
// and average make the price the new average.
void TestStockAccounting::receiptAveragesThePurchasePrice_data() {
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<double>("newStock");
    QTest::addColumn<QString>("newAverage");

    // clang-format off
    QTest::newRow("10 at 4.00 plus 30 at 6.00")
        << "10"  << "4.00" << "30" << "6.00" << 40.0 << "5.5000";
    QTest::newRow("into -10, new stock 0 keeps the average")
        << "-10" << "4.00" << "10" << "6.00" << 0.0  << "4.0000";
    QTest::newRow("average to four places")
        << "3"   << "1.00" << "4"  << "2.00" << 7.0  << "1.5714";
    QTest::newRow("empty stock takes the price")
        << ""    << ""     << "12" << "2.35" << 12.0 << "2.3500";
    // clang-format on
}

void TestStockAccounting::receiptAveragesThePurchasePrice() {
    QFETCH(QString, stock);
    QFETCH(QString, average);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(double, newStock);
    QFETCH(QString, newAverage);

    Installation i;
    // The last argument says the item keeps stock, which makes a price required; currentCostText
    // comes back unchanged and no dialog is expected, as computing shows nothing.
    const StockReceiptOutcome outcome = ComputeStockReceipt(stock, average, quantity, price, true);
    QVERIFY(outcome.ok());
    const std::optional<StockReceiptResult>& r = outcome.receipt;
    QVERIFY(r);
    QCOMPARE(r->stock, newStock);
    QCOMPARE(r->averageCost.exactText(), newAverage);
    QCOMPARE(r->currentCostText, price);
    QCOMPARE(r->currentCost, Amount::parse(price));
    QVERIFY(i.dialogs.messages().isEmpty());
}

void TestStockAccounting::receiptIsWrittenToTheItem() {
    Installation i;
    state().LagerBuchhaltung = StockSwitch::Silent;
    // Stock 10, minimum 5, target 50, purchase price 4.00; EPmix starts at 40000 from addItem.
    i.addItem(QStringLiteral("R-1"), 10, 5, 50, QStringLiteral("4.00"));

    const StockReceiptOutcome outcome =
        ReceiveStock(i.client, QStringLiteral("R-1"), QStringLiteral("30"), QStringLiteral("6.00"));
    QVERIFY(outcome.ok());
    QCOMPARE(outcome.receipt->stock, 40.0);
    QCOMPARE(i.item("R-1", "Lagerbestand").toDouble(), 40.0);
    // Average 5.50 and current price 6.00 in ticks; the need is recomputed as target 50 − new
    // stock 40 = 10.
    QCOMPARE(i.item("R-1", "EPmix").toLongLong(), 55000);
    QCOMPARE(i.item("R-1", "EPaktuell").toLongLong(), 60000);
    QCOMPARE(i.item("R-1", "BonusProzent").toDouble(), 10.0);
}

void TestStockAccounting::receiptWithoutPriceIsRefused() {
    Installation i;
    // A price of only blanks counts as missing.
    const StockReceiptOutcome computed = ComputeStockReceipt("10", "4.00", "30", "  ", true);
    QCOMPARE(computed.status, StockReceiptOutcome::Status::PriceMissing);
    QVERIFY(!computed.receipt);
    QCOMPARE(computed.message.text, QStringLiteral("Der Einheitspreis fehlt."));
    QCOMPARE(computed.message.title, QStringLiteral("Fehler"));
    QCOMPARE(computed.message.icon, MsgIcon::Critical);

    // An item without stock keeping may be received without a price.
    QVERIFY(ComputeStockReceipt("10", "4.00", "30", "", false).ok());

    i.addItem(QStringLiteral("R-2"), 10, 5, 50, QStringLiteral("4.00"));
    const StockReceiptOutcome stored =
        ReceiveStock(i.client, QStringLiteral("R-2"), QStringLiteral("30"), QString());
    QCOMPARE(stored.status, StockReceiptOutcome::Status::PriceMissing);
    QCOMPARE(stored.message.text, computed.message.text);
    // The refusal is the caller's to show.
    QVERIFY(i.dialogs.messages().isEmpty());
    // A refused receipt leaves stock and average untouched.
    QCOMPARE(i.item("R-2", "Lagerbestand").toDouble(), 10.0);
    QCOMPARE(i.item("R-2", "EPmix").toLongLong(), 40000);
}

void TestStockAccounting::inventoryRows() {
    Installation i;
    state().LagerBuchhaltung = StockSwitch::Silent;
    // L-1 has a company, L-2 only a name, and ZZ-3 names L-404, which has no address row.
    i.addVendor(QStringLiteral("L-1"), QStringLiteral("Eisenwaren AG"), QStringLiteral("Muster"),
                QStringLiteral("Hans"), 0);
    i.addVendor(QStringLiteral("L-2"), QString(), QStringLiteral("Muster"), QStringLiteral("Eva"),
                0);
    i.addItem(QStringLiteral("ZZ-1"), 25, 5, 20, QStringLiteral("1.00"), QStringLiteral("L-1"), {},
              -1, QStringLiteral("Stk"), QStringLiteral("Regal 3"));
    // ZZ-2 has flag 0 and an empty unit, ZZ-3 flag 2; ZZ-1 stores the location Regal 3.
    i.addItem(QStringLiteral("ZZ-2"), 3, 5, 10, QStringLiteral("1.00"), QStringLiteral("L-2"), {},
              0, QString());
    i.addItem(QStringLiteral("ZZ-3"), 3, 5, 10, QStringLiteral("1.00"), QStringLiteral("L-404"), {},
              2);
    // Sets ZZ-1's need to 20 − 25 = −5 before the report is built.
    QVERIFY(UpdateLagerBedarf(i.client, QStringLiteral("ZZ-1"), 25));

    const int items = i.client.scalar("SELECT COUNT(*) FROM Artikel").toInt();
    // The returned count is expected to match every Artikel row, not only the ZZ items.
    QCOMPARE(BuildInventory(i.client), items);
    QCOMPARE(i.client.scalar("SELECT COUNT(*) FROM Inventory").toInt(), items);

    // Values are read by position in SELECT order, so value(7) is Bedarf, value(8) Lagerbuchh,
    // value(9) the vendor's display name and value(10) AdrNo.
    QSqlQuery q = i.client.query(
        "SELECT ArtikelNr, ArtBez, Lagerort, Einheit, Lagerbestand, MinBestand, Sollbestand, "
        "Bedarf, Lagerbuchh, Lieferant, AdrNo FROM Inventory WHERE ArtikelNr LIKE 'ZZ-%' "
        "ORDER BY ArtikelNr");
    QVERIFY(q.next());
    // Stock above target: no need in the report, while the item itself holds -5.
    QCOMPARE(q.value(7).toDouble(), 0.0);
    QCOMPARE(i.item("ZZ-1", "BonusProzent").toDouble(), -5.0);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Schraube M4"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Regal 3"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Stk"));
    QCOMPARE(q.value(4).toDouble(), 25.0);
    QCOMPARE(q.value(5).toDouble(), 5.0);
    QCOMPARE(q.value(6).toDouble(), 20.0);
    QCOMPARE(q.value(8).toString(), QStringLiteral("ja"));
    QCOMPARE(q.value(9).toString(), QStringLiteral("Eisenwaren AG"));
    QCOMPARE(q.value(10).toString(), QStringLiteral("L-1"));

    // ZZ-2 has need 10 − 3 = 7. An empty location and unit each appear as one blank, flag 0 as
    // nein, and a vendor without a company as name then first name.
    QVERIFY(q.next());
    QCOMPARE(q.value(7).toDouble(), 7.0);
    QCOMPARE(q.value(2).toString(), QStringLiteral(" "));
    QCOMPARE(q.value(3).toString(), QStringLiteral(" "));
    QCOMPARE(q.value(8).toString(), QStringLiteral("nein"));
    QCOMPARE(q.value(9).toString(), QStringLiteral("Muster Eva"));

    // ZZ-3's nonzero flag 2 reads ja; a vendor number with no address gives a blank name but keeps
    // its number.
    QVERIFY(q.next());
    QCOMPARE(q.value(8).toString(), QStringLiteral("ja"));
    QCOMPARE(q.value(9).toString(), QStringLiteral(" "));  // no such address
    QCOMPARE(q.value(10).toString(), QStringLiteral("L-404"));
    // finish releases the query's result set before the table is rebuilt and emptied.
    q.finish();

    // Built again in English; closing the report empties the table.
    SetLanguage(1);
    QCOMPARE(BuildInventory(i.client), items);
    QCOMPARE(
        i.client.scalar("SELECT Lagerbuchh FROM Inventory WHERE ArtikelNr = 'ZZ-1'").toString(),
        QStringLiteral("yes"));
    QVERIFY(ClearInventory(i.client));
    QCOMPARE(i.client.scalar("SELECT COUNT(*) FROM Inventory").toInt(), 0);
    SetLanguage(0);
}

void TestStockAccounting::inventoryWhileTheClientKeepsNoStock() {
    Installation i;
    state().LagerBuchhaltung = StockSwitch::None;
    i.addItem(QStringLiteral("ZZ-1"), 25, 5, 20);
    QVERIFY(BuildInventory(i.client) > 0);
    // Switch 0 makes every row read nein, whatever the item's own flag (−1 here).
    QCOMPARE(i.client.scalar("SELECT COUNT(*) FROM Inventory WHERE Lagerbuchh <> 'nein'").toInt(),
             0);
}

// A row is expected highlighted only when the client keeps stock, the flag text is ja and stock is
// at or below the minimum; 5.5 against 5 is above it.
void TestStockAccounting::inventoryHighlighting_data() {
    QTest::addColumn<bool>("clientKeepsStock");
    QTest::addColumn<QString>("lagerbuchh");
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("highlighted");
    QTest::newRow("at minimum") << true << "ja" << 5.0 << 5.0 << true;
    QTest::newRow("below minimum") << true << "ja" << -1.0 << 0.0 << true;
    QTest::newRow("above minimum") << true << "ja" << 5.5 << 5.0 << false;
    QTest::newRow("item keeps no stock") << true << "nein" << 1.0 << 5.0 << false;
    QTest::newRow("client keeps no stock") << false << "ja" << 1.0 << 5.0 << false;
}

void TestStockAccounting::inventoryHighlighting() {
    QFETCH(bool, clientKeepsStock);
    QFETCH(QString, lagerbuchh);
    QFETCH(double, stock);
    QFETCH(double, minimum);
    QFETCH(bool, highlighted);
    Installation i;
    QCOMPARE(InventoryRowHighlighted(clientKeepsStock, lagerbuchh, stock, minimum), highlighted);
}

void TestStockAccounting::orderGeneration_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QStringList>("amounts");  // Betrag
    QTest::addColumn<QStringList>("vat");      // Steuer

    // The order quantity is the need, target minus stock: 10 − 3 = 7 for O-1 and O-2.
    const int atMinimum = int(StockOrderChoice::AtOrBelowMinimum);
    const int needed = int(StockOrderChoice::NeedAboveZero);
    // O-1: stock 3, minimum 5, target 10, 12.50 at 8.1 %; O-2: stock 3, minimum 2, target 10,
    // 19.90 at 2.5 %; O-3 above its target; O-4 at its minimum but without a target.
    QTest::newRow("at or below minimum")
        << atMinimum << 0.0 << QStringList{"O-1"} << QStringList{"7"} << QStringList{"94.59"}
        << QStringList{"7.09"};
    // O-2 is above its minimum 2, so only the need choice takes it. O-1: 7 × 12.50 = 87.50, plus
    // 8.1 % gives 94.5875 → 94.59 with VAT 7.09; O-2: 7 × 19.90 = 139.30, plus 2.5 % gives
    // 142.7825 → 142.78 with VAT 3.48. O-3 and O-4 have no positive need, and O-5 belongs to L-8.
    QTest::newRow("need above zero")
        << needed << 0.0 << QStringList{"O-1", "O-2"} << QStringList{"7", "7"}
        << QStringList{"94.59", "142.78"} << QStringList{"7.09", "3.48"};
    // 7 x 19.90 x 0.9 = 125.37; x 1.025 = 128.504... -> 128.50
    QTest::newRow("vendor discount")
        << needed << 10.0 << QStringList{"O-1", "O-2"} << QStringList{"7", "7"}
        << QStringList{"85.13", "128.50"} << QStringList{"6.38", "3.13"};
}

void TestStockAccounting::orderGeneration() {
    QFETCH(int, choice);
    QFETCH(double, discount);
    QFETCH(QStringList, items);
    QFETCH(QStringList, quantities);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, vat);

    Installation i;
    // VAT codes the items name; their rates decide each line's Steuer and Betrag.
    QVERIFY(i.client.exec("INSERT INTO STSATZ (ID, Prozent) VALUES ('T81', 8.1), ('T25', 2.5)"));
    i.addVendor(QStringLiteral("L-7"), QStringLiteral("Eisenwaren AG"), QString(), QString(),
                discount);
    const QString vendor = QStringLiteral("L-7");
    i.addItem(QStringLiteral("O-1"), 3, 5, 10, QStringLiteral("12.50"), vendor, "T81");
    i.addItem(QStringLiteral("O-2"), 3, 2, 10, QStringLiteral("19.90"), vendor, "T25");
    i.addItem(QStringLiteral("O-3"), 12, 5, 10, QStringLiteral("1.00"), vendor, "T25");
    i.addItem(QStringLiteral("O-4"), 4, 5, 0, QStringLiteral("1.00"), vendor, "T25");
    i.addItem(QStringLiteral("O-5"), 0, 5, 10, QStringLiteral("1.00"), QStringLiteral("L-8"),
              "T25");

    // The lower-case vendor number still selects L-7's items.
    const StockOrder order =
        BuildStockOrder(i.client, QStringLiteral("l-7"), StockOrderChoice(choice));
    QStringList gotItems, gotQuantities, gotAmounts, gotVat;
    for (const QStringList& line : order.lines) {
        // Each line must have every column so a LineList can take it and compute Betrag and Steuer
        // for display.
        QCOMPARE(line.size(), int(Count));
        gotItems << line[ArtNr];
        gotQuantities << line[Menge];
        LineList list;
        list.appendRow(line);
        gotAmounts << list.displayText(0, Betrag);
        gotVat << list.displayText(0, Steuer);
    }
    QCOMPARE(gotItems, items);
    QCOMPARE(gotQuantities, quantities);
    QCOMPARE(gotAmounts, amounts);
    QCOMPARE(gotVat, vat);

    const QStringList& first = order.lines.first();
    QCOMPARE(first[MwStProzent], QStringLiteral("8.1"));
    QCOMPARE(first[VP], QStringLiteral("12.50"));
    QCOMPARE(first[Einzelpreis], QStringLiteral("12.50"));
    QCOMPARE(first[Preis], QStringLiteral("12.50"));
    QCOMPARE(first[EPohneMwSt], QStringLiteral("12.50"));
    // The vendor's discount percentage is copied into the line's Rabatt as text.
    QCOMPARE(first[Rabatt], discount == 0 ? QStringLiteral("0") : QStringLiteral("10"));
    QCOMPARE(first[UStCode], QStringLiteral("T81"));
    QCOMPARE(first[Einheit], QStringLiteral("Stk"));
    QCOMPARE(first[Bezeichnung2], QStringLiteral("verzinkt"));
    QCOMPARE(first[Ertragskonto], QStringLiteral("3200"));
    QCOMPARE(first[Kostenstelle], QStringLiteral("12"));
    QCOMPARE(first[LagerVerbuchung], QStringLiteral("-1"));
    // Stock and minimum travel with the line in the same cells stockLine fills for the warning
    // tests.
    QCOMPARE(first[Lagerbestand], QStringLiteral("3"));
    QCOMPARE(first[Reserviert], QStringLiteral("5"));
    QVERIFY(first[Saldosteuersatz].isEmpty());
}

void TestStockAccounting::orderHeaderComesFromTheVendor() {
    Installation i;
    i.addVendor(QStringLiteral("L-7"), QStringLiteral("Eisenwaren AG"), QStringLiteral("Muster"),
                QStringLiteral("Hans"), 0);
    const StockOrderHeader header = StockOrderHeaderFor(i.client, QStringLiteral("L-7"));
    QVERIFY(header.vendorFound);
    QCOMPARE(header.address.KundenNr, QStringLiteral("L-7"));
    // The salutation placeholder [keine] comes out empty, the name reads first name then last
    // name, and postcode and place are joined by a space.
    QCOMPARE(header.address.AdressAnrede, QString());
    QCOMPARE(header.address.Firma, QStringLiteral("Eisenwaren AG"));
    QCOMPARE(header.address.NameVorname, QStringLiteral("Hans Muster"));
    QCOMPARE(header.address.PLZOrt, QStringLiteral("8000 Zürich"));
    QCOMPARE(header.eMail, QStringLiteral("bestellung@example.com"));
    QCOMPARE(header.Konditionen, QStringLiteral("30 Tage netto"));

    // An unknown vendor gives a header with vendorFound false, and a vendor cell holding only the
    // blank placeholder is not orderable.
    QVERIFY(!StockOrderHeaderFor(i.client, QStringLiteral("L-404")).vendorFound);
    QVERIFY(InventoryRowOrderable(QStringLiteral("L-7")));
    QVERIFY(!InventoryRowOrderable(QStringLiteral(" ")));
    QCOMPARE(OrderFrameCaption(QStringLiteral("Eisenwaren AG")),
             QStringLiteral("Bestellung generieren für Eisenwaren AG"));
}

// No widgets are built here, so the runner needs no GUI application.
QTEST_GUILESS_MAIN(TestStockAccounting)
#include "tst_stockaccounting.moc"
