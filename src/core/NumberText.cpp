#include "core/NumberText.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/NumberFormat.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

// The plain form of a number ("-1234.5": sign, digits, point), built in ASCII: short numbers
// fit the string's own buffer, so reading a number allocates nothing.
using PlainNumber = std::string;

// A plain number as a double, correctly rounded. Qt's toDouble goes through its locale
// machinery and costs more than the rest of an import line.
double plainValue(const PlainNumber& plain) {
    // from_chars reads no plus sign.
    const char* first = plain.data();
    if (!plain.empty() && plain.front() == '+')
        ++first;
    double value = 0;
    std::from_chars(first, plain.data() + plain.size(), value);
    return value;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isApostrophe(QChar c) {
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

// Locales group with characters that keyboards do not offer: the typographic apostrophe
// (Swiss German) and no-break spaces (French, Swedish). Users type the plain look-alike, so
// it is accepted too.
bool isThousandsSeparator(QChar c, QChar separator) {
    if (c == separator)
        return true;
    if (isApostrophe(separator))
        return isApostrophe(c);
    if (separator.isSpace())
        return c.isSpace();
    return false;
}

// The whole text read with the locale's separators, rewritten with a point and without
// grouping ("-1234.5"); nothing when it is no such number.
std::optional<PlainNumber> readLocaleDigits(QStringView raw, QChar decimal, QChar thousands) {
    const QStringView text = raw.trimmed();
    PlainNumber plain;  // the number rewritten with a point, for the exact conversion
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        plain += char(text[i++].unicode());

    // Integer part: when grouped, the first group has one to three digits and every later
    // group exactly three, so that "1.5" is not read as fifteen under German rules.
    int digits = 0;
    int groupLength = 0;
    bool grouped = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            plain += char(c.unicode());
            ++digits;
            ++groupLength;
        } else if (!thousands.isNull() && c != decimal && isThousandsSeparator(c, thousands)) {
            if (groupLength == 0 || (grouped ? groupLength != 3 : groupLength > 3))
                return std::nullopt;
            grouped = true;
            groupLength = 0;
        } else {
            break;
        }
    }
    if (grouped && groupLength != 3)
        return std::nullopt;

    if (i < text.size() && text[i] == decimal) {
        plain += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            plain += char(text[i].unicode());
            ++digits;
        }
    }
    if (digits == 0 || i != text.size())
        return std::nullopt;
    if (plain.front() == '+')
        plain.erase(0, 1);
    return plain;
}

std::optional<double> readLocaleNumber(QStringView raw, QChar decimal, QChar thousands) {
    const std::optional<PlainNumber> plain = readLocaleDigits(raw, decimal, thousands);
    return plain ? std::optional<double>(plainValue(*plain)) : std::nullopt;
}

// The typed digits by the rule of ParseTypedNumber.
std::optional<PlainNumber> readTypedDigits(QStringView text, const LocaleSnapshot& locale) {
    const QChar decimal = DecimalSeparator(locale);
    const QChar thousands = ThousandsSeparator(locale);
    if (std::optional<PlainNumber> plain = readLocaleDigits(text, decimal, thousands))
        return plain;
    const QChar other = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    if (other == decimal || isThousandsSeparator(other, thousands))
        return std::nullopt;
    return readLocaleDigits(text, other, thousands);
}

// The longest leading part (after blanks) that reads as a number with a decimal point.
double readLeadingNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    PlainNumber plain;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        plain += char(text[i++].unicode());
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        plain += char(text[i].unicode());
        anyDigit = true;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        plain += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            plain += char(text[i].unicode());
            anyDigit = true;
        }
    }
    return anyDigit ? plainValue(plain) : 0.0;
}

}  // namespace

double ToNumber(const QString& text, bool* error) {
    return ToNumber(text, state().locale, error);
}

double ToNumber(const QString& text, const LocaleSnapshot& locale, bool* error) {
    const QChar decimal = DecimalSeparator(locale);
    const QChar thousands = ThousandsSeparator(locale);

    const std::optional<double> read = readLocaleNumber(text, decimal, thousands);
    if (error)
        *error = !read;
    return read ? *read : readLeadingNumber(text);
}

std::optional<double> ParseTypedNumber(const QString& text, const LocaleSnapshot& locale) {
    const std::optional<PlainNumber> plain = readTypedDigits(text, locale);
    return plain ? std::optional<double>(plainValue(*plain)) : std::nullopt;
}

TypedNumber ReadTypedNumber(const QString& text, NumberField field, const LocaleSnapshot& locale) {
    TypedNumber number;
    const std::optional<PlainNumber> plain = readTypedDigits(text, locale);
    if (!plain) {
        number.refusal = NumberRefusal::NotANumber;
        return number;
    }
    number.value = plainValue(*plain);
    if (!Amount::fitsRange(number.value)) {
        number.refusal = NumberRefusal::OutOfRange;
        return number;
    }
    switch (field) {
        case NumberField::Amount: {
            bool ok = false;
            number.amount =
                Amount::parse(QString::fromLatin1(plain->data(), qsizetype(plain->size())), &ok);
            if (!ok)
                number.refusal = NumberRefusal::OutOfRange;
            break;
        }
        case NumberField::Quantity:
            break;
        case NumberField::Stock:
            if (number.value < 0)
                number.refusal = NumberRefusal::Negative;
            break;
        case NumberField::Percent:
            if (number.value < 0 || number.value > 100)
                number.refusal = NumberRefusal::NotAPercent;
            break;
    }
    return number;
}

QString TypedNumberText(const TypedNumber& number, NumberField field,
                        const LocaleSnapshot& locale) {
    if (field == NumberField::Amount)
        return ExactAmountText(number.amount, locale);
    return QuantityText(number.value, locale);
}

namespace {

QString refusalWithTyped(const QString& refusal, const QString& typed) {
    return refusal + QLatin1Char('\n') + GetText(Text::Typed) + QLatin1Char(' ') + typed.trimmed();
}

}  // namespace

QString NumberRefusalMessage(const QString& typed, NumberRefusal refusal) {
    return refusalWithTyped(GetText(NumberRefusalText(refusal)), typed);
}

int NumberRefusalText(NumberRefusal refusal) {
    switch (refusal) {
        case NumberRefusal::OutOfRange:
            return 161;
        case NumberRefusal::Negative:
            return 172;
        case NumberRefusal::NotAPercent:
            return 171;
        case NumberRefusal::None:
        case NumberRefusal::NotANumber:
            break;
    }
    return 170;
}

bool IsDigitCode(QStringView text, int maxDigits) {
    if (text.size() > maxDigits)
        return false;
    for (const QChar c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

QString DigitCodePattern(int maxDigits) {
    return QStringLiteral("[0-9]{0,%1}").arg(maxDigits);
}

QString DigitCodeRefusal(int maxDigits) {
    return GetText(Text::OnlyDigitsAllowedMostMany) + QLatin1Char(' ') + QString::number(maxDigits);
}

QString DigitCodeRefusalMessage(const QString& typed, int maxDigits) {
    return refusalWithTyped(DigitCodeRefusal(maxDigits), typed);
}
