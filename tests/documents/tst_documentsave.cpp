/*
 * Exercises DokSpeichern and related functions against the client and directory databases of a
 * sample installation that is created fresh for each test. init opens both connections, registers
 * two VAT codes, empties HEAD and POSI and sets the last document number to 1004. cleanup closes
 * the connections and removes the installation. The helpers build a header and lines, run
 * CalcSteuer on each line and save, then read back Artikel fields, table counts and the last
 * number. The checks cover stored amounts to the tick, number handling, stock movement by document
 * type on new saves, edits and deletes, rollback on database errors, and two connections or
 * threads competing for one number.
 */
#include <QtTest>

#include <QSqlQuery>
#include <latch>
#include <thread>

#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentNumber.h"
#include "documents/DocumentSave.h"
#include "documents/DocumentTypes.h"
#include "documents/LineCalculation.h"
#include "documents/StockMovement.h"
#include "masterdata/NextNumber.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

using namespace LineColumn;
using Status = DocumentSaveOutcome::Status;

namespace {

// One line to save. The VAT code defaults to V81, one of the two codes init registers, so rows
// that leave it out are taxed at 8.1 %.
struct Line {
    QString item;
    QString price;
    QString discount;
    QString quantity;
    QString code = QStringLiteral("V81");
};

// One workstation: its own connections, a one-line invoice, saved when all are ready.
DocumentSaveOutcome saveFromWorkstation(int number, std::latch& ready) {
    Database client;
    Database directory;
    client.open(CurrentClientDatabase());
    directory.open(CurrentDirectoryDatabase());
    DocumentHeader header;
    header.DokNr = QString::number(number);
    header.DokTyp = DocumentType::Invoice;
    LineList lines;
    // Only the item number and quantity are filled and CalcSteuer is not run; the header carries
    // just the number and the type.
    QStringList cells(Count);
    cells[ArtNr] = QStringLiteral("A1");
    cells[Menge] = QStringLiteral("1");
    lines.appendRow(cells);
    // Both threads block here until each has its connections and lines ready, so their
    // DokSpeichern calls start together and compete for the same number.
    ready.arrive_and_wait();
    return DokSpeichern(client, directory, header, lines, SaveMode::New);
}

// Converts decimal text to Amount's integer ticks, so expected amounts compare as exact whole
// numbers with no floating-point rounding.
qlonglong ticks(const char* text) {
    return Amount::parse(QString::fromLatin1(text)).ticks();
}

}  // namespace

// Registers Line with Qt's meta-type system, which QTest::addColumn<QList<Line>> and QFETCH need
// in the out-of-range test.
Q_DECLARE_METATYPE(Line)

// Saving documents against real client and directory databases of a fresh sample client.
class DocumentSaveTest : public QObject {
    Q_OBJECT

    SampleInstallation* sample_ = nullptr;
    // Points into sample_, so it is only valid between init and cleanup.
    ScriptedDialogs* dialogs_ = nullptr;
    Database client_;
    Database directory_;

    // Inserts an item priced 10 with a purchase price of 6, both as ticks. keepsStock writes -1 or
    // 0 to LagerVerbuchung, stock goes to Lagerbestand and target goes to Verkauft. stockBySaving
    // and editingAnInvoice treat that target as target stock when they check BonusProzent.
    void addItem(const QString& number, double stock, double target, bool keepsStock = true,
                 const char* epmix = "0") {
        QVERIFY(client_.exec(
            "INSERT INTO Artikel (ArtikelNr, BezeichnungD1, MwstCode, VP1, EPaktuell, EPmix, "
            "LagerVerbuchung, Lagerbestand, Verkauft) VALUES (?, 'Item', 'V81', ?, ?, ?, ?, ?, ?)",
            {number, ticks("10"), ticks("6"), ticks(epmix), keepsStock ? -1 : 0, stock, target}));
    }
    // Builds one row per wanted line in sales area C with a fixed purchase price of 6.125, which
    // storedLine reads back as EP. CalcSteuer runs on each row right after it is appended, so the
    // row's tax columns come from its VAT code before the save.
    void fill(LineList& lines, const QList<Line>& wanted) {
        LineContext context;
        context.salesArea = QStringLiteral("C");
        for (const Line& line : wanted) {
            QStringList cells(Count);
            cells[ArtNr] = line.item;
            cells[Bezeichnung1] = QStringLiteral("Desc ") + line.item;
            cells[VP] = line.price;
            cells[Rabatt] = line.discount;
            cells[Menge] = line.quantity;
            cells[UStCode] = line.code;
            cells[Einheit] = QStringLiteral("Stk");
            cells[EPohneMwSt] = QStringLiteral("6.125");
            const int row = lines.appendRow(cells);
            CalcSteuer(lines, row, context, client_);
        }
    }
    // Fixed dates and customer, so stored headers can be compared against known values.
    static DocumentHeader headerOf(const QString& number, const QString& type) {
        DocumentHeader header;
        header.DokNr = number;
        header.DokTyp = type;
        header.DokBezeichnung = QStringLiteral("Template");
        header.DokDat = QDate(2026, 3, 14);
        header.LiefDat = QDate(2026, 3, 16);
        header.KdNr = QStringLiteral("K1");
        header.Name = QStringLiteral("Muster");
        return header;
    }
    // Saves through the test's own connections. Tests that need another connection or a changed
    // header call DokSpeichern directly.
    DocumentSaveOutcome save(const QString& number, const QString& type, const QList<Line>& wanted,
                             SaveMode mode = SaveMode::New, DocumentSaveOptions options = {}) {
        DocumentHeader header = headerOf(number, type);
        LineList lines;
        fill(lines, wanted);
        return DokSpeichern(client_, directory_, header, lines, mode, options);
    }
    // The column name is spliced into the SQL text while the item number is bound; only literal
    // column names from the tests reach it.
    double field(const QString& item, const char* name) {
        return client_
            .scalar(QStringLiteral("SELECT %1 FROM Artikel WHERE ArtikelNr = ?")
                        .arg(QString::fromLatin1(name)),
                    {item})
            .toDouble();
    }
    qlonglong count(const char* table) {
        return client_
            .scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table)))
            .toLongLong();
    }
    // The last document number as kept in the directory database for the current MandNr.
    QString lastNumber() { return ReadLastDocumentNumber(directory_, state().MandNr); }
    void setLastNumber(const QString& number) {
        QVERIFY(WriteLastDocumentNumber(directory_, state().MandNr, number));
    }

private slots:
    // Runs before each test. A new sample installation each time keeps one test's data out of the
    // next.
    void init() {
        sample_ = new SampleInstallation;
        // Stock keeping is on for every test unless stockBySaving overrides it per row.
        state().LagerBuchhaltung = 1;
        dialogs_ = &sample_->dialogs;
        QVERIFY(client_.open(CurrentClientDatabase()));
        QVERIFY(directory_.open(CurrentDirectoryDatabase()));
        // The two VAT rates the lines use: V81 at 8.1 %, which is Line's default, and V76 at 7.6
        // %.
        QVERIFY(client_.exec("INSERT INTO STSATZ (ID, Prozent) VALUES ('V81', 8.1), ('V76', 7.6)"));
        // Without the sample's documents: the counts below are this test's own.
        QVERIFY(client_.exec("DELETE FROM HEAD") && client_.exec("DELETE FROM POSI"));
        // With 1004 stored, 1005 is the next new number in most tests.
        setLastNumber(QStringLiteral("1004"));
    }
    // The connections are closed before the installation they were opened on is deleted.
    void cleanup() {
        client_.close();
        directory_.close();
        delete sample_;
    }

    // The line examples, stored to the digit: unit prices with four places, the line amount
    // and its VAT as the totals count them, and the total.
    void storedLine_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("code");
        QTest::addColumn<qlonglong>("net");
        QTest::addColumn<qlonglong>("gross");
        QTest::addColumn<qlonglong>("amount");
        QTest::addColumn<qlonglong>("vat");
        // Worked: 19.90 × 1.081 = 21.5119 gross per unit. Three units give 59.70 net, VAT 59.70 ×
        // 0.081 = 4.8357, which rounds to 4.84, and an amount of 59.70 + 4.84 = 64.54.
        QTest::newRow("19.90 at 8.1 %")
            << "19.90"
            << ""
            << "V81" << ticks("19.90") << ticks("21.5119") << ticks("64.54") << ticks("4.84");
        // Worked: 100 less 10 % is 90 net, and 90 × 1.076 = 96.84 gross. Three units give 270 net,
        // VAT 20.52 and an amount of 290.52.
        QTest::newRow("100 less 10 % at 7.6 %")
            << "100"
            << "10"
            << "V76" << ticks("90") << ticks("96.84") << ticks("290.52") << ticks("20.52");
    }
    void storedLine() {
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, code);
        // EPmix 5.5 differs from the line's purchase price of 6.125, so the stored Marge can be
        // told apart from EP.
        addItem("A1", 10, 20, true, "5.5");
        const DocumentSaveOutcome outcome =
            save("1005", DocumentType::Offer, {{"A1", price, discount, "3", code}});
        QVERIFY(outcome.saved());
        // The price columns are read as integers so the ticks match exactly.
        QSqlQuery q = client_.query(
            "SELECT VP, Preis, BetragMitMwSt, MWStBtrg, Menge, Rabatt, Marge, EP, Buchungstyp "
            "FROM POSI WHERE DokNr = 1005");
        QVERIFY(q.next());
        QTEST(q.value(0).toLongLong(), "net");
        QTEST(q.value(1).toLongLong(), "gross");
        QTEST(q.value(2).toLongLong(), "amount");
        QTEST(q.value(3).toLongLong(), "vat");
        QCOMPARE(q.value(4).toDouble(), 3.0);
        // An empty discount cell is stored as 0 in Rabatt.
        QCOMPARE(q.value(5).toDouble(), discount.isEmpty() ? 0.0 : 10.0);
        QCOMPARE(q.value(6).toLongLong(), ticks("5.5"));    // EPmix of the item
        QCOMPARE(q.value(7).toLongLong(), ticks("6.125"));  // the line's purchase price
        QCOMPARE(q.value(8).toString(), DocumentType::Offer);
        // With a single line, the header total equals that line's amount including VAT.
        QFETCH(qlonglong, amount);
        QCOMPARE(client_.scalar("SELECT TotalDok FROM HEAD WHERE DokNr = 1005").toLongLong(),
                 amount);
    }

    void newInvoiceAfterLastNumber() {
        addItem("A1", 10, 20);
        DocumentHeader header = headerOf("1005", DocumentType::Invoice);
        // Blanks around the number are accepted; it is stored and reported as 1005.
        header.DokNr = QStringLiteral(" 1005 ");
        LineList lines;
        // Worked: 19.90 × 2 = 39.80 net, and 39.80 × 1.081 = 43.0238, giving 43.02. Then 5 × 1.081
        // = 5.405, giving 5.41.
        fill(lines, {{"A1", "19.90", "", "2"}, {"A1", "5", "", "1"}});
        // Values travel bound, so texts are stored as typed, apostrophes included.
        lines.setCell(1, Bezeichnung1, QStringLiteral("Müller's Kiste"));
        const DocumentSaveOutcome outcome =
            DokSpeichern(client_, directory_, header, lines, SaveMode::New);
        QVERIFY(outcome.saved());
        QCOMPARE(outcome.number, 1005);
        QCOMPARE(outcome.lastNumber, QStringLiteral("1005"));
        QCOMPARE(lastNumber(), QStringLiteral("1005"));
        // The next proposed number follows from the stored last number.
        QCOMPARE(NextNumber(lastNumber()), QStringLiteral("1006"));
        const std::optional<DocumentHeader> stored = ReadDocumentHeader(client_, 1005);
        QVERIFY(stored);
        QCOMPARE(stored->DokTyp, DocumentType::Invoice);
        QCOMPARE(stored->DokDat, QDate(2026, 3, 14));
        QCOMPARE(stored->Firma, QStringLiteral(" "));  // empty company and country: one blank
        QCOMPARE(stored->LandL, QStringLiteral(" "));
        QCOMPARE(stored->TotalDok.ticks(), ticks("48.43"));  // 43.02 + 5.41
        // Ordering by rowid descending picks the last inserted line, the second row whose text was
        // overwritten.
        QCOMPARE(client_.scalar("SELECT ArtBez1 FROM POSI ORDER BY rowid DESC").toString(),
                 QStringLiteral("Müller's Kiste"));
        QCOMPARE(count("POSI"), 2);
        // A successful save shows no dialogs.
        QVERIFY(dialogs_->messages().isEmpty());
    }

    void usedNumberRefused() {
        addItem("A1", 10, 20);
        // Saving 1003 by hand moves the last number down to 1003, as lowerNumberTypedByHand shows.
        // It is put back to 1004 to prove that the refused save leaves it alone.
        QVERIFY(save("1003", DocumentType::Invoice, {{"A1", "10", "", "1"}}).saved());
        setLastNumber(QStringLiteral("1004"));
        const DocumentSaveOutcome outcome =
            save("1003", DocumentType::Invoice, {{"A1", "99", "", "4"}});
        // Refused, not failed: the first document's header, its line and the 1 it took from stock
        // (10 to 9) stay as they were.
        QCOMPARE(outcome.status, Status::Refused);
        QCOMPARE(outcome.messageText, 1398);
        QCOMPARE(outcome.message.text, GetText(Text::DocumentNumberAlreadyExistsPlease));
        QCOMPARE(outcome.message.icon, MsgIcon::None);
        QVERIFY(dialogs_->messages().isEmpty());  // the entry form shows it
        QCOMPARE(count("HEAD"), 1);
        QCOMPARE(count("POSI"), 1);
        QCOMPARE(field("A1", "Lagerbestand"), 9.0);
        QCOMPARE(lastNumber(), QStringLiteral("1004"));
    }

    void numberNotNumericRefused_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("letters") << "10A5";
        QTest::newRow("empty") << "";
        QTest::newRow("decimal") << "1005.5";
        QTest::newRow("too large") << "99999999999";
    }
    // No lines are needed to reach the refusal. Every row gives message 2102 without writing a
    // header or moving the last number.
    void numberNotNumericRefused() {
        QFETCH(QString, number);
        const DocumentSaveOutcome outcome = save(number, DocumentType::Offer, {});
        QCOMPARE(outcome.messageText, 2102);
        QCOMPARE(count("HEAD"), 0);
        QCOMPARE(lastNumber(), QStringLiteral("1004"));
    }

    // A typed number below the last one is accepted and becomes the new last number.
    void lowerNumberTypedByHand() {
        QVERIFY(save("900", DocumentType::Offer, {}).saved());
        QCOMPARE(lastNumber(), QStringLiteral("900"));
    }

    void addressLabelGivesNumberBack() {
        // With 1005 stored, 1006 is the proposed number; the label does not use it up.
        setLastNumber(QStringLiteral("1005"));
        const DocumentSaveOutcome outcome = save("1006", DocumentType::AddressLabel, {});
        // Reported as saved, yet nothing is written and outcome.lastNumber is empty.
        QVERIFY(outcome.saved());
        QVERIFY(outcome.lastNumber.isEmpty());
        QCOMPARE(count("HEAD"), 0);
        QCOMPARE(count("POSI"), 0);
        QCOMPARE(lastNumber(), QStringLiteral("1005"));
        // Printing it again changes nothing either, even when the number is in use by now.
        QVERIFY(save("1006", DocumentType::Offer, {}).saved());
        // Once 1006 is stored as an offer, saving an address label over it as an existing document
        // still writes nothing. A new label with that number is refused as a used number.
        QVERIFY(save("1006", DocumentType::AddressLabel, {}, SaveMode::Existing).saved());
        QCOMPARE(count("HEAD"), 1);
        QCOMPARE(save("1006", DocumentType::AddressLabel, {}).messageText, 1398);
    }

    void stockBySaving_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("keeping");  // the client's LagerBuchhaltung
        QTest::addColumn<bool>("itemKeepsStock");
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("expected");
        // Worked: stock 10 less 3 gives 7. With keeping 2, stock 2 less 3 stops at 0 instead of
        // -1. A credit note adds 3 to 2, giving 5.
        QTest::newRow("invoice takes") << "INVOICE" << 1 << true << 10.0 << 7.0;
        QTest::newRow("invoice never below zero") << "INVOICE" << 2 << true << 2.0 << 0.0;
        QTest::newRow("delivery note takes") << "BILLOFDEL" << 1 << true << 10.0 << 7.0;
        QTest::newRow("credit note adds") << "CREDNOTE" << 1 << true << 2.0 << 5.0;
        QTest::newRow("offer leaves stock") << "OFFER" << 1 << true << 2.0 << 2.0;
        QTest::newRow("order confirmation leaves stock") << "ORDCONF" << 1 << true << 2.0 << 2.0;
        QTest::newRow("client keeps no stock") << "INVOICE" << 0 << true << 2.0 << 2.0;
        // The item's own stock flag does not stop the movement.
        QTest::newRow("item without own stock flag moves too")
            << "INVOICE" << 1 << false << 10.0 << 7.0;
    }
    void stockBySaving() {
        QFETCH(QString, type);
        QFETCH(int, keeping);
        QFETCH(bool, itemKeepsStock);
        QFETCH(double, stock);
        QFETCH(double, expected);
        // Set after init, so the save sees this row's keeping mode.
        state().LagerBuchhaltung = keeping;
        addItem("A1", stock, 12, itemKeepsStock);
        // A marker value. If stock does not move, BonusProzent stays 99; otherwise it becomes 12
        // less the new stock, for example 12 − 7 = 5.
        QVERIFY(client_.exec("UPDATE Artikel SET BonusProzent = 99"));
        QVERIFY(save("1005", type, {{"A1", "10", "", "3"}}).saved());
        QCOMPARE(field("A1", "Lagerbestand"), expected);
        // The need follows every change: target stock less stock on hand.
        QCOMPARE(field("A1", "BonusProzent"), expected == stock ? 99.0 : 12.0 - expected);
    }

    // Opening a stored document for change writes nothing; the stock it gives back is only
    // what the form shows. Saving the change takes the stored effect back and applies the new
    // lines in one step, however often it is saved.
    void editingAnInvoice() {
        addItem("A1", 10, 20);
        QVERIFY(save("1005", DocumentType::Invoice, {{"A1", "10", "", "5"}}).saved());
        QCOMPARE(field("A1", "Lagerbestand"), 5.0);

        bool ok = false;
        // Reports what the stored lines would give back (5 of A1) without writing; stock is still
        // 5 afterwards.
        const QHash<QString, double> givenBack = StockGivenBackForEditing(client_, 1005, &ok);
        QVERIFY(ok);
        QCOMPARE(givenBack.value("A1"), 5.0);
        QCOMPARE(field("A1", "Lagerbestand"), 5.0);

        // Raising the last number to 1010 shows that saves of an existing document leave it where
        // it is.
        setLastNumber(QStringLiteral("1010"));
        // Each round gives back the stored quantity and takes the new 3. The first round gives 5 +
        // 5 − 3 = 7, later rounds 7 + 3 − 3 = 7, and BonusProzent becomes 20 − 7 = 13.
        for (int round = 0; round < 3; ++round) {
            const DocumentSaveOutcome outcome =
                save("1005", DocumentType::Invoice, {{"A1", "10", "", "3"}}, SaveMode::Existing);
            QVERIFY(outcome.saved());
            QCOMPARE(field("A1", "Lagerbestand"), 7.0);
            QCOMPARE(field("A1", "BonusProzent"), 13.0);
        }
        QCOMPARE(count("HEAD"), 1);
        QCOMPARE(client_.scalar("SELECT Menge FROM POSI WHERE DokNr = 1005").toDouble(), 3.0);
        QCOMPARE(count("POSI"), 1);
        QCOMPARE(lastNumber(), QStringLiteral("1010"));  // only new documents move it

        // A line added to the stored invoice takes only its own quantity.
        addItem("A2", 10, 20);
        // A1 gets its 3 back and loses 3 again, so it stays at 7. A2 is new to the document and
        // goes from 10 to 10 − 2 = 8.
        QVERIFY(save("1005", DocumentType::Invoice, {{"A1", "10", "", "3"}, {"A2", "10", "", "2"}},
                     SaveMode::Existing)
                    .saved());
        QCOMPARE(field("A1", "Lagerbestand"), 7.0);
        QCOMPARE(field("A2", "Lagerbestand"), 8.0);

        // Changed into a credit note: the invoice's taking is given back, the credit adds.
        QVERIFY(save("1005", DocumentType::CreditNote, {{"A1", "10", "", "1"}}, SaveMode::Existing)
                    .saved());
        // Worked: A1 is 7 + 3 given back + 1 credited = 11. A2, dropped from the lines, gets its 2
        // back and returns to 10. Since the credit note added 1, editing it would give back -1.
        QCOMPARE(field("A1", "Lagerbestand"), 11.0);
        QCOMPARE(field("A2", "Lagerbestand"), 10.0);
        QCOMPARE(StockGivenBackForEditing(client_, 1005).value("A1"), -1.0);
    }

    // Amounts past the range are refused with 161 and nothing is stored: a line whose amount
    // overflows, and lines each in range whose total is not.
    void amountsOutOfRangeAreRefused_data() {
        QTest::addColumn<QList<Line>>("lines");
        // The rows are 1000000000 × 10000 in one line, two lines of 500000000000 each, and a
        // quantity of 10000000000000 at 0.01.
        QTest::newRow("price times quantity") << QList<Line>{{"A1", "1000000000", "", "10000"}};
        QTest::newRow("total of two lines")
            << QList<Line>{{"A1", "500000000000", "", "1"}, {"A1", "500000000000", "", "1"}};
        QTest::newRow("quantity") << QList<Line>{{"A1", "0.01", "", "10000000000000"}};
    }
    void amountsOutOfRangeAreRefused() {
        QFETCH(QList<Line>, lines);
        addItem("A1", 10, 20);
        const DocumentSaveOutcome outcome = save("1005", DocumentType::Invoice, lines);
        QCOMPARE(outcome.status, Status::Refused);
        QCOMPARE(outcome.messageText, 161);
        QCOMPARE(count("HEAD"), 0);
        QCOMPARE(count("POSI"), 0);
        // No stock is taken for the refused lines.
        QCOMPARE(field("A1", "Lagerbestand"), 10.0);
    }

    // A stored document saved without a type (its template names none any more) keeps the type
    // it is stored with, and with it its stock; a failed read of that type stops the save
    // instead of skipping the stock it would take back.
    void storedTypeIsKeptAndItsReadChecked() {
        addItem("A1", 10, 20);
        QVERIFY(save("1005", DocumentType::Invoice, {{"A1", "10", "", "4"}}).saved());
        // The type is empty on an existing save, so the stored Invoice is kept. The 4 given back
        // are taken again, and stock stays at 10 − 4 = 6.
        QVERIFY(save("1005", QString(), {{"A1", "10", "", "4"}}, SaveMode::Existing).saved());
        QCOMPARE(client_.scalar("SELECT DokTyp FROM HEAD").toString(), DocumentType::Invoice);
        QCOMPARE(field("A1", "Lagerbestand"), 6.0);

        // A view without DokTyp in front of HEAD makes reading the stored type fail.
        const QString stored = client_.isServer()
                                   ? QStringLiteral("\"%1\".HEAD").arg(client_.location().schema())
                                   : QStringLiteral("main.HEAD");
        QVERIFY(client_.exec("CREATE TEMP VIEW HEAD AS SELECT DokNr FROM " + stored));
        QString error;
        // TakeBackStoredStock reports the failure and fills error, while stock stays at 6.
        QVERIFY(!TakeBackStoredStock(client_, 1005, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(field("A1", "Lagerbestand"), 6.0);
    }

    void deliveryNoteOfInvoiceWritesNothing() {
        addItem("A1", 10, 20);
        QVERIFY(save("1005", DocumentType::Invoice, {{"A1", "10", "", "4"}}).saved());
        // With deliveryNotePrintout set, the delivery note is saved over the stored invoice, yet
        // the header type, the line's Buchungstyp and the stock stay as the invoice left them.
        DocumentSaveOptions printout;
        printout.deliveryNotePrintout = true;
        QVERIFY(save("1005", DocumentType::BillOfDelivery, {{"A1", "10", "", "4"}},
                     SaveMode::Existing, printout)
                    .saved());
        QCOMPARE(field("A1", "Lagerbestand"), 6.0);
        QCOMPARE(client_.scalar("SELECT DokTyp FROM HEAD").toString(), DocumentType::Invoice);
        QCOMPARE(client_.scalar("SELECT Buchungstyp FROM POSI").toString(), DocumentType::Invoice);
    }

    void deletingGivesStockBack_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("afterDelete");
        QTest::newRow("invoice") << "INVOICE" << 10.0;
        QTest::newRow("credit note") << "CREDNOTE" << 10.0;
        QTest::newRow("offer") << "OFFER" << 10.0;
    }
    void deletingGivesStockBack() {
        QFETCH(QString, type);
        QFETCH(double, afterDelete);
        addItem("A1", 10, 20);
        // Two lines of the same item, 3 and 1. An invoice takes 4 and a credit note adds 4, and
        // deleting restores 10 either way; an offer never moved the stock.
        QVERIFY(save("1005", type, {{"A1", "10", "", "3"}, {"A1", "10", "", "1"}}).saved());
        QVERIFY(DeleteStoredDocument(client_, 1005).deleted);
        QCOMPARE(field("A1", "Lagerbestand"), afterDelete);
        QCOMPARE(count("HEAD"), 0);
        QCOMPARE(count("POSI"), 0);
    }

    // A line the database refuses leaves no trace: no header, no line, no stock movement, no
    // last number; the user is told why, and a stored document keeps its old lines.
    void failureMidSaveLeavesNoTrace() {
        addItem("A1", 10, 20);
        // BOOM is an ordinary item; only the trigger below makes its line fail.
        addItem("BOOM", 10, 20);
        QVERIFY(save("1005", DocumentType::Invoice, {{"A1", "10", "", "1"}}).saved());
        // The trigger is written per backend: a PL/pgSQL function that raises an exception on the
        // server, and RAISE(ABORT) in SQLite. Both fire only for lines of BOOM.
        if (client_.isServer()) {
            QVERIFY(
                client_.exec("CREATE FUNCTION fail() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$BEGIN RAISE EXCEPTION 'forced'; END$$"));
            QVERIFY(
                client_.exec("CREATE TRIGGER fail BEFORE INSERT ON POSI FOR EACH ROW "
                             "WHEN (NEW.ArtNr = 'BOOM') EXECUTE FUNCTION fail()"));
        } else {
            QVERIFY(
                client_.exec("CREATE TRIGGER fail BEFORE INSERT ON POSI WHEN NEW.ArtNr = 'BOOM' "
                             "BEGIN SELECT RAISE(ABORT, 'forced'); END;"));
        }
        // Clears the messages of the earlier saves so the check below sees only this save's.
        dialogs_->clear();

        // A1 comes before BOOM in the lines, yet nothing of 1006 remains. The one header, the one
        // line and A1's stock of 9 all come from 1005.
        DocumentSaveOutcome outcome =
            save("1006", DocumentType::Invoice, {{"A1", "10", "", "2"}, {"BOOM", "10", "", "2"}});
        QCOMPARE(outcome.status, Status::Failed);
        // The message starts with the standard unexpected-error text and carries the database's
        // error text. It is handed to the caller rather than shown.
        QVERIFY(outcome.message.text.contains(QStringLiteral("forced")));
        QVERIFY(outcome.message.text.startsWith(GetText(Text::UnexpectedErrorOccurred)));
        QCOMPARE(outcome.message.icon, MsgIcon::Critical);
        QVERIFY(dialogs_->messages().isEmpty());
        QCOMPARE(count("HEAD"), 1);
        QCOMPARE(count("POSI"), 1);
        QCOMPARE(field("A1", "Lagerbestand"), 9.0);
        QCOMPARE(field("BOOM", "Lagerbestand"), 10.0);
        QCOMPARE(lastNumber(), QStringLiteral("1005"));

        // Replacing 1005's line with a BOOM line fails too, and the stored A1 line survives the
        // failed replacement.
        outcome =
            save("1005", DocumentType::Invoice, {{"BOOM", "10", "", "2"}}, SaveMode::Existing);
        QCOMPARE(outcome.status, Status::Failed);
        QCOMPARE(client_.scalar("SELECT ArtNr FROM POSI WHERE DokNr = 1005").toString(),
                 QStringLiteral("A1"));
        QCOMPARE(field("BOOM", "Lagerbestand"), 10.0);
        // The connection is usable again afterwards.
        QVERIFY(save("1006", DocumentType::Invoice, {{"A1", "10", "", "2"}}).saved());
    }

    // Two workstations, each with its own connections, save the number both were proposed.
    void twoWorkstationsSameNumber() {
        addItem("A1", 10, 20);
        // A second pair of connections stands for the other workstation.
        Database otherClient;
        Database otherDirectory;
        QVERIFY(otherClient.open(CurrentClientDatabase()));
        QVERIFY(otherDirectory.open(CurrentDirectoryDatabase()));

        // After our save stock is 10 − 2 = 8; the other workstation's 1005 with 3 must not change
        // it.
        QVERIFY(save("1005", DocumentType::Invoice, {{"A1", "10", "", "2"}}).saved());
        DocumentHeader header = headerOf("1005", DocumentType::Invoice);
        LineList lines;
        fill(lines, {{"A1", "10", "", "3"}});
        DocumentSaveOutcome outcome =
            DokSpeichern(otherClient, otherDirectory, header, lines, SaveMode::New);
        QCOMPARE(outcome.messageText, 1398);
        QCOMPARE(count("HEAD"), 1);
        QCOMPARE(field("A1", "Lagerbestand"), 8.0);

        // The other workstation stores the number between our check and our insert: the
        // unique index refuses our header and the whole save.
        if (otherClient.isServer()) {
            // The trigger fires only for the K1 header and first inserts a K2 header with 1006
            // itself, so the K1 insert then hits the unique index. The KdNr condition keeps the
            // trigger's own insert from firing it again.
            QVERIFY(otherClient.exec(
                "CREATE FUNCTION race() RETURNS trigger LANGUAGE plpgsql AS "
                "$$BEGIN INSERT INTO HEAD (DokNr, KdNr) VALUES (1006, 'K2'); RETURN NEW; END$$"));
            QVERIFY(
                otherClient.exec("CREATE TRIGGER race BEFORE INSERT ON HEAD FOR EACH ROW "
                                 "WHEN (NEW.DokNr = 1006 AND NEW.KdNr = 'K1') "
                                 "EXECUTE FUNCTION race()"));
        } else {
            // A TEMP trigger exists only on this connection; it names main.HEAD, the stored table.
            QVERIFY(
                otherClient.exec("CREATE TEMP TRIGGER race BEFORE INSERT ON main.HEAD "
                                 "WHEN NEW.DokNr = 1006 AND NEW.KdNr = 'K1' "
                                 "BEGIN INSERT INTO HEAD (DokNr, KdNr) VALUES (1006, 'K2'); END;"));
        }
        header = headerOf("1006", DocumentType::Invoice);
        outcome = DokSpeichern(otherClient, otherDirectory, header, lines, SaveMode::New);
        QCOMPARE(outcome.messageText, 1398);
        // Still one header: the K2 row the trigger inserted is gone along with the refused save,
        // and stock and the last number are unchanged.
        QCOMPARE(count("HEAD"), 1);
        QCOMPARE(count("POSI"), 1);
        QCOMPARE(field("A1", "Lagerbestand"), 8.0);
        QCOMPARE(lastNumber(), QStringLiteral("1005"));
    }

    // Two workstations press save at the same moment, again and again: every number is
    // stored once, the other save is refused with 1398, and stock moves once per number.
    void concurrentSavesOfOneNumber() {
        // Enough stock that ten single takings never reach zero, ending at 100 − 10 = 90.
        addItem("A1", 100, 100);
        GetText(Text::DocumentNumberAlreadyExistsPlease);  // the text table is loaded before the
                                                           // threads read it
        constexpr int kRounds = 10;
        // Each round uses a fresh number, 2000 + round, and a fresh latch for the two threads.
        for (int round = 0; round < kRounds; ++round) {
            std::latch ready(2);
            DocumentSaveOutcome first;
            DocumentSaveOutcome second;
            // Both lambdas capture round and the outcomes by reference, which are read only after
            // both joins.
            std::thread a([&] { first = saveFromWorkstation(2000 + round, ready); });
            std::thread b([&] { second = saveFromWorkstation(2000 + round, ready); });
            a.join();
            b.join();
            // Exactly one save wins, and the loser gets 1398, the used-number message, rather than
            // a failure.
            QCOMPARE(int(first.saved()) + int(second.saved()), 1);
            QCOMPARE((first.saved() ? second : first).messageText, 1398);
        }
        QCOMPARE(count("HEAD"), kRounds);
        QCOMPARE(count("POSI"), kRounds);
        QCOMPARE(field("A1", "Lagerbestand"), 100.0 - kRounds);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(DocumentSaveTest)
#include "tst_documentsave.moc"
