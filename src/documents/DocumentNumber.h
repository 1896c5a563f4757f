#pragma once

#include <QString>

#include "masterdata/NextNumber.h"
#include "store/Database.h"

// Document numbers: whole numbers, unique among a client's documents (HEAD.DokNr has a
// unique index), proposed from the client's last number Mandat.LetzteDokumentNr in the
// directory database but free to type.

// The number in a number field's text: digits only (blanks at both ends ignored), at least 1
// and small enough for HEAD.DokNr. Anything else gives false and leaves `number` alone.
bool ParseDocumentNumber(const QString& text, int* number);

// The number the entry form proposes for a new document: the next after the client's last
// one, or 1 for a client without documents; with message 2101 when it is too long.
NumberProposal ProposedDocumentNumber(const QString& lastNumber);

// Whether a document with this number is stored. `ok` is false when the table cannot be read.
bool DocumentNumberUsed(Database& clientDb, int number, bool* ok = nullptr);

// Mandat.LetzteDokumentNr of client `client`; the empty text when there is none.
QString ReadLastDocumentNumber(Database& directoryDb, int client);
// Records `number` as the client's last document number.
bool WriteLastDocumentNumber(Database& directoryDb, int client, const QString& number);
