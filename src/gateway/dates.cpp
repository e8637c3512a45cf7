/*
 * Turns calendar days into running day counts and back, so that moving a date is plain integer
 * addition, and reads and writes days as text. daysFromCivil and civilFromDays undo each other;
 * serial and fromSerial shift their count to the other starting day, and plusDays goes through
 * both. Text is checked against the real length of its month on the way in, whereas a Date filled
 * in directly is taken as it stands.
 */
#include "dates.h"

#include <cstdio>
#include <ctime>

namespace gw {

namespace {

// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long long daysFromCivil(int y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end, where it shifts no later month.
    y -= m <= 2;
    // Division in C++ cuts towards zero, so a negative year is lowered by 399 first to land in the
    // 400-year block below it.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // The month term gives the days before a month counted from March: 0 for March, (153 + 2) / 5
    // = 31 for April.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the block is 4 and the day within it 135080, so 4 * 146097 + 135080 - 719468
    // = 0.
    return era * 146097 + doe - 719468;
}

Date civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // The leap days are taken out before dividing by 365; otherwise the last days of a block would
    // spill into a year too many.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    // Months 0 to 9 counted from March are March to December; 10 and 11 are January and February,
    // for which the next line adds the year back.
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return Date{int(yoe + era * 400 + (m <= 2)), m, d};
}

// 1899-12-30 counted from 1970-01-01.
const long long SerialEpoch = daysFromCivil(1899, 12, 30);

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool digits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

int number(std::string_view text) {
    int value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

std::optional<Date> Date::parse(std::string_view text) {
    std::string_view y, m, d;
    if (text.size() == 8) {
        y = text.substr(0, 4), m = text.substr(4, 2), d = text.substr(6, 2);
    } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    } else {
        return std::nullopt;
    }
    if (!digits(y) || !digits(m) || !digits(d)) return std::nullopt;
    const Date date{number(y), number(m), number(d)};
    // The month's range is tested before daysInMonth, which uses it as an index. So 20260229 is
    // refused and 20280229 accepted.
    if (date.year < 1900 || date.month < 1 || date.month > 12 || date.day < 1
        || date.day > daysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

Date Date::fromSerial(long long serial) {
    return civilFromDays(serial + SerialEpoch);
}

Date Date::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

long long Date::serial() const {
    return daysFromCivil(year, month, day) - SerialEpoch;
}

int Date::weekday() const {
    // 1970-01-01 was a Thursday.
    const long long days = daysFromCivil(year, month, day);
    // The remainder is negative for days before 1970, and adding 7 mends that. Day 0 gives (0 + 7
    // + 3) % 7 + 1 = 4, a Thursday.
    return int(((days % 7) + 7 + 3) % 7) + 1;
}

namespace {

// The digits are written one by one: every row of a file has its days written this way, and the
// formatted print cost more than all else done with them. A day outside the four-digit years
// keeps the printed form.
std::string dayText(const Date& date, const char* separator) {
    const auto within = [](int value, int most) { return value >= 0 && value <= most; };
    if (!within(date.year, 9999) || !within(date.month, 99) || !within(date.day, 99)) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d%s%02d%s%02d", date.year, separator, date.month, separator,
                      date.day);
        return text;
    }
    std::string text;
    text.reserve(10);
    const auto two = [&text](int value) {
        text += char('0' + value / 10);
        text += char('0' + value % 10);
    };
    two(date.year / 100);
    two(date.year % 100);
    text += separator;
    two(date.month);
    text += separator;
    two(date.day);
    return text;
}

} // namespace

std::string Date::iso() const {
    return dayText(*this, "-");
}

std::string Date::compact() const {
    return dayText(*this, "");
}

} // namespace gw
