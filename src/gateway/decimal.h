#pragma once
// Exact decimal numbers for the records: amounts, shares and rates are never binary floating point,
// so that a flow's remaining size is the subscribed shares less its redemptions to the last unit.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

__extension__ typedef __int128 Int128;

class Decimal {
public:
    static constexpr int MaxScale = 12;
    static constexpr int MaxIntegerDigits = 18;

    constexpr Decimal() = default;
    constexpr Decimal(long long whole) : units_(whole) {}

    // Reads plain decimal text ("-12.50", "+3", ".5") or exponent form ("1E-6", "2.5e3").
    // Nothing for other text, more than MaxScale decimals or more than MaxIntegerDigits before the point.
    static std::optional<Decimal> parse(std::string_view text);

    int scale() const { return scale_; }
    int sign() const { return units_ < 0 ? -1 : units_ > 0 ? 1 : 0; }
    bool isZero() const { return units_ == 0; }
    bool isIntegral() const { return normalized().scale_ == 0; }
    // Number of digits before the point.
    int integerDigits() const;

    // Half away from zero, so 1.005 becomes 1.01 and -2.5 becomes -3.
    Decimal rounded(int places) const;
    // Drops trailing zero decimals.
    Decimal normalized() const;

    Decimal operator-() const { return Decimal(-units_, scale_); }
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const { return *this + (-other); }
    // The exact product; beyond MaxScale decimals it is rounded half away from zero.
    Decimal operator*(const Decimal& other) const;
    // Rounded half away from zero to `places`; nothing when dividing by zero or when the quotient is
    // too large to hold.
    std::optional<Decimal> dividedBy(const Decimal& other, int places) const;

    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

    long long toLongLong() const; // towards zero
    // Plain text with at least `places` decimals and never fewer than the value holds, so nothing is cut.
    std::string toText(int places = 0) const;

private:
    constexpr Decimal(Int128 units, int scale) : units_(units), scale_(scale) {}
    Int128 units_ = 0;
    int scale_ = 0;
};

} // namespace gw
