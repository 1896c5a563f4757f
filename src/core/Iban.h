#pragma once

#include <QString>

// International bank account numbers as typed by people: blanks are allowed between groups,
// letters in either case. Checks return an outcome instead of a yes/no so the entry form can
// say what is wrong.
enum class IbanCheck {
    Ok,
    Empty,
    BadCharacters,   // anything but letters, digits and blanks
    BadLength,       // wrong length for its country, or outside 15..34 for countries we do not list
    BadCheckDigits,  // the mod-97 test fails
};

// The IBAN without blanks, in capitals ("CH44 3199 9123 0008 8901 2" -> "CH4431999123000889012").
QString NormalizedIban(const QString& typed);

// The IBAN in groups of four for print ("CH44 3199 9123 0008 8901 2").
QString GroupedIban(const QString& typed);

// Checks the country length (where known) and the ISO 13616 mod-97 check digits.
IbanCheck CheckIban(const QString& typed);

// A QR-IBAN: a valid Swiss or Liechtenstein IBAN whose institution id (positions 5 to 9) lies
// in 30000-31999. Only QR-IBANs take QR references, and they take nothing else.
bool IsQrIban(const QString& typed);

// The remainder modulo 97 of the number that `text` (digits and capitals) stands for when
// letters count as 10..35: the check of IBANs and creditor references.
int Mod97(const QString& text);

// The country code of an IBAN (its first two letters), "" when it has none.
QString IbanCountry(const QString& typed);
