#pragma once

#include <QString>

// The two structured payment references a bank passes back with the payment, so the payment
// can be matched to its invoice without anyone reading the message.

// The check digit of a QR reference: recursive modulo 10 over the digits.
int QrReferenceCheckDigit(const QString& digits);

// A QR reference of 27 digits: `number` left-padded with zeros to 26 digits and its check
// digit. Empty when `number` has no digit, holds anything but digits or is longer than 26.
QString QrReference(const QString& number);

// Whether `reference` (blanks allowed) is 27 digits with the right check digit.
bool IsValidQrReference(const QString& reference);

// An ISO 11649 creditor reference "RF" + two check digits + `reference` (1 to 21 letters and
// digits, blanks ignored, letters in capitals). Empty when `reference` does not qualify.
QString CreditorReference(const QString& reference);

// Whether `reference` (blanks allowed) is a creditor reference with right check digits.
bool IsValidCreditorReference(const QString& reference);

// The reference in the groups people read: QR references as 2 + 5 x 5 digits, creditor
// references in groups of four.
QString GroupedReference(const QString& reference);
