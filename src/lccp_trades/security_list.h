#pragma once
// The wealth-management securities of an income type, as a security combo lists them.

#include <QString>
#include <QStringList>
#include <optional>

namespace tdc {

// Fills the parallel lists (either may be null) with the products of income type `sylb` ("0"
// for every product): values their inner numbers, captions "code   name(market)". Returns the
// number of products, 0 when the list could not be read (its error shown).
int FillLccpSecurityItems(QStringList* values, QStringList* captions, const QString& sylb);

// The code padded to seven characters, the name, then the market: (SH), (SZ), (YH) or the
// market's number in parentheses; nothing without a market.
QString lccpSecurityCaption(const QString& code, const QString& name, std::optional<long long> market);

} // namespace tdc
