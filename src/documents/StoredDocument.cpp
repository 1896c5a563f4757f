/*
 * Reads a stored document back for the entry form. LoadStoredDocument takes the header from
 * ReadDocumentHeader, adds the present letter salutations, e-mail, price level, sales area and
 * line discount of the document's addresses, and turns each POSI row into a line-list row through
 * lineOf. For Edit, the amount from StockGivenBackForEditing is added to the stock shown for each
 * line's item. For Clone, the header loses its number, payment-slip reference, status and total.
 * One prepared item query serves all lines: lineOf binds, runs and finishes it for each row in
 * turn.
 */
#include "documents/StoredDocument.h"

#include <QSqlQuery>

#include "core/NumberFormat.h"
#include "documents/CellText.h"
#include "documents/LineColumns.h"
#include "documents/StockMovement.h"

namespace {

// The line list's row of one POSI row, the item's present stock fields added.
QStringList lineOf(const QSqlQuery& posi, QSqlQuery& item, double givenBack) {
    using namespace LineColumn;
    // Sized to LineColumn::Count so that every column index below exists; columns not set here
    // stay empty strings.
    QStringList cells(Count);
    // Reads a stored amount field of the POSI row and gives its exact text, with no rounding to
    // the shown decimals.
    auto amount = [&posi](int field) { return ExactAmountText(StoredAmount(posi.value(field))); };
    // POSI: 0 ArtNr, 1-3 ArtBez1-3, 4 MwSTProzent, 5 o_anz, 6 VP, 7 Menge, 8 Mengeneinheit,
    // 9 MwStCode, 10 Preis, 11 Rabatt, 12 BetragMitMwSt, 13 MWStBtrg, 14 EP, 15 ErtragsKonto,
    // 16 Kostenstelle.
    cells[ArtNr] = posi.value(0).toString();
    cells[Bezeichnung1] = posi.value(1).toString();
    cells[Bezeichnung2] = posi.value(2).toString();
    cells[Bezeichnung3] = posi.value(3).toString();
    cells[MwStProzent] = StoredValueText(posi.value(4));
    // Lines stored without the price before the discount show the unit price in its place.
    cells[VP] = StoredAmount(posi.value(5)).isZero() ? amount(6) : amount(5);
    cells[Einzelpreis] = amount(6);
    cells[Menge] = StoredValueText(posi.value(7));
    cells[Einheit] = posi.value(8).toString();
    cells[UStCode] = posi.value(9).toString();
    cells[Preis] = amount(10);
    cells[Rabatt] = StoredValueText(posi.value(11));
    cells[Betrag] = amount(12);
    cells[Steuer] = amount(13);
    cells[EPohneMwSt] = amount(14);
    cells[Ertragskonto] = posi.value(15).toString();
    cells[Kostenstelle] = posi.value(16).toString();
    // The prepared item query is shared by every line, so only the item number is bound here.
    item.addBindValue(cells[ArtNr]);
    // An item that no longer exists leaves the three item cells empty. The stock shown adds the
    // amount the document gives back: an item with 10 in stock and an invoice line of 5 under Edit
    // shows 15.
    if (item.exec() && item.next()) {
        cells[LagerVerbuchung] = StoredValueText(item.value(0));
        cells[Lagerbestand] = QuantityText(item.value(1).toDouble() + givenBack);
        cells[Reserviert] = QuantityText(item.value(2).toDouble());
    }
    // Releases the result before the next line binds and runs the same prepared query again.
    item.finish();
    return cells;
}

}  // namespace

// The letter salutation is passed in because the header does not carry it; every other field comes
// from the invoice or the L (delivery) side of the header.
DocumentAddressBlock StoredAddressBlock(const DocumentHeader& h, bool delivery,
                                        const QString& letterSalutation) {
    DocumentAddressBlock block;
    block.KundenNr = delivery ? h.KdNrL : h.KdNr;
    block.AdressAnrede = delivery ? h.AnredeL : h.Anrede;
    block.Vorname = delivery ? h.VornameL : h.Vorname;
    block.Name = delivery ? h.NameL : h.Name;
    block.NameVorname = delivery ? h.VornameNameL : h.VornameName;
    block.Firma = delivery ? h.FirmaL : h.Firma;
    block.Strasse = delivery ? h.StrasseL : h.Strasse;
    block.Strasse2 = delivery ? h.Strasse2L : h.Strasse2;
    block.PLZOrt = delivery ? h.PLZOrtL : h.PLZOrt;
    block.Land = delivery ? h.LandL : h.Land;
    block.Briefanrede = letterSalutation;
    return block;
}

std::optional<StoredDocument> LoadStoredDocument(Database& clientDb, int number,
                                                 StoredDocumentUse use) {
    // A document whose header cannot be read gives nothing, whatever the use.
    const std::optional<DocumentHeader> header = ReadDocumentHeader(clientDb, number);
    if (!header)
        return std::nullopt;
    StoredDocument document;
    document.header = *header;
    // A clone becomes a new document, so it must not carry the stored number, reference, status or
    // total into the next save.
    if (use == StoredDocumentUse::Clone) {
        document.header.DokNr.clear();
        document.header.EZRefNummer.clear();
        document.header.Status.clear();
        document.header.TotalDok = Amount();
    }

    // Without a matching address row the five address values stay empty; the match ignores case.
    QSqlQuery address = clientDb.query(
        QStringLiteral("SELECT Briefanrede, eMail, VPcode, \"ABC-Kunde\", PositionenRabatt "
                       "FROM Adressen "
                       "WHERE KundenNr = ? COLLATE UNOCASE"),
        {header->KdNr});
    if (address.isActive() && address.next()) {
        document.Briefanrede = address.value(0).toString();
        document.eMail = address.value(1).toString();
        document.VPcode = StoredValueText(address.value(2));
        document.ABCKunde = address.value(3).toString();
        document.PositionenRabatt = StoredValueText(address.value(4));
    }
    // A blank delivery number leaves the delivery letter salutation empty without a query.
    if (!header->KdNrL.trimmed().isEmpty())
        document.BriefanredeL = clientDb
                                    .scalar(QStringLiteral("SELECT Briefanrede FROM Adressen "
                                                           "WHERE KundenNr = ? COLLATE UNOCASE"),
                                            {header->KdNrL})
                                    .toString();

    // For Clone the hash is empty, so every line's value() below gives 0 and the stock shows as
    // stored.
    const QHash<QString, double> givenBack = use == StoredDocumentUse::Edit
                                                 ? StockGivenBackForEditing(clientDb, number)
                                                 : QHash<QString, double>();
    QSqlQuery item =
        clientDb.prepare(QStringLiteral("SELECT LagerVerbuchung, Lagerbestand, Reserviert FROM "
                                        "Artikel WHERE ArtikelNr = ?"));
    // rowid order returns the lines in the order they were stored.
    QSqlQuery posi = clientDb.query(
        QStringLiteral("SELECT ArtNr, ArtBez1, ArtBez2, ArtBez3, MwSTProzent, o_anz, VP, Menge, "
                       "Mengeneinheit, MwStCode, Preis, Rabatt, BetragMitMwSt, MWStBtrg, EP, "
                       "ErtragsKonto, Kostenstelle FROM POSI WHERE DokNr = ? ORDER BY rowid"),
        {number});
    // If the line query fails, the whole document gives nothing, even though its header was read.
    if (!posi.isActive())
        return std::nullopt;
    while (posi.next()) {
        const QString itemNumber = posi.value(0).toString();
        // An item missing from the hash gives back 0. The key is the line's item number exactly as
        // stored.
        document.lines.append(lineOf(posi, item, givenBack.value(itemNumber)));
    }
    return document;
}
