/*
 * Computes interest in one pass over stretches of days. It first fixes the starting day, then cuts
 * the time line wherever principal or rate row could change. Two lookups give both values for a
 * stretch's first day, and neighbouring stretches that agree are joined into a run before pricing.
 */
#include "gateway/interest.h"

#include <algorithm>

namespace gw {

Decimal simpleInterest(const InterestTerms& terms, const Date& through, const Decimal& amount) {
    Date start = terms.valueDate;
    // A stop on `through` itself moves the start one day past it, so the result is zero.
    for (const Movement& movement : terms.movements)
        if (movement.move == PrincipalMove::Reduction && movement.stop && *movement.stop <= through)
            start = std::max(start, movement.stop->plusDays(1));
    if (through < start) return Decimal().rounded(2);

    // The days on which the principal or the rate row may change; between two of them both hold.
    std::vector<long long> changes{start.serial(), through.serial() + 1};
    for (const RateStep& step : terms.rates)
        changes.push_back(step.from.serial());
    for (const Movement& movement : terms.movements) {
        if (movement.move == PrincipalMove::Addition) changes.push_back(movement.day.serial());
        // The extra day matches the strict comparison in `principalOn`: a reduction on day 100
        // first lowers the principal on day 101.
        if (movement.move == PrincipalMove::Reduction) changes.push_back(movement.day.serial() + 1);
    }
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());

    const auto principalOn = [&](long long day) {
        if (!amount.isZero()) return amount;
        Decimal principal = terms.lent;
        for (const Movement& movement : terms.movements) {
            if (movement.move == PrincipalMove::Addition && movement.day.serial() <= day)
                principal = principal + movement.principal;
            if (movement.move == PrincipalMove::Reduction && movement.day.serial() < day)
                principal = principal - movement.principal;
        }
        return principal;
    };
    const auto rateOn = [&](long long day) -> const RateStep* {
        const RateStep* found = nullptr;
        // The last match wins, so this relies on the rows being in ascending order.
        for (const RateStep& step : terms.rates)
            if (step.from.serial() <= day) found = &step;
        return found;
    };

    Decimal total;
    long long runDays = 0;
    Decimal runPrincipal;
    const RateStep* runRate = nullptr;
    const auto closeRun = [&] {
        if (runDays > 0 && runRate && !runRate->basis.isZero()) {
            const Decimal numerator = runPrincipal * runRate->rate * Decimal(runDays);
            // Dividing last leaves one inexact step per run: 10000 at 5 over 360 for 30 days is
            // 1500000 / 36000 = 41.6666666667.
            total = total + numerator.dividedBy(runRate->basis * Decimal(100), 10).value_or(Decimal());
        }
        runDays = 0;
    };
    for (size_t i = 0; i + 1 < changes.size(); ++i) {
        const long long from = changes[i], to = changes[i + 1]; // the days from..to-1
        // Both limits are themselves cuts, so no stretch straddles them. Skipped movements still
        // count, since `principalOn` sums from the beginning.
        if (from < start.serial() || from > through.serial()) continue;
        const Decimal principal = principalOn(from);
        const RateStep* rate = rateOn(from);
        // Rate rows are compared by address, so two rows with equal rates still split a run.
        if (runDays > 0 && (rate != runRate || principal != runPrincipal)) closeRun();
        runPrincipal = principal;
        runRate = rate;
        runDays += to - from;
    }
    // The loop closes a run only when a different one follows, so the last is still open here.
    closeRun();
    return total.rounded(2);
}

} // namespace gw
