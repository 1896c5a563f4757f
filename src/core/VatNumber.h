#pragma once

#include <QString>

// VAT numbers as typed by people. Only the numbers whose check digit is public arithmetic are
// checked: the Swiss enterprise number ("CHE-123.456.788 MWST", also with TVA, IVA or VAT, dots
// and blanks optional) and the German one ("DE123456788"). Every other text is left to the
// user, since most countries' numbers carry no check digit that can be tested here.
enum class VatNumberCheck {
    Ok,             // a Swiss or German number with the right check digit
    NotChecked,     // empty, or a form that is not checked
    BadCheckDigit,  // a Swiss or German number whose check digit is wrong
};

VatNumberCheck CheckVatNumber(const QString& typed);
