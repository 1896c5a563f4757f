/*
 * Decides whether a stored document carries a payment code, builds that code and attaches it.
 * AttachPaymentCode reads the invoice a reminder names. PaymentCodeFor then picks the paid
 * document and builds either a QR-bill or an EPC transfer, with a reference from referenceFor and
 * a debtor from DebtorOf. The resulting slip becomes the document's foot band, and a changed
 * reference is written back to HEAD.
 */
#include "templates/PaymentCode.h"

#include <QTextDocument>

#include "core/Iban.h"
#include "core/PaymentReference.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentTypes.h"
#include "platform/CallingCodes.h"
#include "templates/PaymentSlip.h"

namespace {

constexpr int kReminderMessageText = 486;

// The typed reference when it suits the account, else one derived from the document number.
QString referenceFor(const QString& iban, const QString& typed, const QString& number) {
    // A QR-IBAN takes only a QR reference and any other IBAN a creditor reference. A valid typed
    // reference is kept with its blanks removed (a creditor reference also upper-cased); otherwise
    // one is derived from the document number.
    if (IsQrIban(iban))
        return IsValidQrReference(typed) ? QString(typed).remove(QLatin1Char(' '))
                                         : QrReference(number);
    return IsValidCreditorReference(typed) ? QString(typed).remove(QLatin1Char(' ')).toUpper()
                                           : CreditorReference(number);
}

}  // namespace

bool AsksForPayment(const QString& dokTyp) {
    return dokTyp == DocumentType::Invoice || dokTyp == DocumentType::PaymentReminder;
}

QrBillAddress DebtorOf(const DocumentHeader& header) {
    const QString firm = header.Firma.trimmed();
    const QString name = firm.isEmpty() ? header.VornameName.trimmed() : firm;
    const QString postalTown = header.PLZOrt.trimmed();
    // The postal code is the text up to the first blank, so "8000 Zürich" gives "8000" and town
    // "Zürich"; with no blank the debtor stays empty.
    const qsizetype blank = postalTown.indexOf(QLatin1Char(' '));
    if (name.isEmpty() || blank <= 0)
        return {};
    const QString postalCode = postalTown.left(blank);
    const QString country = IsoCountryCode(postalCode, header.Land);
    // When no country can be derived from the postal code and Land, the debtor stays empty as
    // well.
    if (country.isEmpty())
        return {};
    return StructuredAddress(name, header.Strasse, PostalCodeWithoutPrefix(postalCode),
                             postalTown.mid(blank + 1), country);
}

std::optional<DocumentPaymentCode> PaymentCodeFor(const ClientRow& client,
                                                  const DocumentHeader& header,
                                                  const DocumentHeader* remindedInvoice) {
    const PaymentCodeKind kind = ClientPaymentCode(client);
    if (kind == PaymentCodeKind::None || !AsksForPayment(header.DokTyp) ||
        !CheckPaymentData(client).ok())
        return std::nullopt;
    // A reminded invoice only counts for a payment reminder; for an invoice it is ignored.
    if (header.DokTyp != DocumentType::PaymentReminder)
        remindedInvoice = nullptr;
    DocumentPaymentCode code;
    code.kind = kind;
    const DocumentHeader& paid = remindedInvoice ? *remindedInvoice : header;
    code.reference = referenceFor(client.PaymentIban, paid.EZRefNummer, paid.DokNr);
    // A reminder's message formats text 486 with its own number and the invoice's number. An
    // invoice's message is the Invoice451 text, a blank and its number.
    const QString message =
        remindedInvoice ? GetText(kReminderMessageText).arg(header.DokNr, remindedInvoice->DokNr)
                        : GetText(Text::Invoice451) + QLatin1Char(' ') + header.DokNr;
    // The QR-bill gets the account holder's full address, while the EPC transfer gets only the
    // name.
    if (kind == PaymentCodeKind::QrBill) {
        code.bill.iban = client.PaymentIban;
        code.bill.creditor = ClientAccountHolder(client);
        code.bill.amount = header.TotalDok;
        code.bill.currency = ClientCurrency(client);
        code.bill.debtor = DebtorOf(header);
        code.bill.reference = code.reference;
        code.bill.message = message;
    } else {
        code.transfer.beneficiary = ClientAccountHolder(client).name;
        code.transfer.iban = client.PaymentIban;
        code.transfer.amount = header.TotalDok;
        code.transfer.reference = code.reference;
        code.transfer.text = message;
    }
    return code;
}

bool AttachPaymentCode(QTextDocument& document, const ClientRow& client,
                       const DocumentHeader& header, Database& clientDb) {
    std::optional<DocumentHeader> remindedInvoice;
    bool isNumber = false;
    // RechnungNr is read as an integer after trimming; text that is not a number means there is no
    // reminded invoice.
    const int invoiceNumber = header.RechnungNr.trimmed().toInt(&isNumber);
    if (isNumber && header.DokTyp == DocumentType::PaymentReminder) {
        remindedInvoice = ReadDocumentHeader(clientDb, invoiceNumber);
        if (!remindedInvoice) {
            // An invoice that cannot be read becomes a header carrying just its number, so the
            // message and the derived reference still name it.
            remindedInvoice.emplace();
            remindedInvoice->DokNr = QString::number(invoiceNumber);
        }
    }
    const std::optional<DocumentPaymentCode> code =
        PaymentCodeFor(client, header, remindedInvoice ? &*remindedInvoice : nullptr);
    if (!code) {
        SetFootBand(document, nullptr);
        return true;
    }
    if (code->kind == PaymentCodeKind::QrBill)
        SetFootBand(document, new QrBillSlip(code->bill));
    else
        SetFootBand(document, new EpcSlip(code->transfer));
    // An unchanged reference needs no write and counts as success.
    if (code->reference == header.EZRefNummer)
        return true;
    return clientDb.exec(QStringLiteral("UPDATE HEAD SET EZRefNummer = ? WHERE DokNr = ?"),
                         {code->reference, header.DokNr.toLongLong()});
}
