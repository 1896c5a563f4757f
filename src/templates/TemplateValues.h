#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "documents/DocumentTotals.h"

// Everything document generation writes into a template, collected from the document entry
// form at the moment of generation. Texts are taken as the form displays them (dates, the
// shipping method and payment terms as shown, amounts in the amount format); the fill rules
// cut, pad, align and reformat them. Header fields carry the names of the HEAD fields.

// One address block of the document: the invoice (document) address or the delivery address.
struct TemplateAddress {
    QString KdNr;  // address number
    QString Firma;
    QString Anrede;
    QString VornameName;
    QString Strasse;
    QString Strasse2;
    QString PLZOrt;
    QString Land;
};

// One line of the line list, each cell as the list displays it.
struct TemplateLine {
    QString ArtNr;
    QString Bezeichnung1;
    QString Bezeichnung2;
    QString Bezeichnung3;
    // The vendor's text of the item (Artikel.BezeichnungF2), or Bezeichnung1 when the item
    // does not exist or the field is blank: looked up by the caller.
    QString vendorText;
    QString VP;           // sales price before the discount, without VAT (purchase: cost)
    QString Einzelpreis;  // price after the discount, without VAT
    QString Preis;        // price after the discount, with VAT
    QString MwStProzent;  // VAT rate
    QString Menge;
    QString Einheit;
    QString Rabatt;  // discount in per cent
    QString Betrag;  // line amount
};

// The client the document comes from, as its client record gives it (ClientFields).
struct TemplateClient {
    QString Name;
    QString Anschrift;  // street
    QString PLZOrt;     // "PLZ Ort" as stored ("CH-8001 Zürich")
    QString Land;
    QString Kontaktperson;
    QString Telefon;
    QString Fax;
    QString Email;
    QString VatId;
    QString Iban;    // grouped in fours
    QString Holder;  // the account holder: the client's name unless another is stored
    QString Bank;
    QImage logo;  // null: the client has none
};

struct TemplateValues {
    TemplateClient client;

    TemplateAddress invoiceAddress;
    TemplateAddress deliveryAddress;
    QString Briefanrede;  // letter salutation of the invoice address (Adressen.Briefanrede)

    QString DokNr;
    QString DokDat;
    QString LiefDat;
    QString Versandart;  // shipping method
    QString uZeichen;    // our reference
    QString iBestellung;
    QString iZeichen;
    QString Bemerkung;
    QString Benutzerdefiniert1;
    QString Benutzerdefiniert2;
    QString Benutzerdefiniert3;
    QString Benutzerdefiniert4;
    QString Zahlung;  // payment terms
    // The invoice a payment reminder reminds of: its number and date; empty for other documents.
    QString RechnungNr;
    QString RechnungDat;

    QList<TemplateLine> lines;

    QString TotalDok;            // document total including VAT
    QList<VatGroup> vatSummary;  // in the order the document's VAT panel shows them
};
