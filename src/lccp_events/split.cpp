/*
 * Corrects rounded shares in place so that their sums equal the entered principal and interest
 * totals.
 */
#include "split.h"

namespace tdc {

int placeRemainders(QList<SplitShare>& shares, const Decimal& principal, const Decimal& interest) {
    if (shares.isEmpty()) return -1;
    int largest = 0;
    Decimal principalSum, interestSum;
    for (int i = 0; i < shares.size(); ++i) {
        principalSum = principalSum + shares[i].principal;
        interestSum = interestSum + shares[i].interest;
        const auto size = [](const Decimal& amount) { return amount.isNegative() ? -amount : amount; };
        if (size(shares[i].principal) > size(shares[largest].principal)) largest = i;
    }
    // Both remainders go to the largest principal: one record carries the whole correction.
    shares[largest].principal = shares[largest].principal + principal - principalSum;
    // With total interest 10.00 and three shares of 3.33, the 0.01 left over raises the chosen
    // share to 3.34; a negative remainder lowers it.
    shares[largest].interest = shares[largest].interest + interest - interestSum;
    return largest;
}

} // namespace tdc
