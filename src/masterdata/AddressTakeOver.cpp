/*
 * Builds what a document takes over from a chosen address. AddressBlockFor fills the address block
 * of either side. TakeOverForDocument adds the fields both sides take and, for the billing side
 * only, the number, price level, terms and whether the delivery block is filled as well. Company,
 * street, country and debtor account are handed over as a single blank when they are empty.
 */
#include "masterdata/AddressTakeOver.h"

#include <QStringList>

namespace {

const QString kBlank = QStringLiteral(" ");

// Empty text becomes one blank, and any other text is kept as it is.
QString blankWhenEmpty(const QString& text) {
    return text.isEmpty() ? kBlank : text;
}

}  // namespace

bool CallerTakesAddress(const QString& callerMarker) {
    // Built once, on the first call. The marker must match an entry exactly, letter case included.
    static const QStringList takers{"frmDokument_Rech", "frmDokument_Lief",
                                    "frmSammelrechnung_Rech", "frmSammelrechnung_Lief",
                                    "frmArtikel"};
    return takers.contains(callerMarker);
}

QString FirstAndLastName(const AddressRecord& address) {
    if (address.Vorname.isEmpty())
        return address.Name;
    // "Anna" and "Meier" give "Anna Meier". Without a first name, the result is "Meier" with no
    // leading blank.
    return address.Vorname + QLatin1Char(' ') + address.Name;
}

QString CollectiveInvoiceAddressee(const AddressRecord& address) {
    if (address.Firma.isEmpty())
        return FirstAndLastName(address);
    // The copy keeps replace from changing the record: "A & B" becomes "A + B".
    return QString(address.Firma).replace(QLatin1Char('&'), QLatin1Char('+'));
}

QString PrintedSalutation(const QString& anrede) {
    const QString trimmed = anrede.trimmed();
    // The trimmed text is compared, but any other salutation is returned untrimmed.
    if (trimmed == QLatin1String("[keine]") || trimmed == QLatin1String("[none]"))
        return {};
    return anrede;
}

DocumentAddressBlock AddressBlockFor(const AddressRecord& address) {
    DocumentAddressBlock block;
    block.KundenNr = address.KundenNr;
    block.AdressAnrede = PrintedSalutation(address.Anrede);
    block.Vorname = address.Vorname;
    block.Name = address.Name;
    block.NameVorname = FirstAndLastName(address);
    block.Firma = blankWhenEmpty(address.Firma);
    block.Strasse = blankWhenEmpty(address.Strasse);
    block.Strasse2 = address.Strasse2;
    block.PLZOrt =
        address.PLZ.isEmpty() ? address.Ort : address.PLZ + QLatin1Char(' ') + address.Ort;
    block.Land = blankWhenEmpty(address.Land);
    block.Briefanrede = address.Briefanrede;
    return block;
}

DocumentTakeOver TakeOverForDocument(const AddressRecord& address, DocumentAddressSide side,
                                     const QString& deliveryKundenNr) {
    DocumentTakeOver result;
    result.Benutzerdefiniert = {address.Benutzerdefiniert1, address.Benutzerdefiniert2,
                                address.Benutzerdefiniert3, address.Benutzerdefiniert4};
    result.eMail = address.eMail;
    result.ABCKunde = address.ABCKunde;
    result.Debitorenkto = blankWhenEmpty(address.DebiKto);
    result.block = AddressBlockFor(address);
    if (side == DocumentAddressSide::Billing) {
        result.billing = true;
        result.KundenNr = address.KundenNr;
        bool ok = false;
        // " 2 " reads as 2. An empty or non-numeric VPcode leaves VPcode as nullopt.
        const int level = address.VPcode.trimmed().toInt(&ok);
        if (ok)
            result.VPcode = level;
        result.Konditionen = address.Konditionen;
        // The delivery block is filled as well only when the document has no delivery address
        // number yet.
        result.fillDeliveryToo = deliveryKundenNr.isEmpty();
    }
    return result;
}
