/*
 * Tests that a document print job becomes the texts a template shows: header fields, both
 * addresses, the lines and the VAT summary. A second test covers the batch read of vendor texts.
 * Each test starts a sample installation with its database and changes some item rows by SQL. It
 * then compares the strings produced. The line helper fills an entry-form row by column index, so
 * every row gets the same second description, unit and zero discount.
 */
#include <QtTest>

#include "core/ProgramState.h"
#include "documents/DocumentForm.h"
#include "documents/DocumentTotals.h"
#include "documents/LineColumns.h"
#include "documents/LineList.h"
#include "support/SampleInstallation.h"
#include "templates/DocumentTemplateValues.h"

using namespace LineColumn;

namespace {

// A line as the entry form holds it: exact values, rate, code and VAT of the line.
QStringList line(const char* item, const char* description, const char* rate, const char* code,
                 const char* price, const char* quantity, const char* amount, const char* vat) {
    // The list is sized to Count, so every LineColumn index below is in range; columns not set
    // stay empty strings.
    QStringList cells(Count);
    cells[ArtNr] = QString::fromUtf8(item);
    cells[Bezeichnung1] = QString::fromUtf8(description);
    cells[Bezeichnung2] = QStringLiteral("second");
    cells[MwStProzent] = QString::fromLatin1(rate);
    cells[UStCode] = QString::fromLatin1(code);
    // All three price columns get the same text, so whichever one the values are read from shows
    // the given price.
    cells[VP] = cells[Einzelpreis] = cells[Preis] = QString::fromLatin1(price);
    cells[Menge] = QString::fromLatin1(quantity);
    cells[Einheit] = QStringLiteral("Stk");
    cells[Rabatt] = QStringLiteral("0");
    cells[Betrag] = QString::fromLatin1(amount);
    cells[Steuer] = QString::fromLatin1(vat);
    return cells;
}

}  // namespace

class TestDocumentValues : public QObject {
    Q_OBJECT
private slots:
    void documentBecomesTheTextsTheFormShows();
    void vendorTextsOfManyItems();
};

void TestDocumentValues::documentBecomesTheTextsTheFormShows() {
    SampleInstallation sample;
    // Date order and separator decide the date text: 5 March 2026 becomes "05.03.2026".
    state().locale.dateOrder = QStringLiteral("DMY");
    state().locale.dateSeparator = QStringLiteral(".");
    // Item 2001 gets a vendor text padded with blanks and 2002 one of blanks only; 9999 is not in
    // the table, so the three vendor-text cases checked below are all present.
    sample.client.exec(
        "UPDATE Artikel SET BezeichnungF2 = ' Vendor text ' WHERE ArtikelNr = '2001'");
    sample.client.exec("UPDATE Artikel SET BezeichnungF2 = '  ' WHERE ArtikelNr = '2002'");

    LineList lines;
    lines.appendRow(line("2001", "First", "8.1", "MW81", "1234.5", "1", "1234.5", "92.5"));
    lines.appendRow(line("2002", "Second", "2.6", "MW26", "10", "2.5", "25", "0.63"));
    lines.appendRow(line("9999", "Gone", "8.1", "MW81", "5", "1", "5", "0.37"));
    DocumentPrintJob job;
    job.lines = &lines;
    // The totals come from the same three lines: 1234.5 + 25 + 5 gives the "1'264.50" checked
    // below.
    job.totals = CalcTotals(lines);
    DocumentHeader& h = job.header;
    h.DokNr = QStringLiteral("1001");
    h.DokDat = QDate(2026, 3, 5);
    // An invalid delivery date must give an empty text, not a formatted date.
    h.LiefDat = QDate();
    h.KdNr = QStringLiteral("1003");
    h.Firma = QStringLiteral("Muster AG");
    h.PLZOrt = QStringLiteral("8000 Zürich");
    h.KdNrL = QStringLiteral("1004");
    h.StrasseL = QStringLiteral("Lagerweg 1");
    h.Versandart = QStringLiteral("Post");
    h.Zahlung = QStringLiteral("30 Tage netto");
    h.Bemerkung = QStringLiteral("Danke");
    h.Benutzerdefiniert3 = QStringLiteral("drei");
    job.Briefanrede = QStringLiteral("Sehr geehrte Damen und Herren");

    const TemplateValues values = DocumentTemplateValues(job, sample.client);

    QCOMPARE(values.DokNr, QString("1001"));
    QCOMPARE(values.DokDat, QString("05.03.2026"));
    QCOMPARE(values.LiefDat, QString());
    QCOMPARE(values.invoiceAddress.KdNr, QString("1003"));
    QCOMPARE(values.invoiceAddress.Firma, QString("Muster AG"));
    QCOMPARE(values.invoiceAddress.PLZOrt, QString("8000 Zürich"));
    QCOMPARE(values.deliveryAddress.KdNr, QString("1004"));
    QCOMPARE(values.deliveryAddress.Strasse, QString("Lagerweg 1"));
    QCOMPARE(values.Briefanrede, job.Briefanrede);
    QCOMPARE(values.Versandart, QString("Post"));
    QCOMPARE(values.Zahlung, QString("30 Tage netto"));
    QCOMPARE(values.Bemerkung, QString("Danke"));
    QCOMPARE(values.Benutzerdefiniert3, QString("drei"));

    QCOMPARE(values.lines.size(), 3);
    const TemplateLine& first = values.lines.at(0);
    QCOMPARE(first.ArtNr, QString("2001"));
    QCOMPARE(first.Bezeichnung2, QString("second"));
    // Amounts get an apostrophe for thousands and two decimals, so 1234.5 becomes "1'234.50"; the
    // quantity 2.5 stays as entered.
    QCOMPARE(first.Betrag, QString("1'234.50"));
    QCOMPARE(first.Einzelpreis, QString("1'234.50"));
    QCOMPARE(first.MwStProzent, QString("8.1"));
    QCOMPARE(first.Einheit, QString("Stk"));
    QCOMPARE(values.lines.at(1).Menge, QString("2.5"));
    // The vendor text, trimmed; a blank one or a missing item gives description 1.
    QCOMPARE(first.vendorText, QString("Vendor text"));
    QCOMPARE(values.lines.at(1).vendorText, QString("Second"));
    QCOMPARE(values.lines.at(2).vendorText, QString("Gone"));

    QCOMPARE(values.TotalDok, QString("1'264.50"));
    // One summary entry per VAT code, MW26 before MW81 although MW81 comes first in the lines; the
    // MW81 sum adds 1234.5 and 5 from lines one and three to 1239.5.
    QCOMPARE(values.vatSummary.size(), 2);
    QCOMPARE(values.vatSummary.at(0).code, QString("MW26"));
    QCOMPARE(values.vatSummary.at(1).code, QString("MW81"));
    // Comparing ticks checks the exact stored amount rather than its formatted text.
    QCOMPARE(values.vatSummary.at(1).grossSum.ticks(),
             Amount::parse(QStringLiteral("1239.5")).ticks());
}

void TestDocumentValues::vendorTextsOfManyItems() {
    SampleInstallation sample;
    // Only item 2001 gets a vendor text; the 1200 numbers 50000 to 51199 are added beside it.
    sample.client.exec("UPDATE Artikel SET BezeichnungF2 = 'Vendor' WHERE ArtikelNr = '2001'");
    QStringList numbers;
    for (int i = 0; i < 1200; ++i)
        numbers.append(QString::number(50000 + i));
    numbers.append(QStringLiteral("2001"));
    // The hash is expected to hold only the one number that has a text, although 1201 numbers are
    // asked for.
    const QHash<QString, QString> texts = ReadVendorTexts(sample.client, numbers);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.value(QStringLiteral("2001")), QString("Vendor"));
}

QTEST_MAIN(TestDocumentValues)
#include "tst_documentvalues.moc"
