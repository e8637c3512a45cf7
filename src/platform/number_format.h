#pragma once
// Display formats of amounts, shares and rates, written as the screens give them:
// "#,##0.00", ",0.00;-,0.00", "#,##0.", "###,##0", "#;-#", ",0.0###%;-,0.0###%".
// Sections are positive;negative[;zero]. `0` is a required digit, `#` an optional one, a comma
// in the integer part asks for thousands separators, `%` is a plain suffix (never a factor).

#include "platform/decimal.h"

#include <QString>

namespace tdc {

QString formatNumber(const Decimal& value, QStringView format);
// The largest number of decimals the format shows (for rounding what is typed).
int formatDecimals(QStringView format);

} // namespace tdc
