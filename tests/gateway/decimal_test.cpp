// The gateway's own exact decimal and calendar arithmetic.

#include "gateway/dates.h"
#include "gateway/decimal.h"

#include <gtest/gtest.h>

using gw::Date;
using gw::Decimal;

namespace {
// Dereferences the result unchecked, so pass only text that parse accepts.
Decimal d(const char* text) {
    return *Decimal::parse(text);
}
} // namespace

// The refused numbers mark the limits: 1E-13 needs a thirteenth decimal place, and
// 1234567890123456789 has nineteen integer digits where eighteen are the most. Without a scale the
// text drops trailing zeros, as 1000.00 gives 1000.
TEST(GatewayDecimal, ReadsPlainAndExponentTextAndRefusesTheRest) {
    const struct {
        const char* in;
        const char* out; // nullptr: refused
    } cases[] = {
        {"1000.00", "1000"},  {"-12.50", "-12.5"}, {"+3", "3"},        {".5", "0.5"},
        {"1E-6", "0.000001"}, {"2.5e3", "2500"},   {" 7 ", "7"},       {"0.1", "0.1"},
        {"", nullptr},        {"abc", nullptr},    {"1.2.3", nullptr}, {"1,000", nullptr},
        {"1E", nullptr},      {"--1", nullptr},    {"1E-13", nullptr}, {"1234567890123456789", nullptr},
        {"NaN", nullptr},     {"1e400", nullptr},
    };
    for (const auto& c : cases) {
        const auto value = Decimal::parse(c.in);
        if (c.out == nullptr)
            EXPECT_FALSE(value.has_value()) << c.in;
        else
            EXPECT_EQ(value ? value->toText() : "<refused>", c.out) << c.in;
    }
}

// The second argument of a division is the number of places its quotient is rounded to: -20 / 3 =
// -6.666... gives -6.67. A zero divisor yields no value instead of a result. 1.005 rounds up to
// 1.01 because it is held exactly, which a binary double could not do.
TEST(GatewayDecimal, SumsExactlyAndRoundsHalfAwayFromZero) {
    EXPECT_EQ((d("0.1") + d("0.2")).toText(2), "0.30");
    EXPECT_EQ((d("4885197.85") - d("1000000.00")).toText(2), "3885197.85");
    EXPECT_EQ(d("1.005").rounded(2).toText(), "1.01");
    EXPECT_EQ(d("-2.5").rounded(0).toText(), "-3");
    EXPECT_EQ(d("5000000").dividedBy(d("1.0235"), 2)->toText(), "4885197.85");
    EXPECT_EQ(d("1000000").dividedBy(d("1.1172"), 4)->toText(), "895094.8801");
    EXPECT_EQ(d("-20").dividedBy(d("3"), 2)->toText(), "-6.67");
    EXPECT_EQ(d("0.000001").dividedBy(d("0.000003"), 4)->toText(), "0.3333");
    EXPECT_FALSE(d("1").dividedBy(d("0"), 2).has_value());
    EXPECT_TRUE(d("3.10") == d("3.1"));
    EXPECT_LT(d("-0.01"), d("0"));
    // Text never loses a digit to the requested scale.
    EXPECT_EQ(d("1.2345").toText(2), "1.2345");
    EXPECT_EQ(d("-0.05").toText(2), "-0.05");
}

// The places asked for are a minimum: 0.5 with 3 is padded to 0.500, while a value with twelve
// decimals keeps them all even when 0 is asked for.
TEST(GatewayDecimal, WritesEveryDigitOfTheLargestAndSmallestValues) {
    const struct {
        const char* in;
        int places;
        const char* out;
    } cases[] = {
        {"0", 0, "0"},
        {"0", 2, "0.00"},
        {"-0.000000000001", 0, "-0.000000000001"},
        {"0.5", 3, "0.500"},
        {"18446744.073709551615", 0, "18446744.073709551615"}, // units: the most 64 bits hold
        {"18446744.073709551616", 0, "18446744.073709551616"}, // and one more
        {"999999999999999999.999999999999", 0, "999999999999999999.999999999999"},
        {"-999999999999999999.999999999999", 2, "-999999999999999999.999999999999"},
        {"-123456789012345678", 2, "-123456789012345678.00"},
    };
    for (const auto& c : cases) {
        const auto value = Decimal::parse(c.in);
        ASSERT_TRUE(value.has_value()) << c.in;
        EXPECT_EQ(value->toText(c.places), c.out) << c.in;
    }
    // A sum may grow to nineteen integer digits although parse refuses such text, so the digit
    // count is how a caller can notice it.
    EXPECT_EQ(d("999999999999999999").integerDigits(), 18);
    EXPECT_EQ((d("999999999999999999") + d("1")).integerDigits(), 19);
}

// Serials count days from 1899-12-30, which would itself be 0 and is refused as a date. Weekdays
// run from Monday as 1, so Friday 2027-01-01 gives 5.
TEST(GatewayDates, ConvertsTextSerialsAndWeekdays) {
    EXPECT_EQ(Date::parse("20261228")->serial(), 46384);
    EXPECT_EQ(Date::fromSerial(46384).compact(), "20261228");
    EXPECT_EQ(Date::parse("2026-12-28")->weekday(), 1);
    EXPECT_EQ(Date::parse("20270101")->weekday(), 5);
    EXPECT_EQ(Date::parse("20240229")->iso(), "2024-02-29");
    // In turn: no leap day in 2023, month 13, day 0, seven digits, only one dash, letters, and the
    // day before the first serial.
    for (const char* bad :
         {"20230229", "20261301", "20261200", "2026122", "2026-1228", "abcdefgh", "18991230"})
        EXPECT_FALSE(Date::parse(bad).has_value()) << bad;
}
