/*
 * Does decimal arithmetic on whole numbers: an amount is units / 10^scale, so 12.34 is units 1234
 * at scale 2. Addition and comparison first bring both sides to the larger scale, while
 * multiplication, division and rounding shed surplus decimals through one shared helper. Text
 * comes in through parse and goes out through digitsOf, which handles magnitudes only, so the sign
 * is added afterwards.
 */
#include "decimal.h"

#include <cmath>
#include <limits>

namespace tdc {

// An exponent of zero or less gives 1; 10^38 is the largest power of ten an Int128 can hold.
Int128 pow10(int exponent) {
    Int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

namespace {

Int128 abs128(Int128 value) {
    return value < 0 ? -value : value;
}

// Divides rounding half away from zero.
Int128 divideRounded(Int128 numerator, Int128 denominator) {
    // The sign is set aside so that one remainder test serves both directions: -25 / 10 becomes 2
    // with remainder 5, 5 * 2 >= 10 lifts it to 3, and the result is -3.
    const bool negative = (numerator < 0) != (denominator < 0);
    const Int128 n = abs128(numerator), d = abs128(denominator);
    Int128 quotient = n / d;
    if ((n % d) * 2 >= d) ++quotient;
    return negative ? -quotient : quotient;
}

// Needs value >= 0: a negative one would skip the loop and give an empty text, so callers pass a
// magnitude.
QString digitsOf(Int128 value) {
    if (value == 0) return QStringLiteral("0");
    QString digits;
    while (value > 0) {
        digits.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    }
    return digits;
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    Int128 units = 0;
    int scale = 0, digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            // Counting starts at the first nonzero digit, so leading zeros are free; 36 digits
            // still fit an Int128.
            if (digits >= 36) return std::nullopt;
            if (point) {
                if (scale >= MaxScale) continue; // beyond what we keep: dropped, not rounded
                ++scale;
            }
            units = units * 10 + (c.unicode() - u'0');
            if (units != 0) ++digits;
        } else if (c == u'.' && !point) {
            point = true;
        } else if (c == u',' && !point) {
            continue;
        } else if ((c == u'e' || c == u'E') && i + 1 < text.size()) {
            bool ok = false;
            const int exponent = text.mid(i + 1).toInt(&ok);
            if (!ok || exponent > 30 || exponent < -30) return std::nullopt;
            // A positive exponent first uses up decimals, then adds zeros: "1.5E3" has units 15
            // and scale 1, so the scale drops to 0 and units become 15 * 10^2 = 1500.
            if (exponent >= 0) {
                const int shift = std::min(exponent, scale);
                scale -= shift;
                units *= pow10(exponent - shift);
            } else {
                scale -= exponent;
                if (scale > MaxScale) {
                    units = divideRounded(units, pow10(scale - MaxScale));
                    scale = MaxScale;
                }
            }
            break;
        } else {
            return std::nullopt;
        }
    }
    // A lone "-" or "." leaves units at zero just as "0" does; looking for a '0' tells them apart.
    if (digits == 0 && units == 0 && !(text.contains(u'0'))) return std::nullopt;
    return Decimal(negative ? -units : units, scale);
}

Decimal Decimal::rounded(int places) const {
    places = std::clamp(places, 0, MaxScale);
    // Widening is exact and keeps the requested scale: 1.5 at three places becomes units 1500,
    // scale 3.
    if (places >= scale_) return Decimal(units_ * pow10(places - scale_), places);
    return Decimal(divideRounded(units_, pow10(scale_ - places)), places);
}

Decimal Decimal::truncated(int places) const {
    places = std::clamp(places, 0, MaxScale);
    if (places >= scale_) return rounded(places);
    return Decimal(units_ / pow10(scale_ - places), places);
}

Decimal Decimal::normalized() const {
    Decimal result = *this;
    // The scale test also ends the loop for zero, whose units stay divisible by 10 forever.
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
    Decimal result(units_ * other.units_, scale_ + other.scale_);
    if (result.scale_ > MaxScale) result = result.rounded(MaxScale);
    return result;
}

std::optional<Decimal> Decimal::dividedBy(const Decimal& other, int places) const {
    if (other.units_ == 0) return std::nullopt;
    places = std::clamp(places, 0, MaxScale);
    // this / other = (u1 / 10^s1) / (u2 / 10^s2); scaled to `places` decimals.
    const int shift = places + other.scale_ - scale_;
    // For 1 / 3 at two places the shift is 2, so 100 / 3 rounds to units 33. For 0.125 / 1 the
    // shift is -1, so 125 / 10 rounds to 13, giving 0.13.
    Int128 numerator = units_, denominator = other.units_;
    if (shift >= 0)
        numerator *= pow10(shift);
    else
        denominator *= pow10(-shift);
    return Decimal(divideRounded(numerator, denominator), places);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    const int scale = std::max(scale_, other.scale_);
    const Int128 a = units_ * pow10(scale - scale_), b = other.units_ * pow10(scale - other.scale_);
    return a < b   ? std::strong_ordering::less
           : a > b ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
}

long long Decimal::toLongLong() const {
    const Int128 whole = units_ / pow10(scale_);
    if (whole > std::numeric_limits<long long>::max()) return std::numeric_limits<long long>::max();
    if (whole < std::numeric_limits<long long>::min()) return std::numeric_limits<long long>::min();
    return static_cast<long long>(whole);
}

double Decimal::toDouble() const {
    return toPlain().toDouble();
}

QString Decimal::toPlain(int places) const {
    const Decimal value = places < 0 ? normalized() : rounded(places);
    QString digits = digitsOf(abs128(value.units_));
    if (value.scale_ > 0) {
        // Pads so that a digit stands before the point: units 5 at scale 2 become "005", then
        // "0.05".
        if (digits.size() <= value.scale_) digits = QString(value.scale_ - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - value.scale_, u'.');
    }
    // The sign comes from the rounded value, so -0.004 at two places reads "0.00" without a minus.
    return value.units_ < 0 ? u'-' + digits : digits;
}

QString Decimal::toNumberText() const {
    if (units_ == 0) return QStringLiteral("0");
    const Decimal plain = normalized();
    const QString digits = digitsOf(abs128(plain.units_));
    const int integerDigits = int(digits.size()) - plain.scale_; // may be <= 0
    // Position of the first significant digit relative to the point (10^exponent).
    const int exponent = integerDigits - 1;
    const bool tiny = exponent < -5; // below 0.00001
    const bool huge = integerDigits > 15;
    if (!tiny && !huge) {
        // Round to 15 significant digits.
        const int places = 15 - integerDigits; // 15 significant digits
        return plain.rounded(std::min(places, plain.scale_)).toPlain();
    }
    // Exponent form: one digit, point, up to 14 more, "E", exponent.
    QString mantissa = digits;
    if (mantissa.size() > 15) {
        // Sixteen leading digits are kept so that the last one decides the rounding; the digits
        // cut off below it cannot change a half-up choice.
        Int128 head = abs128(plain.units_) / pow10(int(mantissa.size()) - 16);
        head = divideRounded(head, 10);
        mantissa = digitsOf(head);
    }
    while (mantissa.size() > 1 && mantissa.endsWith(u'0'))
        mantissa.chop(1);
    QString text = mantissa.left(1);
    if (mantissa.size() > 1) text += u'.' + mantissa.mid(1);
    text += u'E' + QString::number(exponent);
    return units_ < 0 ? u'-' + text : text;
}

} // namespace tdc
