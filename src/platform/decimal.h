#pragma once
// Exact decimal amounts. Money, shares and rates are never held as binary floating point:
// 0.1 + 0.2 must be 0.3 to the cent, and 1.005 rounds to 1.01.

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace tdc {

__extension__ typedef __int128 Int128;

class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(long long whole) : units_(whole) {}
    static Decimal fromUnits(Int128 units, int scale) { return Decimal(units, scale); }

    // Reads "123.45", "-0.5", "1E-6", "1,234.50" (thousands separators allowed), blanks trimmed.
    // Returns nothing for text that is not a number.
    static std::optional<Decimal> parse(QStringView text);

    Int128 units() const { return units_; }
    int scale() const { return scale_; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    int sign() const { return units_ < 0 ? -1 : units_ > 0 ? 1 : 0; }

    // Rounds half away from zero to `places` decimals (places may exceed the current scale).
    Decimal rounded(int places) const;
    Decimal truncated(int places) const;
    // Drops trailing zero decimals.
    Decimal normalized() const;

    Decimal operator-() const { return Decimal(-units_, scale_); }
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const { return *this + (-other); }
    Decimal operator*(const Decimal& other) const;
    // Division rounded half away from zero to `places` decimals; nothing when dividing by zero.
    std::optional<Decimal> dividedBy(const Decimal& other, int places) const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

    long long toLongLong() const; // truncates towards zero
    double toDouble() const;

    // Plain text with exactly `places` decimals ("1234.50"); with places < 0 the shortest exact text.
    QString toPlain(int places = -1) const;
    // The general number text sent in parameters: no thousands separators, at most 15 significant
    // digits, no trailing zeros, exponent form below 0.00001 or above 15 integer digits.
    QString toNumberText() const;

private:
    constexpr Decimal(Int128 units, int scale) : units_(units), scale_(scale) {}
    Int128 units_ = 0;
    int scale_ = 0;
};

Int128 pow10(int exponent);

} // namespace tdc
