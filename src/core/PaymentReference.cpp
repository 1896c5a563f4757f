/*
 * Builds and checks the two structured payment references, the 27-digit QR reference and the RF
 * creditor reference, and splits either into the blocks people read. The builders strip blanks
 * (creditor references are also upper-cased) and return an empty string when the input fails the
 * character or length test. The validators repeat the same clean-up and recompute the check
 * digits. The QR functions share QrReferenceCheckDigit, and the creditor functions share Mod97
 * from the IBAN code.
 */
#include "core/PaymentReference.h"

#include "core/Iban.h"

namespace {

QString withoutBlanks(const QString& text) {
    QString result;
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            result += c;
    }
    return result;
}

bool isDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // A text with no characters counts as not digits, so an empty number or reference is refused.
    return !text.isEmpty();
}

bool isAlphanumeric(const QString& text) {
    for (const QChar c : text) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    }
    return !text.isEmpty();
}

}  // namespace

int QrReferenceCheckDigit(const QString& digits) {
    static const int table[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int carry = 0;
    for (const QChar c : digits)
        carry = table[(carry + c.digitValue()) % 10];
    // A final carry of 0 gives the check digit 0, not 10, so the result is always one digit.
    return (10 - carry) % 10;
}

QString QrReference(const QString& number) {
    if (!isDigits(number) || number.size() > 26)
        return {};
    // "123" becomes 23 zeros followed by 123, which is 26 digits; the check digit then makes 27.
    const QString body = number.rightJustified(26, QLatin1Char('0'));
    return body + QString::number(QrReferenceCheckDigit(body));
}

bool IsValidQrReference(const QString& reference) {
    const QString digits = withoutBlanks(reference);
    // The check digit is recomputed over the first 26 digits and compared with the 27th.
    return digits.size() == 27 && isDigits(digits) &&
           QrReferenceCheckDigit(digits.left(26)) == digits.at(26).digitValue();
}

QString CreditorReference(const QString& reference) {
    const QString body = withoutBlanks(reference).toUpper();
    if (!isAlphanumeric(body) || body.size() > 21)
        return {};
    // IsValidCreditorReference later tests the same arrangement, the body before "RF" and the two
    // digits, for a remainder of 1.
    const int check = 98 - Mod97(body + QStringLiteral("RF00"));
    return QStringLiteral("RF%1").arg(check, 2, 10, QLatin1Char('0')) + body;
}

bool IsValidCreditorReference(const QString& reference) {
    const QString text = withoutBlanks(reference).toUpper();
    if (text.size() < 5 || text.size() > 25 || !text.startsWith(QLatin1String("RF")) ||
        !isDigits(text.mid(2, 2)) || !isAlphanumeric(text.mid(4)))
        return false;
    return Mod97(text.mid(4) + text.left(4)) == 1;
}

QString GroupedReference(const QString& reference) {
    const QString text = withoutBlanks(reference);
    QString grouped;
    // QR references group from the right so that the first group has two digits.
    const qsizetype first = isDigits(text) ? text.size() % 5 : 4;
    qsizetype i = 0;
    // A digit text whose length is a multiple of five, or no longer than its first group, goes
    // straight into the loop: "123" stays "123". "RF18539007547034" becomes "RF18 5390 0754 7034".
    if (first > 0 && first < text.size()) {
        grouped = text.left(first);
        i = first;
    }
    const int size = isDigits(text) ? 5 : 4;
    for (; i < text.size(); i += size) {
        if (!grouped.isEmpty())
            grouped += QLatin1Char(' ');
        grouped += text.mid(i, size);
    }
    return grouped;
}
