/*
 * Checks decimal arithmetic, parsing and output by comparing results as text, so that a lost digit
 * or a wrong rounding shows.
 */
#include "platform/decimal.h"

#include "support/printers.h"

#include <gtest/gtest.h>

using tdc::Decimal;

namespace {
// Takes the parsed value without a check, so the text must be a valid number; refused texts are
// tested through parse() itself.
Decimal d(const char* text) {
    return *Decimal::parse(QString::fromUtf8(text));
}
} // namespace

TEST(Decimal, AddsExactlyAndRoundsHalfAwayFromZero) {
    EXPECT_EQ((d("0.1") + d("0.2")).toPlain(2), "0.30");
    // As a binary double 1.005 lies slightly below its written value and would round to 1.00.
    EXPECT_EQ(d("1.005").rounded(2).toPlain(), "1.01");
    EXPECT_EQ(d("-1.005").rounded(2).toPlain(), "-1.01");
    EXPECT_EQ(d("2.5").rounded(0).toPlain(), "3");
    EXPECT_EQ(d("1,234.5").toPlain(2), "1234.50");
    EXPECT_EQ(d("10").dividedBy(d("3"), 2)->toPlain(), "3.33");
    EXPECT_EQ(d("-20").dividedBy(d("3"), 2)->toPlain(), "-6.67");
    EXPECT_FALSE(d("1").dividedBy(d("0"), 2).has_value());
    EXPECT_TRUE(d("3.10") == d("3.1"));
    EXPECT_LT(d("-0.01"), d("0"));
}

TEST(Decimal, RefusesWhatIsNotANumber) {
    for (const char* text : {"", " ", "abc", "1.2.3", "--1", "12a"})
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(text)).has_value()) << text;
}

TEST(Decimal, NumberTextIsTheGeneralForm) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"7", "7"},
        {"12.50", "12.5"},
        {"-2", "-2"},
        {"0.000001", "1E-6"},
        {"0.00005", "0.00005"},
        {"0", "0"},
        {"0.0000123", "0.0000123"},
        {"-0.00000123", "-1.23E-6"},
        {"1234567890123456", "1.23456789012346E15"},
        {"123456789012.345678", "123456789012.346"},
        {"999999999999.99", "999999999999.99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d(c.in).toNumberText(), c.out) << c.in;
}
