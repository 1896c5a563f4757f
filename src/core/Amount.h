#pragma once

#include <QString>
#include <compare>
#include <cstdint>

// Money: a signed 64-bit count of ten-thousandths (four decimal places), exact.
//
// Range: every amount is below one trillion in magnitude (|a| <= 999'999'999'999.9999), ample
// for any business and far enough from the 64-bit limit that a sum of hundreds of such
// amounts cannot wrap. A result outside the range (a parse, a product, a sum, a conversion
// of a double) is *invalid*: isValid() is false, it stays invalid through further arithmetic,
// and it shows as "#". Windows refuse typed values outside the range (fitsRange) and saving
// refuses documents with an invalid amount, so nothing invalid is ever stored.
//
// The three named roundings:
//  - to-amount: a real number to four places, ties to the even digit (fromDouble);
//  - round-cent: to whole cents, halves up, also for negative amounts (-1.235 -> -1.23);
//  - round-five: to the nearest 0.05, halves up.
class Amount {
public:
    static constexpr std::int64_t kScale = 10000;
    static constexpr std::int64_t kMaxTicks = 9'999'999'999'999'999;  // 999'999'999'999.9999
    static constexpr double kMaxUnits = 1e12;  // amounts and quantities stay below this

    // Whether a number (a typed amount, a quantity) lies inside the range of amounts.
    static bool fitsRange(double value);

    constexpr Amount() = default;
    static constexpr Amount fromTicks(std::int64_t ticks) { return Amount(ticks); }
    // to-amount: the real number as written with 15 significant digits, rounded to four
    // places with ties to even (0.00005 -> 0.0000, 0.00015 -> 0.0002). Invalid for a value
    // outside the range, infinity or NaN.
    static Amount fromDouble(double value);
    // Exact reading of a decimal text with a point ("-1234.5678"); more than four decimals
    // round ties to even. Returns 0 and ok=false for anything else, and for a value outside
    // the range.
    static Amount parse(const QString& text, bool* ok = nullptr);
    static constexpr Amount invalid() { return Amount(kInvalidTicks); }

    constexpr std::int64_t ticks() const { return ticks_; }
    double toDouble() const;
    bool isZero() const { return ticks_ == 0; }
    constexpr bool isValid() const { return ticks_ != kInvalidTicks; }

    Amount roundCent() const;
    Amount roundFive() const;

    // The product of two amounts, rounded to four places (ties to even).
    Amount operator*(Amount other) const;
    // An amount times a real number (a quantity, a factor), as to-amount of the product.
    Amount times(double factor) const;

    Amount operator+(Amount o) const;
    Amount operator-(Amount o) const;
    constexpr Amount operator-() const { return isValid() ? Amount(-ticks_) : invalid(); }
    Amount& operator+=(Amount o) { return *this = *this + o; }
    Amount& operator-=(Amount o) { return *this = *this - o; }
    constexpr auto operator<=>(const Amount&) const = default;

    // The display format "##,###,###,##0.00": thousands separators, two decimals
    // (halves away from zero), in the given separators. Invalid amounts show as "#".
    QString display(QChar decimalSeparator, QChar thousandsSeparator) const;
    // The plain format "#########0.00": no thousands separators, two decimals.
    QString plain(QChar decimalSeparator) const;
    // All four places with a point, for files and logs ("19.9000").
    QString exactText() const;

private:
    static constexpr std::int64_t kInvalidTicks = INT64_MIN;
    // The amount of `ticks`, or invalid when they lie outside the range.
    static Amount checked(__int128 ticks);
    constexpr explicit Amount(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};
