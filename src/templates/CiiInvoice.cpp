/*
 * Turns a stored invoice or credit note into CII XML. ReadEInvoice checks the document and fills
 * an EInvoice with its lines, unit codes and the buyer's email; CiiXml derives the seller and
 * buyer parties, groups the lines into VAT breakdowns and streams the XML through the Writer
 * wrapper; WriteCiiFile runs the two in that order and saves the bytes with QSaveFile. Writer
 * calls must nest, each start closed by an end, in the element order the CII schema expects.
 */
#include "templates/CiiInvoice.h"

#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "clients/ClientPayment.h"
#include "core/Iban.h"
#include "platform/CallingCodes.h"
#include "templates/PaymentCode.h"

namespace {

// Namespaces of the CII schema, bound to the prefixes rsm, ram, udt and qdt in CiiXml.
const QString kRsm = QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
const QString kRam = QStringLiteral(
    "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
const QString kUdt = QStringLiteral("urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
const QString kQdt = QStringLiteral("urn:un:unece:uncefact:data:standard:QualifiedDataType:100");

QString money(Amount amount) {
    // Monetary elements: rounded to cents, with "." passed as the decimal separator.
    return amount.roundCent().plain(QLatin1Char('.'));
}

// A rate or price with the places it has: "8.1", "12.5", "0".
QString decimal(Amount amount) {
    // Zeros are cut only after a point, so "100" keeps its zeros, "8.10" becomes "8.1" and "5.00"
    // becomes "5".
    QString text = amount.exactText();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString quantity(double value) {
    // Quantities are converted to Amount first and then trimmed like a rate.
    return decimal(Amount::fromDouble(value));
}

// The VAT category of a rate: standard rated, or without VAT an export when the buyer lives
// in another country than the seller, else zero rated.
QString category(Amount rate, bool abroad) {
    // abroad comes from comparing the buyer's and seller's country codes in CiiXml.
    if (!rate.isZero())
        return QStringLiteral("S");
    return abroad ? QStringLiteral("G") : QStringLiteral("Z");
}

// One VAT group of CiiXml: the summed net basis and VAT of every line with the same category and
// rate.
struct Breakdown {
    Amount rate;
    Amount basis;
    Amount vat;
};

class Writer {
public:
    // The stream writes into the caller's byte array, which must outlive the Writer;
    // auto-formatting indents the output.
    explicit Writer(QByteArray* out) : xml_(out) { xml_.setAutoFormatting(true); }

    void start(const QString& ns, const char* name) {
        xml_.writeStartElement(ns, QLatin1String(name));
    }
    void end() { xml_.writeEndElement(); }
    void text(const QString& ns, const char* name, const QString& value) {
        xml_.writeTextElement(ns, QLatin1String(name), value);
    }
    // Optional elements: a value that is empty after trimming writes no element at all, and a
    // written value is trimmed. Callers rely on this to leave out absent fields such as
    // BuyerReference.
    void ram(const char* name, const QString& value) {
        if (!value.trimmed().isEmpty())
            text(kRam, name, value.trimmed());
    }
    // Amount elements are written even at zero; currencyID is added only when a currency is given.
    void amount(const char* name, Amount value, const QString& currency = {}) {
        xml_.writeStartElement(kRam, QLatin1String(name));
        if (!currency.isEmpty())
            xml_.writeAttribute(QStringLiteral("currencyID"), currency);
        xml_.writeCharacters(money(value));
        xml_.writeEndElement();
    }
    // Format 102 is eight digits, year, month and day, inside udt:DateTimeString.
    void date(const char* name, const QDate& date) {
        start(kRam, name);
        xml_.writeStartElement(kUdt, QStringLiteral("DateTimeString"));
        xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("102"));
        xml_.writeCharacters(date.toString(QStringLiteral("yyyyMMdd")));
        xml_.writeEndElement();
        end();
    }
    // Unlike ram(), this writes the element even for an empty value.
    void withAttribute(const char* name, const char* attribute, const QString& attributeValue,
                       const QString& value) {
        xml_.writeStartElement(kRam, QLatin1String(name));
        xml_.writeAttribute(QLatin1String(attribute), attributeValue);
        xml_.writeCharacters(value);
        xml_.writeEndElement();
    }
    QXmlStreamWriter& stream() { return xml_; }

private:
    QXmlStreamWriter xml_;
};

// Name, address and contact of a trading party as CII needs them; empty fields are left out
// through Writer::ram.
struct Party {
    QString name;
    QString street;
    QString postalCode;
    QString town;
    QString country;
    QString vatId;
    QString email;
    QString contact;
    QString phone;
};

// Writes name, optional contact, address, email and VAT registration in that order. withContact is
// set only for the seller of an XRechnung; without a contact person the party's name is the
// PersonName, and phone and email appear in it only when set.
void writeParty(Writer& w, const char* element, const Party& party, bool withContact) {
    w.start(kRam, element);
    w.ram("Name", party.name);
    if (withContact) {
        w.start(kRam, "DefinedTradeContact");
        w.ram("PersonName", party.contact.isEmpty() ? party.name : party.contact);
        if (!party.phone.isEmpty()) {
            w.start(kRam, "TelephoneUniversalCommunication");
            w.ram("CompleteNumber", party.phone);
            w.end();
        }
        if (!party.email.isEmpty()) {
            w.start(kRam, "EmailURIUniversalCommunication");
            w.ram("URIID", party.email);
            w.end();
        }
        w.end();
    }
    w.start(kRam, "PostalTradeAddress");
    w.ram("PostcodeCode", party.postalCode);
    w.ram("LineOne", party.street);
    w.ram("CityName", party.town);
    w.ram("CountryID", party.country);
    w.end();
    // The email is written again outside the contact, as an electronic address with scheme EM.
    if (!party.email.isEmpty()) {
        w.start(kRam, "URIUniversalCommunication");
        w.withAttribute("URIID", "schemeID", QStringLiteral("EM"), party.email);
        w.end();
    }
    // The VAT number is registered with scheme VA; buyerOf never sets one, so only the seller gets
    // this element.
    if (!party.vatId.isEmpty()) {
        w.start(kRam, "SpecifiedTaxRegistration");
        w.withAttribute("ID", "schemeID", QStringLiteral("VA"), party.vatId);
        w.end();
    }
    w.end();
}

Party sellerOf(const ClientRow& client) {
    // The address is the client's account holder; street and building number join with a blank and
    // are trimmed, so a missing number leaves no trailing blank.
    const QrBillAddress address = ClientAccountHolder(client);
    const QString street =
        QStringList{address.street, address.buildingNumber}.join(QLatin1Char(' ')).trimmed();
    return {client.Name.trimmed(),   street,
            address.postalCode,      address.town,
            address.country,         client.VatId.trimmed(),
            client.Email.trimmed(),  client.Kontaktperson.trimmed(),
            client.Telefon.trimmed()};
}

// A domestic address often has no country: it is the seller's.
Party buyerOf(const EInvoice& invoice, const QString& sellerCountry) {
    const DocumentHeader& h = invoice.header;
    // PLZOrt holds postal code and town in one field, split at the first blank: "8000 Zürich"
    // gives "8000" and "Zürich". Since the text is trimmed, a blank is never at 0, and a field
    // without one is all town.
    const QString postalTown = h.PLZOrt.trimmed();
    const qsizetype blank = postalTown.indexOf(QLatin1Char(' '));
    const QString postalCode = blank > 0 ? postalTown.left(blank) : QString();
    const QString town = blank > 0 ? postalTown.mid(blank + 1) : postalTown;
    // IsoCountryCode gets the postal code with any prefix still on it; the prefix is removed only
    // for the written address.
    QString country = IsoCountryCode(postalCode, h.Land);
    if (country.isEmpty())
        country = sellerCountry;
    const QString firm = h.Firma.trimmed();
    Party party;
    // A firm names the party and the person becomes its contact; without a firm the person's name
    // is the party name and there is no contact.
    party.name = firm.isEmpty() ? h.VornameName.trimmed() : firm;
    party.street = h.Strasse.trimmed();
    party.postalCode = PostalCodeWithoutPrefix(postalCode);
    party.town = town;
    party.country = country;
    party.email = invoice.buyerEmail.trimmed();
    party.contact = firm.isEmpty() ? QString() : h.VornameName.trimmed();
    return party;
}

}  // namespace

QString UnitCodeFor(const QString& unit, const QHash<QString, QString>& unitTable) {
    const QString key = unit.trimmed();
    // A code from the table wins and is upper-cased; the table is looked up with the trimmed name
    // as it stands.
    const QString stored = unitTable.value(key).trimmed();
    if (!stored.isEmpty())
        return stored.toUpper();
    static const QHash<QString, QString> common{
        {"stk", "H87"},  {"stück", "H87"},  {"pcs", "H87"},   {"st", "H87"},    {"std", "HUR"},
        {"h", "HUR"},    {"kg", "KGM"},     {"g", "GRM"},     {"t", "TNE"},     {"m", "MTR"},
        {"km", "KMT"},   {"m2", "MTK"},     {"m²", "MTK"},    {"m3", "MTQ"},    {"l", "LTR"},
        {"tag", "DAY"},  {"day", "DAY"},    {"monat", "MON"}, {"month", "MON"}, {"jahr", "ANN"},
        {"year", "ANN"}, {"pausch.", "LS"}, {"flat", "LS"},   {"pkg", "XPK"},   {"min", "MIN"},
    };
    // Common names are matched lower-cased, so "Stk" and "STK" both give H87.
    return common.value(key.toLower(), QStringLiteral("C62"));
}

EInvoiceOutcome ReadEInvoice(Database& clientDb, const ClientRow& seller, int number,
                             EInvoiceProfile profile) {
    EInvoiceOutcome outcome;
    const std::optional<DocumentHeader> header = ReadDocumentHeader(clientDb, number);
    // The checks run in this order and the first failing one decides: 456 no document, 455 neither
    // invoice nor credit note, 454 seller without VAT number, 457 XRechnung without buyer
    // reference.
    if (!header)
        return {456, QString::number(number), {}};
    if (header->DokTyp != QLatin1String("INVOICE") && header->DokTyp != QLatin1String("CREDNOTE"))
        return {455, QString::number(number), {}};
    if (seller.VatId.trimmed().isEmpty())
        return {454, {}, {}};
    if (profile == EInvoiceProfile::XRechnung && header->iZeichen.trimmed().isEmpty())
        return {457, QString::number(number), {}};

    EInvoice& invoice = outcome.invoice;
    invoice.seller = seller;
    invoice.header = *header;
    invoice.creditNote = header->DokTyp == QLatin1String("CREDNOTE");

    // Unit codes by trimmed unit name; the map stays empty when MgEinheit has no UnitCode column,
    // and UnitCodeFor then falls back to common names.
    QHash<QString, QString> units;
    // A server names its columns in lower case.
    if (clientDb.fieldNames(QStringLiteral("MgEinheit"))
            .contains(QStringLiteral("UnitCode"), Qt::CaseInsensitive)) {
        QSqlQuery q =
            clientDb.query(QStringLiteral("SELECT BezeichnungD, UnitCode FROM MgEinheit"));
        while (q.next())
            units.insert(q.value(0).toString().trimmed(), q.value(1).toString());
    }
    QSqlQuery email = clientDb.query(
        QStringLiteral("SELECT eMail FROM Adressen WHERE KundenNr = ?"), {header->KdNr});
    // Only the first matching address gives the buyer's email; without one it stays empty.
    if (email.next())
        invoice.buyerEmail = email.value(0).toString();

    // Lines are read in rowid order, which CiiXml keeps for its line numbers; the columns are then
    // read by position.
    QSqlQuery q = clientDb.query(
        QStringLiteral("SELECT ArtNr, ArtBez1, ArtBez2, ArtBez3, MwSTProzent, VP, o_anz, Menge, "
                       "Mengeneinheit, BetragMitMwSt, MWStBtrg FROM POSI WHERE DokNr = ? "
                       "ORDER BY rowid"),
        {number});
    // Only this query is reported as 86; the unit and email queries give empty values when they
    // fail.
    if (!q.isActive())
        return {86, clientDb.errorText(), {}};
    // Credit notes state their amounts as positive figures of a credit note.
    const bool negated = invoice.creditNote && header->TotalDok < Amount();
    const auto signed_ = [negated](Amount amount) { return negated ? -amount : amount; };
    while (q.next()) {
        EInvoiceLine line;
        line.itemNumber = q.value(0).toString().trimmed();
        line.name = q.value(1).toString().trimmed();
        line.description =
            QStringList{q.value(2).toString().trimmed(), q.value(3).toString().trimmed()}
                .join(QLatin1Char(' '))
                .trimmed();
        if (line.name.isEmpty())
            line.name = line.itemNumber.isEmpty() ? QStringLiteral("-") : line.itemNumber;
        line.rate = Amount::fromDouble(q.value(4).toDouble());
        Amount netPrice = Amount::fromTicks(q.value(5).toLongLong());
        // When VP is zero, o_anz is taken as the price.
        if (netPrice.isZero())
            netPrice = Amount::fromTicks(q.value(6).toLongLong());
        line.quantity = q.value(7).toDouble();
        line.unitCode = UnitCodeFor(q.value(8).toString(), units);
        // Net is the difference of the rounded gross and VAT: gross 108.10 and VAT 8.10 give net
        // 100.00, so net plus VAT equals the line's gross to the cent.
        const Amount gross = signed_(Amount::fromTicks(q.value(9).toLongLong())).roundCent();
        line.vatAmount = signed_(Amount::fromTicks(q.value(10).toLongLong())).roundCent();
        line.netAmount = gross - line.vatAmount;
        // A price of a line with a negative quantity stays positive; the quantity carries the
        // sign, as EN 16931 asks.
        line.netPrice = netPrice < Amount() ? -netPrice : netPrice;
        // Quantities flip together with the amounts of a negated credit note.
        if (negated)
            line.quantity = -line.quantity;
        invoice.lines << line;
    }
    return outcome;
}

QByteArray CiiXml(const EInvoice& invoice, EInvoiceProfile profile) {
    const DocumentHeader& h = invoice.header;
    // The seller is built first because the buyer falls back to the seller's country and abroad
    // compares the two.
    const Party seller = sellerOf(invoice.seller);
    const Party buyer = buyerOf(invoice, seller.country);
    const QString currency = ClientCurrency(invoice.seller);
    const bool abroad = buyer.country != seller.country;

    // Groups keyed by category code and rate ticks; QMap keeps them sorted by code and then rate,
    // the order the tax elements are written in. Lines at 8.1 and 2.6 give two S groups, 2.6
    // first.
    QMap<QPair<QString, qint64>, Breakdown> breakdown;
    Amount lineTotal;
    for (const EInvoiceLine& line : invoice.lines) {
        const QString code = category(line.rate, abroad);
        Breakdown& group = breakdown[{code, line.rate.ticks()}];
        group.rate = line.rate;
        group.basis += line.netAmount;
        group.vat += line.vatAmount;
        lineTotal += line.netAmount;
    }
    Amount vatTotal;
    for (const Breakdown& group : breakdown)
        vatTotal += group.vat;
    // Totals come from the lines, not from the header: net lines plus the VAT of all groups.
    const Amount grandTotal = lineTotal + vatTotal;
    // The stored total is made positive under the same rule that negates the lines in
    // ReadEInvoice, so it can be set against grandTotal.
    const Amount stored = invoice.creditNote && h.TotalDok < Amount() ? -h.TotalDok : h.TotalDok;
    // What the design's arithmetic leaves between the stored total and the sum of the lines.
    const Amount rounding = stored.roundCent() - grandTotal;

    QByteArray out;
    Writer w(&out);
    QXmlStreamWriter& xml = w.stream();
    // Namespaces are declared before the root element, so they are declared on it and every later
    // element uses the prefixes.
    xml.writeStartDocument();
    xml.writeNamespace(kRsm, QStringLiteral("rsm"));
    xml.writeNamespace(kRam, QStringLiteral("ram"));
    xml.writeNamespace(kUdt, QStringLiteral("udt"));
    xml.writeNamespace(kQdt, QStringLiteral("qdt"));
    w.start(kRsm, "CrossIndustryInvoice");

    w.start(kRsm, "ExchangedDocumentContext");
    // XRechnung adds the business process and its own guideline ID; En16931 writes only the norm's
    // guideline.
    if (profile == EInvoiceProfile::XRechnung) {
        w.start(kRam, "BusinessProcessSpecifiedDocumentContextParameter");
        w.ram("ID", QStringLiteral("urn:fdc:peppol.eu:2017:poacc:billing:01:1.0"));
        w.end();
    }
    w.start(kRam, "GuidelineSpecifiedDocumentContextParameter");
    w.ram("ID", profile == EInvoiceProfile::XRechnung
                    ? QStringLiteral("urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:"
                                     "xrechnung_3.0")
                    : QStringLiteral("urn:cen.eu:en16931:2017"));
    w.end();
    w.end();

    w.start(kRsm, "ExchangedDocument");
    w.ram("ID", h.DokNr);
    // Document type 380 marks an invoice, 381 a credit note.
    w.ram("TypeCode", invoice.creditNote ? QStringLiteral("381") : QStringLiteral("380"));
    w.date("IssueDateTime", h.DokDat);
    if (!h.Bemerkung.trimmed().isEmpty()) {
        w.start(kRam, "IncludedNote");
        w.ram("Content", h.Bemerkung);
        w.end();
    }
    w.end();

    w.start(kRsm, "SupplyChainTradeTransaction");
    int lineNumber = 0;
    // Each line becomes one line item numbered from 1 in the order read.
    for (const EInvoiceLine& line : invoice.lines) {
        w.start(kRam, "IncludedSupplyChainTradeLineItem");
        w.start(kRam, "AssociatedDocumentLineDocument");
        w.ram("LineID", QString::number(++lineNumber));
        w.end();
        w.start(kRam, "SpecifiedTradeProduct");
        w.ram("SellerAssignedID", line.itemNumber);
        w.ram("Name", line.name);
        w.ram("Description", line.description);
        w.end();
        w.start(kRam, "SpecifiedLineTradeAgreement");
        w.start(kRam, "NetPriceProductTradePrice");
        // The price keeps its exact places through decimal, while LineTotalAmount is rounded to
        // cents through money.
        w.ram("ChargeAmount", decimal(line.netPrice));
        w.end();
        w.end();
        w.start(kRam, "SpecifiedLineTradeDelivery");
        w.withAttribute("BilledQuantity", "unitCode", line.unitCode, quantity(line.quantity));
        w.end();
        w.start(kRam, "SpecifiedLineTradeSettlement");
        w.start(kRam, "ApplicableTradeTax");
        w.ram("TypeCode", QStringLiteral("VAT"));
        // The category is worked out with the same abroad flag as the breakdown key, so each line
        // has its group.
        w.ram("CategoryCode", category(line.rate, abroad));
        w.ram("RateApplicablePercent", decimal(line.rate));
        w.end();
        w.start(kRam, "SpecifiedTradeSettlementLineMonetarySummation");
        w.amount("LineTotalAmount", line.netAmount);
        w.end();
        w.end();
        w.end();
    }

    w.start(kRam, "ApplicableHeaderTradeAgreement");
    // Left out when empty; an XRechnung always has one, because ReadEInvoice refuses it otherwise.
    w.ram("BuyerReference", h.iZeichen);
    // Only the seller of an XRechnung gets a contact block; the buyer never does.
    writeParty(w, "SellerTradeParty", seller, profile == EInvoiceProfile::XRechnung);
    writeParty(w, "BuyerTradeParty", buyer, false);
    if (!h.iBestellung.trimmed().isEmpty()) {
        w.start(kRam, "BuyerOrderReferencedDocument");
        w.ram("IssuerAssignedID", h.iBestellung);
        w.end();
    }
    w.end();

    w.start(kRam, "ApplicableHeaderTradeDelivery");
    // The delivery event is written only for a valid delivery date; the delivery element itself is
    // always written, empty otherwise.
    if (h.LiefDat.isValid()) {
        w.start(kRam, "ActualDeliverySupplyChainEvent");
        w.date("OccurrenceDateTime", h.LiefDat);
        w.end();
    }
    w.end();

    w.start(kRam, "ApplicableHeaderTradeSettlement");
    w.ram("PaymentReference", h.EZRefNummer);
    w.ram("InvoiceCurrencyCode", currency);
    // Payment means are written only for an invoice, never a credit note, and only when the seller
    // has an IBAN.
    if (!invoice.seller.PaymentIban.trimmed().isEmpty() && !invoice.creditNote) {
        w.start(kRam, "SpecifiedTradeSettlementPaymentMeans");
        // SEPA credit transfer in euro, a credit transfer otherwise.
        w.ram("TypeCode",
              currency == QLatin1String("EUR") ? QStringLiteral("58") : QStringLiteral("30"));
        w.start(kRam, "PayeePartyCreditorFinancialAccount");
        w.ram("IBANID", NormalizedIban(invoice.seller.PaymentIban));
        w.end();
        w.end();
    }
    // One tax element per group in map order; export groups (G) also carry an exemption reason
    // text and code, placed around BasisAmount and CategoryCode.
    for (auto group = breakdown.cbegin(); group != breakdown.cend(); ++group) {
        const QString code = group.key().first;
        w.start(kRam, "ApplicableTradeTax");
        w.amount("CalculatedAmount", group->vat);
        w.ram("TypeCode", QStringLiteral("VAT"));
        if (code == QLatin1String("G"))
            w.ram("ExemptionReason", QStringLiteral("Export outside the EU"));
        w.amount("BasisAmount", group->basis);
        w.ram("CategoryCode", code);
        if (code == QLatin1String("G"))
            w.ram("ExemptionReasonCode", QStringLiteral("VATEX-EU-G"));
        w.ram("RateApplicablePercent", decimal(group->rate));
        w.end();
    }
    if (!h.Zahlung.trimmed().isEmpty()) {
        w.start(kRam, "SpecifiedTradePaymentTerms");
        w.ram("Description", h.Zahlung);
        w.end();
    }
    w.start(kRam, "SpecifiedTradeSettlementHeaderMonetarySummation");
    w.amount("LineTotalAmount", lineTotal);
    // TaxBasisTotalAmount equals LineTotalAmount, as no document-level allowances or charges are
    // written.
    w.amount("TaxBasisTotalAmount", lineTotal);
    // TaxTotalAmount is the only amount with currencyID.
    w.amount("TaxTotalAmount", vatTotal, currency);
    // Stored total 108.15 against lines of 100.00 and VAT 8.10 leaves 0.05, written here;
    // DuePayableAmount is then 108.15, the stored total.
    if (!rounding.isZero())
        w.amount("RoundingAmount", rounding);
    w.amount("GrandTotalAmount", grandTotal);
    w.amount("DuePayableAmount", grandTotal + rounding);
    w.end();
    w.end();

    w.end();  // SupplyChainTradeTransaction
    w.end();  // CrossIndustryInvoice
    xml.writeEndDocument();
    return out;
}

EInvoiceOutcome WriteCiiFile(Database& clientDb, const ClientRow& seller, int number,
                             const QString& path, EInvoiceProfile profile) {
    // A refused document returns before any file is opened, so path is left untouched.
    EInvoiceOutcome outcome = ReadEInvoice(clientDb, seller, number, profile);
    if (!outcome.ok())
        return outcome;
    // A failure in open, write or commit gives 458 with path, ": " and the file's error text.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CiiXml(outcome.invoice, profile)) < 0 ||
        !file.commit())
        return {458, path + QStringLiteral(": ") + file.errorString(), {}};
    return outcome;
}
