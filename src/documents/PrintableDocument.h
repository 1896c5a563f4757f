#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "documents/DocumentForm.h"
#include "documents/LineList.h"

class Database;

// A stored document as generation prints it: its header, its lines as the entry form holds
// them, the totals computed from those lines, and from the document's addresses their letter
// salutations and the invoice address's e-mail address. Read through LoadStoredDocument, the
// one reader of a stored document.
struct PrintableDocument {
    DocumentHeader header;
    std::unique_ptr<LineList> lines = std::make_unique<LineList>();
    DocumentTotals totals;
    QString Briefanrede;
    QString BriefanredeL;
    QString eMail;

    // The print job of the document with its own template; valid while this object lives.
    DocumentPrintJob printJob() const;
};

// Document `number` of the client database; nothing when there is no such document or it
// cannot be read.
std::optional<PrintableDocument> ReadPrintableDocument(Database& clientDb, int number);
