#pragma once

#include <QString>
#include <array>
#include <optional>

#include "masterdata/AddressRecord.h"

// How an address chosen in the address list is handed to the window that asked for it. The
// document entry form and the collective invoice apply these values to their fields.

// Whether the window that opened the address list (named by its caller marker) takes an
// address over: the document entry form ("frmDokument_Rech", "frmDokument_Lief"), the
// collective invoice ("frmSammelrechnung_Rech", "frmSammelrechnung_Lief") and the item window
// ("frmArtikel"). The main window ("frmMain") does not.
bool CallerTakesAddress(const QString& callerMarker);

// "Vorname Name", or the last name alone when there is no first name.
QString FirstAndLastName(const AddressRecord& address);

// The addressee the collective invoice shows: the company with every "&" made a "+" (a
// label would take "&" for an access key), or the name when the company is empty.
QString CollectiveInvoiceAddressee(const AddressRecord& address);

// The salutation as documents print it: empty for the salutation list's entry that stands for
// none ("[keine]", in English "[none]").
QString PrintedSalutation(const QString& anrede);

// One address block of a document (index 0 billing, 1 delivery), field by field.
struct DocumentAddressBlock {
    QString KundenNr;
    QString AdressAnrede;  // PrintedSalutation
    QString Vorname;
    QString Name;
    QString NameVorname;  // see FirstAndLastName
    QString Firma;        // a single blank when empty
    QString Strasse;      // a single blank when empty
    QString Strasse2;
    QString PLZOrt;  // "PLZ Ort", or the city alone without a postal code
    QString Land;    // a single blank when empty
    QString Briefanrede;
    bool operator==(const DocumentAddressBlock&) const = default;
};

DocumentAddressBlock AddressBlockFor(const AddressRecord& address);

// Which of the document's address blocks the list was asked to fill.
enum class DocumentAddressSide { Billing, Delivery };

// Everything a document takes from a chosen address.
struct DocumentTakeOver {
    // Taken for either side.
    std::array<QString, 4> Benutzerdefiniert;
    QString eMail;
    QString ABCKunde;      // the document's sales area
    QString Debitorenkto;  // a single blank when the address has no debtor account

    // Billing side only: the document's address number, price level and payment terms. The
    // price level stays as it was (nullopt) when VPcode is empty or no whole number.
    bool billing = false;
    QString KundenNr;
    std::optional<int> VPcode;
    QString Konditionen;

    // The block the chosen side fills, and whether the delivery block is filled from it too
    // (billing address taken while the delivery address number is still empty).
    DocumentAddressBlock block;
    bool fillDeliveryToo = false;
};

// `deliveryKundenNr` is the document's current delivery address number.
DocumentTakeOver TakeOverForDocument(const AddressRecord& address, DocumentAddressSide side,
                                     const QString& deliveryKundenNr);
