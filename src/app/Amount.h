#pragma once

#include <QString>
#include <compare>
#include <cstdint>

// Money: a signed 64-bit count of ten-thousandths (four decimal places), exact.
// The three named roundings:
//  - to-amount: a real number to four places, ties to the even digit (fromDouble);
//  - round-cent: to whole cents, halves up, also for negative amounts (-1.235 -> -1.23);
//  - round-five: to the nearest 0.05, halves up.
class Amount {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Amount() = default;
    static constexpr Amount fromTicks(std::int64_t ticks) { return Amount(ticks); }
    // to-amount: the real number as written with 15 significant digits, rounded to four
    // places with ties to even (0.00005 -> 0.0000, 0.00015 -> 0.0002).
    static Amount fromDouble(double value);
    // Exact reading of a decimal text with a point ("-1234.5678"); more than four decimals
    // round ties to even. Returns 0 and ok=false for anything else.
    static Amount parse(const QString& text, bool* ok = nullptr);

    constexpr std::int64_t ticks() const { return ticks_; }
    double toDouble() const { return double(ticks_) / kScale; }
    bool isZero() const { return ticks_ == 0; }

    Amount roundCent() const;
    Amount roundFive() const;

    // The product of two amounts, rounded to four places (ties to even).
    Amount operator*(Amount other) const;
    // An amount times a real number (a quantity, a factor), as to-amount of the product.
    Amount times(double factor) const;

    constexpr Amount operator+(Amount o) const { return Amount(ticks_ + o.ticks_); }
    constexpr Amount operator-(Amount o) const { return Amount(ticks_ - o.ticks_); }
    constexpr Amount operator-() const { return Amount(-ticks_); }
    Amount& operator+=(Amount o) {
        ticks_ += o.ticks_;
        return *this;
    }
    Amount& operator-=(Amount o) {
        ticks_ -= o.ticks_;
        return *this;
    }
    constexpr auto operator<=>(const Amount&) const = default;

    // The display format "##,###,###,##0.00": thousands separators, two decimals
    // (halves away from zero), in the given separators.
    QString display(QChar decimalSeparator, QChar thousandsSeparator) const;
    // The plain format "#########0.00": no thousands separators, two decimals.
    QString plain(QChar decimalSeparator) const;
    // All four places with a point, for files and logs ("19.9000").
    QString exactText() const;

private:
    constexpr explicit Amount(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};
