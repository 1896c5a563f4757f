#pragma once

#include <QString>

#include "core/Amount.h"

// The content of a SEPA credit-transfer QR code (EPC069-12 version 002, UTF-8), which banking
// apps in the euro area read to fill in a transfer.
struct EpcTransfer {
    QString beneficiary;                // at most 70 characters
    QString iban;                       // blanks allowed
    QString bic;                        // optional within the EEA
    Amount amount = Amount::invalid();  // left open when not valid or not positive
    // A creditor reference ("RF..."), or empty; when given, the text below is not encoded, as
    // the code carries only one of the two.
    QString reference;
    QString text;  // remittance text, at most 140 characters
};

// The code's data: the elements one a line (LF), trailing empty elements left off.
QString EpcDataString(const EpcTransfer& transfer);
