#pragma once
// An income distribution entered as totals and shared out over the fund account sets that hold
// the product: the server gives each set's share rounded to the cent; what rounding left over
// goes to one share, so that the records add up to the totals exactly.

#include "platform/decimal.h"

#include <QList>
#include <QString>

namespace tdc {

struct SplitShare {
    int ztbh = 0;
    Decimal principal;
    Decimal interest;
    QString account; // the set's own account, empty when it has none
};

// Gives the remainders of both totals to the share with the largest principal (by size, so
// also when every share is negative; of equal ones the first). Returns its index, -1 for none.
int placeRemainders(QList<SplitShare>& shares, const Decimal& principal, const Decimal& interest);

} // namespace tdc
