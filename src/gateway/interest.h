#pragma once
// Simple interest by day on a project contract, apart from the database: the interest method reads
// a contract's rate rows and movements and asks this what they earn.

#include "gateway/dates.h"
#include "gateway/decimal.h"

#include <optional>
#include <vector>

namespace gw {

// A rate row: from its day on, each day earns rate / 100 / basis of the principal.
struct RateStep {
    Date from;
    Decimal rate;  // per cent a year
    Decimal basis; // days in the year
};

// What a detail row does to the principal.
enum class PrincipalMove { Addition, Reduction, None };

struct Movement {
    PrincipalMove move = PrincipalMove::None;
    Date day;
    Decimal principal;
    std::optional<Date> stop; // the day a sale or repayment stopped interest, where it names one
};

struct InterestTerms {
    Date valueDate;
    Decimal lent;
    std::vector<RateStep> rates; // by their first day; of two on one day the later holds
    std::vector<Movement> movements;
};

// The interest up to and including `through`. It runs from the value date, or from the day after
// the last stop date of a sale or repayment that lies on or before `through`. The principal is
// `amount` when it is not 0 (a sale prices what it sells), else what is outstanding that day: the
// amount lent plus additions from their day, less reductions from the day after. A day before the
// first rate row, or under a row with no basis, earns nothing. Runs of days with one principal and
// one rate row are priced once, to ten decimals; the sum is rounded once, to the cent.
Decimal simpleInterest(const InterestTerms& terms, const Date& through, const Decimal& amount);

} // namespace gw
