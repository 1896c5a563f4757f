#pragma once

#include "clients/ClientRow.h"
#include "documents/DocumentHeader.h"
#include "store/Database.h"
#include "templates/CiiInvoice.h"

class QTextDocument;

// The hybrid invoice (ZUGFeRD / Factur-X, profile EN 16931): the printed invoice as PDF/A-3b
// with its CII XML embedded as "factur-x.xml".

// The XMP that declares the embedded invoice to PDF/A readers: the Factur-X extension schema
// and its values (credit notes, too, are of document type INVOICE; the XML's type code tells
// them apart).
QByteArray FacturXMetadata();

// Gives the filled document of stored invoice or credit note `header` its electronic invoice
// when the client issues them (Mandat.EInvoice), so every PDF written of it is the hybrid
// one. The outcome tells what stood in the way (nothing is attached then); a client without
// electronic invoices and other document types give an empty outcome.
EInvoiceOutcome AttachEInvoice(QTextDocument& document, const ClientRow& client,
                               const DocumentHeader& header, Database& clientDb);
