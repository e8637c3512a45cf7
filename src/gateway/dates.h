#pragma once
// Calendar days. Records keep dates as ISO text ("2026-12-28"); parameters and replies speak
// yyyymmdd, and a few callers send a day serial counted from 30 December 1899.

#include <optional>
#include <string>
#include <string_view>

namespace gw {

struct Date {
    int year = 0, month = 0, day = 0;

    // yyyymmdd or yyyy-mm-dd of a day that exists; nothing otherwise.
    static std::optional<Date> parse(std::string_view text);
    static Date fromSerial(long long serial);
    static Date today();

    long long serial() const;
    int weekday() const; // 1 Monday .. 7 Sunday
    Date plusDays(long long days) const { return fromSerial(serial() + days); }

    std::string iso() const;     // 2026-12-28, as stored
    std::string compact() const; // 20261228, as replied
    auto operator<=>(const Date&) const = default;
};

} // namespace gw
