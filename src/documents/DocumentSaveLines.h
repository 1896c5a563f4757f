#pragma once

#include <QString>

#include "documents/LineList.h"
#include "store/Database.h"

// Writes every row of `lines` as a POSI row of document `number`, in list order (the order
// they are read back in), with `typeCode` as Buchungstyp. Unit prices keep the four places
// the line holds; the line amount and its VAT are stored rounded to cents, as the totals count
// them, so the stored lines add up to the document's total. Marge is the item's weighted
// purchase price EPmix at this moment, or the line's purchase price when the item has none
// (EPmix 0, empty, or the item no longer exists). Texts are stored as typed.
//
// Runs inside the caller's transaction; false at the first failing row, with the database's
// reason in `error` (the caller rolls back: a document is never stored with rows missing).
bool InsertDocumentLines(Database& clientDb, int number, const LineList& lines,
                         const QString& typeCode, QString* error);
