/*
 * Turns a client's stored Mandat payment fields into the values invoices use, and checks them in
 * the order the entry form reports problems. ClientPaymentCode and ClientCurrency normalise the
 * stored code number and currency text. ClientAccountHolder builds the holder's structured
 * address. CheckPaymentData uses all three and returns only the first problem it finds, together
 * with the field that should get the cursor.
 */
#include "clients/ClientPayment.h"

#include "core/Iban.h"
#include "core/VatNumber.h"
#include "platform/CallingCodes.h"

// Only the stored values 1 and 2 choose a code; 0, negative or unknown numbers all mean no payment
// code.
PaymentCodeKind ClientPaymentCode(const ClientRow& row) {
    switch (row.PaymentCode) {
        case 1:
            return PaymentCodeKind::QrBill;
        case 2:
            return PaymentCodeKind::Epc;
        default:
            return PaymentCodeKind::None;
    }
}

QString ClientCurrency(const ClientRow& row) {
    // " eur " becomes "EUR". Any other non-empty text, such as "USD", is returned as it is;
    // CheckPaymentData refuses it with 428.
    const QString currency = row.PaymentCurrency.trimmed().toUpper();
    return currency.isEmpty() ? QStringLiteral("CHF") : currency;
}

QrBillAddress ClientAccountHolder(const ClientRow& row) {
    const QString holder = row.PaymentHolder.trimmed();
    return StructuredAddress(holder.isEmpty() ? row.Name : holder, row.Anschrift,
                             PostalCodeWithoutPrefix(row.PLZ), row.Ort,
                             IsoCountryCode(row.PLZ, row.Land));
}

// The checks run in a fixed order, and each one returns at once. A bad VAT check digit or a
// currency other than CHF or EUR is therefore reported even when no payment code is chosen.
PaymentDataCheck CheckPaymentData(const ClientRow& row) {
    const QString currency = ClientCurrency(row);
    // The number prints in every document's footer and goes into electronic invoices.
    if (CheckVatNumber(row.VatId) == VatNumberCheck::BadCheckDigit)
        return {429, &ClientRow::VatId};
    if (currency != QLatin1String("CHF") && currency != QLatin1String("EUR"))
        return {428, &ClientRow::PaymentCurrency};
    // An empty IBAN is no error here; whether one is required is decided only after the payment
    // code is known, at 420.
    if (!row.PaymentIban.trimmed().isEmpty()) {
        switch (CheckIban(row.PaymentIban)) {
            case IbanCheck::Ok:
            case IbanCheck::Empty:
                break;
            case IbanCheck::BadCharacters:
                return {421, &ClientRow::PaymentIban};
            case IbanCheck::BadLength:
                return {422, &ClientRow::PaymentIban};
            case IbanCheck::BadCheckDigits:
                return {423, &ClientRow::PaymentIban};
        }
    }
    const PaymentCodeKind code = ClientPaymentCode(row);
    if (code == PaymentCodeKind::None)
        return {};
    if (row.PaymentIban.trimmed().isEmpty())
        return {420, &ClientRow::PaymentIban};
    // The EPC code needs EUR explicitly, so an empty currency, which reads as CHF, gives 427.
    if (code == PaymentCodeKind::Epc)
        return currency == QLatin1String("EUR")
                   ? PaymentDataCheck()
                   : PaymentDataCheck{427, &ClientRow::PaymentCurrency};
    // The QR-bill accepts either CHF or EUR, since the currency passed the check above; only the
    // account's country matters.
    const QString country = IbanCountry(row.PaymentIban);
    if (country != QLatin1String("CH") && country != QLatin1String("LI"))
        return {424, &ClientRow::PaymentIban};
    // The QR-bill prints and encodes the holder's address; the EPC code carries only a name.
    const QrBillAddress holder = ClientAccountHolder(row);
    // A missing postal code or town puts the cursor into Anschrift, not into PLZ or Ort.
    if (holder.isEmpty() || holder.postalCode.isEmpty() || holder.town.isEmpty())
        return {425, &ClientRow::Anschrift};
    if (holder.country.isEmpty())
        return {426, &ClientRow::Land};
    return {};
}
