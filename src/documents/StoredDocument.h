#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "documents/DocumentForm.h"
#include "documents/LineList.h"

class Database;

// A stored document read back as generation needs it: its header, its lines as the entry form
// holds them, the totals computed from those lines, and from the document's addresses their
// letter salutations and the invoice address's e-mail address.
struct StoredDocument {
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
// cannot be read. Address numbers need not be unique: the first address of a number counts,
// as the address list shows it first.
std::optional<StoredDocument> ReadStoredDocument(Database& clientDb, int number);
