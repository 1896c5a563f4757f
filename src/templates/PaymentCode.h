#pragma once

#include <QString>
#include <optional>

#include "clients/ClientPayment.h"
#include "core/EpcQrData.h"
#include "core/QrBillData.h"
#include "documents/DocumentHeader.h"

class QTextDocument;

// The payment code an invoice of the client carries, and the reference it gives the payment.
struct DocumentPaymentCode {
    PaymentCodeKind kind = PaymentCodeKind::None;
    QrBill bill;           // for the QR-bill
    EpcTransfer transfer;  // for the EPC code
    // The reference for HEAD.EZRefNummer: a QR reference with a QR-IBAN, a creditor
    // reference with an IBAN; the one typed in the document when it suits the account.
    QString reference;
};

// Whether documents of type `dokTyp` ask for payment (invoices and payment reminders).
bool AsksForPayment(const QString& dokTyp);

// The payment code of the stored document `header` for the client; nothing when the client's
// code is off, its payment data are incomplete or the document asks for no payment. A payment
// reminder that names its invoice (`remindedInvoice`, that invoice's stored header) carries the
// invoice's reference, so that the payment is matched to the invoice, and says in its message
// which invoice it reminds of.
std::optional<DocumentPaymentCode> PaymentCodeFor(const ClientRow& client,
                                                  const DocumentHeader& header,
                                                  const DocumentHeader* remindedInvoice = nullptr);

// The debtor of the QR-bill: the document's invoice address; empty (written by hand) when it
// has no postal code and town.
QrBillAddress DebtorOf(const DocumentHeader& header);

// Gives the filled document the printed payment code (a foot band of the last page) and
// stores its reference in HEAD.EZRefNummer of the document when it differs. The invoice a
// reminder names is read from `clientDb`; one deleted since still gives its number. Returns false
// with the database's reason when the reference could not be stored; the code is printed
// either way, as the reference it carries is derived from the document number.
bool AttachPaymentCode(QTextDocument& document, const ClientRow& client,
                       const DocumentHeader& header, Database& clientDb);
