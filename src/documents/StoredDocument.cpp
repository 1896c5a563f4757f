#include "documents/StoredDocument.h"

#include <QSqlQuery>

#include "core/NumberFormat.h"
#include "documents/CellText.h"
#include "documents/LineColumns.h"
#include "store/Database.h"

using namespace LineColumn;

namespace {

bool readLines(Database& clientDb, int number, LineList& lines) {
    QSqlQuery q = clientDb.query(
        QStringLiteral("SELECT ArtNr, ArtBez1, ArtBez2, ArtBez3, MwSTProzent, o_anz, VP, Menge, "
                       "Mengeneinheit, MwStCode, Preis, Rabatt, BetragMitMwSt, MWStBtrg, EP, "
                       "ErtragsKonto, Kostenstelle FROM POSI WHERE DokNr = ? ORDER BY rowid"),
        {number});
    if (!q.isActive())
        return false;
    auto amount = [&q](int field) { return ExactAmountText(StoredAmount(q.value(field))); };
    while (q.next()) {
        QStringList cells(Count);
        cells[ArtNr] = StoredValueText(q.value(0));
        cells[Bezeichnung1] = StoredValueText(q.value(1));
        cells[Bezeichnung2] = StoredValueText(q.value(2));
        cells[Bezeichnung3] = StoredValueText(q.value(3));
        cells[MwStProzent] = RateText(q.value(4).toDouble());
        cells[VP] = amount(5);
        cells[Einzelpreis] = amount(6);
        cells[Menge] = QuantityText(q.value(7).toDouble());
        cells[Einheit] = StoredValueText(q.value(8));
        cells[UStCode] = StoredValueText(q.value(9));
        cells[Preis] = amount(10);
        cells[Rabatt] = RateText(q.value(11).toDouble());
        cells[Betrag] = amount(12);
        cells[Steuer] = amount(13);
        cells[EPohneMwSt] = amount(14);
        cells[Ertragskonto] = StoredValueText(q.value(15));
        cells[Kostenstelle] = StoredValueText(q.value(16));
        lines.appendRow(cells);
    }
    return true;
}

struct AddressMailFields {
    QString Briefanrede;
    QString eMail;
};

AddressMailFields readAddress(Database& clientDb, const QString& number) {
    if (number.trimmed().isEmpty())
        return {};
    QSqlQuery q = clientDb.query(QStringLiteral("SELECT Briefanrede, eMail FROM Adressen WHERE "
                                                "KundenNr = ? ORDER BY rowid LIMIT 1"),
                                 {number});
    if (!q.isActive() || !q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

}  // namespace

DocumentPrintJob StoredDocument::printJob() const {
    DocumentPrintJob job;
    job.header = header;
    job.lines = lines.get();
    job.totals = totals;
    job.templateName = header.DokBezeichnung;
    job.Briefanrede = Briefanrede;
    job.BriefanredeL = BriefanredeL;
    job.eMail = eMail;
    return job;
}

std::optional<StoredDocument> ReadStoredDocument(Database& clientDb, int number) {
    std::optional<DocumentHeader> header = ReadDocumentHeader(clientDb, number);
    if (!header)
        return std::nullopt;
    StoredDocument document;
    document.header = *header;
    document.lines->setDocumentType(header->DokTyp);
    if (!readLines(clientDb, number, *document.lines))
        return std::nullopt;
    document.totals = CalcTotals(*document.lines);
    const AddressMailFields billing = readAddress(clientDb, header->KdNr);
    document.Briefanrede = billing.Briefanrede;
    document.eMail = billing.eMail;
    document.BriefanredeL = readAddress(clientDb, header->KdNrL).Briefanrede;
    return document;
}
