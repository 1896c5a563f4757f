/*
 * Implements exact money arithmetic on a count of ten-thousandths: each operation widens to 128
 * bits and passes through checked, which turns any result beyond kMaxTicks into the invalid
 * amount. Text and doubles both come in through decimalToTicks, which reads the digits exactly and
 * rounds to four places, ties to even; fromDouble first tries a direct rounding of the scaled
 * double. The roundings to cents and to five cents use floor division so that halves go up for
 * negative amounts too. The three text formats round the magnitude and add the sign afterwards.
 */
#include "core/Amount.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// Floor division for a positive divisor.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates toward zero, so a negative quotient with a remainder is one too high:
    // -7 / 2 gives -3, corrected here to -4.
    std::int64_t q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

// Rounds numerator / denominator (denominator > 0) to the nearest integer, ties to even.
__int128 divideTiesEven(__int128 numerator, __int128 denominator) {
    __int128 q = numerator / denominator;
    __int128 r = numerator % denominator;
    // A negative remainder is moved into [0, denominator) so the tie test below also works for
    // negative products: -7 / 2 gives q -3, r -1, which becomes q -4, r 1.
    if (r < 0) {
        r += denominator;
        q -= 1;
    }
    // Doubling the remainder compares it with half the denominator without fractions; on an exact
    // half an odd quotient moves up to even: 5 / 2 stays 2, 7 / 2 goes from 3 to 4.
    const __int128 twice = 2 * r;
    if (twice > denominator || (twice == denominator && (q % 2 != 0)))
        q += 1;
    return q;
}

// Reads an optionally signed decimal text with a point and an optional exponent and rounds it
// to four places, ties to even. Returns false when the text is not such a number or too big.
bool decimalToTicks(const QString& input, std::int64_t* ticks) {
    const QStringView text = QStringView(input).trimmed();
    if (text.isEmpty())
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;  // all significant digits; short ones are kept without allocating
    int fractionDigits = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += char(c.unicode());
            anyDigit = true;
            if (seenPoint)
                ++fractionDigits;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            // Stops at the first other character; only an exponent marker may follow, which is
            // checked next.
            break;
        }
    }
    if (!anyDigit)
        return false;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        bool ok = false;
        // The exponent takes the whole rest of the text, so any character after its digits makes
        // toInt fail.
        exponent = text.mid(i + 1).toInt(&ok);
        if (!ok)
            return false;
        i = text.size();
    }
    // Anything left over, such as a second point or a letter other than e, rejects the text.
    if (i != text.size())
        return false;
    // value = digits * 10^(exponent - fractionDigits); we want value * 10^4. Digits and
    // exponents of any length are read: "1." with forty zeros is 1, 1e-40 is 0.
    const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    std::string_view significant = std::string_view(digits).substr(firstSignificant);
    // shift counts the powers of ten still to apply, and trailing zeros move from the digits into
    // it: "12.50" gives digits 1250 with shift 2, then 125 with shift 3, so 125000 ticks.
    qint64 shift = qint64(exponent) - fractionDigits + 4;
    while (significant.size() > 1 && significant.back() == '0') {
        significant.remove_suffix(1);
        ++shift;
    }
    if (significant == "0") {
        *ticks = 0;
        return true;
    }
    const auto size = qint64(significant.size());
    __int128 result = 0;
    if (shift >= 0) {
        // The length limit keeps the 128-bit value far from overflow; the exact range check
        // against kMaxTicks follows below.
        if (size + shift > 19)
            return false;
        for (const char c : significant)
            result = result * 10 + (c - '0');
        for (qint64 k = 0; k < shift; ++k)
            result *= 10;
    } else if (-shift <= size) {
        // The digits kept, and the dropped rest rounded ties to even.
        const std::string_view kept = significant.substr(0, std::size_t(size + shift));
        const std::string_view rest = significant.substr(std::size_t(size + shift));
        if (kept.size() > 19)
            return false;
        for (const char c : kept)
            result = result * 10 + (c - '0');
        // Trailing zeros were stripped, so a rest longer than one digit that starts with 5 lies
        // strictly above the half.
        const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.size() > 1);
        const bool half = rest == "5";
        if (aboveHalf || (half && result % 2 != 0))
            result += 1;
    }
    // else: below a tenth of a ten-thousandth, which rounds to 0.
    if (result > Amount::kMaxTicks)
        return false;
    *ticks = static_cast<std::int64_t>(negative ? -result : result);
    return true;
}

// Puts the separator before each position whose count of remaining digits is a multiple of three:
// "1234567" with '.' gives "1.234.567"; a null separator leaves the digits ungrouped.
QString groupDigits(const QString& digits, QChar separator) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0 && !separator.isNull())
            out += separator;
        out += digits[i];
    }
    return out;
}

}  // namespace

bool Amount::fitsRange(double value) {
    return std::isfinite(value) && std::fabs(value) < kMaxUnits;
}

Amount Amount::checked(__int128 ticks) {
    // Both signs are bounded by kMaxTicks, so INT64_MIN, the invalid marker, never comes out as a
    // value.
    if (ticks > kMaxTicks || ticks < -kMaxTicks)
        return invalid();
    return Amount(static_cast<std::int64_t>(ticks));
}

double Amount::toDouble() const {
    // An invalid amount converts to NaN, so it cannot be mistaken for a number.
    return isValid() ? double(ticks_) / kScale : std::nan("");
}

Amount Amount::operator+(Amount o) const {
    if (!isValid() || !o.isValid())
        return invalid();
    // The sum is formed in 128 bits, so two values near the limit cannot wrap before checked sees
    // them.
    return checked(static_cast<__int128>(ticks_) + o.ticks_);
}

Amount Amount::operator-(Amount o) const {
    if (!isValid() || !o.isValid())
        return invalid();
    return checked(static_cast<__int128>(ticks_) - o.ticks_);
}

Amount Amount::fromDouble(double value) {
    if (!fitsRange(value))
        return invalid();
    // Integral multiples of 0.0001 are common (prices times whole quantities) and need no
    // decimal detour.
    const double scaled = value * kScale;
    // Below 9e15 a double holds every integer exactly, so a scaled value within a millionth of a
    // whole number is taken as that many ticks.
    if (std::fabs(scaled) < 9e15) {
        const double nearest = std::nearbyint(scaled);
        if (std::fabs(scaled - nearest) < 1e-6)
            return Amount(static_cast<std::int64_t>(nearest));
    }
    std::int64_t ticks = 0;
    // Otherwise the value is written with 15 significant digits and read back as decimal text, so
    // it rounds as written rather than by its binary value.
    if (!decimalToTicks(QString::number(value, 'g', 15), &ticks))
        return invalid();
    return Amount(ticks);
}

Amount Amount::parse(const QString& text, bool* ok) {
    std::int64_t ticks = 0;
    const bool good = decimalToTicks(text, &ticks);
    if (ok)
        *ok = good;
    // A failed read returns zero, not the invalid amount; only ok tells the two apart.
    return good ? Amount(ticks) : Amount();
}

Amount Amount::roundCent() const {
    if (!isValid())
        return invalid();
    // Adding half a cent (50 ticks) and flooring to a multiple of 100 rounds halves up for both
    // signs: -12350 ticks (-1.235) becomes floor(-12300 / 100) * 100 = -12300, that is -1.23.
    return checked(floorDiv(ticks_ + 50, 100) * 100);
}

Amount Amount::roundFive() const {
    if (!isValid())
        return invalid();
    // The same with 500 ticks (0.05): 12750 (1.275) plus 250 is 13000, giving 1.30.
    return checked(floorDiv(ticks_ + 250, 500) * 500);
}

Amount Amount::operator*(Amount other) const {
    if (!isValid() || !other.isValid())
        return invalid();
    // A product of two tick counts carries eight places, so one division by kScale brings it back
    // to four: 1.5 × 2.5 is 15000 × 25000 = 375000000, divided gives 37500, that is 3.75.
    return checked(divideTiesEven(static_cast<__int128>(ticks_) * other.ticks_, kScale));
}

Amount Amount::times(double factor) const {
    if (!isValid())
        return invalid();
    // Goes through a double, so the product is rounded like any other to-amount.
    return fromDouble(toDouble() * factor);
}

QString Amount::plain(QChar decimalSeparator) const {
    if (!isValid())
        return QStringLiteral("#");
    // Two decimals, halves away from zero.
    const std::int64_t magnitude = ticks_ < 0 ? -ticks_ : ticks_;
    // Rounding the magnitude moves halves away from zero; the sign is added only when the rounded
    // cents are nonzero, so -40 ticks (-0.004) shows as 0.00, not -0.00.
    const std::int64_t cents = (magnitude + 50) / 100;
    QString text = QString::number(cents / 100) + decimalSeparator +
                   QStringLiteral("%1").arg(cents % 100, 2, 10, QChar('0'));
    if (ticks_ < 0 && cents != 0)
        text.prepend('-');
    return text;
}

QString Amount::display(QChar decimalSeparator, QChar thousandsSeparator) const {
    if (!isValid())
        return QStringLiteral("#");
    const std::int64_t magnitude = ticks_ < 0 ? -ticks_ : ticks_;
    const std::int64_t cents = (magnitude + 50) / 100;
    QString text = groupDigits(QString::number(cents / 100), thousandsSeparator) +
                   decimalSeparator + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar('0'));
    if (ticks_ < 0 && cents != 0)
        text.prepend('-');
    return text;
}

QString Amount::exactText() const {
    if (!isValid())
        return QStringLiteral("#");
    const std::int64_t magnitude = ticks_ < 0 ? -ticks_ : ticks_;
    // No rounding here: all four places are written, and any negative tick count gets its sign.
    QString text = QString::number(magnitude / kScale) + '.' +
                   QStringLiteral("%1").arg(magnitude % kScale, 4, 10, QChar('0'));
    if (ticks_ < 0)
        text.prepend('-');
    return text;
}
