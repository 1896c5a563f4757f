/*
 * Builds the values a saved document's template is filled with, taken from its print job. Header
 * fields are copied or formatted: dates in the user's locale and the total as amount text. The
 * date of the invoice the document refers to is looked up in the client database. Each row of the
 * line list becomes one TemplateLine from its displayed cells. Vendor texts for all rows are read
 * first, keyed by trimmed item number. A row without a vendor text takes its displayed description
 * 1 instead.
 */
#include "templates/DocumentTemplateValues.h"

#include <QSqlQuery>

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "documents/DocumentForm.h"
#include "documents/LineColumns.h"
#include "documents/LineList.h"
#include "documents/RemindedInvoice.h"
#include "store/Database.h"

namespace {

// Well below SQLite's limit of bound values, so that even a huge document is read in a few
// statements; an ordinary document needs one.
constexpr qsizetype kNumbersPerQuery = 500;

// An invalid date gives an empty text instead of a formatted invalid date.
QString dateText(const QDate& date) {
    return date.isValid() ? TodayText(date, state().locale) : QString();
}

// Brace initialization is positional, so this order must follow TemplateAddress's members.
TemplateAddress invoiceAddress(const DocumentHeader& h) {
    return {h.KdNr, h.Firma, h.Anrede, h.VornameName, h.Strasse, h.Strasse2, h.PLZOrt, h.Land};
}

// The same order as the invoice address, using the header's L fields.
TemplateAddress deliveryAddress(const DocumentHeader& h) {
    return {h.KdNrL,    h.FirmaL,    h.AnredeL, h.VornameNameL,
            h.StrasseL, h.Strasse2L, h.PLZOrtL, h.LandL};
}

}  // namespace

QHash<QString, QString> ReadVendorTexts(Database& clientDb, const QStringList& itemNumbers) {
    QStringList numbers;
    // Blank numbers and repeats are dropped and first-seen order is kept, so no number takes up a
    // bound value twice.
    for (const QString& number : itemNumbers) {
        const QString trimmed = number.trimmed();
        if (!trimmed.isEmpty() && !numbers.contains(trimmed))
            numbers.append(trimmed);
    }
    QHash<QString, QString> texts;
    // 1200 distinct numbers give three statements of 500, 500 and 200. An empty list runs no
    // statement at all.
    for (qsizetype from = 0; from < numbers.size(); from += kNumbersPerQuery) {
        const QStringList chunk = numbers.mid(from, kNumbersPerQuery);
        QVariantList values;
        for (const QString& number : chunk)
            values.append(number);
        // One "?" per number, three numbers giving "IN (?,?,?)". The values are bound in the same
        // order.
        const QStringList marks(chunk.size(), QStringLiteral("?"));
        QSqlQuery query = clientDb.query(
            QStringLiteral("SELECT ArtikelNr, BezeichnungF2 FROM Artikel WHERE ArtikelNr IN (%1)")
                .arg(marks.join(QLatin1Char(','))),
            values);
        // A statement that yields no rows adds nothing. Blank texts are skipped, so the caller's
        // fallback applies to them.
        while (query.next()) {
            const QString text = query.value(1).toString().trimmed();
            if (!text.isEmpty())
                texts.insert(query.value(0).toString().trimmed(), text);
        }
    }
    return texts;
}

TemplateValues DocumentTemplateValues(const DocumentPrintJob& job, Database& clientDb) {
    const DocumentHeader& h = job.header;
    TemplateValues values;
    values.invoiceAddress = invoiceAddress(h);
    values.deliveryAddress = deliveryAddress(h);
    values.Briefanrede = job.Briefanrede;
    values.DokNr = h.DokNr;
    values.DokDat = dateText(h.DokDat);
    values.LiefDat = dateText(h.LiefDat);
    values.Versandart = h.Versandart;
    values.uZeichen = h.uZeichen;
    values.iBestellung = h.iBestellung;
    values.iZeichen = h.iZeichen;
    values.Bemerkung = h.Bemerkung;
    values.Benutzerdefiniert1 = h.Benutzerdefiniert1;
    values.Benutzerdefiniert2 = h.Benutzerdefiniert2;
    values.Benutzerdefiniert3 = h.Benutzerdefiniert3;
    values.Benutzerdefiniert4 = h.Benutzerdefiniert4;
    values.Zahlung = h.Zahlung;
    // The number as the reminder stores it, also when that invoice has since been deleted.
    values.RechnungNr = h.RechnungNr.trimmed();
    // If no stored invoice is found, RechnungDat keeps its default while RechnungNr still prints.
    if (const std::optional<InvoiceSummary> invoice = StoredInvoice(clientDb, h.RechnungNr))
        values.RechnungDat = dateText(invoice->date);
    values.TotalDok = AmountText(job.totals.total);
    values.vatSummary = job.totals.groups;

    // A job without a line list gives values with header fields only.
    if (!job.lines)
        return values;
    const LineList& lines = *job.lines;
    QStringList itemNumbers;
    for (int row = 0; row < lines.rows(); ++row)
        itemNumbers.append(lines.cell(row, LineColumn::ArtNr));
    const QHash<QString, QString> vendorTexts = ReadVendorTexts(clientDb, itemNumbers);

    for (int row = 0; row < lines.rows(); ++row) {
        // Displayed text is what the line list shows, which is what the template prints.
        auto shown = [&lines, row](int column) { return lines.displayText(row, column); };
        TemplateLine line;
        line.ArtNr = shown(LineColumn::ArtNr);
        line.Bezeichnung1 = shown(LineColumn::Bezeichnung1);
        line.Bezeichnung2 = shown(LineColumn::Bezeichnung2);
        line.Bezeichnung3 = shown(LineColumn::Bezeichnung3);
        // A missing or blank vendor text falls back to the displayed description 1.
        line.vendorText =
            vendorTexts.value(lines.cell(row, LineColumn::ArtNr).trimmed(), line.Bezeichnung1);
        line.VP = shown(LineColumn::VP);
        line.Einzelpreis = shown(LineColumn::Einzelpreis);
        line.Preis = shown(LineColumn::Preis);
        line.MwStProzent = shown(LineColumn::MwStProzent);
        line.Menge = shown(LineColumn::Menge);
        line.Einheit = shown(LineColumn::Einheit);
        line.Rabatt = shown(LineColumn::Rabatt);
        line.Betrag = shown(LineColumn::Betrag);
        values.lines.append(line);
    }
    return values;
}
