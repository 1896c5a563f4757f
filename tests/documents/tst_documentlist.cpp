/*
 * Exercises the document list window against a sample client database: a filter with brackets and
 * a date row, the stock effects of deleting or reopening a document, cloning, refusing to delete a
 * document still open in the document form, and the consistency of the shipped sample documents.
 * The Client fixture resets the shared program state and empties the header (HEAD) and line (POSI)
 * tables, so each test sees only the documents it saves itself. Its save writes one header with a
 * single line for item 2001 through DokSpeichern. The filter helpers set the filter frame's combo
 * boxes and emit activated themselves, as a user's choice would. Tests that move stock compare the
 * item's stock after each step with the value stored beforehand.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/DateText.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentList.h"
#include "documents/DocumentSave.h"
#include "documents/LineList.h"
#include "documents/ui/frmDokListe.h"
#include "documents/ui/frmDokument.h"
#include "masterdata/ui/FilterFrame.h"
#include "platform/LocaleValues.h"
#include "support/Children.h"
#include "support/SampleInstallation.h"

using namespace LineColumn;

namespace {

// The sample client keeping stock, without the shipped documents, Swiss dates (day first).
struct Client : SampleInstallation {
    // Program state is shared by every test, so each Client sets the locale, the stock flag and
    // the remembered filter again instead of inheriting them from an earlier test.
    Client() {
        state().locale = ReadLocaleValues(QLocale(QLocale::German, QLocale::Switzerland));
        // With stock keeping on, saving or deleting a stock-moving document changes the stock of
        // item 2001, which stockEffects and cloneKeepsDatesAndLines measure.
        state().LagerBuchhaltung = 1;
        // Emptying both tables leaves only the documents a test saves, so documents() and lines()
        // count exactly those, and the list opens with exactly the saved records.
        client.exec("DELETE FROM HEAD");
        client.exec("DELETE FROM POSI");
        // An empty filter memory under the list's key makes a newly opened list start unfiltered;
        // filterWithBracketsAndDateRow expects all 5 records before it sets its own filter.
        FilterMemoryOf(QStringLiteral("Dokumente")) = FilterMemory();
        SetDocumentGenerator({});
    }

    // Saves document `number` of the sample template `templateName` (type `type`) for
    // `company`, dated `date`, with `quantity` pieces of item 2001.
    void save(int number, const QString& templateName, const QString& type, const QString& company,
              const QDate& date, double quantity = 3) {
        // Document date and delivery date are the same, so the clone test can check that both
        // carry over unchanged.
        DocumentHeader header;
        header.DokNr = QString::number(number);
        header.DokTyp = type;
        header.DokBezeichnung = templateName;
        header.DokDat = date;
        header.LiefDat = date;
        header.KdNr = QStringLiteral("1003");
        header.Firma = company;
        // A reference number of REF-n gives the clone test a non-empty value to see cleared.
        header.EZRefNummer = QStringLiteral("REF-%1").arg(number);
        LineList lines;
        // Sizing the list to Count makes every LineColumn index valid; unset cells stay empty
        // strings.
        QStringList cells(Count);
        cells[ArtNr] = QStringLiteral("2001");
        cells[Bezeichnung1] = QStringLiteral("Artikel");
        cells[VP] = cells[Einzelpreis] = cells[Preis] = QStringLiteral("10.00");
        cells[Menge] = QString::number(quantity);
        // The amount is 10 per piece with two decimals, e.g. the default quantity 3 gives "30.00".
        cells[Betrag] = QString::number(10 * quantity, 'f', 2);
        lines.appendRow(cells);
        // QVERIFY inside this helper returns only from save; the failure is still recorded for the
        // calling test.
        QVERIFY(DokSpeichern(client, directory, header, lines, SaveMode::New).saved());
    }
    double stock() {
        return item(QStringLiteral("2001"), QStringLiteral("Lagerbestand")).toDouble();
    }
    int documents() { return client.scalar("SELECT COUNT(*) FROM HEAD").toInt(); }
    int lines() { return client.scalar("SELECT COUNT(*) FROM POSI").toInt(); }
};

// The column combo lists the document list's columns after one leading entry, hence the +1.
void chooseColumn(FilterFrame* frame, int row, const char* field) {
    const int column = DocumentListColumn(QString::fromLatin1(field)) + 1;
    frame->columnChoice(row)->setCurrentIndex(column);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted here to let the frame react as it would to a click.
    emit frame->columnChoice(row)->activated(column);
}

// Operators are chosen by their shown text, which depends on the interface language, so the tests
// pass GetText values or literal symbols.
void chooseOperator(FilterFrame* frame, int row, const QString& shown) {
    frame->operatorChoice(row)->setCurrentIndex(frame->operatorChoice(row)->findText(shown));
}

// The connector sits below filter row `below` and joins it with the next row; the tests use index
// 1 for AND and 2 for OR.
void chooseConnector(FilterFrame* frame, int below, int index) {
    frame->connectorChoice(below)->setCurrentIndex(index);
    emit frame->connectorChoice(below)->activated(index);
}

// Collects the raw value of the first column of every row, in the list's current order.
QStringList numbers(const ListWindow& list) {
    QStringList found;
    for (int row = 0; row < list.rowCount(); ++row)
        found << list.model()->rawData(row, 0).toString();
    return found;
}

}  // namespace

class TestDocumentList : public QObject {
    Q_OBJECT
private slots:
    void filterWithBracketsAndDateRow();
    void stockEffects_data();
    void stockEffects();
    void cloneKeepsDatesAndLines();
    void documentOpenInTheFormIsNotDeleted();
    void sampleDocumentsAgreeWithTheirLines_data();
    void sampleDocumentsAgreeWithTheirLines();
};

// (Firma begins with "Mü" OR date >= 1.3.2004) AND Firma contains "AG", sorted by company.
void TestDocumentList::filterWithBracketsAndDateRow() {
    // Only documents 1 and 2 pass: 1 (Müller AG, 1.2.2004) by its name and 2 (Huber AG, 1.3.2004)
    // by its date, both containing "AG"; 3 has no "AG", 4 fails the bracket, and 5 begins with
    // "Mü" but has no "AG".
    Client c;
    c.save(1, "Rechnung", "INVOICE", "Müller AG", QDate(2004, 2, 1));
    c.save(2, "Rechnung", "INVOICE", "Huber AG", QDate(2004, 3, 1));
    c.save(3, "Rechnung", "INVOICE", "Huber GmbH", QDate(2004, 3, 2));
    c.save(4, "Rechnung", "INVOICE", "Meier AG", QDate(2004, 2, 29));
    c.save(5, "Offerte", "OFFER", "Müller GmbH", QDate(2003, 1, 1));
    frmDokListe list(nullptr);
    QCOMPARE(list.recordCount(), 5);
    QCOMPARE(list.windowTitle(), GetText(Text::Documents1532));
    // The date column uses the day-first Swiss format set in the fixture, with leading zeros.
    QCOMPARE(list.model()->index(1, 3).data().toString(), QStringLiteral("01.03.2004"));
    FilterFrame* frame = list.filterFrame();
    chooseColumn(frame, 0, "Firma");
    chooseOperator(frame, 0, GetText(Text::Begins));
    frame->valueField(0)->setText(QStringLiteral("Mü"));
    // The left bracket on row 0 and the right bracket on row 1 group the OR, so the AND on row 2
    // applies to the whole bracket.
    frame->leftParen(0)->setChecked(true);
    chooseConnector(frame, 0, 2);  // OR
    chooseColumn(frame, 1, "DokDat");
    chooseOperator(frame, 1, QStringLiteral(">="));
    frame->valueField(1)->setText(QStringLiteral("1.3.2004"));
    frame->rightParen(1)->setChecked(true);
    chooseConnector(frame, 1, 1);  // AND
    chooseColumn(frame, 2, "Firma");
    chooseOperator(frame, 2, GetText(Text::Contains));
    frame->valueField(2)->setText(QStringLiteral("AG"));
    list.applyFilter();
    // No message means the filter was read without a complaint, e.g. about the typed date.
    QVERIFY(c.dialogs.messages().isEmpty());
    // Sorted by company, Huber AG (document 2) comes before Müller AG (document 1).
    QCOMPARE(numbers(list), QStringList({"2", "1"}));
    // The title shows the filtered count between " -  " and the records word.
    QCOMPARE(list.titleText(), GetText(Text::ListDocuments) + GetText(Text::Filtered) + " -  2 " +
                                   GetText(Text::Records));
}

void TestDocumentList::stockEffects_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("givenBack");
    // Three types crossed with three actions give nine rows; givenBack is how much stock the saved
    // document took, negative where it added stock.
    for (const char* action : {"delete", "edit and cancel", "edit and save"}) {
        QTest::addRow("invoice, %s", action) << "Rechnung"
                                             << "INVOICE" << action << 3.0;
        QTest::addRow("credit note, %s", action) << "Gutschrift"
                                                 << "CREDNOTE" << action << -3.0;
        QTest::addRow("offer, %s", action) << "Offerte"
                                           << "OFFER" << action << 0.0;
    }
}

// Deleting gives the document's stock effect back; opening it for change only shows the stock
// given back, and cancelling or saving it unchanged leaves the stock as it was.
void TestDocumentList::stockEffects() {
    QFETCH(QString, templateName);
    QFETCH(QString, type);
    QFETCH(QString, action);
    QFETCH(double, givenBack);
    Client c;
    c.client.exec("UPDATE Artikel SET Lagerbestand = 10 WHERE ArtikelNr = '2001'");
    c.save(7, templateName, type, "Huber AG", QDate(2024, 5, 6));
    // Before any action the stock reflects the saved document: 7 for the invoice, 13 for the
    // credit note, 10 for the offer.
    const double stored = c.stock();
    QCOMPARE(stored, 10 - givenBack);
    frmDokument form;
    // The list is opened for the form, so choosing change loads the selected document into that
    // form.
    frmDokListe list(&form);
    QVERIFY(list.selectKey(QStringLiteral("7")));
    if (action == "delete") {
        // The answer is queued before the click because the delete button asks for confirmation at
        // once.
        c.dialogs.answer(MsgResult::Ok);
        child<QPushButton>(&list, "cmdLoeschen")->click();
        QCOMPARE(c.dialogs.prompts(), QStringList({GetText(Text::DoYouReallyWantDeleteRecord)}));
        // The confirmation defaults to Cancel, so an accidental Enter does not delete.
        QCOMPARE(DefaultAnswer(c.dialogs.messages().first()), MsgResult::Cancel);
        // Deleting returns the stock to 10 whatever the type, and removes the header together with
        // its line.
        QCOMPARE(c.stock(), 10.0);
        QCOMPARE(c.documents(), 0);
        QCOMPARE(c.lines(), 0);
        return;
    }
    child<QPushButton>(&list, "cmdAendern")->click();
    QVERIFY(!list.isVisible());
    QCOMPARE(form.openDocumentNumber(), 7);
    QCOMPARE(child<QLineEdit>(&form, "txtboxDokNr")->text(), QStringLiteral("7"));
    QCOMPARE(form.lines().rows(), 1);
    // The line shows the stock as if the document were not saved, e.g. 7 + 3 = 10 for the invoice,
    // while the stored stock (checked next) has not changed yet.
    QCOMPARE(form.lines().number(0, Lagerbestand), stored + givenBack);
    QCOMPARE(c.stock(), stored);
    if (action == "edit and cancel") {
        child<QPushButton>(&form, "cmdAbbrechen")->click();
        QCOMPARE(c.stock(), stored);
    } else {
        // Saved with 1 piece instead of 3: the document now moves one piece.
        form.lines().setData(form.lines().index(0, Menge), QStringLiteral("1"));
        // Saving with one piece leaves 10 - givenBack / 3: 9 for the invoice, 11 for the credit
        // note, 10 for the offer.
        child<QPushButton>(&form, "cmdSpeichern")->click();
        QCOMPARE(c.stock(), 10 - givenBack / 3);
        QCOMPARE(c.client.scalar("SELECT Menge FROM POSI").toDouble(), 1.0);
    }
    // Cancelling or saving keeps exactly one header and one line, so saving a changed document
    // replaces it rather than adding a copy.
    QCOMPARE(c.documents(), 1);
    QCOMPARE(c.lines(), 1);
}

void TestDocumentList::cloneKeepsDatesAndLines() {
    Client c;
    // With the last number at 41, the clone is offered the next number, 42.
    c.directory.exec("UPDATE Mandat SET LetzteDokumentNr = '41' WHERE Nr = ?", {state().MandNr});
    c.save(41, "Rechnung", "INVOICE", "Huber AG", QDate(2024, 5, 6));
    // Marking the original as posted lets the test check that the clone's status starts empty.
    c.client.exec("UPDATE HEAD SET Status = 'verbucht'");
    const double stock = c.stock();
    frmDokument form;
    frmDokListe list(&form);
    QVERIFY(list.selectKey(QStringLiteral("41")));
    list.cloneButton()->click();
    // A number of 0 means the form holds a new, unsaved document rather than document 41.
    QCOMPARE(form.openDocumentNumber(), 0);
    QCOMPARE(child<QLineEdit>(&form, "txtboxDokNr")->text(), QStringLiteral("42"));
    QCOMPARE(child<QLineEdit>(&form, "txtboxDokDat")->text(), QStringLiteral("06.05.2024"));
    QCOMPARE(child<QLineEdit>(&form, "txtboxLiefDat")->text(), QStringLiteral("06.05.2024"));
    // The clone takes the dates and lines but not the reference number REF-41.
    QVERIFY(child<QLineEdit>(&form, "txtboxEZRefNummer")->text().isEmpty());
    QCOMPARE(form.lines().rows(), 1);
    QCOMPARE(form.lines().cell(0, Menge), QStringLiteral("3"));
    child<QPushButton>(&form, "cmdSpeichern")->click();
    QCOMPARE(c.client.scalar("SELECT Status FROM HEAD WHERE DokNr = 42").toString(), QString());
    QCOMPARE(c.client.scalar("SELECT DokDat FROM HEAD WHERE DokNr = 42").toString(),
             QStringLiteral("2024-05-06"));
    // Two lines after saving: the original's and the clone's.
    QCOMPARE(c.lines(), 2);
    // The clone is a new invoice: it takes its own quantity; the model keeps its own.
    QCOMPARE(c.stock(), stock - 3);
}

void TestDocumentList::documentOpenInTheFormIsNotDeleted() {
    Client c;
    c.save(8, "Rechnung", "INVOICE", "Huber AG", QDate(2024, 5, 6));
    frmDokument form;
    {
        frmDokListe list(&form);
        QVERIFY(list.selectKey(QStringLiteral("8")));
        // A double-click on the current row opens the document in the form, as the change button
        // does.
        emit list.grid()->doubleClicked(list.grid()->currentIndex());
    }
    QCOMPARE(form.openDocumentNumber(), 8);
    frmDokListe again(&form);
    QVERIFY(again.selectKey(QStringLiteral("8")));
    // No answer is queued here: the refusal comes as a message before any confirmation.
    child<QPushButton>(&again, "cmdLoeschen")->click();
    QCOMPARE(c.dialogs.prompts(), QStringList({GetText(Text::DocumentOpenDocumentWindowCannot)}));
    QCOMPARE(c.documents(), 1);
    // Once the form has let it go, it can be deleted.
    child<QPushButton>(&form, "cmdAbbrechen")->click();
    // Clearing the recorded dialogs lets the second delete be judged on its own prompts, with Ok
    // queued for its confirmation.
    c.dialogs.clear();
    c.dialogs.answer(MsgResult::Ok);
    child<QPushButton>(&again, "cmdLoeschen")->click();
    QCOMPARE(c.documents(), 0);
}

void TestDocumentList::sampleDocumentsAgreeWithTheirLines_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("invoiceTemplate");
    QTest::addColumn<QString>("posted");
    // Empty: the installation's client itself (on the server in the "_pg" run).
    QTest::newRow("German") << ""
                            << "Rechnung"
                            << "verbucht";
    QTest::newRow("English") << "mand_1eng.mdb"
                             << "Invoice"
                             << "posted";
}

// The shipped sample client's documents: every type, a few invoices posted, delivery notes to
// one address within a month, totals equal to their lines and stock moved by them.
void TestDocumentList::sampleDocumentsAgreeWithTheirLines() {
    QFETCH(QString, file);
    QFETCH(QString, invoiceTemplate);
    QFETCH(QString, posted);
    SampleInstallation installation;
    Database seed;
    if (!file.isEmpty())
        QVERIFY(seed.open(installation.env.dataDirectory() + "/" + file));
    // Both cases run the same queries on whichever database was chosen.
    Database& db = file.isEmpty() ? installation.client : seed;
    QVERIFY(db.scalar("SELECT COUNT(*) FROM HEAD").toInt() >= 50);
    // The shipped data reaches document number 1000 and uses 7 of the document types.
    QCOMPARE(db.scalar("SELECT MAX(DokNr) FROM HEAD").toInt(), 1000);
    QCOMPARE(db.scalar("SELECT COUNT(DISTINCT DokTyp) FROM HEAD").toInt(), 7);
    QVERIFY(db.scalar("SELECT COUNT(*) FROM HEAD WHERE Status = ? AND DokTyp = 'INVOICE' "
                      "AND DokBezeichnung = ?",
                      {posted, invoiceTemplate})
                .toInt() >= 3);
    // COALESCE makes a header without lines count as a mismatch unless its total is 0.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM HEAD h WHERE TotalDok <> (SELECT "
                       "COALESCE(SUM(BetragMitMwSt), 0) FROM POSI p WHERE p.DokNr = h.DokNr)")
                 .toInt(),
             0);
    // substr(DokDat, 1, 7) takes the year and month of a date stored as text such as "2024-05-06",
    // so a group with more than one delivery note means one address received several in a month.
    QVERIFY(db.scalar("SELECT COUNT(*) FROM (SELECT KdNrL FROM HEAD WHERE DokTyp = 'BILLOFDEL' "
                      "GROUP BY KdNrL, substr(DokDat, 1, 7) HAVING COUNT(*) > 1) AS monthly")
                .toInt() > 0);
    // The seed's coffee (25) and mice (22): delivered and invoiced quantities taken, a credit
    // note's given back.
    for (const auto& [item, seeded] : {std::pair{"2013", 25.0}, std::pair{"2023", 22.0}}) {
        // Invoices and delivery notes count their quantity as taken, credit notes count it as
        // given back and other types count nothing; e.g. 10 invoiced and 2 credited move 8, so the
        // coffee's stock must be 25 - 8 = 17.
        const double moved =
            db.scalar(
                  "SELECT SUM(CASE h.DokTyp WHEN 'CREDNOTE' THEN -p.Menge WHEN 'INVOICE' "
                  "THEN p.Menge WHEN 'BILLOFDEL' THEN p.Menge ELSE 0 END) FROM POSI p "
                  "JOIN HEAD h ON h.DokNr = p.DokNr WHERE p.ArtNr = ?",
                  {item})
                .toDouble();
        QVERIFY(moved > 0);
        QCOMPARE(
            db.scalar("SELECT Lagerbestand FROM Artikel WHERE ArtikelNr = ?", {item}).toDouble(),
            seeded - moved);
    }
}

// QTEST_MAIN creates a full application object because the tests build widgets.
QTEST_MAIN(TestDocumentList)
#include "tst_documentlist.moc"
