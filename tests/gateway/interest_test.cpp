// Interest by day on a project contract, worked out by hand: each case's figure is principal ×
// rate / 100 / basis × days, summed over the runs of days the case describes.

#include "gateway/interest.h"

#include <gtest/gtest.h>

using namespace gw;

namespace {

// The text must be a valid ISO date, because the parse result is dereferenced without a check.
Date day(const char* iso) {
    return *Date::parse(iso);
}
// Figures come in as text, so no floating-point literal rounds them before they are parsed; the
// text must parse, as in day().
Decimal d(const char* text) {
    return *Decimal::parse(text);
}
// The percentage is per year and the basis is the number of days it is divided over. With the
// default 365, 3.65 % on 1,000,000 gives 1,000,000 × 3.65 / 100 / 365 = 100 a day, which keeps
// most cases easy to check by hand. A step holds from its own date until the next step's date.
RateStep rate(const char* from, const char* percent, const char* basis = "365") {
    return {day(from), d(percent), d(basis)};
}
Movement addition(const char* on, const char* principal) {
    return {PrincipalMove::Addition, day(on), d(principal), std::nullopt};
}
// The reduced principal still earns on the day given: 400,000 repaid on the 5th lowers the daily
// 100 to 60 from the 6th. The stop date is optional and is tested for null before day() parses it.
// Once reached, it drops the interest up to and including that day, so only 5 × 60 = 300 remains
// of 800.
Movement reduction(const char* on, const char* principal, const char* stop = nullptr) {
    return {PrincipalMove::Reduction, day(on), d(principal), stop ? std::optional(day(stop)) : std::nullopt};
}

TEST(ProjectInterest, WorkedCases) {
    const struct {
        const char* what;
        // In order: value date, opening principal, rate steps, principal movements.
        InterestTerms terms;
        // The last day counted, inclusive: the 1st through the 10th is ten days.
        const char* through;
        // "0" prices the principal outstanding day by day; another amount replaces it.
        const char* amount;
        // Compared as text with two decimals, so zero must be written "0.00". Rounding each day
        // first would turn the three-day case into 3 × 0.03 = 0.09 instead of 0.08.
        const char* interest;
    } cases[] = {
        {"ten days at 100 a day, the value date and the last day counted",
         {day("2026-01-01"), d("1000000"), {rate("2026-01-01", "3.65")}, {}},
         "2026-01-10",
         "0",
         "1000.00"},
        {"a loan of 2,000,000 at 4.35 % for 91 days",
         {day("2026-09-28"), d("2000000"), {rate("2026-09-28", "4.35")}, {}},
         "2026-12-27",
         "0",
         "21690.41"},
        {"the rate doubles on the sixth: 5 × 100 + 5 × 200",
         {day("2026-01-01"), d("1000000"), {rate("2026-01-01", "3.65"), rate("2026-01-06", "7.30")}, {}},
         "2026-01-10",
         "0",
         "1500.00"},
        {"an addition earns from its own day: 5 × 100 + 5 × 150",
         {day("2026-01-01"), d("1000000"), {rate("2026-01-01", "3.65")}, {addition("2026-01-06", "500000")}},
         "2026-01-10",
         "0",
         "1250.00"},
        {"a repayment stops earning the day after: 5 × 100 + 5 × 60",
         {day("2026-01-01"), d("1000000"), {rate("2026-01-01", "3.65")}, {reduction("2026-01-05", "400000")}},
         "2026-01-10",
         "0",
         "800.00"},
        {"interest paid up to a stop date runs again from the day after it: 5 × 60",
         {day("2026-01-01"),
          d("1000000"),
          {rate("2026-01-01", "3.65")},
          {reduction("2026-01-05", "400000", "2026-01-05")}},
         "2026-01-10",
         "0",
         "300.00"},
        {"a stop date after the day asked about is not yet paid",
         {day("2026-01-01"),
          d("1000000"),
          {rate("2026-01-01", "3.65")},
          {reduction("2026-01-05", "400000", "2026-01-20")}},
         "2026-01-10",
         "0",
         "800.00"},
        {"a sale prices the amount it sells, whatever is outstanding: 10 × 20",
         {day("2026-01-01"), d("1000000"), {rate("2026-01-01", "3.65")}, {addition("2026-01-03", "500000")}},
         "2026-01-10",
         "200000",
         "200.00"},
        {"days before the first rate row earn nothing: 3 × 100",
         {day("2026-01-01"), d("1000000"), {rate("2026-01-08", "3.65")}, {}},
         "2026-01-10",
         "0",
         "300.00"},
        {"a row with no basis earns nothing",
         {day("2026-01-01"), d("1000000"), {rate("2026-01-01", "3.65", "0")}, {}},
         "2026-01-10",
         "0",
         "0.00"},
        {"one day of 1,000 at 1 % over 360 is 0.0277…, rounded once to the cent",
         {day("2026-01-01"), d("1000"), {rate("2026-01-01", "1", "360")}, {}},
         "2026-01-01",
         "0",
         "0.03"},
        {"three such days are summed before rounding: 0.0833…",
         {day("2026-01-01"), d("1000"), {rate("2026-01-01", "1", "360")}, {}},
         "2026-01-03",
         "0",
         "0.08"},
        {"a day before the value date earns nothing",
         {day("2026-01-10"), d("1000000"), {rate("2026-01-01", "3.65")}, {}},
         "2026-01-05",
         "0",
         "0.00"},
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(simpleInterest(c.terms, day(c.through), d(c.amount)).toText(2), c.interest) << c.what;
}

} // namespace
