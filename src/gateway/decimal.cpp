/*
 * Does exact decimal arithmetic on a 128-bit count of units and a number of decimals, so that
 * 12.50 can be held as 1250 units at scale 2. Addition, comparison and division first bring both
 * values to the larger scale, while multiplication adds the scales and rounds back when they
 * exceed MaxScale. Equal values may differ in scale, as 1.5 and 1.50 do, and normalized gives the
 * shortest form. parse limits the digits a text may bring in, and toText writes the units back
 * without going through floating point.
 */
#include "decimal.h"

#include <algorithm>
#include <cstdint>

namespace gw {

namespace {

Int128 pow10(int exponent) {
    Int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

Int128 abs128(Int128 value) {
    return value < 0 ? -value : value;
}

// Rounding is done on magnitudes and the sign put back last, which makes halves go away from zero
// on both sides: -5 / 2 is 5 / 2 = 2 remainder 1, then 3, then -3.
Int128 divideRounded(Int128 numerator, Int128 denominator) {
    const bool negative = (numerator < 0) != (denominator < 0);
    const Int128 n = abs128(numerator), d = abs128(denominator);
    Int128 quotient = n / d;
    if ((n % d) * 2 >= d) ++quotient;
    return negative ? -quotient : quotient;
}

} // namespace

std::optional<Decimal> Decimal::parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

    Int128 units = 0;
    int digits = 0, scale = 0, significant = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            // Leading zeros are left out of the count, so they do not use up the 30 digits
            // allowed. The limit is tested before units grows, which keeps it within 128 bits.
            if (significant > 0 || c != '0') ++significant;
            if (significant > Decimal::MaxIntegerDigits + Decimal::MaxScale) return std::nullopt;
            units = units * 10 + (c - '0');
            if (point) ++scale;
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;

    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        if (i == text.size()) return std::nullopt;
        for (; i < text.size(); ++i) {
            // The exponent is tested before it is multiplied, so it stays small enough for an int
            // however many digits follow.
            if (text[i] < '0' || text[i] > '9' || exponent > 1000) return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;

    // The exponent moves the point: "2.5e3" is 25 units with scale 1 - 3 = -2, which becomes 2500
    // units at scale 0.
    scale -= exponent;
    Decimal value(negative ? -units : units, 0);
    if (scale < 0) {
        // The digits the number would have are counted before pow10 is called, because a large
        // exponent would overflow it.
        if (significant - scale > Decimal::MaxIntegerDigits + Decimal::MaxScale) return std::nullopt;
        value.units_ *= pow10(-scale);
        scale = 0;
    }
    value.scale_ = scale;
    value = value.normalized();
    // Trailing zeros are dropped first, so "1.5000000000000" passes with its 13 decimals. The
    // scale is tested before integerDigits, which raises 10 to that scale.
    if (value.scale_ > MaxScale || value.integerDigits() > Decimal::MaxIntegerDigits) return std::nullopt;
    return value;
}

// A value below one has no digits before the point, so 0.5 gives 0.
int Decimal::integerDigits() const {
    Int128 whole = abs128(units_) / pow10(scale_);
    int count = 0;
    for (; whole > UINT64_MAX; whole /= 10)
        ++count;
    for (auto small = static_cast<uint64_t>(whole); small > 0; small /= 10)
        ++count;
    return count;
}

Decimal Decimal::rounded(int places) const {
    places = std::clamp(places, 0, MaxScale);
    if (places >= scale_) return Decimal(units_ * pow10(places - scale_), places);
    return Decimal(divideRounded(units_, pow10(scale_ - places)), places);
}

Decimal Decimal::normalized() const {
    Decimal result = *this;
    while (result.scale_ > 0 && result.units_ % 10 == 0) {
        result.units_ /= 10;
        --result.scale_;
    }
    return result;
}

Decimal Decimal::operator+(const Decimal& other) const {
    const int scale = std::max(scale_, other.scale_);
    return Decimal(units_ * pow10(scale - scale_) + other.units_ * pow10(scale - other.scale_), scale);
}

Decimal Decimal::operator*(const Decimal& other) const {
    const Decimal product(units_ * other.units_, scale_ + other.scale_);
    return product.scale_ > MaxScale ? product.rounded(MaxScale) : product;
}

std::optional<Decimal> Decimal::dividedBy(const Decimal& other, int places) const {
    if (other.units_ == 0) return std::nullopt;
    places = std::clamp(places, 0, MaxScale);
    // Long division on the two values brought to one scale, one decimal digit at a time, so that
    // nothing overflows however the scales of the two differ.
    const int scale = std::max(scale_, other.scale_);
    const Int128 a = abs128(units_ * pow10(scale - scale_));
    const Int128 b = abs128(other.units_ * pow10(scale - other.scale_));
    Int128 quotient = a / b, remainder = a % b;
    if (quotient >= pow10(MaxIntegerDigits + 1)) return std::nullopt;
    // One step gives one decimal. For 2 / 3 to two places the quotient goes 0, 6, 66 with
    // remainder 2; twice 2 is at least 3, so the result is 0.67.
    for (int i = 0; i < places; ++i) {
        remainder *= 10;
        quotient = quotient * 10 + remainder / b;
        remainder %= b;
    }
    if (remainder * 2 >= b) ++quotient;
    return Decimal(sign() * other.sign() < 0 ? -quotient : quotient, places);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    const int scale = std::max(scale_, other.scale_);
    return units_ * pow10(scale - scale_) <=> other.units_ * pow10(scale - other.scale_);
}

long long Decimal::toLongLong() const {
    return static_cast<long long>(units_ / pow10(scale_));
}

std::string Decimal::toText(int places) const {
    const Decimal shown = places > scale_ ? rounded(places) : *this;
    // Written from the last digit back into a buffer (39 digits, a point and a sign at most). A
    // 128-bit division is a library call, so the digits that fit in 64 bits are found with those.
    char buffer[48];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    int written = 0;
    const auto put = [&](unsigned digit) {
        // Digits come from the right, so the point goes in once as many as the scale are written.
        // The test for written > 0 keeps a whole number free of a trailing point.
        if (written == shown.scale_ && written > 0) *--at = '.';
        *--at = char('0' + digit);
        ++written;
    };
    Int128 magnitude = abs128(shown.units_);
    for (; magnitude > UINT64_MAX; magnitude /= 10)
        put(unsigned(magnitude % 10));
    auto small = static_cast<uint64_t>(magnitude);
    // The body runs at least once, so that zero still gets a digit.
    do {
        put(unsigned(small % 10));
        small /= 10;
    } while (small > 0);
    // Fills with zeros up to one digit before the point: 5 units at scale 2 write "5", then "05",
    // then "0.05".
    while (written <= shown.scale_)
        put(0);
    if (shown.units_ < 0) *--at = '-';
    return std::string(at, end);
}

} // namespace gw
