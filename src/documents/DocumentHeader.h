#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "core/Amount.h"
#include "store/Database.h"

// The header of a document (one HEAD row) as the entry form fills it. Field names are the
// stored ones. `DokNr` is the number field's text; it becomes the whole number HEAD keys
// the document by when it is saved.
struct DocumentHeader {
    QString DokNr;
    QDate DokDat;
    QString DokTyp;          // type code of the chosen template
    QString DokBezeichnung;  // template name
    // Invoice (document) address.
    QString KdNr, Firma, Anrede, Vorname, Name, VornameName, Strasse, Strasse2, PLZOrt, Land;
    // Delivery address.
    QString KdNrL, FirmaL, AnredeL, VornameL, NameL, VornameNameL, StrasseL, Strasse2L, PLZOrtL,
        LandL;
    QDate LiefDat;
    QString Versandart, Zahlung, iBestellung, iZeichen, uZeichen, Bemerkung;
    QString Benutzerdefiniert1, Benutzerdefiniert2, Benutzerdefiniert3, Benutzerdefiniert4;
    QString DebiKto;
    QString EZRefNummer;
    // The number of the invoice a payment reminder reminds of; empty for other documents and
    // for a reminder that names none.
    QString RechnungNr;
    Amount TotalDok;
    // Written by posting only; saving never changes it.
    QString Status;
};

// Companies and countries are kept as a single blank when empty, so that templates and
// lists that join them with other fields never meet an empty value.
void BlankEmptyAddressFields(DocumentHeader& header);

// Adds the header as document `number`. False (and the connection's errorText) on failure,
// also when the number is taken (the unique index on HEAD.DokNr).
bool InsertDocumentHeader(Database& db, const DocumentHeader& header, int number);
// Rewrites the header of stored document `storedNumber`, giving it `number` (the same unless
// the document is renumbered). Status is kept. Returns the count of rows changed, -1 on failure.
int UpdateDocumentHeader(Database& db, const DocumentHeader& header, int storedNumber, int number);
// The stored header of document `number`; nothing when there is none or it cannot be read.
std::optional<DocumentHeader> ReadDocumentHeader(Database& db, int number);
// The stored type (HEAD.DokTyp) of document `number` as it is spelled there; empty when there is
// no such document. Nothing when the query fails, so that a caller never mistakes a failed read
// for a document that moves no stock.
std::optional<QString> ReadStoredDocumentType(Database& db, int number);
