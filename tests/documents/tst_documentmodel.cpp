/*
 * Checks the document line model and its calculations without a window: document type rules and
 * stored spellings, the VAT calculation of one line (CalcSteuer), rounding to five cents, the VAT
 * groups and total (CalcTotals, VatPanelRow), taking an item over into a new line (NewItemLine),
 * re-pricing (AdjustVP), column captions and locale separators. initTestCase opens the sample
 * client's database once and inserts five VAT codes, three items and two addresses that the tests
 * then read; cleanupTestCase closes it and deletes the installation. A line is a string list of
 * Count cells indexed by LineColumn, made by hand through addLine or addResult or from an item
 * record, and the calculations write their results back into those cells as text. Expected money
 * values are parsed into Amount so they compare exactly.
 */
#include <QtTest>

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/ProgramState.h"
#include "documents/CellText.h"
#include "documents/DocumentTotals.h"
#include "documents/DocumentTypes.h"
#include "documents/ItemLine.h"
#include "documents/LineCalculation.h"
#include "documents/LineList.h"
#include "documents/PostingStatus.h"
#include "documents/Repricing.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

using namespace LineColumn;

namespace {

// Describes a test item; the three prices are texts parsed into Amount, and vendor defaults to an
// empty text.
struct Item {
    const char* number;
    const char* code;
    const char* vp1;
    const char* vp2;
    const char* ep;
    bool discountAllowed;
    const char* vendor = "";
};

// Parses a Latin-1 literal into an Amount so expected totals compare as amounts, not as texts.
Amount money(const char* text) {
    return Amount::parse(QString::fromLatin1(text));
}

}  // namespace

class DocumentModelTest : public QObject {
    Q_OBJECT

    SampleInstallation* sample_ = nullptr;
    // Connection to the current client database, opened once in initTestCase and shared by every
    // test.
    Database db_;

    void addVatCode(const QString& id, double percent) {
        // Z25 and Z25B share a rate of 2.5 so the totals test can show how equal rates are
        // ordered.
        QVERIFY(db_.exec("INSERT INTO STSATZ (ID, Prozent) VALUES (?, ?)", {id, percent}));
    }
    void addItem(const Item& item) {
        // Prices are stored as Amount ticks, and the discount flag as -1 or 0. The fixed values
        // return in takeOver: '3200', '3210' and '3220' as the revenue account for sales areas C,
        // A and B, then 7, -1, 12.5 and 4 as the line's last four cells.
        QVERIFY(
            db_.exec("INSERT INTO Artikel (ArtikelNr, BezeichnungD1, BezeichnungD2, BezeichnungD3, "
                     "MengenEinheitD, MwstCode, VP1, VP2, EPaktuell, ErtragsKonto, BezeichnungF3, "
                     "MengenEinheitF, Kostenstelle, LagerVerbuchung, Lagerbestand, Reserviert, "
                     "BezeichnungF1, \"Rabattgewähren\") "
                     "VALUES (?, 'Desc 1', 'Desc 2', 'Desc 3', 'Stk', ?, ?, ?, ?, '3200', '3210', "
                     "'3220', 7, -1, 12.5, 4, ?, ?)",
                     {QString::fromLatin1(item.number), QString::fromLatin1(item.code),
                      qlonglong(money(item.vp1).ticks()), qlonglong(money(item.vp2).ticks()),
                      qlonglong(money(item.ep).ticks()), QString::fromLatin1(item.vendor),
                      item.discountAllowed ? -1 : 0}));
    }
    void addAddress(const QString& number, const QString& area, const QString& level,
                    double discount) {
        // area fills "ABC-Kunde" and level fills VPcode; T-LEVEL2 (level 2, 5 % discount) drives
        // the re-pricing test, T-HOME (level 1, no discount) the purchase order test.
        QVERIFY(
            db_.exec("INSERT INTO Adressen (KundenNr, Firma, \"ABC-Kunde\", VPcode, "
                     "PositionenRabatt) VALUES (?, 'Test AG', ?, ?, ?)",
                     {number, area, level, discount}));
    }
    QSqlRecord item(const QString& number) {
        QSqlQuery q = db_.query("SELECT * FROM Artikel WHERE ArtikelNr = ?", {number});
        // An unknown number only logs a warning, and the test goes on with whatever record the
        // query holds.
        if (!q.next())
            qWarning("no item %s", qPrintable(number));
        return q.record();
    }
    // A line made by hand: price, discount, quantity and VAT code.
    int addLine(LineList& lines, const QString& price, const QString& discount,
                const QString& quantity, const QString& code) {
        // Only price, discount, quantity and VAT code are filled; the item number "NONE" names no
        // inserted item. The new row's index is returned.
        QStringList cells(Count);
        cells[ArtNr] = QStringLiteral("NONE");
        cells[VP] = price;
        cells[Rabatt] = discount;
        cells[Menge] = quantity;
        cells[UStCode] = code;
        return lines.appendRow(cells);
    }
    // A line as CalcTotals sees it.
    void addResult(LineList& lines, const QString& code, const QString& rate, const QString& amount,
                   const QString& vat) {
        // Fills just the cells the totals read, so totals can be checked with already calculated
        // amounts.
        QStringList cells(Count);
        cells[UStCode] = code;
        cells[MwStProzent] = rate;
        cells[Betrag] = amount;
        cells[Steuer] = vat;
        lines.appendRow(cells);
    }

private slots:
    void initTestCase() {
        // The installation is created before the database is opened, since CurrentClientDatabase
        // names the installation's client database.
        sample_ = new SampleInstallation;
        QVERIFY(db_.open(CurrentClientDatabase()));
        addVatCode("Z81", 8.1);
        addVatCode("Z76", 7.6);
        addVatCode("Z25", 2.5);
        addVatCode("Z25B", 2.5);
        addVatCode("Z00", 0);
        addItem({"T-1990", "Z81", "19.90", "17.50", "11.00", true});
        addItem({"T-10005", "Z76", "10.005", "9.00", "6.2550", true});
        addItem({"T-NODISC", "Z81", "50.00", "45.00", "30.00", false});
        addAddress("T-HOME", "C", "1", 0);
        addAddress("T-LEVEL2", "C", "2", 5);
    }
    void cleanupTestCase() {
        db_.close();
        delete sample_;
    }

    void documentTypes() {
        QStringList codes;
        // The order of the rules is part of what is checked, not only their presence.
        for (const DocumentTypeRule& rule : DocumentTypes())
            codes << rule.code;
        QCOMPARE(codes,
                 QStringList({"OFFER", "ORDCONF", "BILLOFDEL", "INVOICE", "CREDNOTE", "PAYMREM",
                              "ORDER", "DOCWITHITEMS", "DOCWITHOUTITEMS", "ADRLABEL"}));
        const DocumentTypeRule* invoice = DocumentTypeRuleFor("INVOICE");
        // An invoice is posted and takes stock (sign -1) with warnings; a credit note gives it
        // back (sign 1).
        QVERIFY(invoice && invoice->posted && invoice->stockSign == -1 && invoice->stockWarnings);
        QCOMPARE(DocumentTypeRuleFor("CREDNOTE")->stockSign, 1);
        QVERIFY(!DocumentTypeRuleFor("ADRLABEL")->itemLines);
        QVERIFY(!DocumentTypeRuleFor("DOCWITHOUTITEMS")->needsLine);
        QVERIFY(DocumentTypeRuleFor("ORDER")->purchasePrices);
        // Older templates carry the type name in either language.
        QCOMPARE(DocumentTypeCode("Rechnung"), QStringLiteral("INVOICE"));
        QCOMPARE(DocumentTypeCode("Order"), QStringLiteral("ORDER"));
        QCOMPARE(DocumentTypeCode("Etikette"), QStringLiteral("ADRLABEL"));
        // Type names are matched case-sensitively, so "invoice" finds no code.
        QCOMPARE(DocumentTypeCode("invoice"), QString());
        QCOMPARE(DocumentTypeRuleFor("Bestellung")->nameText, 2900);
    }

    // Posted marks and type names stored in either language count whatever the interface is.
    void storedSpellings() {
        // Both stored spellings count as posted, while the empty status and a capitalised
        // "Verbucht" do not.
        QVERIFY(IsPostedStatus("verbucht"));
        QVERIFY(IsPostedStatus("posted"));
        QVERIFY(!IsPostedStatus(""));
        QVERIFY(!IsPostedStatus("Verbucht"));
        // The spellings list the code first, then the German and the English name, and the lookup
        // works from a name as well as from a code.
        QCOMPARE(StoredTypeSpellings("INVOICE"), QStringList({"INVOICE", "Rechnung", "Invoice"}));
        QCOMPARE(StoredTypeSpellings("Gutschrift"),
                 QStringList({"CREDNOTE", "Gutschrift", "Credit note"}));
        QVERIFY(StoredTypeSpellings("nothing").isEmpty());
    }

    void calcSteuer_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("grossShown");
        QTest::addColumn<QString>("amountShown");
        // A line as typed (price, discount, quantity, VAT code, sales area) and its cells after
        // the calculation (rate, net, gross, amount, VAT, gross and amount as shown).
        struct Case {
            const char* name;
            const char* typed[5];
            const char* cells[7];
        };
        // Traced: 19.90 × 1.081 = 21.5119 gross, × 3 = 64.5357, VAT 64.5357 - 59.70 = 4.8357,
        // shown 21.51 and 64.54; 100 less 10 % is 90, × 1.076 = 96.84, × 3 = 290.52. Areas A and B
        // and an unknown code give rate 0, so gross equals net.
        static const Case cases[] = {
            {"domestic 8.1 %",
             {"19.90", "", "3", "Z81", "C"},
             {"8.1", "19.90", "21.5119", "64.5357", "4.8357", "21.51", "64.54"}},
            {"discount 10 % at 7.6 %",
             {"100", "10", "3", "Z76", "C"},
             {"7.6", "90.00", "96.84", "290.52", "20.52", "96.84", "290.52"}},
            {"other EU country",
             {"19.90", "", "3", "Z81", "A"},
             {"0", "19.90", "19.90", "59.70", "0.00", "19.90", "59.70"}},
            {"abroad",
             {"100", "10", "2", "Z76", "B"},
             {"0", "90.00", "90.00", "180.00", "0.00", "90.00", "180.00"}},
            {"unknown VAT code",
             {"10", "", "2", "NOPE", "C"},
             {"0", "10.00", "10.00", "20.00", "0.00", "10.00", "20.00"}},
            {"no sales area keeps the rate",
             {"10", "", "1", "Z81", ""},
             {"7.6", "10.00", "10.76", "10.76", "0.76", "10.76", "10.76"}},
            {"thousands",
             {"1234.5", "", "1", "Z00", "C"},
             {"0", "1234.50", "1234.50", "1234.50", "0.00", "1'234.50", "1'234.50"}},
        };
        // Each row holds the five typed values followed by the seven expected cells, in the order
        // the columns were added.
        for (const Case& c : cases) {
            QTestData& row = QTest::newRow(c.name);
            for (const char* value : c.typed)
                row << value;
            for (const char* value : c.cells)
                row << value;
        }
    }
    void calcSteuer() {
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, quantity);
        QFETCH(QString, code);
        QFETCH(QString, area);
        LineList lines;
        const int row = addLine(lines, price, discount, quantity, code);
        // Without a sales area the rate in the line stands.
        lines.setCell(row, MwStProzent, QStringLiteral("7.6"));
        LineContext context;
        context.salesArea = area;
        CalcSteuer(lines, row, context, db_);
        QTEST(lines.cell(row, MwStProzent), "rate");
        QTEST(lines.cell(row, Einzelpreis), "net");
        QTEST(lines.cell(row, Preis), "gross");
        QTEST(lines.cell(row, Betrag), "amount");
        QTEST(lines.cell(row, Steuer), "vat");
        QTEST(lines.displayText(row, Preis), "grossShown");
        QTEST(lines.displayText(row, Betrag), "amountShown");
        // The model's display data equals displayText, so views show the rounded amount.
        QTEST(lines.data(lines.index(row, Betrag)).toString(), "amountShown");
    }

    void lineCountsAsShown() {
        // 3 x 21.51 would be 64.53; the line counts as it is shown, 64.54.
        LineList lines;
        const int row = addLine(lines, "19.90", "", "3", "Z81");
        LineContext context;
        context.salesArea = "C";
        CalcSteuer(lines, row, context, db_);
        const DocumentTotals totals = CalcTotals(lines);
        // 64.5357 shown as 64.54, with VAT 4.8357 rounded to 4.84.
        QCOMPARE(totals.total, money("64.54"));
        QCOMPARE(totals.groups.size(), 1);
        QCOMPARE(totals.groups[0].grossSum, money("64.54"));
        QCOMPARE(totals.groups[0].vatSum, money("4.84"));
        // A panel row holds the VAT code, the gross sum, the rate label and the VAT sum.
        QCOMPARE(VatPanelRow(totals.groups[0]), QStringList({"Z81", "64.54", " 8.1%:", "4.84"}));
    }

    void roundToFive_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // clang-format off
        QTest::newRow("12.34")  << "12.34"  << "12.35";
        QTest::newRow("12.32")  << "12.32"  << "12.30";
        QTest::newRow("12.325") << "12.325" << "12.35";
        QTest::newRow("-1.03")  << "-1.03"  << "-1.05";
        // clang-format on
    }
    void roundToFive() {
        QFETCH(QString, price);
        LineList lines;
        // Code Z00 has no VAT, so the amount is the rounded price itself.
        const int row = addLine(lines, price, "", "1", "Z00");
        LineContext context;
        context.salesArea = "C";
        context.roundToFive = true;
        CalcSteuer(lines, row, context, db_);
        QTEST(lines.cell(row, Betrag), "amount");
        context.roundToFive = false;
        CalcSteuer(lines, row, context, db_);
        // Recalculating without rounding brings the amount back to the price, so the rounding is
        // not kept in the line.
        QCOMPARE(lines.amount(row, Betrag), lines.amount(row, VP));
    }
    void roundToFiveTotal() {
        LineList lines;
        LineContext context;
        context.salesArea = "C";
        context.roundToFive = true;
        for (const char* price : {"12.34", "12.32", "12.325", "-1.03"})
            CalcSteuer(lines, addLine(lines, price, "", "1", "Z00"), context, db_);
        // 12.35 + 12.30 + 12.35 - 1.05 = 35.95, the sum of the rounded line amounts.
        QCOMPARE(CalcTotals(lines).total, money("35.95"));
    }

    void totals_data() {
        // Each entry is split on '|' into code, rate, amount and VAT for addResult.
        QTest::addColumn<QStringList>("rows");   // code|rate|amount|vat per line
        QTest::addColumn<QStringList>("panel");  // the panel texts, four per group
        QTest::addColumn<QString>("total");
        QTest::newRow("round-cent halves up")
            << QStringList{"Z81|8.1|-1.235|0", "Z81|8.1|2.345|0"} << QStringList{} << "1.12";
        QTest::newRow("no VAT, no group")
            << QStringList{"Z81|0|59.70|0", "Z76|0|180|0"} << QStringList{} << "239.70";
        QTest::newRow("a line without VAT joins its code's group")
            << QStringList{"Z81|8.1|10.81|0.81", "Z81|8.1|5|0", "Z00|0|3|0", "|0|1|0"}
            << QStringList{"Z81", "15.81", " 8.1%:", "0.81"} << "19.81";
        // Z25B's 10.25 and 1.025 (shown 1.03) make 11.28 with VAT 0.28; both 2.5 % groups come
        // before 8.1 %, Z25B first because it appeared first; total 10.81 + 10.25 + 20.50 + 1.03 =
        // 42.59.
        QTest::newRow("equal rates keep their first order, lower rates first")
            << QStringList{"Z81|8.1|10.81|0.81", "Z25B|2.5|10.25|0.25", "Z25|2.5|20.5|0.5",
                           "Z25B|2.5|1.025|0.025"}
            << QStringList{"Z25B",   "11.28", " 2.5%:", "0.28",  "Z25",    "20.50",
                           " 2.5%:", "0.50",  "Z81",    "10.81", " 8.1%:", "0.81"}
            << "42.59";
    }
    void totals() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, panel);
        LineList lines;
        for (const QString& row : rows) {
            const QStringList parts = row.split('|');
            addResult(lines, parts[0], parts[1], parts[2], parts[3]);
        }
        const DocumentTotals totals = CalcTotals(lines);
        QStringList shown;
        for (const VatGroup& group : totals.groups)
            shown << VatPanelRow(group);
        QCOMPARE(shown, panel);
        // The total is shown with '.' as the decimal and '\'' as the thousands separator.
        QTEST(totals.total.display('.', '\''), "total");
    }

    void takeOver_data() {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("account");
        QTest::newRow("domestic") << "C"
                                  << "7.6"
                                  << "10.77"
                                  << "0.76"
                                  << "3200";
        QTest::newRow("other EU country") << "A"
                                          << "0"
                                          << "10.01"
                                          << "0.00"
                                          << "3210";
        QTest::newRow("abroad") << "B"
                                << "0"
                                << "10.01"
                                << "0.00"
                                << "3220";
        // Without a sales area the code's rate stands and no revenue account is chosen.
        QTest::newRow("no sales area") << ""
                                       << "7.6"
                                       << "10.77"
                                       << "0.76"
                                       << "";
    }
    void takeOver() {
        QFETCH(QString, area);
        LineContext context;
        context.salesArea = area;
        context.discount = "5";
        // context.discount is "5", and the Rabatt cell below shows it taken into the new line.
        const QStringList line = NewItemLine(item("T-10005"), context, db_);
        QCOMPARE(line.size(), int(Count));
        QCOMPARE(line[ArtNr], QStringLiteral("T-10005"));
        QCOMPARE(line.mid(Bezeichnung1, 3), QStringList({"Desc 1", "Desc 2", "Desc 3"}));
        QTEST(line[MwStProzent], "rate");
        QCOMPARE(line[VP], QStringLiteral("10.005"));
        QCOMPARE(line[Einzelpreis], QStringLiteral("10.005"));
        QCOMPARE(line[Menge], QStringLiteral("1"));
        QCOMPARE(line[Einheit], QStringLiteral("Stk"));
        QCOMPARE(line[UStCode], QStringLiteral("Z76"));
        QCOMPARE(line[Preis], QStringLiteral("10.005"));
        QCOMPARE(line[Rabatt], QStringLiteral("5"));
        QTEST(line[Betrag], "amount");
        QTEST(line[Steuer], "vat");
        QCOMPARE(line[Saldosteuersatz], QString());
        // The purchase price 6.2550 is held as 6.255.
        QCOMPARE(line[EPohneMwSt], QStringLiteral("6.255"));
        QTEST(line[Ertragskonto], "account");
        // The last four cells come from the item's cost centre, stock posting, stock and reserved
        // fields.
        QCOMPARE(line.mid(Kostenstelle), QStringList({"7", "-1", "12.5", "4"}));
    }

    void takeOverPriceLevelTwo() {
        LineContext context;
        context.salesArea = "C";
        context.priceLevel = "2";
        const QStringList line = NewItemLine(item("T-NODISC"), context, db_);
        // Price level 2 takes VP2 (45.00) as the price, while Einzelpreis keeps the level 1 price
        // 50.00.
        QCOMPARE(line[VP], QStringLiteral("45.00"));
        QCOMPARE(line[Preis], QStringLiteral("45.00"));
        QCOMPARE(line[Einzelpreis], QStringLiteral("50.00"));
        QCOMPARE(line[Rabatt], QStringLiteral("0"));  // the item allows no discount
    }

    void repricingForPriceLevelTwo() {
        LineList lines;
        LineContext context;
        context.salesArea = "C";
        for (const char* number : {"T-1990", "T-NODISC"}) {
            const int row = lines.appendRow(NewItemLine(item(number), context, db_));
            // The quantity 2 and discount 50 are set before the first calculation; AdjustVP must
            // replace them with the address's discount.
            lines.setCell(row, Menge, "2");
            lines.setCell(row, Rabatt, "50");  // typed by hand, replaced by re-pricing
            CalcSteuer(lines, row, context, db_);
        }
        context.priceLevel = "2";
        // AdjustVP re-prices each line for the address and the context's price level and returns
        // the new totals.
        const DocumentTotals totals = AdjustVP(lines, context, "T-LEVEL2", db_);
        QCOMPARE(lines.cell(0, VP), QStringLiteral("17.50"));
        QCOMPARE(lines.cell(1, VP), QStringLiteral("45.00"));
        // Both lines take the address's 5 %, including T-NODISC.
        QCOMPARE(lines.cell(0, Rabatt), QStringLiteral("5"));
        QCOMPARE(lines.cell(1, Rabatt), QStringLiteral("5"));
        // 17.50 less 5 % = 16.625 net, 17.9716 gross, 35.9432 for two.
        QCOMPARE(lines.cell(0, Einzelpreis), QStringLiteral("16.625"));
        QCOMPARE(lines.cell(0, Betrag), QStringLiteral("35.9432"));
        // 45 less 5 % = 42.75 net, 46.2128 gross, 92.4256 for two.
        QCOMPARE(lines.cell(1, Betrag), QStringLiteral("92.4256"));
        // 35.9432 and 92.4256 shown as 35.94 and 92.43 make 128.37.
        QCOMPARE(totals.total, money("128.37"));
        QCOMPARE(totals.groups.size(), 1);
        // The group's VAT is the sum of the rounded line VATs: 35.9432 - 33.25 gives 2.69 and
        // 92.4256 - 85.50 gives 6.93.
        QCOMPARE(totals.groups[0].vatSum, money("2.69") + money("6.93"));
    }

    void purchaseOrderLines() {
        LineList lines;
        LineContext context;
        context.salesArea = "C";
        // An order line is priced at the purchase price EPaktuell, 11.00, instead of the sales
        // price.
        context.typeCode = DocumentType::Order;
        const int row = lines.appendRow(NewItemLine(item("T-1990"), context, db_));
        CalcSteuer(lines, row, context, db_);
        QCOMPARE(lines.cell(row, VP), QStringLiteral("11.00"));
        QCOMPARE(lines.cell(row, Einzelpreis), QStringLiteral("11.00"));
        QCOMPARE(lines.displayText(row, Preis), QStringLiteral("11.89"));  // 11 x 1.081

        // Another template of a sales type re-prices at the sales price.
        context.typeCode = DocumentType::Invoice;
        // Re-pricing for T-HOME (price level 1, no discount) under a sales type takes VP1: 19.90 ×
        // 1.081 = 21.5119.
        AdjustVP(lines, context, "T-HOME", db_);
        QCOMPARE(lines.cell(row, VP), QStringLiteral("19.90"));
        QCOMPARE(lines.cell(row, Preis), QStringLiteral("21.5119"));
        QCOMPARE(lines.cell(row, Rabatt), QStringLiteral("0"));
    }

    void captionsFollowTheType() {
        LineList lines;
        QCOMPARE(lines.headerData(VP, Qt::Horizontal).toString(), QStringLiteral("VP"));
        // The VP caption follows the document type, showing the purchase-cost label for orders.
        lines.setDocumentType(DocumentType::Order);
        QCOMPARE(lines.headerData(VP, Qt::Horizontal).toString(),
                 QStringLiteral("Eink.kost. akt."));
        // Bezeichnung3 is held but not shown, and captions map back to their columns by name.
        QVERIFY(!IsShownLineColumn(Bezeichnung3));
        QVERIFY(IsShownLineColumn(Betrag));
        QCOMPARE(LineColumnByName("MwSt. %"), int(MwStProzent));
        QCOMPARE(LineColumnName(Reserviert), QStringLiteral("Reserviert"));
    }

    void germanSeparators() {
        // The held texts use the locale's decimal separator and read back exactly.
        state().locale.decimalSeparator = QStringLiteral(",");
        state().locale.thousandsSeparator = QStringLiteral(".");
        LineList lines;
        const int row = addLine(lines, "1234,5", "", "3", "Z81");
        LineContext context;
        context.salesArea = "C";
        CalcSteuer(lines, row, context, db_);
        const QString gross = lines.cell(row, Preis);
        const QString amount = lines.cell(row, Betrag);
        const QString shown = lines.displayText(row, Betrag);
        // 1234.5 × 1.081 = 1334.4945 and × 3 = 4003.4835, held with a comma and without thousands
        // separators.
        QCOMPARE(gross, QStringLiteral("1334,4945"));
        QCOMPARE(amount, QStringLiteral("4003,4835"));
        // Only the shown text carries the thousands separator, rounded to 4.003,48.
        QCOMPARE(shown, QStringLiteral("4.003,48"));
    }
};

// QTEST_GUILESS_MAIN suffices because these tests build no widgets.
QTEST_GUILESS_MAIN(DocumentModelTest)
#include "tst_documentmodel.moc"
