#include "core/VatNumber.h"

#include <QRegularExpression>

namespace {

// The digits of a number after its country prefix, or "" when `typed` is not of that form.
QString digitsAfter(const QString& typed, const QRegularExpression& form) {
    const QRegularExpressionMatch match = form.match(typed.trimmed());
    if (!match.hasMatch())
        return {};
    QString digits = match.captured(1);
    digits.remove(QRegularExpression(QStringLiteral("[.\\s]")));
    return digits;
}

// The Swiss enterprise number: modulo 11 over the first eight digits with the weights
// 5 4 3 2 7 6 5 4; a remainder that would need the check digit 10 is never issued.
bool swissCheckDigitOk(const QString& digits) {
    static constexpr int weights[] = {5, 4, 3, 2, 7, 6, 5, 4};
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += digits.at(i).digitValue() * weights[i];
    int check = 11 - sum % 11;
    if (check == 11)
        check = 0;
    return check != 10 && check == digits.at(8).digitValue();
}

// The German number: ISO 7064 MOD 11,10 over the first eight digits.
bool germanCheckDigitOk(const QString& digits) {
    int product = 10;
    for (int i = 0; i < 8; ++i) {
        int sum = (digits.at(i).digitValue() + product) % 10;
        if (sum == 0)
            sum = 10;
        product = (2 * sum) % 11;
    }
    int check = 11 - product;
    if (check == 10)
        check = 0;
    return check == digits.at(8).digitValue();
}

}  // namespace

VatNumberCheck CheckVatNumber(const QString& typed) {
    static const QRegularExpression swiss(
        QStringLiteral("^CHE[-\\s]?(\\d{3}[.\\s]?\\d{3}[.\\s]?\\d{3})(\\s*(MWST|TVA|IVA|VAT))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression german(QStringLiteral("^DE\\s?(\\d{3}\\s?\\d{3}\\s?\\d{3})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const QString digits = digitsAfter(typed, swiss); !digits.isEmpty())
        return swissCheckDigitOk(digits) ? VatNumberCheck::Ok : VatNumberCheck::BadCheckDigit;
    if (const QString digits = digitsAfter(typed, german); !digits.isEmpty())
        return germanCheckDigitOk(digits) ? VatNumberCheck::Ok : VatNumberCheck::BadCheckDigit;
    return VatNumberCheck::NotChecked;
}
