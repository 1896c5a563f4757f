#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/Amount.h"
#include "store/Database.h"

// A payment reminder names the invoice it reminds of (HEAD.RechnungNr): the entry form offers
// the invoices of the reminder's address, the templates print the invoice's number and date,
// and the payment part carries the invoice's reference.

// A stored invoice as a reminder shows it.
struct InvoiceSummary {
    int number = 0;
    QDate date;
    Amount total;
};

// The stored invoices of invoice address `addressNumber` (HEAD.KdNr), the newest number first;
// rows of older data that hold the type's name count as well. Empty without an address or
// when the query fails.
QList<InvoiceSummary> InvoicesOfAddress(Database& clientDb, const QString& addressNumber);

// The stored invoice numbered `numberText`; nothing when the text is no number or no stored
// document of that number is an invoice.
std::optional<InvoiceSummary> StoredInvoice(Database& clientDb, const QString& numberText);

// The short description of an invoice beside its number: "vom <date> über <total>".
QString InvoiceSummaryText(const InvoiceSummary& invoice);

// Whether the reminded invoice typed in the form may be saved: empty (the reminder names none)
// or a stored invoice. Returns the message to show otherwise, empty when it may.
QString RemindedInvoiceRefusal(Database& clientDb, const QString& numberText);
