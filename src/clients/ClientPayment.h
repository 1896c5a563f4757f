#pragma once

#include <QString>

#include "clients/ClientRow.h"
#include "core/QrBillData.h"

// The payment data of a client (kept in its Mandat row): which payment code its invoices
// carry, the account and its holder.

enum class PaymentCodeKind { None = 0, QrBill = 1, Epc = 2 };

PaymentCodeKind ClientPaymentCode(const ClientRow& row);

// "CHF" or "EUR" as stored; "CHF" when empty.
QString ClientCurrency(const ClientRow& row);

// The account holder as a structured address: PaymentHolder (the client's Name when empty)
// at the client's own address.
QrBillAddress ClientAccountHolder(const ClientRow& row);

// What is wrong with the payment data, as the entry form tells it: the text number of the
// message (0 when all is well) and the field to put the cursor into.
struct PaymentDataCheck {
    int textNumber = 0;
    ClientColumn field = &ClientRow::PaymentIban;
    bool ok() const { return textNumber == 0; }
};

// A Swiss or German VAT number must have its right check digit. A typed IBAN must be valid
// whatever the payment code; a payment code needs an IBAN; the
// QR-bill an account in Switzerland or Liechtenstein and the account holder's name, postal
// code, town and a known country; the EPC code payments in EUR.
PaymentDataCheck CheckPaymentData(const ClientRow& row);
