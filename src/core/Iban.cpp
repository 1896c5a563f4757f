/*
 * Normalizes, groups and checks IBANs as people type them. Each function starts from
 * NormalizedIban, so blanks and letter case never change a result. CheckIban tests the characters,
 * then the length (the table's for listed countries, 15 to 34 otherwise), then the mod-97 digits.
 * IsQrIban builds on a passing check.
 */
#include "core/Iban.h"

#include <QHash>

namespace {

// Lengths of the countries whose accounts our clients and their customers use most; other
// countries are held to the general limits only.
const QHash<QString, int>& countryLengths() {
    static const QHash<QString, int> lengths{
        {QStringLiteral("AT"), 20}, {QStringLiteral("BE"), 16}, {QStringLiteral("CH"), 21},
        {QStringLiteral("DE"), 22}, {QStringLiteral("DK"), 18}, {QStringLiteral("ES"), 24},
        {QStringLiteral("FI"), 18}, {QStringLiteral("FR"), 27}, {QStringLiteral("GB"), 22},
        {QStringLiteral("IE"), 22}, {QStringLiteral("IT"), 27}, {QStringLiteral("LI"), 21},
        {QStringLiteral("LU"), 20}, {QStringLiteral("NL"), 18}, {QStringLiteral("PL"), 28},
        {QStringLiteral("PT"), 25}, {QStringLiteral("SE"), 24},
    };
    return lengths;
}

}  // namespace

int Mod97(const QString& text) {
    int remainder = 0;
    for (const QChar c : text) {
        const int value = c.isDigit() ? c.digitValue() : c.unicode() - 'A' + 10;
        // A letter stands for two digits and a digit for one, so the remainder shifts by 100 or 10
        // before adding. It stays below 97 and never overflows. "B1" is 111: B gives 11, then
        // (11*10+1)%97 = 14.
        remainder = ((value >= 10 ? remainder * 100 : remainder * 10) + value) % 97;
    }
    return remainder;
}

QString NormalizedIban(const QString& typed) {
    QString iban;
    for (const QChar c : typed) {
        if (c != QLatin1Char(' '))
            iban += c.toUpper();
    }
    return iban;
}

QString GroupedIban(const QString& typed) {
    const QString iban = NormalizedIban(typed);
    QString grouped;
    for (qsizetype i = 0; i < iban.size(); i += 4) {
        if (i > 0)
            grouped += QLatin1Char(' ');
        grouped += iban.mid(i, 4);
    }
    return grouped;
}

IbanCheck CheckIban(const QString& typed) {
    const QString iban = NormalizedIban(typed);
    if (iban.isEmpty())
        return IbanCheck::Empty;
    for (const QChar c : iban) {
        if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) &&
            !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return IbanCheck::BadCharacters;
    }
    // Runs after the character loop, so a short or misordered start reports BadCharacters, not
    // BadLength.
    if (iban.size() < 4 || !iban.at(0).isLetter() || !iban.at(1).isLetter() ||
        !iban.at(2).isDigit() || !iban.at(3).isDigit())
        return IbanCheck::BadCharacters;
    const auto known = countryLengths().constFind(iban.left(2));
    if (known != countryLengths().constEnd() ? iban.size() != *known
                                             : iban.size() < 15 || iban.size() > 34)
        return IbanCheck::BadLength;
    // The first four characters move to the end; a valid IBAN leaves 1.
    if (Mod97(iban.mid(4) + iban.left(4)) != 1)
        return IbanCheck::BadCheckDigits;
    return IbanCheck::Ok;
}

bool IsQrIban(const QString& typed) {
    if (CheckIban(typed) != IbanCheck::Ok)
        return false;
    const QString iban = NormalizedIban(typed);
    const QString country = iban.left(2);
    if (country != QLatin1String("CH") && country != QLatin1String("LI"))
        return false;
    bool isNumber = false;
    // A letter among these five makes toInt fail, so that IBAN is no QR-IBAN.
    const int institution = iban.mid(4, 5).toInt(&isNumber);
    return isNumber && institution >= 30000 && institution <= 31999;
}

QString IbanCountry(const QString& typed) {
    const QString iban = NormalizedIban(typed);
    if (iban.size() < 2 || !iban.at(0).isLetter() || !iban.at(1).isLetter())
        return {};
    return iban.left(2);
}
